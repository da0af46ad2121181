#include "platform/core/text.h"

#include <glib.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace zt {
namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

void AppendUtf8(std::string& out, char32_t cp) {
  char buf[6];
  int n = g_unichar_to_utf8(static_cast<gunichar>(cp), buf);
  out.append(buf, static_cast<size_t>(n));
}

std::string_view Clamp(std::string_view s, int first, int count) {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  size_t len = s.size();
  if (static_cast<size_t>(first) >= len) return {};
  size_t avail = len - static_cast<size_t>(first);
  return s.substr(static_cast<size_t>(first), std::min(avail, static_cast<size_t>(count)));
}

bool IsUpperHex(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// A character that Windows-1252 can hold keeps its byte: only the others are escaped.
bool NeedsEscape(char32_t cp) {
  return cp > 0xFF && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && !UnicodeToCp1252(cp);
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp > 0xFFFF) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

}  // namespace

size_t OutsideCharAt(std::string_view s, size_t pos, char32_t* cp) {
  if (pos >= s.size() || static_cast<unsigned char>(s[pos]) != kOutsideCharMark) return 0;
  char32_t value = 0;
  size_t i = pos + 1;
  while (i < s.size() && i - pos <= 6 && IsUpperHex(static_cast<unsigned char>(s[i]))) {
    const unsigned char h = static_cast<unsigned char>(s[i]);
    value = value * 16 + static_cast<char32_t>(h <= '9' ? h - '0' : h - 'A' + 10);
    ++i;
  }
  const size_t digits = i - pos - 1;
  if (digits < 3 || digits > 6 || s[pos + 1] == '0' || i >= s.size() ||
      static_cast<unsigned char>(s[i]) != kOutsideCharMark || !NeedsEscape(value))
    return 0;
  if (cp) *cp = value;
  return i - pos + 1;
}

bool HasOutsideChars(std::string_view s) {
  for (size_t at = s.find(static_cast<char>(kOutsideCharMark)); at != std::string_view::npos;
       at = s.find(static_cast<char>(kOutsideCharMark), at + 1))
    if (OutsideCharAt(s, at)) return true;
  return false;
}

void AppendCodePoint(std::string& out, char32_t cp) {
  if (auto b = UnicodeToCp1252(cp)) {
    out.push_back(static_cast<char>(*b));
  } else if (NeedsEscape(cp)) {
    out.push_back(static_cast<char>(kOutsideCharMark));
    out += Format("%X", static_cast<unsigned>(cp));
    out.push_back(static_cast<char>(kOutsideCharMark));
  } else {
    out.push_back('?');
  }
}

std::u32string ToCodePoints(std::string_view cp1252) {
  std::u32string out;
  out.reserve(cp1252.size());
  for (size_t i = 0; i < cp1252.size(); ++i) {
    char32_t cp = 0;
    if (size_t n = OutsideCharAt(cp1252, i, &cp)) {
      out.push_back(cp);
      i += n - 1;
    } else {
      out.push_back(Cp1252ToUnicode(static_cast<unsigned char>(cp1252[i])));
    }
  }
  return out;
}

std::string FromCodePoints(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t cp : chars) AppendCodePoint(out, cp);
  return out;
}

int CharacterCount(std::string_view s) {
  int count = 0;
  for (size_t i = 0; i < s.size(); ++count) {
    const size_t n = OutsideCharAt(s, i);
    i += n ? n : 1;
  }
  return count;
}

size_t CharacterOffset(std::string_view s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    const size_t len = OutsideCharAt(s, i);
    i += len ? len : 1;
  }
  return i;
}

char32_t Cp1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return kHighControls[c - 0x80];
  return c;
}

std::optional<unsigned char> UnicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::string ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (size_t i = 0; i < cp1252.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(cp1252[i]);
    char32_t cp = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (size_t n = OutsideCharAt(cp1252, i, &cp)) {
      AppendUtf8(out, cp);
      i += n - 1;
    } else {
      AppendUtf8(out, Cp1252ToUnicode(c));
    }
  }
  return out;
}

static std::optional<std::string> Utf8ToCp1252(std::string_view utf8, bool exact) {
  std::string out;
  out.reserve(utf8.size());
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++p;
      continue;
    }
    gunichar cp = g_utf8_get_char_validated(p, end - p);
    if (cp == static_cast<gunichar>(-1) || cp == static_cast<gunichar>(-2)) {
      if (exact) return std::nullopt;
      out.push_back('?');
      ++p;
      continue;
    }
    auto b = UnicodeToCp1252(cp);
    if (!b) {
      if (exact) return std::nullopt;
      AppendCodePoint(out, cp);
    } else {
      out.push_back(static_cast<char>(*b));
    }
    p = g_utf8_next_char(p);
  }
  return out;
}

std::string FromUtf8(std::string_view utf8) { return *Utf8ToCp1252(utf8, false); }

std::optional<std::string> FromUtf8Exact(std::string_view utf8) { return Utf8ToCp1252(utf8, true); }

