// Which special text a text object is. The record keeps the OCR font kind in specialTextType and the MICR and
// CMC7 flags as bits of specialTextOption.
#pragma once

#include <cstdint>

#include "model/label_object.h"

namespace zt {

inline constexpr int32_t kSpecialTextMicr = 0x1;
inline constexpr int32_t kSpecialTextCmc7 = 0x2;

inline bool IsMicrText(const CLabelObject& object) { return (object.specialTextOption & kSpecialTextMicr) != 0; }
inline bool IsCmc7Text(const CLabelObject& object) { return (object.specialTextOption & kSpecialTextCmc7) != 0; }
// 0 none; 1, 11 to 14 the OCR-A fonts, 20, 21, 23, 24 the OCR-B fonts.
inline int32_t OcrKind(const CLabelObject& object) { return object.specialTextType; }

}  // namespace zt
