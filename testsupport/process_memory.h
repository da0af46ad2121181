// A process's memory, the test's own or a server's it started, as the kernel counts it.
#pragma once

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace zt::testing {

// A field of /proc/self/status (or of another process's, by its id) in kB ("VmRSS:" resident now, "VmHWM:" its peak since the last reset); -1 where
// the kernel does not say.
inline long ProcessStatusKb(const char* field, const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
  return -1;
}

}  // namespace zt::testing
