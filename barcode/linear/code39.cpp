#include "barcode/linear/code39.h"

#include <array>

#include "barcode/linear/code39_tables.h"
#include "platform/core/text.h"

namespace zt::code39 {

namespace {

const Code39Symbol* Find(char c) {
  for (const auto& s : kCode39Symbols)
    if (s.ch == c) return &s;
  return nullptr;
}

// The full ASCII table of ISO/IEC 16388, indexed by byte.
std::array<std::string, 128> BuildPairs() {
  std::array<std::string, 128> t;
  auto pair = [](char shift, char letter) { return std::string{shift, letter}; };
  t[0] = "%U";
  for (int b = 1; b <= 26; ++b) t[b] = pair('$', static_cast<char>('A' + b - 1));
  for (int b = 27; b <= 31; ++b) t[b] = pair('%', static_cast<char>('A' + b - 27));
  t[' '] = " ";
  for (int b = '!'; b <= ','; ++b) t[b] = pair('/', static_cast<char>('A' + b - '!'));
  t['-'] = "-";
  t['.'] = ".";
  t['/'] = "/O";
  for (int b = '0'; b <= '9'; ++b) t[b] = std::string(1, static_cast<char>(b));
  t[':'] = "/Z";
  for (int b = ';'; b <= '?'; ++b) t[b] = pair('%', static_cast<char>('F' + b - ';'));
  t['@'] = "%V";
  for (int b = 'A'; b <= 'Z'; ++b) t[b] = std::string(1, static_cast<char>(b));
  for (int b = '['; b <= '_'; ++b) t[b] = pair('%', static_cast<char>('K' + b - '['));
  t['`'] = "%W";
  for (int b = 'a'; b <= 'z'; ++b) t[b] = pair('+', static_cast<char>('A' + b - 'a'));
  for (int b = '{'; b <= 127; ++b) t[b] = pair('%', static_cast<char>('P' + b - '{'));
  return t;
}

}  // namespace

int CharValue(char c) {
  const Code39Symbol* s = Find(c);
  return s ? s->value : -1;
}

char ValueChar(int value) {
  for (const auto& s : kCode39Symbols)
    if (s.value == value) return s.ch;
  return 0;
}

std::string_view Pattern(char c) {
  const Code39Symbol* s = Find(c);
  return s ? std::string_view(s->pattern) : std::string_view();
}

int CheckValue(std::string_view data) {
  int sum = 0;
  for (char c : data) {
    int v = CharValue(c);
    if (v >= 0) sum += v;
  }
  return sum % 43;
}

std::string Validate(std::string_view data, std::string_view fallback, int limit) {
  if (data.empty()) return std::string(fallback);
  std::string out;
  for (char c : MakeUpper(data))
    if (CharValue(c) >= 0) out += c;
  if (static_cast<int>(out.size()) > limit) out.resize(static_cast<size_t>(limit));
  return out;
}

std::string_view FullAsciiPair(unsigned char byte) {
  static const std::array<std::string, 128> pairs = BuildPairs();
  return byte < 128 ? std::string_view(pairs[byte]) : std::string_view();
}

std::string ExpandFullAscii(std::string_view data) {
  std::string out;
  out.reserve(data.size() * 2);
  for (char c : data) out += FullAsciiPair(static_cast<unsigned char>(c));
  return out;
}

std::string ValidateFullAscii(std::string_view data, std::string_view fallback) {
  if (data.empty()) return std::string(fallback);
  std::string out;
  for (char c : data)
    if (static_cast<unsigned char>(c) < 128) out += c;
  if (out.size() > kMaxData) out.resize(kMaxData);
  return out;
}

}  // namespace zt::code39
