// Opening addresses and files with the desktop's default application, and starting companion programs. No
// command line is ever built: addresses go to GIO, programs get an argument array.
#pragma once

#include <string>
#include <vector>

namespace zt {

class IShellLauncher {
 public:
  virtual ~IShellLauncher() = default;
  // An address ("mailto:...", "https://...", "file://...") in its default application; false when none took it.
  virtual bool OpenUri(const std::string& uri) = 0;
  // Starts program with args (argv[1] on) without waiting; false when it could not be started.
  virtual bool Spawn(const std::string& program, const std::vector<std::string>& args) = 0;
};

// The launcher of the process: the desktop's unless a test set another.
IShellLauncher& ShellLauncher();
// Sets the process's launcher (null: the desktop's again) and returns the one it replaces.
IShellLauncher* SetShellLauncher(IShellLauncher* launcher);

// The file:// address of a local path; empty when the path cannot be one.
std::string FileUri(const std::string& path);

}  // namespace zt
