// libFuzzer target: label object records and sheet template records from untrusted bytes.
#include <cstddef>
#include <cstdint>

#include "model/record_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zt::testing::ReadRecordInput(std::span<const uint8_t>(data, size));
  return 0;
}
