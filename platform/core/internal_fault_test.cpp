// An internal fault fails the test that meets it: in the test program through the handler the tests' main sets,
// and in a program a test starts through the environment that main leaves to its children.
#include "platform/core/internal_fault.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace zt {
namespace {

TEST(InternalFault, FailsTheTestThatMeetsIt) {
  EXPECT_NONFATAL_FAILURE(ReportInternalFault("a state never reached"), "internal error: a state never reached");
  // Met on another thread of the test, as a print's worker meets it.
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { ReportInternalFault("on a worker"); }).join(),
                                         "internal error: on a worker");
}

TEST(InternalFaultDeathTest, StopsAProgramStartedByATest) {
  const char* how = std::getenv("ZENTAGRA_INTERNAL_FAULTS");
  ASSERT_NE(how, nullptr);
  EXPECT_EQ(std::string(how), "abort");
  // A started program has no handler: only the environment it inherited.
  EXPECT_DEATH(
      {
        SetInternalFaultHandler(nullptr);
        ReportInternalFault("met in a child");
      },
      "Zentagra: internal error: met in a child");
}

}  // namespace
}  // namespace zt
