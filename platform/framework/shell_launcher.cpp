/*
 * Hands addresses to GIO and starts programs with posix_spawn, behind a launcher that can be
 * replaced. ShellLauncher looks up the replacement at each call and falls back on the desktop's
 * own.
 */
#include "platform/framework/shell_launcher.h"

#include <gio/gio.h>
#include <spawn.h>

extern char** environ;

namespace zt {
namespace {

class DesktopLauncher : public IShellLauncher {
 public:
  bool OpenUri(const std::string& uri) override {
    if (uri.empty()) return false;
    GError* error = nullptr;
    const bool opened = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
    if (error) g_error_free(error);
    return opened;
  }

  bool Spawn(const std::string& program, const std::vector<std::string>& args) override {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    // These pointers borrow the strings of program and args, which outlive the call; the array
    // must end with a null.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The program is taken as a path, with no search through PATH, and the child inherits this
    // process's environment.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The main context reaps the child so that it leaves no zombie behind.
    g_child_watch_add(
        pid, [](GPid child, gint, gpointer) { g_spawn_close_pid(child); }, nullptr);
    return true;
  }
};

IShellLauncher*& Current() {
  static IShellLauncher* current = nullptr;
  return current;
}

}  // namespace

IShellLauncher& ShellLauncher() {
  static DesktopLauncher desktop;
  return Current() ? *Current() : desktop;
}

IShellLauncher* SetShellLauncher(IShellLauncher* launcher) {
  IShellLauncher* previous = Current();
  Current() = launcher;
  return previous;
}

std::string FileUri(const std::string& path) {
  // GLib accepts absolute paths only, so a relative one gives null and an empty result.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) return {};
  std::string result(uri);
  g_free(uri);
  return result;
}

}  // namespace zt
