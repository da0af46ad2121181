// How long a test waits for an effect: a budget in seconds as a quiet machine needs it, stretched by how slow
// this machine is now. CI may get two cores, or a machine busy with other work, where a server answers, a
// program starts and a window paints many times later than on a quiet desk; a fixed budget then fails a test
// whose program did right. Every wait of the tests takes its budget from here.
#pragma once

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace zt::testing {
namespace slowness_detail {

// Past this a machine is not slow but stuck: a budget stretched further would only hide a hang.
constexpr double kMostSlowness = 30;

inline double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The wall time of work that needs about 30 ms of a processor, against the processor time it got: 1 when this
// process has a core to itself, 4 when it gets a quarter of one (other work, or its own lower priority).
inline double CoreShare() {
  const double wallBegun = Seconds(CLOCK_MONOTONIC), cpuBegun = Seconds(CLOCK_THREAD_CPUTIME_ID);
  volatile std::uint64_t state = 1;
  while (Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuBegun < 0.03)
    for (int i = 0; i < 10000; ++i) state = state * 6364136223846793005u + 1442695040888963407u;
  const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuBegun, wall = Seconds(CLOCK_MONOTONIC) - wallBegun;
  return cpu > 0 ? wall / cpu : 1;
}

// The cores this process may run on: a run held to two cores (taskset, a container's share) shares those two
// with the whole machine's load.
inline unsigned Cores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
    return unsigned(CPU_COUNT(&allowed));
  return std::max(1u, std::thread::hardware_concurrency());
}

inline double Load() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] / Cores() : 0;
}

}  // namespace slowness_detail

// How many times slower than a quiet machine this one runs a test now, at least 1: the larger of the share of
// a core this process gets (measured once, by the wall time of a short piece of work against its processor
// time), the processes waiting for each core (the load of the last minute), and ZENTAGRA_TEST_SLOWNESS when set
// (a floor, for a CI that knows its machine better).
inline double MachineSlowness() {
  using namespace slowness_detail;
  static const double measured = [] {
    double slowness = CoreShare();
    if (const char* floor = std::getenv("ZENTAGRA_TEST_SLOWNESS")) slowness = std::max(slowness, std::atof(floor));
    return slowness;
  }();
  // The load is read at each wait: a long test outlives the load it began in.
  const double slowness = std::max({1.0, measured, Load()});
  return std::isfinite(slowness) ? std::min(slowness, kMostSlowness) : kMostSlowness;
}

// seconds, as a quiet machine needs them, on this machine now.
inline double Budget(double seconds) { return seconds * MachineSlowness(); }

inline std::chrono::milliseconds Budget(std::chrono::milliseconds quiet) {
  return std::chrono::milliseconds(static_cast<long long>(double(quiet.count()) * MachineSlowness()));
}

}  // namespace zt::testing
