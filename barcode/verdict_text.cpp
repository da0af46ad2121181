/*
 * Builds the wording with which barcode data is refused: the data in quotes, the offending letter,
 * and counts with their nouns. Letters are counted as UTF-8 characters, while positions are byte
 * offsets.
 */
#include "barcode/verdict_text.h"

#include "barcode/control_chars.h"
#include "barcode/data_verdict.h"

namespace zt::verdict {

namespace {

constexpr size_t kQuotedLetters = 40;

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

std::string ControlName(unsigned char c) {
  static const CControlCharTable names(CControlCharTable::fullAsciiMode);
  return "[[" + names.GetAbbreviation(c) + "]]";
}

}  // namespace

std::string Quoted(std::string_view data) {
  std::string out = "\"";
  size_t letters = 0;
  for (size_t at = 0; at < data.size(); ++letters) {
    // Tested before a letter is added, so data of exactly 40 letters gets no ellipsis. A control
    // character counts as one letter, however long its name is.
    if (letters == kQuotedLetters) {
      out += "…";
      break;
    }
    const auto c = static_cast<unsigned char>(data[at]);
    if (IsControl(c)) {
      out += ControlName(c);
      ++at;
      continue;
    }
    const std::string letter = LetterAt(data, at);
    out += letter;
    at += letter.size();
  }
  return out + "\"";
}

std::string Letter(std::string_view data, size_t at) {
  if (at < data.size() && IsControl(static_cast<unsigned char>(data[at])))
    return "the control character " + ControlName(static_cast<unsigned char>(data[at]));
  return "\"" + LetterAt(data, at) + "\"";
}

std::string RefuseLetter(std::string_view data, size_t at, std::string_view what) {
  return Quoted(data) + ": " + Letter(data, at) + " " + std::string(what);
}

size_t LetterCount(std::string_view data) {
  size_t n = 0;
  // Skips UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts once.
  for (char c : data)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

size_t FirstNonDigit(std::string_view data) {
  // Empty data also gives npos, so callers must check for it separately.
  for (size_t i = 0; i < data.size(); ++i)
    if (data[i] < '0' || data[i] > '9') return i;
  return std::string_view::npos;
}

std::string Count(size_t n, std::string_view noun) {
  return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

}  // namespace zt::verdict
