// A piece of work run in a forked child: the program's start-up and font machinery stay out of the benchmark
// process, each run starts from the same clean state, and wait4 gives the child's own peak resident memory.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace zt::bench {

struct ChildResult {
  bool ok = false;
  double seconds = 0;
  double cpuSeconds = 0;  // user and system
  double peakMiB = 0;
  double reported = 0;  // what the child's report gave once its work was done
};

// The child reports its own time through a pipe; its exit code and peak memory come from wait4.
inline ChildResult RunInChild(const std::function<bool()>& work, const std::function<double()>& report = {}) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(channel[0]);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double reported = report ? report() : 0.0;
    if (write(channel[1], &seconds, sizeof seconds) != sizeof seconds) _exit(3);
    if (write(channel[1], &reported, sizeof reported) != sizeof reported) _exit(3);
    _exit(ok ? 0 : 2);
  }
  close(channel[1]);
  ChildResult result;
  if (read(channel[0], &result.seconds, sizeof result.seconds) != sizeof result.seconds) result.seconds = 0;
  if (read(channel[0], &result.reported, sizeof result.reported) != sizeof result.reported) result.reported = 0;
  close(channel[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.peakMiB = double(usage.ru_maxrss) / 1024.0;
  result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return result;
}

}  // namespace zt::bench
