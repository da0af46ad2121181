// What a Code 128 symbol carries of its data (ISO/IEC 15417), exactly or not at all.
#pragma once

#include <cstdint>

#include "barcode/barcode_units.h"
#include "barcode/data_verdict.h"

namespace zt::code128 {

// The most data characters the program puts in one symbol; code set C counts digits.
inline constexpr size_t kMaxCharacters = 255;
inline constexpr size_t kMaxDigits = 256;

// codeSet: kSetA, kSetB, kSetC for a symbol in that code set alone, kSetAuto for Code 128 with automatic code
// sets. Carried: every letter and raw byte of ISO 8859-1 that the code set holds (through FNC4 beyond 127), FNC1
// to FNC4 (C: FNC1 only, and digits in pairs between them).
DataVerdict Verdict(const BarcodeData& data, int32_t codeSet);

}  // namespace zt::code128
