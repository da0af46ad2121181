// Fuzz target: any bytes given to the image decoders give a bitmap or a refusal, never a crash.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto bitmap = zt::Bitmap::FromMemory(std::span<const uint8_t>(data, size), &error);
  if (bitmap) {
    std::vector<uint8_t> png;
    bitmap->Encode("image/png", png);
  }
  return 0;
}
