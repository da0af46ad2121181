// A test's budgets stretch with the share of a core it gets: a process that shares its core with busy ones is
// measured as many times slower as it gets less of it.
#include "testsupport/machine_slowness.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace zt::testing {
namespace {

// The core share measured in a process on one core beside four busy ones: a fifth of it.
double CoreShareBesideBusyProcesses() {
  const pid_t measuring = fork();
  if (measuring == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    pid_t spinners[4] = {};
    for (pid_t& spinner : spinners)
      if ((spinner = fork()) == 0)
        for (;;) {
        }
    const double share = slowness_detail::CoreShare();
    for (const pid_t spinner : spinners)
      if (spinner > 0) kill(spinner, SIGKILL), waitpid(spinner, nullptr, 0);
    _exit(share > 250 ? 250 : static_cast<int>(share));
  }
  int status = 0;
  waitpid(measuring, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MachineSlowness, AProcessGivenLittleOfItsCoreIsMeasuredSlower) {
  EXPECT_GE(CoreShareBesideBusyProcesses(), 3);
}

TEST(MachineSlowness, ABudgetIsNeverShorterThanOnAQuietMachineNorStretchedPastAStuckOne) {
  EXPECT_GE(MachineSlowness(), 1.0);
  EXPECT_LE(MachineSlowness(), 30.0);
  EXPECT_GE(Budget(2.0), 2.0);
  EXPECT_GE(Budget(std::chrono::milliseconds(500)).count(), 500);
}

}  // namespace
}  // namespace zt::testing
