/*
 * Compares a whole text with a pattern in one loop that remembers only the latest star, so it
 * needs neither recursion nor extra memory.
 */
#include "automation/match_wildcard.h"

namespace zt {
namespace {

// The length of the letter at at: a UTF-8 sequence, or one byte where the text is no UTF-8.
size_t LetterLength(std::string_view text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  // Continuation bytes and the leads 0xC0 and 0xC1 fall through to 1; leads above 0xF4 get 3 here
  // and are set back to 1 below.
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 1;
  if (length == 1 || lead > 0xF4 || at + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

bool MatchWildcard(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0;
  size_t starPattern = std::string_view::npos, starText = 0;
  while (t < text.size()) {
    const size_t letter = LetterLength(text, t);
    if (p < pattern.size() && pattern[p] == '?') {
      ++p, t += letter;
    } else if (p < pattern.size() && pattern[p] != '*' && text.substr(t, letter) == pattern.substr(p, letter)) {
      p += letter, t += letter;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starPattern = ++p;
      starText = t;
    } else if (starPattern != std::string_view::npos) {
      // The latest star takes one more letter and the rest is retried: "*?é" on "café" moves "?"
      // over "c", "a" and "f" until "é" fits.
      p = starPattern;
      starText += LetterLength(text, starText);
      t = starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace zt
