// Text as the program keeps it: Windows-1252 bytes in std::string, exactly as label files hold them.
// Conversion to UTF-8 happens only where text leaves the core (file names, Pango, the toolkit).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// Windows-1252 <-> Unicode. The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 controls of the same value, as Windows does, so every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char c);
// Returns the Windows-1252 byte of a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToCp1252(char32_t cp);

// A character that Windows-1252 cannot hold travels inside the text as an escape: the byte 0x81, which the
// code page leaves undefined, the code point in upper-case hex without leading zeros, and 0x81 again. Only
// a code point above 0xFF that the code page lacks makes an escape, so every other 0x81 (old files, binary
// barcode data) stays the byte it is. The conversions below give the real character back.
constexpr unsigned char kOutsideCharMark = 0x81;
// Length of the escape that starts at s[pos], with its code point, or 0 when none starts there.
size_t OutsideCharAt(std::string_view s, size_t pos, char32_t* cp = nullptr);
bool HasOutsideChars(std::string_view s);
// Appends a code point as the program keeps it: its Windows-1252 byte or its escape.
void AppendCodePoint(std::string& out, char32_t cp);
// The characters of the text, an escape as its one character.
std::u32string ToCodePoints(std::string_view cp1252);
std::string FromCodePoints(std::u32string_view chars);
// Counting in characters, an escape as one: the count, and the byte offset of character n (clamped).
int CharacterCount(std::string_view s);
size_t CharacterOffset(std::string_view s, int n);

std::string ToUtf8(std::string_view cp1252);
// Characters that Windows-1252 cannot hold become their escapes; malformed UTF-8 bytes become "?".
std::string FromUtf8(std::string_view utf8);
// Strict form for paths: nothing when any character cannot be held.
std::optional<std::string> FromUtf8Exact(std::string_view utf8);

std::u16string ToUtf16(std::string_view cp1252);
std::string FromUtf16(std::u16string_view utf16);

// printf-style formatting into a string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The class library's substring rules: out-of-range arguments are clamped, never an error.
std::string Mid(std::string_view s, int first);
std::string Mid(std::string_view s, int first, int count);
std::string Left(std::string_view s, int count);
std::string Right(std::string_view s, int count);
// Position of the first match at or after start, or -1.
int Find(std::string_view s, std::string_view what, int start = 0);
int Find(std::string_view s, char what, int start = 0);
int ReverseFind(std::string_view s, char what);
int FindOneOf(std::string_view s, std::string_view chars);

// Case over Windows-1252 letters (ASCII, the accented letters, and the few letters at 0x8A-0x9F); the
// string forms change the letters held as escapes too.
char ToUpper(char c);
char ToLower(char c);
std::string MakeUpper(std::string_view s);
std::string MakeLower(std::string_view s);
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// White space as the C library's isspace in the C locale.
bool IsSpace(char c);
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string Trim(std::string_view s, std::string_view chars);
std::string TrimLeft(std::string_view s, std::string_view chars);
std::string TrimRight(std::string_view s, std::string_view chars);

std::string Replace(std::string_view s, std::string_view from, std::string_view to);
std::string Remove(std::string_view s, char c);

// The C runtime's number reading in the C locale, whatever the user's locale is:
// leading white space and sign, then as many digits as there are; 0 when there are none.
int Atoi(std::string_view s);
long Strtol(std::string_view s, int base = 10);
double Atof(std::string_view s);
// scanf("%d") / scanf("%lf"): true and the value when a number starts the text, else false.
bool ScanInt(std::string_view s, int& value);
bool ScanDouble(std::string_view s, double& value);

}  // namespace zt
