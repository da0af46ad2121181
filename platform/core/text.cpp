/*
 * Decodes, measures, cuts, searches, converts and parses UTF-8 text whose positions are given in
 * characters while the storage is bytes. SequenceLength decides what a valid sequence is, and
 * CharLength and CodePointAt build on it, so counting, slicing and decoding agree on where
 * characters begin. A byte that starts no valid sequence counts as one character and decodes as
 * U+FFFD, which keeps the loops moving through damaged text. Windows-1252 and UTF-16 are converted
 * by code here, other charsets through GLib's g_convert with corrections around it. Number parsing
 * uses a fixed C locale, so the user's settings don't change its results.
 */
#include "platform/core/text.h"

#include <glib.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zt {
namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Stands for damaged input as well as for a real U+FFFD in the text; callers that must tell them
// apart need SequenceLength.
constexpr char32_t kReplacement = 0xFFFD;

// Created on the first call and kept for the life of the process, so callers must not free it.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid sequence at p (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF), or 0.
size_t SequenceLength(const unsigned char* p, size_t left) {
  // Reads p[0] unchecked, so left must be at least 1.
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  // 0x80..0xBF are continuation bytes, and 0xC0 and 0xC1 could only lead overlong forms of ASCII.
  if (c < 0xC2) return 0;
  if (c < 0xE0) return left >= 2 && IsContinuation(p[1]) ? 2 : 0;
  if (c < 0xF0) {
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    // After 0xE0, a second byte below 0xA0 would encode something under U+0800, which fits in two
    // bytes.
    if (c == 0xE0 && p[1] < 0xA0) return 0;
    // 0xED 0xA0 is where the surrogates begin (U+D800).
    if (c == 0xED && p[1] > 0x9F) return 0;
    return 3;
  }
  if (c < 0xF5) {
    if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
    // After 0xF0, a second byte below 0x90 would encode something under U+10000, which fits in
    // three bytes.
    if (c == 0xF0 && p[1] < 0x90) return 0;
    // 0xF4 0x8F leads the last sequences up to U+10FFFF; 0xF4 0x90 would start at U+110000.
    if (c == 0xF4 && p[1] > 0x8F) return 0;
    return 4;
  }
  return 0;
}

// The length of the character at byte i (1 for a byte that starts no valid sequence).
size_t CharLength(std::string_view s, size_t i) {
  // Needs i < s.size(), as the byte is read before any length check.
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
  if (*p < 0x80) return 1;
  const size_t n = SequenceLength(p, s.size() - i);
  return n ? n : 1;
}

// Expects a code point no higher than U+10FFFF. Above U+FFFF it writes a surrogate pair: U+1F600
// less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give
// 0xDE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp > 0xFFFF) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// Byte range of count characters from character first, clamped as the class library clamps.
std::string_view Clamp(std::string_view s, int first, int count) {
  // A negative first moves to 0 without shortening count, so first -2 with count 3 still takes
  // three characters.
  if (first < 0) first = 0;
  if (count <= 0) return {};
  // Both offsets are found by walking characters: in "aéb", first 1 and count 1 give byte 1 and
  // then two bytes, the whole "é". Past the end the walk stops at the size, so substr can't throw.
  const size_t from = CharacterOffset(s, first);
  const std::string_view rest = s.substr(from);
  return rest.substr(0, CharacterOffset(rest, count));
}

}  // namespace

// Decodes by joining the payload bits of the sequence: C3 A9 gives 3 << 6 | 0x29 = U+00E9. At or
// past the end the result is 0 with length 0, and only the length tells that from a real NUL
// character, whose length is 1. length may be null.
char32_t CodePointAt(std::string_view s, size_t pos, size_t* length) {
  if (pos >= s.size()) {
    if (length) *length = 0;
    return 0;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + pos;
  const size_t n = SequenceLength(p, s.size() - pos);
  // At least 1 even for a damaged byte; a loop that adds this length would otherwise never end.
  if (length) *length = n ? n : 1;
  switch (n) {
    case 1: return p[0];
    case 2: return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3: return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    case 4:
      return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
             (p[3] & 0x3F);
  }
  return kReplacement;
}

void AppendCodePoint(std::string& out, char32_t cp) {
  // Surrogates and values above U+10FFFF have no UTF-8 form, so the output stays valid whatever cp
  // is.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC splits into 0x2, 0x02 and 0x2C, which become E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    if (p[i] < 0x80) {
      // Takes a whole ASCII run at once; it is at least one byte long here, so the loop advances.
      i += AsciiPrefix(s.substr(i));
      continue;
    }
    const size_t n = SequenceLength(p + i, s.size() - i);
    if (!n) return false;
    i += n;
  }
  return true;
}

