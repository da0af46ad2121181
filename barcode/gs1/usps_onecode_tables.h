// The tables of the USPS Intelligent Mail barcode (USPS-B-3200): the bar to character mapping and the
// 5-of-13 and 2-of-13 character tables, built at compile time by the standard's own procedure.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace zt::imb {

constexpr int kBars = 65;
constexpr int kCharacters = 10;

// Which character bits raise a bar's descender and its ascender.
struct BarSource {
  uint8_t descenderChar;
  uint8_t descenderBit;
  uint8_t ascenderChar;
  uint8_t ascenderBit;
};
extern const std::array<BarSource, kBars> kBarSources;

constexpr uint16_t Reverse13(uint16_t c) {
  uint16_t r = 0;
  for (int i = 0; i < 13; ++i)
    if (c & (1u << i)) r |= static_cast<uint16_t>(1u << (12 - i));
  return r;
}

// The 13-bit values with `bitsSet` ones: a value and its reverse in pairs from the front, the symmetric
// ones from the back.
template <std::size_t N>
constexpr std::array<uint16_t, N> BuildNof13Table(int bitsSet) {
  std::array<uint16_t, N> table{};
  std::size_t front = 0, back = N;
  for (uint16_t c = 0; c < 8192; ++c) {
    if (std::popcount(c) != bitsSet) continue;
    const uint16_t r = Reverse13(c);
    if (r > c) {
      table[front++] = c;
      table[front++] = r;
    } else if (r == c) {
      table[--back] = c;
    }
  }
  return table;
}

inline constexpr std::array<uint16_t, 1287> kFiveOf13 = BuildNof13Table<1287>(5);
inline constexpr std::array<uint16_t, 78> kTwoOf13 = BuildNof13Table<78>(2);

}  // namespace zt::imb
