#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <clocale>

#include <glib.h>

namespace zt {
namespace {

TEST(Text, EveryByteSurvivesUtf8AndBack) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  std::string utf8 = ToUtf8(all);
  EXPECT_TRUE(g_utf8_validate(utf8.data() + 1, static_cast<gssize>(utf8.size() - 1), nullptr));
  EXPECT_EQ(FromUtf8(utf8), all);
  EXPECT_EQ(FromUtf8Exact(utf8), all);
  EXPECT_EQ(FromUtf16(ToUtf16(all)), all);
}

TEST(Text, KnownCodePoints) {
  EXPECT_EQ(ToUtf8("\x80"), "\u20AC");
  EXPECT_EQ(ToUtf8("\xE9"), "\u00E9");
  EXPECT_EQ(ToUtf8("\x9F"), "\u0178");
  EXPECT_EQ(FromUtf8("\u20AC\u0153"), "\x80\x9C");
}

TEST(Text, CharactersOutsideTheCodePageTravelAsEscapesAndComeBackWhole) {
  const std::string lodz = FromUtf8("\u0141\u00F3d\u017A");
  EXPECT_EQ(lodz, "\x81" "141\x81\xF3" "d\x81" "17A\x81");
  EXPECT_EQ(ToUtf8(lodz), "\u0141\u00F3d\u017A");
  EXPECT_EQ(ToUtf8(FromUtf8("\u5DE5\u4F5C\u8868" "1")), "\u5DE5\u4F5C\u8868" "1");
  EXPECT_EQ(FromUtf16(u"\U0001F600x"), FromUtf8("\U0001F600x"));
  EXPECT_EQ(ToUtf16(FromUtf8("\U0001F600x")), u"\U0001F600x");
  EXPECT_EQ(ToCodePoints(lodz), U"\u0141\u00F3d\u017A");
  EXPECT_EQ(FromCodePoints(U"\u0141\u00F3d\u017A"), lodz);
  EXPECT_EQ(CharacterCount(lodz), 4);
  EXPECT_EQ(CharacterOffset(lodz, 1), 5u);
  EXPECT_EQ(FromUtf8("a\xFF" "b"), "a?b");  // malformed UTF-8
  EXPECT_FALSE(FromUtf8Exact("a\u4E2Db").has_value());
}

TEST(Text, OnlyAWellFormedEscapeIsACharacter) {
  // bytes that old files and binary data hold stay bytes
  for (const std::string& bytes : {std::string("\x81"), std::string("\x81" "141"), std::string("\x81" "41\x81"),
                                  std::string("\x81" "E9\x81"), std::string("\x81" "0141\x81"),
                                  std::string("\x81" "141;"), std::string("\x81" "abc\x81"),
                                  std::string("\x81" "110000\x81"), std::string("\x81" "D800\x81")}) {
    EXPECT_FALSE(HasOutsideChars(bytes)) << bytes;
    EXPECT_EQ(FromUtf8(ToUtf8(bytes)), bytes);
    EXPECT_EQ(CharacterCount(bytes), static_cast<int>(bytes.size()));
  }
}

TEST(Text, CaseReachesLettersHeldAsEscapes) {
  const std::string upper = FromUtf8("\u0141\u00D3D\u0179"), lower = FromUtf8("\u0142\u00F3d\u017A");
  EXPECT_EQ(MakeLower(upper), lower);
  EXPECT_EQ(MakeUpper(lower), upper);
  EXPECT_TRUE(EqualsNoCase(upper, lower));
  EXPECT_FALSE(EqualsNoCase(upper, FromUtf8("\u0141\u00D3D")));
  EXPECT_EQ(MakeUpper(FromUtf8("\u0131")), "I");  // an escaped letter whose other case the code page holds
}

TEST(Text, SubstringsClampLikeTheClassLibrary) {
  EXPECT_EQ(Mid("abcdef", 2, 3), "cde");
  EXPECT_EQ(Mid("abcdef", 4, 10), "ef");
  EXPECT_EQ(Mid("abcdef", 10, 2), "");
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
  EXPECT_EQ(ReverseFind("a.b.c", '.'), 3);
}

TEST(Text, CaseOverWindows1252Letters) {
  EXPECT_EQ(MakeUpper("abc\xE9\xFF\x9A\xDF\xF7"), "ABC\xC9\x9F\x8A\xDF\xF7");
  EXPECT_EQ(MakeLower("ABC\xC9\x9F\x8A\xD7"), "abc\xE9\xFF\x9A\xD7");
  EXPECT_EQ(CompareNoCase("Hello", "hELLO"), 0);
  EXPECT_LT(CompareNoCase("abc", "abd"), 0);
  EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
}

TEST(Text, Trim) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x "), "  x");
  EXPECT_EQ(Trim("--x--", "-"), "x");
}

TEST(Text, NumbersReadInTheCLocaleWhateverTheUserLocale) {
  // A comma-decimal locale must not change how "1.5" reads.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(Atof("1.5xyz"), 1.5);
  std::setlocale(LC_NUMERIC, saved.c_str());

  EXPECT_EQ(Atoi("  -42abc"), -42);
  EXPECT_EQ(Atoi("abc"), 0);
  EXPECT_EQ(Atoi("+7"), 7);
  EXPECT_DOUBLE_EQ(Atof("abc"), 0.0);
  EXPECT_EQ(Strtol("ff", 16), 255);
  int i = 99;
  EXPECT_FALSE(ScanInt("x1", i));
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