// Each byte that starts no valid sequence becomes its own U+FFFD, so "a\xFFb" grows from three
// bytes to five. Valid characters are copied unchanged.
std::string ValidUtf8(std::string_view s) {
  if (IsValidUtf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size();) {
    size_t n = 0;
    const char32_t cp = CodePointAt(s, i, &n);
    // A real U+FFFD also lands here and is written back as the same three bytes.
    if (cp == kReplacement)
      AppendCodePoint(out, cp);
    else
      out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

size_t AsciiPrefix(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    // Copied rather than read through a cast pointer, as p + i need not be aligned for a 64-bit
    // read.
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    // The mask picks the top bit of each of the eight bytes. One set bit ends the fast loop, and
    // the byte loop below finds the exact place, or finishes a tail shorter than eight.
    if (word & 0x8080808080808080ull) break;
  }
  while (i < s.size() && p[i] < 0x80) ++i;
  return i;
}

bool IsAscii(std::string_view s) { return AsciiPrefix(s) == s.size(); }

std::u32string ToCodePoints(std::string_view s) {
  std::u32string out;
  // Bytes are an upper bound for characters, so the string doesn't grow again.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t n = 0;
    out.push_back(CodePointAt(s, i, &n));
    i += n;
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
  for (size_t i = 0; i < s.size(); ++count) i += CharLength(s, i);
  return count;
}

// Stops at s.size() when n exceeds the character count, and gives 0 for a negative n.
size_t CharacterOffset(std::string_view s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) i += CharLength(s, i);
  return i;
}

// Counts the characters that start before byteOffset, so an offset inside a character counts that
// one too: offset 1 in "é" gives 1.
int CharacterIndex(std::string_view s, size_t byteOffset) {
  int count = 0;
  for (size_t i = 0; i < s.size() && i < byteOffset; ++count) i += CharLength(s, i);
  return count;
}

// Takes start and end in either order and returns the character position just after the inserted
// text. For "héllo", 1, 3 and "a", bytes 1 to 4 are replaced, leaving "halo", and the result is 2.
int ReplaceCharacters(std::string& s, int start, int end, std::string_view with) {
  const int length = CharacterCount(s);
  const int from = std::clamp(std::min(start, end), 0, length), to = std::clamp(std::max(start, end), 0, length);
  const size_t at = CharacterOffset(s, from);
  // with must not view s itself: its characters are counted below, after s has changed.
  s.replace(at, CharacterOffset(s, to) - at, with);
  return from + CharacterCount(with);
}

// Never splits a character, so the result may be shorter than maxBytes: "aé" cut to 2 bytes gives
// "a".
std::string_view LeftBytes(std::string_view s, size_t maxBytes) {
  if (s.size() <= maxBytes) return s;
  size_t end = 0;
  while (end < s.size()) {
    const size_t n = CharLength(s, end);
    if (end + n > maxBytes) break;
    end += n;
  }
  return s.substr(0, end);
}

char32_t Cp1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return kHighControls[c - 0x80];
  return c;
}

