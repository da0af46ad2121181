// What a symbology makes of the data it is given: exactly that data, with only what its standard adds, or the
// reason it cannot carry it. Nothing is dropped, substituted, padded, cut, re-cased or recomputed on the way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zt {

struct DataVerdict {
  bool ok = false;
  // The characters the symbol carries, as its standard forms them from the data (a check digit the data left
  // out where its length says so without doubt, a canonical UPC-E/EAN form, GS1's leading zeros); the data
  // itself where nothing is added.
  std::string carried;
  // When refused: one phrase naming the character or the length, such as
  // `"59O123412345": the letter "O" is not a digit` or `"5901234123450" ends in the check digit 0 where 7 belongs`.
  std::string why;

  static DataVerdict Carries(std::string text) { return {true, std::move(text), {}}; }
  static DataVerdict Refuses(std::string reason) { return {false, {}, std::move(reason)}; }
};

// The whole letter that begins at byte `at` of UTF-8 text (one to four bytes), to name it in a refusal.
inline std::string LetterAt(std::string_view text, size_t at) {
  if (at >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  size_t end = at + 1;
  while (end < text.size() && end < at + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return std::string(text.substr(at, end - at));
}

}  // namespace zt
