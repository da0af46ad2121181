// Runs the built program as a user's script would: without a display, its settings in a folder of the test.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/temp_folder.h"

extern char** environ;

namespace zt::testing {

struct ProgramEnding {
  int exitCode = -1;
  std::string standardError;
};

// program with args; ZENTAGRA_HOME and XDG_CONFIG_HOME in folder, CUPS_SERVER set to cupsServer. Standard input
// is empty, standard error kept in folder/stderr.txt.
// The environment of a run without a display: settings in folder, CUPS_SERVER set to cupsServer.
inline std::vector<std::string> HeadlessEnvironment(const TempFolder& folder, const std::string& cupsServer) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "ZENTAGRA_HOME=", "XDG_CONFIG_HOME=", "CUPS_SERVER="})
      if (entry.rfind(drop, 0) == 0) entry.clear();
    if (!entry.empty()) env.push_back(entry);
  }
  env.push_back("ZENTAGRA_HOME=" + (folder / "home"));
  env.push_back("XDG_CONFIG_HOME=" + (folder / "config"));
  env.push_back("CUPS_SERVER=" + cupsServer);
  return env;
}

// program with args in the environment of HeadlessEnvironment, not waited for: standard input empty, standard
// error to errors (appended to, or first emptied with O_TRUNC). 0 when it did not start.
inline pid_t StartProgramHeadless(const std::string& program, const std::vector<std::string>& args,
                                  const TempFolder& folder, const std::string& cupsServer, const std::string& errors,
                                  int errorsMode = O_APPEND) {
  std::vector<std::string> env = HeadlessEnvironment(folder, cupsServer);
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = program;
  argv.push_back(name.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | errorsMode, 0600);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, name.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline ProgramEnding RunProgramHeadless(const std::string& program, const std::vector<std::string>& args,
                                        const TempFolder& folder, const std::string& cupsServer) {
  const std::string errors = folder / "stderr.txt";
  ProgramEnding ending;
  if (const pid_t pid = StartProgramHeadless(program, args, folder, cupsServer, errors, O_TRUNC); pid != 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    ending.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::ifstream in(errors);
  ending.standardError.assign(std::istreambuf_iterator<char>(in), {});
  return ending;
}

// Whether the process catches both stop signals, SIGINT and SIGTERM (its SigCgt in /proc): from then on a stop is
// the program's to carry out. Before, in the moments the system loads it, a stop ends it as it ends any process.
inline bool CatchesStopSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
      return ((caught >> (SIGINT - 1)) & 1) && ((caught >> (SIGTERM - 1)) & 1);
    }
  return false;
}

// Sends signal to the process `after` its start, and not before it catches the stop signals: on a slow machine
// the program's first instruction may come later than `after`, and then the signal comes at that first instant.
// False, sending nothing, when ended() says the process ended first.
inline bool SignalAfter(pid_t pid, std::chrono::steady_clock::time_point started, std::chrono::duration<double> after,
                        int signal, const std::function<bool()>& ended) {
  const auto due = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(after);
  while (std::chrono::steady_clock::now() < due || !CatchesStopSignals(pid)) {
    if (ended()) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return ::kill(pid, signal) == 0;
}

}  // namespace zt::testing