// Inverse of Cp1252ToUnicode for every byte: U+20AC is entry 0 and gives 0x80, and bytes such as
// 0x81, which the table maps to themselves, come back too.
std::optional<unsigned char> UnicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  const size_t ascii = AsciiPrefix(cp1252);
  std::string out(cp1252.substr(0, ascii));
  if (ascii == cp1252.size()) return out;
  // Allows two bytes for each byte after the ASCII prefix; a few letters, such as the euro sign,
  // take three, and the string then grows by itself.
  out.reserve(cp1252.size() + (cp1252.size() - ascii));
  for (char c : cp1252.substr(ascii)) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out.push_back(c);
    else
      AppendCodePoint(out, Cp1252ToUnicode(b));
  }
  return out;
}

std::string Cp1252ToUtf8(BytesView cp1252) { return Cp1252ToUtf8(CharsOf(cp1252)); }

// All or nothing: the first character without a Windows-1252 byte, or the first damaged byte, ends
// the conversion. Its original bytes go to refused when the caller passes one; on success refused
// is left untouched.
std::optional<Bytes> Utf8ToCp1252(std::string_view utf8, std::string* refused) {
  Bytes out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t n = 0;
    const char32_t cp = CodePointAt(utf8, i, &n);
    const std::optional<unsigned char> b = cp == kReplacement ? std::nullopt : UnicodeToCp1252(cp);
    if (!b) {
      if (refused) *refused = std::string(utf8.substr(i, n));
      return std::nullopt;
    }
    out.push_back(*b);
    i += n;
  }
  return out;
}

// The lenient counterpart of Utf8ToCp1252: what has no byte in the code page is left out, so the
// result may be shorter than the text or empty.
Bytes Cp1252BytesOf(std::string_view utf8) {
  Bytes out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 0;
    const char32_t cp = CodePointAt(utf8, i, &n);
    if (const std::optional<unsigned char> b = cp == kReplacement ? std::nullopt : UnicodeToCp1252(cp))
      out.push_back(*b);
    i += n;
  }
  return out;
}

// An empty result means that everything fits, since a refused piece holds at least one byte.
std::string FirstLetterBeyondCp1252(std::string_view utf8) {
  std::string refused;
  if (Utf8ToCp1252(utf8, &refused)) return {};
  return refused;
}

bool FitsCp1252(std::string_view utf8) { return Utf8ToCp1252(utf8).has_value(); }

// Besides U+FDD0..U+FDEF, the last two code points of each plane: clearing the lowest bit makes
// both 0x1FFFE and 0x1FFFF end in 0xFFFE.
bool IsNoncharacter(char32_t cp) { return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp <= 0x10FFFF && (cp & 0xFFFE) == 0xFFFE); }

// Damaged bytes pass through unchanged: they decode as U+FFFD, which is no noncharacter. Use
// ValidUtf8 to replace those.
std::string NoncharactersReplaced(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t ascii = AsciiPrefix(utf8.substr(i));
    out.append(utf8.substr(i, ascii));
    i += ascii;
    if (i >= utf8.size()) break;
    size_t n = 0;
    const char32_t cp = CodePointAt(utf8, i, &n);
    if (IsNoncharacter(cp))
      AppendCodePoint(out, kReplacement);
    else
      out.append(utf8.substr(i, n));
    i += n;
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough in every case: a sequence of one to three bytes gives one unit, and one of four bytes
  // gives two.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 0;
    AppendUtf16(out, CodePointAt(utf8, i, &n));
    i += n;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      // Undoes the split in AppendUtf16: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      // The extra ++i skips the low half, which would otherwise be read again as a lone surrogate.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    AppendCodePoint(out, cp);  // a lone surrogate becomes U+FFFD there
  }
  return out;
}

// Joins the bytes by hand, low one first, so the result doesn't depend on the machine's byte order
// or on alignment: AC 20 is U+20AC. An odd last byte is ignored.
std::string Utf16LeToUtf8(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return Utf16ToUtf8(units);
}

