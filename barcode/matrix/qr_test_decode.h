// Test helper: reads a module matrix with the real decoder.
#pragma once

#include <string>

#include "barcode/matrix/qr_matrix.h"
#include "testsupport/decode.h"

namespace zt::qr {

inline zt::testing::Decoded DecodeMatrix(const ModuleMatrix& m, const char* format) {
  return zt::testing::Decode(zt::testing::RenderMatrix(m.ToRows(), 4, 4), format, true);
}

}  // namespace zt::qr
