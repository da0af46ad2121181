// MicroPDF417 data compaction: the text cut into numeric, text and byte runs, each behind its own latch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt::micropdf417 {

// The data codewords of the text, in text order: bytes outside text compaction's tables go in byte runs.
std::vector<int> CompactData(std::string_view text);

// At least 13 characters and the first 13 all digits.
bool IsNumericRun(std::string_view text);
// The longest prefix of digits.
std::string_view GetDigitRun(std::string_view text);
// The prefix of text characters up to a numeric run.
std::string_view GetTextRun(std::string_view text);
// The prefix up to a numeric run or a text run of 5 or more.
std::string_view GetByteRun(std::string_view text);
// Sub-mode values (0..29) of a text run, padded to an even count with 29.
std::vector<int> TextToSubModeValues(std::string_view run);

// Values in the four sub-mode tables, -1 when absent (space is 26 in Alpha, Lower and Mixed).
int AlphaIndex(char c);
int LowerIndex(char c);
int MixedIndex(char c);
int PunctuationIndex(char c);

}  // namespace zt::micropdf417
