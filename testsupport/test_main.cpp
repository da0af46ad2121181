// The main of every test program: GoogleTest's own, and an internal fault of the program fails the test that met
// it, whether in this process or in a program it starts (which inherits the environment set here).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/internal_fault.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  setenv("ZENTAGRA_INTERNAL_FAULTS", "abort", 1);
  zt::SetInternalFaultHandler([](const std::string& what) { ADD_FAILURE() << "internal error: " << what; });
  return RUN_ALL_TESTS();
}
