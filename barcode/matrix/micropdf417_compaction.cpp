/*
 * Turns text into MicroPDF417 data codewords by cutting it greedily from the left. At each
 * position CompactData tries a numeric run, then a text run of at least five characters, and puts
 * what remains in a byte run. The run finders are pure prefix functions that call one another, so
 * a byte or text run ends exactly where CompactData will start a numeric one. Text runs pass
 * through TextToSubModeValues, whose base-30 values are then packed in pairs.
 */
#include "barcode/matrix/micropdf417_compaction.h"

#include "barcode/matrix/pdf417_base900.h"
#include "barcode/matrix/pdf417_tables.h"

namespace zt::micropdf417 {

namespace {

using pdf417::kLatchByte;
using pdf417::kLatchByteSix;
using pdf417::kLatchNumeric;
using pdf417::kLatchText;
constexpr size_t kMinTextRun = 5;
// Twelve digits still go through text compaction, where digits are Mixed characters; the
// thirteenth makes the run numeric.
constexpr size_t kMinNumericRun = 13;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool InAlpha(char c) { return AlphaIndex(c) >= 0; }
bool InLower(char c) { return LowerIndex(c) >= 0; }
bool InMixed(char c) { return MixedIndex(c) >= 0; }
bool InPunct(char c) { return PunctuationIndex(c) >= 0; }
bool IsTextChar(char c) { return InAlpha(c) || InLower(c) || InMixed(c) || InPunct(c); }

// The `count` characters from i all exist in the run and stand in Punctuation.
bool PunctuationAhead(std::string_view run, size_t i, size_t count) {
  // Checked before the loop, so callers may read all `count` characters once this returns true.
  if (i + count > run.size()) return false;
  for (size_t k = i; k < i + count; ++k)
    if (!InPunct(run[k])) return false;
  return true;
}

enum class SubMode { alpha, lower, mixed, punctuation };

}  // namespace

int AlphaIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return c == ' ' ? 26 : -1;
}

int LowerIndex(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  return c == ' ' ? 26 : -1;
}

