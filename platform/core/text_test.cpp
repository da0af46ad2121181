/*
 * Pins down the text helpers: conversions between UTF-8, Windows-1252, UTF-16 and named charsets,
 * then case, substring, search, trim, number and formatting functions. Positions and lengths are
 * mostly counted in characters, so many inputs mix letters of one to four bytes to make a byte
 * count give a wrong answer. Damaged input is part of the contract too: a strict conversion
 * refuses it, while the lenient ones replace or count it byte by byte. The tests stand alone,
 * except that the number test changes the process locale and has to put it back.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <clocale>


namespace zt {
namespace {

TEST(Text, EveryWindows1252ByteSurvivesUtf8AndBack) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  // The upper half of the bytes takes two or three bytes each in UTF-8, so 256 holds only for a
  // count of characters.
  EXPECT_EQ(CharacterCount(utf8), 256);
  const std::optional<Bytes> back = Utf8ToCp1252(utf8);
  ASSERT_TRUE(back);
  EXPECT_EQ(CharsOf(*back), all);
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(utf8)), utf8);
}

TEST(Text, KnownCodePoints) {
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\u20AC");
  EXPECT_EQ(Cp1252ToUtf8("\xE9"), "\u00E9");
  EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\u0178");
  // Windows-1252 assigns no character to 0x81; it becomes the control code of the same value,
  // without which the round trip of all 256 bytes would lose it.
  EXPECT_EQ(Cp1252ToUtf8("\x81"), "\u0081");
  EXPECT_EQ(CharsOf(Utf8ToCp1252("\u20AC\u0153").value()), "\x80\x9C");
}

TEST(Text, AStrictConversionNamesTheLetterItCannotHold) {
  std::string refused;
  EXPECT_FALSE(Utf8ToCp1252("ab\u0141\u00F3d\u017A", &refused));
  EXPECT_EQ(refused, "\u0141");
  EXPECT_EQ(FirstLetterBeyondCp1252("caf\u00E9 \U0001F600"), "\U0001F600");
  EXPECT_EQ(FirstLetterBeyondCp1252("caf\u00E9"), "");
  EXPECT_FALSE(EncodeText("\u4E2D\u00E9", "CP932", &refused));
  EXPECT_EQ(refused, "\u00E9");
  EXPECT_EQ(CharsOf(EncodeText("\u4E2D", "CP932").value()), "\x92\x86");
  EXPECT_EQ(DecodeText("\x92\x86", "CP932"), "\u4E2D");
  // 0x92 opens a two-byte character in CP932, so alone it is a cut sequence and the whole text is
  // refused.
  EXPECT_FALSE(DecodeText("\x92", "CP932"));
  EXPECT_EQ(DecodeText("\xA3\xF3", "CP1250"), "\u0141\u00F3");
  EXPECT_FALSE(DecodeText("x", "NO-SUCH-CHARSET"));
}

TEST(Text, UnicodeTextKeepsEveryLetterAndNothingIsAnEscape) {
  // A value that an escape of the old form would have been stays the characters it holds.
  const std::string notAnEscape = "\u0081" "141" "\u0081";
  EXPECT_EQ(CharacterCount(notAnEscape), 5);
  EXPECT_EQ(ToCodePoints(notAnEscape), U"\u0081" "141" "\u0081");
  const std::string lodz = "\u0141\u00F3d\u017A";
  EXPECT_EQ(ToCodePoints(lodz), U"\u0141\u00F3d\u017A");
  EXPECT_EQ(FromCodePoints(U"\u0141\u00F3d\u017A"), lodz);
  EXPECT_EQ(CharacterCount(lodz), 4);
  // The letters take 2, 2, 1 and 2 bytes, so character 1 starts at byte 2, and an index past the
  // end gives the size, 7.
  EXPECT_EQ(CharacterOffset(lodz, 1), 2u);
  EXPECT_EQ(CharacterOffset(lodz, 9), lodz.size());
  EXPECT_EQ(CharacterIndex(lodz, 4), 2);
  EXPECT_EQ(CharacterIndex(lodz, 5), 3);
  std::string edited = lodz;
  // The two numbers are the ends of a range, in either order: 3 and 1 replace characters 1 and 2.
  // The result is the position after the inserted text, 1 + 5 = 6.
  EXPECT_EQ(ReplaceCharacters(edited, 3, 1, "[[\u4E2D]]"), 6);
  EXPECT_EQ(edited, "\u0141[[\u4E2D]]\u017A");
  // Both ends clamp to the length, 7, so the text is appended.
  EXPECT_EQ(ReplaceCharacters(edited, 99, 99, "!"), 8);
  EXPECT_EQ(edited, "\u0141[[\u4E2D]]\u017A!");
  EXPECT_EQ(LeftBytes(lodz, 3), "\u0141");
  EXPECT_EQ(LeftBytes(lodz, 4), "\u0141\u00F3");
  EXPECT_EQ(LeftBytes(lodz, 99), lodz);
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600x"), "\U0001F600x");
  EXPECT_EQ(Utf8ToUtf16("\U0001F600x"), u"\U0001F600x");
  // A surrogate without its partner has no UTF-8 form and becomes the replacement character.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\uFFFD");
  EXPECT_EQ(Utf16LeToUtf8(std::string("A\0\x3D\xD8\x00\xDE", 6)), "A\U0001F600");
}

TEST(Text, ADamagedByteIsOneCharacterAndNeverReadPast) {
  const std::string damaged = "a\xFF\xC3";  // a byte no sequence starts with, then a sequence cut short
  EXPECT_FALSE(IsValidUtf8(damaged));
  EXPECT_EQ(CharacterCount(damaged), 3);
  EXPECT_EQ(ValidUtf8(damaged), "a\uFFFD\uFFFD");
  // Substrings hand a damaged byte on as it is; only ValidUtf8 and ToCodePoints replace it here.
  EXPECT_EQ(Mid(damaged, 1, 1), "\xFF");
  EXPECT_EQ(ToCodePoints("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
  EXPECT_EQ(ToCodePoints("\xC0\x80"), U"\uFFFD\uFFFD");              // an overlong NUL
  EXPECT_EQ(CharacterCount(std::string("\0x", 2)), 2);
  EXPECT_TRUE(IsValidUtf8(std::string("a\0b", 3)));
}

TEST(Text, CaseOverUnicodeLetters) {
  const std::string upper = "\u0141\u00D3D\u0179", lower = "\u0142\u00F3d\u017A";
  EXPECT_EQ(MakeLower(upper), lower);
  EXPECT_EQ(MakeUpper(lower), upper);
  EXPECT_TRUE(EqualsNoCase(upper, lower));
  EXPECT_FALSE(EqualsNoCase(upper, "\u0141\u00D3D"));
  EXPECT_EQ(MakeUpper("abc\u00E9\u00FF\u0161\u00DF\u00F7"), "ABC\u00C9\u0178\u0160\u00DF\u00F7");
  EXPECT_EQ(MakeUpper("\u4E2D\U0001F600"), "\u4E2D\U0001F600");
  EXPECT_EQ(CompareNoCase("Hello", "hELLO"), 0);
  EXPECT_LT(CompareNoCase("abc", "abd"), 0);
  EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
  EXPECT_LT(CompareNoCase("z", "\u00E9"), 0);
  EXPECT_EQ(AsciiToUpper('q'), 'Q');
  EXPECT_EQ(AsciiToLower('\xC9'), '\xC9');
}

TEST(Text, SubstringsCountCharactersAndClampLikeTheClassLibrary) {
  EXPECT_EQ(Mid("abcdef", 2, 3), "cde");
  EXPECT_EQ(Mid("abcdef", 4, 10), "ef");
  EXPECT_EQ(Mid("abcdef", 10, 2), "");
  // A negative start becomes 0 and the count stays whole.
  EXPECT_EQ(Mid("abcdef", -3, 2), "ab");
  EXPECT_EQ(Mid("abcdef", 2, -1), "");
  EXPECT_EQ(Mid("abcdef", 3), "def");
  EXPECT_EQ(Left("abc", 5), "abc");
  EXPECT_EQ(Left("abc", -1), "");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", 9), "abc");
  EXPECT_EQ(Find("abcabc", "c", 3), 5);
  EXPECT_EQ(Find("abc", "x"), -1);
  EXPECT_EQ(Find("abc", 'a', 5), -1);
  // An empty needle is found at the very end, position 3, but not beyond it.
  EXPECT_EQ(Find("abc", "", 3), 3);
  EXPECT_EQ(Find("abc", "", 4), -1);
  EXPECT_EQ(ReverseFind("a.b.c", '.'), 3);
  // Letters of several bytes are one character each, and a cut never halves one.
  const std::string text = "\u0141\u00F3d\u017A-\u4E2D\U0001F600";
  EXPECT_EQ(Left(text, 2), "\u0141\u00F3");
  EXPECT_EQ(Mid(text, 3, 3), "\u017A-\u4E2D");
  EXPECT_EQ(Right(text, 1), "\U0001F600");
  EXPECT_EQ(Find(text, "-"), 4);
  // The search starts at character 2, yet the result counts from the start of the text.
  EXPECT_EQ(Find(text, "\U0001F600", 2), 6);
  EXPECT_EQ(Find(text, 'd', 1), 2);
  EXPECT_EQ(ReverseFind(text, '-'), 4);
  EXPECT_EQ(FindOneOf(text, "x\u4E2D"), 5);
  EXPECT_EQ(FindOneOf("abc", "xyz"), -1);
}

TEST(Text, Trim) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x "), "  x");
  EXPECT_EQ(Trim("--x--", "-"), "x");
  EXPECT_EQ(Trim("\u00B7\u00B7x\u00B7y\u00B7", "\u00B7"), "x\u00B7y");
  EXPECT_EQ(TrimRight("\u0141\u00B7", "\u00B7"), "\u0141");
  EXPECT_EQ(TrimLeft("\u00B7", "\u00B7"), "");
}

TEST(Text, NumbersReadInTheCLocaleWhateverTheUserLocale) {
  // A comma-decimal locale must not change how "1.5" reads.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(Atof("1.5xyz"), 1.5);
  // Restored before the other checks; EXPECT does not leave the test on failure, so this line
  // still runs.
  std::setlocale(LC_NUMERIC, saved.c_str());

  EXPECT_EQ(Atoi("  -42abc"), -42);
  EXPECT_EQ(Atoi("abc"), 0);
  EXPECT_EQ(Atoi("+7"), 7);
  EXPECT_DOUBLE_EQ(Atof("abc"), 0.0);
  EXPECT_EQ(Strtol("ff", 16), 255);
  int i = 99;
  EXPECT_FALSE(ScanInt("x1", i));
  // A failed scan leaves the caller's value untouched, which the preset 99 shows.
  EXPECT_EQ(i, 99);
  EXPECT_TRUE(ScanInt(" 12x", i));
  EXPECT_EQ(i, 12);
  double d = 3;
  EXPECT_FALSE(ScanDouble("abc", d));
  EXPECT_EQ(d, 3);
  EXPECT_TRUE(ScanDouble("-0.2", d));
  EXPECT_DOUBLE_EQ(d, -0.2);
}

TEST(Text, Format) {
  EXPECT_EQ(Format("%s-%04d-%.2f", "a", 7, 1.5), "a-0007-1.50");
  EXPECT_EQ(Format("%s", ""), "");
  EXPECT_EQ(Format("%s", std::string(1000, 'x').c_str()).size(), 1000u);
}

}  // namespace
}  // namespace zt
