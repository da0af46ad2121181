// libFuzzer target: whole label files from untrusted bytes.
#include <cstddef>
#include <cstdint>

#include "model/label_file_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zt::testing::ReadLabelFileInput(std::span<const uint8_t>(data, size));
  return 0;
}