int MixedIndex(char c) {
  if (c == ' ') return 26;
  // A zero character is reported absent without searching the table.
  const size_t i = c == 0 ? std::string_view::npos : pdf417::kMixedChars.find(c);
  return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

int PunctuationIndex(char c) {
  const size_t i = c == 0 ? std::string_view::npos : pdf417::kPunctuationChars.find(c);
  return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

bool IsNumericRun(std::string_view text) {
  if (text.size() < kMinNumericRun) return false;
  for (size_t i = 0; i < kMinNumericRun; ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

std::string_view GetDigitRun(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return text.substr(0, i);
}

// Digits are text characters too, so the numeric test has to come at each position:
// "AB1234567890123" yields "AB". The result is empty when the text opens with a numeric run or a
// character of no table.
std::string_view GetTextRun(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && !IsNumericRun(text.substr(i)) && IsTextChar(text[i])) ++i;
  return text.substr(0, i);
}

std::string_view GetByteRun(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && !IsNumericRun(text.substr(i)) && GetTextRun(text.substr(i)).size() < kMinTextRun) ++i;
  return text.substr(0, i);
}

// Expects characters from the four tables, as GetTextRun delivers them. The mode starts at Alpha
// for every run, matching the state a text latch puts a reader in. The loop's closing ++i consumes
// one character, so a branch that handles several advances i by one less.
std::vector<int> TextToSubModeValues(std::string_view run) {
  std::vector<int> v;
  SubMode mode = SubMode::alpha;
  // Alpha and Lower leave for a character of neither table alike: latch to Mixed, latch to Punctuation
  // before three punctuation characters, else shift.
  const auto MixedOrPunctuation = [&](char c, size_t& i) {
    // Mixed is tried first because some characters, the comma for one, stand in both tables.
    if (InMixed(c)) {
      v.insert(v.end(), {28, MixedIndex(c)});
      mode = SubMode::mixed;
    } else if (PunctuationAhead(run, i, 3)) {
      // 28 goes to Mixed and 25 on to Punctuation. "ab!!!cd" gives 27 0 1, 28 25 10 10 10, then 29
      // 27 2 3.
      v.insert(v.end(), {28, 25, PunctuationIndex(c), PunctuationIndex(run[i + 1]), PunctuationIndex(run[i + 2])});
      mode = SubMode::punctuation;
      i += 2;
    } else {
      // A shift covers one character, so the mode stays as it was.
      v.insert(v.end(), {29, PunctuationIndex(c)});
    }
  };
  for (size_t i = 0; i < run.size();) {
    const char c = run[i];
    switch (mode) {
      case SubMode::alpha:
        if (InAlpha(c)) {
          v.push_back(AlphaIndex(c));
        } else if (InLower(c)) {
          v.insert(v.end(), {27, LowerIndex(c)});
          mode = SubMode::lower;
        } else {
          MixedOrPunctuation(c, i);
        }
        break;
      case SubMode::lower:
        if (InLower(c)) {
          v.push_back(LowerIndex(c));
        } else if (InAlpha(c) && i + 1 < run.size() && InAlpha(run[i + 1])) {
          // Two Alpha characters justify a latch, which passes through Mixed: 28, then 28 again.
          // "aaaaAB" ends in 28 28 0 1 and the pad.
          v.insert(v.end(), {28, 28, AlphaIndex(c), AlphaIndex(run[i + 1])});
          mode = SubMode::alpha;
          i += 1;
        } else if (InAlpha(c)) {
          // In Lower, 27 is a shift to Alpha for a single capital; the mode remains Lower.
          v.insert(v.end(), {27, AlphaIndex(c)});
        } else {
          MixedOrPunctuation(c, i);
        }
        break;
      case SubMode::mixed:
        if (InMixed(c)) {
          v.push_back(MixedIndex(c));
        } else if (InLower(c)) {
          v.insert(v.end(), {27, LowerIndex(c)});
          mode = SubMode::lower;
        } else if (InAlpha(c)) {
          v.insert(v.end(), {28, AlphaIndex(c)});
          mode = SubMode::alpha;
        } else if (PunctuationAhead(run, i, 4)) {
          // Four are needed here, since returning to Mixed costs 29 and 28: latching takes 1 + 4 +
          // 2 = 7 values against 8 for four shifts, while for three both take 6.
          v.push_back(25);
          for (size_t k = i; k < i + 4; ++k) v.push_back(PunctuationIndex(run[k]));
          mode = SubMode::punctuation;
          i += 3;
        } else {
          v.insert(v.end(), {29, PunctuationIndex(c)});
        }
        break;
      case SubMode::punctuation:
        if (InPunct(c)) {
          v.push_back(PunctuationIndex(c));
        } else {
          v.push_back(29);
          mode = SubMode::alpha;
          continue;  // the character again, now from Alpha
        }
        break;
    }
    ++i;
  }
  // CompactData reads the values in pairs, so the count must be even; a trailing 29 merely
  // switches mode and adds no character.
  if (v.size() % 2) v.push_back(29);
  return v;
}

std::vector<int> CompactData(std::string_view text) {
  std::vector<int> out;
  for (size_t p = 0; p < text.size();) {
    const std::string_view rest = text.substr(p);
    if (IsNumericRun(rest)) {
      const std::string_view digits = GetDigitRun(rest);
      out.push_back(kLatchNumeric);
      // substr clips the last group, so 366 digits make eight groups of 44 and one of 14.
      for (size_t g = 0; g < digits.size(); g += 44) {
        const std::vector<int> group = pdf417::NumericGroupToBase900(digits.substr(g, 44));
        out.insert(out.end(), group.begin(), group.end());
      }
      p += digits.size();
      continue;
    }
    const std::string_view run = GetTextRun(rest);
    if (run.size() >= kMinTextRun) {
      out.push_back(kLatchText);
      const std::vector<int> values = TextToSubModeValues(run);
      // The largest pair, 29 and 29, gives 899, just below the latch codewords. "ABCDE" becomes 0
      // 1, 2 3, 4 29, hence 1, 63, 149.
      for (size_t i = 0; i < values.size(); i += 2) out.push_back(30 * values[i] + values[i + 1]);
      p += run.size();
      continue;
    }
    // No numeric run and no text run of five starts here, so this run holds at least one byte and
    // the loop advances.
    const std::string_view bytes = GetByteRun(rest);
    // The latch tells a reader whether single bytes follow the groups of six: six bytes take 924
    // and five codewords, seven take 901, five codewords and the last byte as itself.
    out.push_back(bytes.size() >= 6 && bytes.size() % 6 == 0 ? kLatchByteSix : kLatchByte);
    size_t i = 0;
    for (; i + 6 <= bytes.size(); i += 6) {
      const auto group = pdf417::ByteGroupToBase900(bytes.substr(i, 6));
      out.insert(out.end(), group.begin(), group.end());
    }
    // The cast keeps bytes from 0x80 up positive where char is signed.
    for (; i < bytes.size(); ++i) out.push_back(static_cast<unsigned char>(bytes[i]));
    p += bytes.size();
  }
  return out;
}

}  // namespace zt::micropdf417
