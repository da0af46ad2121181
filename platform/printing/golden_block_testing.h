// Test support: pass-through blocks written by hand from the driver's field table. Every offset is spelled
// out by the test that uses it; nothing here is taken from the code under test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace zt::testing {

class GoldenBlock {
 public:
  GoldenBlock() { std::memcpy(bytes.data(), "<<[MV_CMD]>>", 13); }
  GoldenBlock& I32(size_t offset, int32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    return *this;
  }
  GoldenBlock& F64(size_t offset, double v) {
    const auto u = std::bit_cast<uint64_t>(v);
    for (size_t i = 0; i < 8; ++i) bytes.at(offset + i) = static_cast<uint8_t>(u >> (8 * i));
    return *this;
  }
  GoldenBlock& Str(size_t offset, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) bytes.at(offset + i) = static_cast<uint8_t>(s[i]);
    return *this;
  }
  // Length at 1072, the characters at 1076, a zero after them.
  GoldenBlock& Text(const std::string& s) { return I32(1072, static_cast<int32_t>(s.size())).Str(1076, s); }
  // Extent, mode copy, function, argument, print mode, graphics count, sub-mode, first, last and total.
  GoldenBlock& Common(int32_t extent, int32_t mode, int32_t function, int32_t argument, int32_t graphics,
                      int32_t subMode, int32_t first, int32_t last, int32_t total) {
    return I32(12, extent).I32(16, mode).I32(20, function).I32(24, argument).I32(28, mode).I32(32, graphics)
        .I32(68, subMode).I32(88, first).I32(92, last).I32(96, total);
  }
  std::array<uint8_t, 4152> bytes{};
};

// Names the first differing byte, which points at the field at fault.
inline void ExpectSameBlock(const std::array<uint8_t, 4152>& produced, const GoldenBlock& golden) {
  for (size_t i = 0; i < produced.size(); ++i) {
    if (produced[i] != golden.bytes[i]) {
      ADD_FAILURE() << "first difference at byte " << i << ": produced " << int(produced[i]) << ", expected "
                    << int(golden.bytes[i]);
      return;
    }
  }
}

inline int32_t BlockInt32(const std::array<uint8_t, 4152>& b, size_t offset) {
  return static_cast<int32_t>(static_cast<uint32_t>(b.at(offset)) | static_cast<uint32_t>(b.at(offset + 1)) << 8 |
                              static_cast<uint32_t>(b.at(offset + 2)) << 16 |
                              static_cast<uint32_t>(b.at(offset + 3)) << 24);
}

inline std::string BlockText(const std::array<uint8_t, 4152>& b) {
  const int32_t n = BlockInt32(b, 1072);
  if (n < 0 || n > 3072) return "<bad length>";
  return std::string(reinterpret_cast<const char*>(b.data()) + 1076, static_cast<size_t>(n));
}

}  // namespace zt::testing
