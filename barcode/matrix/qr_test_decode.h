// Test helpers: reads a module matrix with the real decoder; QR characters written as bytes.
#pragma once

#include <string>
#include <string_view>

#include "barcode/matrix/qr_matrix.h"
#include "barcode/matrix/qr_segments.h"
#include "testsupport/decode.h"

namespace zt::qr {

// Bytes as QR characters: a Shift JIS pair of Kanji mode's ranges as one Kanji character, every other byte as
// itself.
inline QrChars QrCharsOf(std::string_view bytes) {
  QrChars chars;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (IsKanjiPair(bytes, i)) {
      chars.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                            static_cast<unsigned char>(bytes[i + 1])));
      ++i;
    } else {
      chars.push_back(static_cast<unsigned char>(bytes[i]));
    }
  }
  return chars;
}
inline QrText QrTextOf(std::string_view bytes) { return QrText{QrCharsOf(bytes), false}; }

inline zt::testing::Decoded DecodeMatrix(const ModuleMatrix& m, const char* format) {
  return zt::testing::Decode(zt::testing::RenderMatrix(m.ToRows(), 4, 4), format, true);
}

}  // namespace zt::qr
