// Code 39 symbol characters: the 43 data characters with their check values, and the start/stop "*".
#pragma once

#include <array>
#include <cstddef>

namespace zt {

struct Code39Symbol {
  char ch;
  int value;            // check value 0..42; -1 for "*"
  const char* pattern;  // ten letters n/w: bar, space, ... bar, then the narrow gap
};

inline constexpr std::size_t kCode39SymbolCount = 44;
extern const std::array<Code39Symbol, kCode39SymbolCount> kCode39Symbols;

}  // namespace zt
