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

// Whether the process holds both stop signals, SIGINT and SIGTERM, back or catches them (its SigBlk and SigCgt in
// /proc): from then on a stop is the program's to carry out, as its launcher blocks them with its first instruction
// and the program it becomes catches them. Before, in the moments the system takes to start a process (and, on a
// busy machine, to give it a processor), nothing of the program has run: a stop ends the process as it ends any.
inline bool HoldsStopSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  unsigned long long held = 0;
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigBlk:", 0) == 0 || line.rfind("SigCgt:", 0) == 0)
      held |= std::stoull(line.substr(7), nullptr, 16);
  return ((held >> (SIGINT - 1)) & 1) && ((held >> (SIGTERM - 1)) & 1);
}

// What a stop sent to a process as it starts found.
enum class StopSent {
  not_sent,                      // the process had ended
  before_its_first_instruction,  // the system had not run the program's first instruction yet
  to_the_program,
};

// Sends signal to the process `after` its start, wherever it is then: a user or a service manager does not wait
// for a program to be ready. Says whether the program could hear it; sends nothing when ended() says the process
// ended first.
inline StopSent SignalAfter(pid_t pid, std::chrono::steady_clock::time_point started,
                            std::chrono::duration<double> after, int signal, const std::function<bool()>& ended) {
  const auto due = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(after);
  while (std::chrono::steady_clock::now() < due) {
    if (ended()) return StopSent::not_sent;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (ended()) return StopSent::not_sent;
  // Read before the signal: a program that held the signals then holds them still.
  const bool held = HoldsStopSignals(pid);
  if (::kill(pid, signal) != 0) return StopSent::not_sent;
  return held ? StopSent::to_the_program : StopSent::before_its_first_instruction;
}

}  // namespace zt::testing
