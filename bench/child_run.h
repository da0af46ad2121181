// A piece of work run in a forked child: the program's start-up and font machinery stay out of the benchmark
// process, each run starts from the same clean state, and wait4 gives the child's own peak resident memory.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace zt::bench {

struct ChildResult {
  bool ok = false;
  double seconds = 0;
  double cpuSeconds = 0;  // user and system
  double userSeconds = 0;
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
  result.userSeconds = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
  return result;
}

// A job against its floor (the same output drawn by a bare loop), each run in turn so that both see the same
// load; of each side the run of least user CPU counts: on a shared machine the least disturbed. The rounds come
// from ZENTAGRA_BENCH_ROUNDS, else `rounds`.
struct AgainstFloor {
  ChildResult job, floor;
  bool ok = false;
  double Ratio() const { return floor.userSeconds > 0 ? job.userSeconds / floor.userSeconds : 0; }
};

inline AgainstFloor RunAgainstFloor(const std::function<bool()>& job, const std::function<bool()>& floor,
                                    int rounds = 3) {
  if (const char* v = std::getenv("ZENTAGRA_BENCH_ROUNDS"); v && std::atoi(v) > 0) rounds = std::atoi(v);
  AgainstFloor best;
  for (int round = 0; round < rounds; ++round) {
    const ChildResult f = RunInChild(floor);
    const ChildResult j = RunInChild(job);
    if (!f.ok || !j.ok) return best;
    if (round == 0 || f.userSeconds < best.floor.userSeconds) best.floor = f;
    if (round == 0 || j.userSeconds < best.job.userSeconds) best.job = j;
  }
  best.ok = rounds > 0;
  return best;
}

}  // namespace zt::bench
