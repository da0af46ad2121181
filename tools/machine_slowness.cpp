// Prints how many times slower than a quiet machine this one runs a test now, as every test's waits reckon it
// (testsupport/machine_slowness.h): ./test.sh gives a test that much longer before calling it hung.
#include <cstdio>

#include "testsupport/machine_slowness.h"

int main() {
  std::printf("%.2f\n", zt::testing::MachineSlowness());
  return 0;
}
