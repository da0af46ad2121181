// Text as the program keeps it: Unicode held as UTF-8 in std::string, one form everywhere inside the program,
// the form that GTK, Pango, Cairo, SQLite and the data files' own readers give and take. Text is converted only
// where it crosses a border (label files, RTF, data files in their code pages, printer commands, the bytes a
// symbology carries), with the conversions below; bytes that are not text are Bytes (bytes.h), never a string.
//
// Positions and counts below are in characters (code points). A byte that starts no valid UTF-8 sequence is
// one character of its own (shown as U+FFFD), so that nothing reads past a damaged string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/bytes.h"

namespace zt {

// --- Characters of UTF-8 text ---

// The code point that starts at byte pos (U+FFFD for an invalid byte) and its length in bytes (0 at the end).
char32_t CodePointAt(std::string_view utf8, size_t pos, size_t* length = nullptr);
void AppendCodePoint(std::string& out, char32_t cp);
bool IsValidUtf8(std::string_view s);
// The text with every byte that starts no valid sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view s);
bool IsAscii(std::string_view s);
// How many bytes from the start of s are ASCII (measured eight at a time: most text is mostly ASCII).
size_t AsciiPrefix(std::string_view s);

std::u32string ToCodePoints(std::string_view utf8);
std::string FromCodePoints(std::u32string_view chars);
int CharacterCount(std::string_view utf8);
// The byte offset where character n starts, clamped to the text.
size_t CharacterOffset(std::string_view utf8, int n);
// How many characters lie before a byte offset (clamped to the text).
int CharacterIndex(std::string_view utf8, size_t byteOffset);
// Replaces the characters from start to end (clamped to the text, in either order) by `with`, as an edit
// replaces its selection; returns the character position after the new text (the edit's caret).
int ReplaceCharacters(std::string& utf8, int start, int end, std::string_view with);
// The longest beginning of the text of at most maxBytes bytes that ends between two letters (for fields of a
// fixed size in bytes).
std::string_view LeftBytes(std::string_view utf8, size_t maxBytes);

// --- Borders ---

// Windows-1252 <-> Unicode. The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 controls of the same value, as Windows does, so every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char c);
// The Windows-1252 byte of a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToCp1252(char32_t cp);
// Every byte is a character.
std::string Cp1252ToUtf8(std::string_view cp1252);
std::string Cp1252ToUtf8(BytesView cp1252);
// Strict: the bytes, or nothing with the first letter that Windows-1252 cannot hold in *refused.
std::optional<Bytes> Utf8ToCp1252(std::string_view utf8, std::string* refused = nullptr);
// Windows-1252 bytes with the letters beyond it left out: only for a carrier that has refused such text before
// (a label whose printer-font text holds one is not printed).
Bytes Cp1252BytesOf(std::string_view utf8);
// The first letter of the text that Windows-1252 cannot hold; empty when it holds them all.
std::string FirstLetterBeyondCp1252(std::string_view utf8);
bool FitsCp1252(std::string_view utf8);

// Unicode's noncharacters: U+FDD0 to U+FDEF and the last two code points of every plane. The drawing library
// refuses a text holding one, and with it all it would draw after.
bool IsNoncharacter(char32_t cp);
// The text with each noncharacter as U+FFFD, for the drawing library.
std::string NoncharactersReplaced(std::string_view utf8);

std::u16string Utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// UTF-16 in little-endian bytes (an odd last byte is dropped).
std::string Utf16LeToUtf8(std::string_view bytes);

// Other encodings by their iconv name ("CP1250", "CP437", "MACCENTRALEUROPE", "CP932", ...): nothing when
// the bytes are not valid in it or the name is unknown.
std::optional<std::string> DecodeText(std::string_view bytes, const char* charset);
// The offset of the first byte that the charset leaves undefined although the system's table of it gives a
// control character (Big5's 0x80, the C1 bytes of EUC, which begin no letter and end none); npos when the bytes
// hold none. Such a byte is no text, and the decoders below refuse it.
size_t UndefinedByteOf(std::string_view bytes, const char* charset);
// Puts right, in text that iconv decoded from charset from the byte offset on, the letters where the system's
// table of that charset differs from its maker's.
void MendIconvText(std::string& utf8, const char* charset, size_t from);
// Strict: the bytes, or nothing with the first letter that the encoding cannot hold in *refused (empty
// when the name is unknown).
std::optional<Bytes> EncodeText(std::string_view utf8, const char* charset, std::string* refused = nullptr);

// Text of the C library in a locale's code set (nl_langinfo(CODESET)); what does not convert is dropped.
std::string LocaleText(std::string_view text, const char* codeset);

// printf-style formatting into a string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The class library's substring rules, in characters: out-of-range arguments are clamped, never an error.
std::string Mid(std::string_view s, int first);
std::string Mid(std::string_view s, int first, int count);
std::string Left(std::string_view s, int count);
std::string Right(std::string_view s, int count);
// Character position of the first match at or after character start, or -1.
int Find(std::string_view s, std::string_view what, int start = 0);
int Find(std::string_view s, char what, int start = 0);
int ReverseFind(std::string_view s, char what);
// Character position of the first character of s that is one of chars, or -1.
int FindOneOf(std::string_view s, std::string_view chars);

// ASCII letters only, for names that are ASCII by definition (column letters).
char AsciiToUpper(char c);
char AsciiToLower(char c);
// Case over Unicode letter by letter (its simple mappings, which never change the length in characters).
std::string MakeUpper(std::string_view s);
std::string MakeLower(std::string_view s);
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// White space as the C library's isspace in the C locale.
bool IsSpace(char c);
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// The characters of chars (any letters) taken off the ends.
std::string Trim(std::string_view s, std::string_view chars);
std::string TrimLeft(std::string_view s, std::string_view chars);
std::string TrimRight(std::string_view s, std::string_view chars);

std::string Replace(std::string_view s, std::string_view from, std::string_view to);
// Removes an ASCII character.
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
