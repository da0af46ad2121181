// Constant tables of GS1 DataBar (ISO/IEC 24724:2011): character groups, checksum weights, finder patterns,
// Limited check characters and Expanded finder sequences.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace databar {

// One character group: the value range and the element sets' modules and widest element. The divisor is the
// number of even-element (or, for DataBar-14 inside characters, odd-element) combinations used.
struct CharGroup {
  int32_t first;
  int32_t last;
  int32_t oddModules;
  int32_t evenModules;
  int32_t oddWidest;
  int32_t evenWidest;
  int32_t divisor;
};

struct NamedPattern {
  const char* name;
  const char* widths;
};

// The group whose range holds a value; null outside them all.
template <size_t N>
const CharGroup* FindGroup(const std::array<CharGroup, N>& groups, int64_t value) {
  for (const CharGroup& g : groups)
    if (value >= g.first && value <= g.last) return &g;
  return nullptr;
}

extern const std::array<CharGroup, 5> kOutsideGroups;
extern const std::array<CharGroup, 4> kInsideGroups;
extern const std::array<CharGroup, 7> kLimitedGroups;
extern const std::array<CharGroup, 5> kExpandedGroups;

extern const std::array<std::array<int32_t, 8>, 4> kRss14Weights;
extern const std::array<const char*, 9> kRss14Finders;

extern const std::array<std::array<int32_t, 14>, 2> kLimitedWeights;
extern const std::array<const char*, 89> kLimitedCheckChars;

extern const std::array<NamedPattern, 12> kExpandedFinders;
// Row r holds the r + 2 finder forms of a symbol, the places beyond them empty.
extern const std::array<std::array<const char*, 11>, 10> kExpandedFinderSequences;

// Expanded checksum weights: row r (a data character position), weight j is 3^(8r + j) mod 211. The rows, by the
// finder form a character stands beside and its side: A1R, A2L, A2R, B1L, B1R, ... F2L, F2R.
constexpr std::array<std::array<int32_t, 8>, 23> MakeExpandedWeights() {
  std::array<std::array<int32_t, 8>, 23> w{};
  int32_t p = 1;
  for (auto& row : w)
    for (auto& x : row) {
      x = p;
      p = p * 3 % 211;
    }
  return w;
}
inline constexpr std::array<std::array<int32_t, 8>, 23> kExpandedWeights = MakeExpandedWeights();

}  // namespace databar
