// The program's own entry, as zentagra-job runs it once its launcher has handed over, run in the test's process:
// a table of many prints makes them without starting the program for each (a test of the command itself starts
// it as a user does, testsupport/program_run.h).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "platform/framework/window_runtime.h"
#include "testsupport/file_bytes.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

// How the job of args ended and what it said on standard error, its settings in temp and printers looked for at
// cupsServer, as RunProgramHeadless gives them. Not beside another in the same process: standard error and the
// environment are the process's.
inline ProgramEnding RunProgramHere(const TempFolder& temp, const std::vector<std::string>& args,
                                    const std::string& cupsServer) {
  const ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str()), home("ZENTAGRA_HOME", (temp / "home").c_str()),
      display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), cups("CUPS_SERVER", cupsServer.c_str());
  std::vector<const char*> argv{ZENTAGRA_EXECUTABLE};
  for (const std::string& a : args) argv.push_back(a.c_str());
  const std::string errors = temp / "stderr.txt";
  std::fflush(stderr);
  const int kept = dup(2), file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, 2);
  close(file);
  ProgramEnding ending;
  {
    CLabelApp app;
    CHeadlessRuntime runtime;
    ending.exitCode = app.Run(runtime, int(argv.size()), argv.data());
  }
  std::fflush(stderr);
  dup2(kept, 2);
  close(kept);
  ending.standardError = FileBytes(errors);
  return ending;
}

}  // namespace zt::testing