// Gives the offset of the first such byte, or npos when there is none or the charset isn't in the
// table. Charset names are compared without regard to case.
size_t UndefinedByteOf(std::string_view bytes, const char* charset) {
  if (!charset) return std::string_view::npos;
  // bytes from first to last that neither lead nor trail a letter; EUC-JP's single shifts (0x8E, 0x8F) lead one
  struct Undefined {
    const char* charset;
    unsigned char first, last;
    bool shifts;
  };
  static constexpr Undefined kUndefined[] = {
      {"CP950", 0x80, 0x80, false},  {"BIG5", 0x80, 0x80, false},   {"BIG5-HKSCS", 0x80, 0x80, false},
      {"EUC-JP", 0x80, 0x9F, true}, {"EUC-KR", 0x80, 0x9F, false}};
  for (const Undefined& u : kUndefined) {
    if (g_ascii_strcasecmp(charset, u.charset) != 0) continue;
    // The listed ranges begin at 0x80, so the ASCII prefix can't hold a hit.
    for (size_t i = AsciiPrefix(bytes); i < bytes.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c >= u.first && c <= u.last && !(u.shifts && (c == 0x8E || c == 0x8F))) return i;
    }
    return std::string_view::npos;
  }
  return std::string_view::npos;
}

void MendIconvText(std::string& utf8, const char* charset, size_t from) {
  // glibc's Mac Roman gives 0xC6 as the Greek capital delta; the Mac's own table has had INCREMENT there since
  // Mac OS 8.5, and Mac Roman holds no other delta.
  if (!charset || g_ascii_strcasecmp(charset, "MACINTOSH") != 0) return;
  // In valid UTF-8, 0xCE only leads a character, so the pair can't match across two. The
  // replacement is three bytes long, hence at + 3; text before from is left alone.
  for (size_t at = utf8.find("\xCE\x94", from); at != std::string::npos; at = utf8.find("\xCE\x94", at + 3))
    utf8.replace(at, 2, "\xE2\x88\x86");
}

// Decodes the whole input or nothing. Empty input succeeds before the charset is looked at, so it
// doesn't show whether the charset is known.
std::optional<std::string> DecodeText(std::string_view bytes, const char* charset) {
  if (bytes.empty()) return std::string();
  if (UndefinedByteOf(bytes, charset) != std::string_view::npos) return std::nullopt;
  gsize written = 0;
  GError* error = nullptr;
  // No count of bytes read is asked for, which makes g_convert fail on a character cut off at the
  // end instead of leaving it out.
  gchar* out = g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", charset, nullptr, &written, &error);
  if (!out) {
    g_clear_error(&error);
    return std::nullopt;
  }
  // Built with the written length, as the text may contain NUL characters.
  std::string result(out, written);
  g_free(out);
  MendIconvText(result, charset, 0);
  return result;
}

std::optional<Bytes> EncodeText(std::string_view utf8, const char* charset, std::string* refused) {
  if (utf8.empty()) return Bytes();
  gsize read = 0, written = 0;
  GError* error = nullptr;
  gchar* out = g_convert(utf8.data(), static_cast<gssize>(utf8.size()), charset, "UTF-8", &read, &written, &error);
  if (!out) {
    // With an unknown charset no character is to blame, so refused becomes empty instead of naming
    // the first one.
    const bool unknown = error && error->domain == G_CONVERT_ERROR && error->code == G_CONVERT_ERROR_NO_CONVERSION;
    g_clear_error(&error);
    if (refused) {
      size_t n = 0;
      // On a failed conversion, read is the offset where g_convert stopped; this finds how many
      // bytes the character there takes.
      CodePointAt(utf8, read, &n);
      *refused = unknown ? std::string() : std::string(utf8.substr(std::min(read, utf8.size()), n));
    }
    return std::nullopt;
  }
  Bytes result(reinterpret_cast<const uint8_t*>(out), reinterpret_cast<const uint8_t*>(out) + written);
  g_free(out);
  return result;
}

// Without a codeset the text is taken as UTF-8. UTF-8 and ASCII text is repaired where damaged,
// but text in another codeset that fails to decode gives an empty string.
std::string LocaleText(std::string_view text, const char* codeset) {
  if (!codeset || !*codeset || IsAscii(text)) return ValidUtf8(text);
  if (g_ascii_strcasecmp(codeset, "UTF-8") == 0 || g_ascii_strcasecmp(codeset, "utf8") == 0) return ValidUtf8(text);
  if (std::optional<std::string> utf8 = DecodeText(text, codeset)) return *utf8;
  return {};
}

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // The first vsnprintf only measures and uses up its argument list, so it works on a copy and
  // args stays fresh for the second.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    // One more than the length, for the terminating NUL that vsnprintf writes; the second resize
    // drops it again. A negative n, an error, leaves the result empty.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