std::u16string ToUtf16(std::string_view cp1252) {
  std::u16string out;
  out.reserve(cp1252.size());
  for (size_t i = 0; i < cp1252.size(); ++i) {
    char32_t cp = 0;
    if (size_t n = OutsideCharAt(cp1252, i, &cp)) {
      AppendUtf16(out, cp);
      i += n - 1;
    } else {
      out.push_back(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(cp1252[i]))));
    }
  }
  return out;
}

std::string FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    AppendCodePoint(out, cp);
  }
  return out;
}

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

std::string Mid(std::string_view s, int first) {
  if (first < 0) first = 0;
  return std::string(Clamp(s, first, INT_MAX));
}
std::string Mid(std::string_view s, int first, int count) {
  return std::string(Clamp(s, first, count));
}
std::string Left(std::string_view s, int count) { return std::string(Clamp(s, 0, count)); }
std::string Right(std::string_view s, int count) {
  if (count < 0) count = 0;
  size_t n = std::min(s.size(), static_cast<size_t>(count));
  return std::string(s.substr(s.size() - n));
}

int Find(std::string_view s, std::string_view what, int start) {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) > s.size()) return -1;
  size_t pos = s.find(what, static_cast<size_t>(start));
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}
int Find(std::string_view s, char what, int start) {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) >= s.size()) return -1;
  size_t pos = s.find(what, static_cast<size_t>(start));
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}
int ReverseFind(std::string_view s, char what) {
  size_t pos = s.rfind(what);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}
int FindOneOf(std::string_view s, std::string_view chars) {
  size_t pos = s.find_first_of(chars);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

char ToUpper(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
  switch (c) {
    case 0x9A: return static_cast<char>(0x8A);  // s caron
    case 0x9C: return static_cast<char>(0x8C);  // oe
    case 0x9E: return static_cast<char>(0x8E);  // z caron
    case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
  }
  return ch;
}

char ToLower(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
  switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
  }
  return ch;
}

namespace {

// The string's characters with each letter put in one case; an escaped letter may land in the code page.
std::string ChangeCase(std::string_view s, char (*byteCase)(char), gunichar (*wideCase)(gunichar)) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = 0;
    if (size_t n = OutsideCharAt(s, i, &cp)) {
      AppendCodePoint(out, wideCase(cp));
      i += n - 1;
    } else {
      out.push_back(byteCase(s[i]));
    }
  }
  return out;
}

// One character of a case-blind comparison, folded to lower case, and its length in bytes.
char32_t FoldedCharAt(std::string_view s, size_t i, size_t* length) {
  char32_t cp = 0;
  if (size_t n = OutsideCharAt(s, i, &cp)) {
    *length = n;
    return g_unichar_tolower(cp);
  }
  *length = 1;
  return Cp1252ToUnicode(static_cast<unsigned char>(ToLower(s[i])));
}

}  // namespace

std::string MakeUpper(std::string_view s) { return ChangeCase(s, ToUpper, g_unichar_toupper); }
std::string MakeLower(std::string_view s) { return ChangeCase(s, ToLower, g_unichar_tolower); }

int CompareNoCase(std::string_view a, std::string_view b) {
  if (HasOutsideChars(a) || HasOutsideChars(b)) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
      size_t la = 0, lb = 0;
      const char32_t x = FoldedCharAt(a, i, &la), y = FoldedCharAt(b, j, &lb);
      if (x != y) return x < y ? -1 : 1;
      i += la;
      j += lb;
    }
    if (i == a.size() && j == b.size()) return 0;
    return i == a.size() ? -1 : 1;
  }
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(ToLower(a[i]));
    unsigned char y = static_cast<unsigned char>(ToLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}
bool EqualsNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  return std::string(s.substr(i));
}
std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsSpace(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}
std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string TrimLeft(std::string_view s, std::string_view chars) {
  size_t i = s.find_first_not_of(chars);
  return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}
std::string TrimRight(std::string_view s, std::string_view chars) {
  size_t i = s.find_last_not_of(chars);
  return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}
std::string Trim(std::string_view s, std::string_view chars) { return TrimRight(TrimLeft(s, chars), chars); }

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t hit = s.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::string Remove(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  for (char x : s)
    if (x != c) out.push_back(x);
  return out;
}

long Strtol(std::string_view s, int base) {
  std::string buf(s);
  errno = 0;
  long v = strtol_l(buf.c_str(), nullptr, base, CLocale());
  return v;
}

int Atoi(std::string_view s) {
  long v = Strtol(s, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

double Atof(std::string_view s) {
  std::string buf(s);
  return strtod_l(buf.c_str(), nullptr, CLocale());
}

bool ScanInt(std::string_view s, int& value) {
  std::string buf(s);
  char* end = nullptr;
  long v = strtol_l(buf.c_str(), &end, 10, CLocale());
  if (end == buf.c_str()) return false;
  value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  return true;
}

bool ScanDouble(std::string_view s, double& value) {
  std::string buf(s);
  char* end = nullptr;
  double v = strtod_l(buf.c_str(), &end, CLocale());
  if (end == buf.c_str()) return false;
  value = v;
  return true;
}

}  // namespace zt
