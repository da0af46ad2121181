// An integration server for the benchmarks: the program in integration mode in a child of its own, without a
// display, its settings and program folder under home; it ends once the drop folder holds `files` finished ones.
#pragma once

#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "platform/framework/window_runtime.h"

namespace zt::bench {

inline size_t CountEnding(const std::filesystem::path& folder, const std::string& suffix) {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().filename().string().ends_with(suffix);
  return n;
}

// pauseMilliseconds < 0 keeps the program's own pause after each file.
inline pid_t StartIntegrationServer(const std::filesystem::path& home, const std::filesystem::path& lbi,
                                    const std::filesystem::path& drop, size_t files, int pauseMilliseconds) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("ZENTAGRA_HOME", (home / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  unsetenv("DISPLAY");
  const std::string configuration = "/INTEGRATION=" + lbi.string();
  std::vector<const char*> argv{"zentagra", "-integration", configuration.c_str()};
  CLabelApp app;
  if (pauseMilliseconds >= 0) app.DirectoryScanning().SetPauseMilliseconds(unsigned(pauseMilliseconds));
  struct Watch {
    CLabelApp* app;
    std::filesystem::path drop;
    size_t files;
  } watch{&app, drop, files};
  g_timeout_add(
      20,
      [](void* data) -> int {
        auto* w = static_cast<Watch*>(data);
        if (CountEnding(w->drop, ".dft.old") < w->files) return G_SOURCE_CONTINUE;
        w->app->OnAppExit();
        return G_SOURCE_REMOVE;
      },
      &watch);
  CHeadlessRuntime runtime;
  _exit(app.Run(runtime, int(argv.size()), argv.data()));
}

}  // namespace zt::bench
