// Painting one row of a stacked symbol (PDF417, MicroPDF417) module by module.
#pragma once

#include <cstdint>
#include <string_view>

#include "barcode/draw_params.h"

namespace zt::pdf417 {

// Each module of `row` is a rectangle moduleWidth x height at (x, y), lower-left corner: `dark` characters
// with the bar brush, the others with the background brush; a missing record or brush paints nothing.
// Returns x after the row.
int32_t DrawModuleRow(const BarcodeDrawParams* params, std::string_view row, char dark, int32_t x, int32_t y,
                      int32_t moduleWidth, int32_t height);

}  // namespace zt::pdf417