// INT_MAX characters means up to the end, as the walk in CharacterOffset stops there.
std::string Mid(std::string_view s, int first) { return std::string(Clamp(s, first, INT_MAX)); }
std::string Mid(std::string_view s, int first, int count) { return std::string(Clamp(s, first, count)); }
std::string Left(std::string_view s, int count) { return std::string(Clamp(s, 0, count)); }
std::string Right(std::string_view s, int count) {
  if (count <= 0) return {};
  const int length = CharacterCount(s);
  // Turns a count from the right into an offset from the left: the last 2 of "aéb" start at
  // character 1, byte 1.
  return count >= length ? std::string(s) : std::string(s.substr(CharacterOffset(s, length - count)));
}

// Takes and returns character positions but searches bytes between them: in "éab", "b" is found at
// byte 3 and reported as 2. An empty what is found at start, even when start is exactly the end.
int Find(std::string_view s, std::string_view what, int start) {
  if (start < 0) start = 0;
  const size_t from = CharacterOffset(s, start);
  if (CharacterIndex(s, from) < start) return -1;  // start lies past the end
  const size_t pos = s.find(what, from);
  return pos == std::string_view::npos ? -1 : CharacterIndex(s, pos);
}
// Compares single bytes, so what stands for a whole character only when it is ASCII.
int Find(std::string_view s, char what, int start) {
  if (start < 0) start = 0;
  const size_t from = CharacterOffset(s, start);
  if (from >= s.size()) return -1;
  const size_t pos = s.find(what, from);
  return pos == std::string_view::npos ? -1 : CharacterIndex(s, pos);
}
int ReverseFind(std::string_view s, char what) {
  const size_t pos = s.rfind(what);
  return pos == std::string_view::npos ? -1 : CharacterIndex(s, pos);
}
// Compares whole code points; a byte search would also hit letters that merely share a byte with
// one in chars.
int FindOneOf(std::string_view s, std::string_view chars) {
  const std::u32string set = ToCodePoints(chars);
  int index = 0;
  for (size_t i = 0; i < s.size(); ++index) {
    size_t n = 0;
    if (set.find(CodePointAt(s, i, &n)) != std::u32string::npos) return index;
    i += n;
  }
  return -1;
}

// Unlike toupper, these two ignore the locale and leave bytes from 0x80 up alone, so they can't
// damage a UTF-8 sequence.
char AsciiToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

namespace {

// Maps one code point to one, so "ß" doesn't become "SS" in upper case. The byte length may still
// change, and offsets into s needn't hold for the result.
std::string ChangeCase(std::string_view s, char (*asciiCase)(char), gunichar (*wideCase)(gunichar)) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      out.push_back(asciiCase(s[i++]));
      continue;
    }
    size_t n = 0;
    const char32_t cp = CodePointAt(s, i, &n);
    if (cp == kReplacement)
      out.append(s.substr(i, n));  // a damaged byte stays as it is
    else
      AppendCodePoint(out, wideCase(cp));
    i += n;
  }
  return out;
}

}  // namespace

std::string MakeUpper(std::string_view s) { return ChangeCase(s, AsciiToUpper, g_unichar_toupper); }
std::string MakeLower(std::string_view s) { return ChangeCase(s, AsciiToLower, g_unichar_tolower); }

