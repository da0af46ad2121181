// Replaces the running program with a fresh start of itself: the same executable file, the given arguments and
// the environment with the given variables added. Every descriptor but standard input, output and error is
// closed on the way.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zt {

// The path of the running executable; empty when the system does not tell it.
std::string OwnExecutablePath();

// Returns only when the program could not be started again, with the reason.
std::string ReexecuteSelf(const std::vector<std::string>& arguments,
                          const std::vector<std::pair<std::string, std::string>>& environment);

// The same with the executable file at path in place of the running one's.
std::string Reexecute(const std::string& path, const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& environment);

}  // namespace zt
