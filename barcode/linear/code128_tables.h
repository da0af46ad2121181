// Code 128 tables: symbol patterns and the values that bytes have in code sets A and B.
#pragma once

#include <array>
#include <cstdint>

namespace zt::code128 {

constexpr int32_t kSymbolValueCount = 107;  // 0..102 data and functions, 103..105 Start A/B/C, 106 Stop

// Module letters per symbol value, 'b' bar and 's' space: 11 letters, 13 for Stop (with its final bar).
extern const std::array<const char*, kSymbolValueCount> kPatterns;

// Bytes that stand for symbols without a data character of their own. 195 carries value 95 in both rows.
constexpr unsigned char kByteFnc3 = 196;        // 96
constexpr unsigned char kByteFnc2 = 197;        // 97
constexpr unsigned char kByteShift = 198;       // 98
constexpr unsigned char kByteCodeC = 199;       // 99
constexpr unsigned char kByteValue100 = 200;    // Code B in A, FNC4 in B, Code B in C
constexpr unsigned char kByteValue101 = 201;    // FNC4 in A, Code A in B, Code A in C
constexpr unsigned char kByteFnc1Symbol = 202;  // 102
constexpr unsigned char kByteStartA = 203;
constexpr unsigned char kByteStop = 206;
constexpr int32_t kValueRowSize = 207;  // bytes 0..206 have a row entry

// Function characters as barcode data holds them.
constexpr unsigned char kFnc1 = 208;
constexpr unsigned char kFnc2 = 209;
constexpr unsigned char kFnc3 = 210;
constexpr unsigned char kFnc4 = 211;

constexpr int32_t kStartA = 103;
constexpr int32_t kStop = 106;

// Row of code set A (row 0) or B (row 1): the symbol value of each byte 0..206, or -1.
using ValueRow = std::array<int8_t, kValueRowSize>;

constexpr ValueRow MakeValueRow(int row) {
  ValueRow r{};
  for (auto& v : r) v = -1;
  if (row == 0) {
    for (int b = 0; b < 32; ++b) r[b] = static_cast<int8_t>(b + 64);
    for (int b = 32; b < 96; ++b) r[b] = static_cast<int8_t>(b - 32);
  } else {
    for (int b = 32; b < 128; ++b) r[b] = static_cast<int8_t>(b - 32);
  }
  for (int b = 195; b <= 206; ++b) r[b] = static_cast<int8_t>(b - 100);
  return r;
}

inline constexpr std::array<ValueRow, 2> kValueRows = {MakeValueRow(0), MakeValueRow(1)};

}  // namespace zt::code128
