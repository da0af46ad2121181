// The "OCR" popup of the Human Readable page: the OCR faces a barcode's text may take.
#pragma once

#include <cstdint>

#include "resources/frame_resources.h"

namespace zt {

// Its six commands follow one another from this id, in menu order.
inline constexpr uint32_t kOcrFontCommandFirst = 32400;
inline constexpr uint32_t kOcrFontCommandCount = 6;

const Menu& OcrFontMenu();

}  // namespace zt