// Orders by lower-cased code point, not by any language's rules, and a text that is a prefix of
// the other comes first. Damaged bytes all compare as U+FFFD and so equal one another.
int CompareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    char32_t x, y;
    // True only when both bytes are ASCII. If just one is, both sides are decoded, since a wide
    // letter can lower to an ASCII one: the Kelvin sign U+212A equals "k".
    if ((ca | cb) < 0x80) {
      x = static_cast<unsigned char>(AsciiToLower(static_cast<char>(ca)));
      y = static_cast<unsigned char>(AsciiToLower(static_cast<char>(cb)));
      ++i;
      ++j;
    } else {
      size_t la = 0, lb = 0;
      x = g_unichar_tolower(CodePointAt(a, i, &la));
      y = g_unichar_tolower(CodePointAt(b, j, &lb));
      i += la;
      j += lb;
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (i == a.size() && j == b.size()) return 0;
  return i == a.size() ? -1 : 1;
}
bool EqualsNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

// The range holds tab, line feed, vertical tab, form feed and carriage return. Wider spaces such
// as U+00A0 aren't included, so the trims below keep them.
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

namespace {

// Byte offsets of the first character from the left (or one past the last from the right) not in chars.
size_t FirstNotIn(std::string_view s, std::string_view chars) {
  // With only ASCII in chars a byte search is exact, because the bytes of longer characters are
  // all 0x80 or above.
  if (IsAscii(chars)) {
    const size_t i = s.find_first_not_of(chars);
    return i == std::string_view::npos ? s.size() : i;
  }
  const std::u32string set = ToCodePoints(chars);
  size_t i = 0;
  while (i < s.size()) {
    size_t n = 0;
    if (set.find(CodePointAt(s, i, &n)) == std::u32string::npos) break;
    i += n;
  }
  return i;
}

size_t EndNotIn(std::string_view s, std::string_view chars) {
  if (IsAscii(chars)) {
    const size_t i = s.find_last_not_of(chars);
    return i == std::string_view::npos ? 0 : i + 1;
  }
  const std::u32string set = ToCodePoints(chars);
  // Walks from the left, where character boundaries are known, and remembers the end of the last
  // character to keep: "é-é" trimmed of "é" ends at byte 3, giving "é-".
  size_t end = 0;
  for (size_t i = 0; i < s.size();) {
    size_t n = 0;
    if (set.find(CodePointAt(s, i, &n)) == std::u32string::npos) end = i + n;
    i += n;
  }
  return end;
}

}  // namespace

std::string TrimLeft(std::string_view s, std::string_view chars) { return std::string(s.substr(FirstNotIn(s, chars))); }
std::string TrimRight(std::string_view s, std::string_view chars) { return std::string(s.substr(0, EndNotIn(s, chars))); }
std::string Trim(std::string_view s, std::string_view chars) { return TrimRight(TrimLeft(s, chars), chars); }

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  // An empty from would match at every position without moving pos, and the loop would not end.
  if (from.empty()) return std::string(s);
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t hit = s.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(to);
    // Goes on after the match in the source, so inserted text isn't searched and matches don't
    // overlap: "aaa" with "aa" to "b" gives "ba".
    pos = hit + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

// Works on bytes, so c should be ASCII; another value could take a byte out of a longer character.
std::string Remove(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  for (char x : s)
    if (x != c) out.push_back(x);
  return out;
}

long Strtol(std::string_view s, int base) {
  // strtol needs a terminating NUL, which a string_view doesn't promise.
  std::string buf(s);
  // Zeroed first, as strtol sets errno on overflow but doesn't clear it on success.
  errno = 0;
  long v = strtol_l(buf.c_str(), nullptr, base, CLocale());
  return v;
}

// Reads leading digits and ignores the rest: "12px" gives 12, "px" gives 0. Values outside int are
// held at its limits, so "3000000000" gives 2147483647.
int Atoi(std::string_view s) {
  long v = Strtol(s, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The decimal sign is the point in any user locale, so "1,5" gives 1. Text without a number gives
// 0.
double Atof(std::string_view s) {
  std::string buf(s);
  return strtod_l(buf.c_str(), nullptr, CLocale());
}

// Unlike Atoi, tells "0" from no number at all: without digits it returns false and leaves value
// as it was. Text after the number is accepted.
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
  // end still at the start means that nothing was converted; value is then left untouched.
  if (end == buf.c_str()) return false;
  value = v;
  return true;
}

}  // namespace zt
