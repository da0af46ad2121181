// Symbols that are a sequence of element patterns: drawn one pattern after the other, measured as their sum.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_encoder.h"

inline void DrawPatterns(CBarcodeEncoder& encoder, const std::vector<std::string>& patterns) {
  for (const auto& p : patterns) encoder.DrawPattern(p);
}

inline int32_t PatternsWidth(CBarcodeEncoder& encoder, const std::vector<std::string>& patterns) {
  int32_t width = 0;
  for (const auto& p : patterns) width += encoder.GetPatternWidth(p);
  return width;
}
