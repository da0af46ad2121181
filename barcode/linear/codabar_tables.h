// Codabar symbol characters: 0-9 - $ : / . + and the start/stop letters A B C D.
#pragma once

#include <array>
#include <cstddef>

namespace zt {

struct CodabarSymbol {
  char ch;
  const char* pattern;  // eight letters n/w: bar, space, ... bar, then the narrow gap
};

inline constexpr std::size_t kCodabarSymbolCount = 20;
extern const std::array<CodabarSymbol, kCodabarSymbolCount> kCodabarSymbols;

}  // namespace zt
