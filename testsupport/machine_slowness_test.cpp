// A test's budgets stretch with the share of a core it gets: a process that shares its core with a busy one at a
// higher priority is measured many times slower than one alone on its core.
#include "testsupport/machine_slowness.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace zt::testing {
namespace {

// The core share measured in a process of its own at the lowest priority, on one core beside a busy process.
double CoreShareBesideABusyProcess() {
  const pid_t measuring = fork();
  if (measuring == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    const pid_t spinner = fork();
    if (spinner == 0) {
      for (;;) {
      }
    }
    setpriority(PRIO_PROCESS, 0, 19);
    const double share = slowness_detail::CoreShare();
    if (spinner > 0) kill(spinner, SIGKILL), waitpid(spinner, nullptr, 0);
    _exit(share > 250 ? 250 : static_cast<int>(share));
  }
  int status = 0;
  waitpid(measuring, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MachineSlowness, AProcessGivenLittleOfItsCoreIsMeasuredSlower) {
  EXPECT_GE(CoreShareBesideABusyProcess(), 4);
}

TEST(MachineSlowness, ABudgetIsNeverShorterThanOnAQuietMachineNorStretchedPastAStuckOne) {
  EXPECT_GE(MachineSlowness(), 1.0);
  EXPECT_LE(MachineSlowness(), 30.0);
  EXPECT_GE(Budget(2.0), 2.0);
  EXPECT_GE(Budget(std::chrono::milliseconds(500)).count(), 500);
}

}  // namespace
}  // namespace zt::testing
