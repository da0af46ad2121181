// What a Code 128 symbol carries of its data (ISO/IEC 15417), exactly or not at all.
#pragma once

#include <cstdint>

#include "barcode/barcode_units.h"
#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::code128 {

// The most data characters the program puts in one symbol; code set C counts digits.
inline constexpr size_t kMaxCharacters = 255;
inline constexpr size_t kMaxDigits = 256;

// codeSet: kSetA, kSetB, kSetC for a symbol in that code set alone, kSetAuto for Code 128 with automatic code
// sets. Carried: every letter and raw byte of ISO 8859-1 that the code set holds (through FNC4 beyond 127), FNC1
// to FNC4 (C: FNC1 only, and digits in pairs between them).
DataVerdict Verdict(const BarcodeData& data, int32_t codeSet);

// The entry forms of Code 128 with automatic code sets and of each code set alone: every letter and function
// character the code set holds, 1 to 255 characters (C: digits in pairs between its FNC1s, at most 256 digits).
extern const EntryRow kEntryRow, kEntryRowA, kEntryRowB, kEntryRowC;
const EntryRow& EntryRowOfSet(int32_t codeSet);

}  // namespace zt::code128
