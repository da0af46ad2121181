/*
 * Walks a text forward once to find its tokens, reads the name each one spells, and swaps names
 * for values. FieldTokens settles where the tokens lie and has FieldNameOfToken read each name;
 * ReplaceFieldTokens works from that finished list, so the offsets stay those of the text given,
 * however long the values are.
 */
#include "platform/core/field_tokens.h"

#include "platform/core/text.h"

namespace zt {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::vector<FieldToken> FieldTokens(std::string_view text, bool rich) {
  std::vector<FieldToken> tokens;
  size_t end = std::string_view::npos;  // the "]]" after the last "[[" looked at
  for (size_t at = text.find("[["); at != std::string_view::npos;) {
    // The "]]" found stays in use until the walk passes it; a new search for each "[[" would make
    // many of them before a distant "]]" quadratic.
    if (end == std::string_view::npos || end < at + 2) end = text.find("]]", at + 2);
    if (end == std::string_view::npos) break;
    // From at + 1, so that overlapping brackets count: "[[[b]]" names "b". In "[[a [[b]] c]]" end
    // is 7 and next is 4, so the token starts at 4.
    const size_t next = text.find("[[", at + 1);
    if (next != std::string_view::npos && next < end) {
      at = next;
      continue;
    }
    if (end - at - 2 <= kMaxTokenNameLength)
      tokens.push_back({at, end + 2, FieldNameOfToken(text.substr(at + 2, end - at - 2), rich)});
    at = text.find("[[", end + 2);
  }
  return tokens;
}

std::string FieldNameOfToken(std::string_view between, bool rich) {
  if (!rich || between.find_first_of("\\{}") == std::string_view::npos) return std::string(between);
  std::string name;
  char32_t high = 0;  // the first half of a character beyond the 16-bit range
  int fallback = 0;   // the characters after a \u that stand in for it, to be passed over
  for (size_t i = 0; i < between.size();) {
    const char c = between[i];
    if (c == '{' || c == '}') {
      ++i;
      continue;
    }
    if (c != '\\') {
      size_t n = 1;
      CodePointAt(between, i, &n);  // a letter of several bytes is one character
      if (fallback > 0)
        --fallback;
      else
        name.append(between.substr(i, n));
      i += n;
      continue;
    }
    if (i + 1 >= between.size()) break;
    const char next = between[i + 1];
    if (next == '\'') {  // \'hh: a byte of Windows-1252 in two hex digits; without them, nothing
      if (i + 3 >= between.size() || !IsHexDigit(between[i + 2]) || !IsHexDigit(between[i + 3])) {
        i += 2;
        continue;
      }
      const long byte = Strtol(between.substr(i + 2, 2), 16);
      if (fallback > 0)
        --fallback;
      else
        AppendCodePoint(name, Cp1252ToUnicode(static_cast<unsigned char>(byte)));
      i += 4;
      continue;
    }
    if (!IsAsciiLetter(next)) {  // an escaped symbol such as \\ or \{; a letter after "\\" is passed over whole
      if (next == '\\' || next == '{' || next == '}') name.push_back(next);
      size_t n = 1;
      CodePointAt(between, i + 1, &n);
      i += 1 + n;
      continue;
    }
    size_t j = i + 1;
    while (j < between.size() && IsAsciiLetter(between[j])) ++j;
    const std::string_view word = between.substr(i + 1, j - i - 1);
    size_t k = j;
    if (k < between.size() && (between[k] == '-' || IsAsciiDigit(between[k]))) ++k;
    while (k < between.size() && IsAsciiDigit(between[k])) ++k;
    const long param = Strtol(between.substr(j, k - j));
    if (k < between.size() && between[k] == ' ') ++k;
    i = k;
    if (word != "u") continue;
    // RTF writes the unit as a signed 16-bit number, and the cast undoes that: -10179 is 0xD83D
    // and -8704 is 0xDE00, which together make 0x1F600.
    const char32_t unit = static_cast<char16_t>(param);
    fallback = 1;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // A second half with no first half before it adds nothing.
      if (high) AppendCodePoint(name, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      high = 0;
    } else {
      high = 0;
      AppendCodePoint(name, unit);
    }
  }
  return name;
}

std::string ReplaceFieldTokens(std::string_view text, bool rich,
                               const std::function<std::optional<std::string>(const std::string&)>& value,
                               size_t maxSize, std::string* cutAt) {
  std::string out;
  size_t done = 0;
  for (const FieldToken& token : FieldTokens(text, rich)) {
    const std::optional<std::string> v = value(token.name);
    // done stays put, so this token is copied as written along with the text around it.
    if (!v) continue;
    // Counts the rest of the text as written, so that it still fits after a stop. For "[[B]]
    // [[B]]" with "secret" and maxSize 12, the first needs 0 + 0 + 6 + 6 = 12 and goes in; the
    // second needs 6 + 1 + 6 + 0 = 13 and stops.
    if (out.size() + (token.begin - done) + v->size() + (text.size() - token.end) > maxSize) {
      if (cutAt) *cutAt = token.name;
      break;
    }
    out.append(text.substr(done, token.begin - done));
    out += *v;
    done = token.end;
  }
  out.append(text.substr(done));
  return out;
}

}  // namespace zt
