#include "platform/core/code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

TEST(CodePagesTest, CodePagesOfCharacterSets) {
  const int expected[] = {0, -1, 932, 936, 950, 949, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CodePageFromCharsetIndex(i), expected[i]) << i;
  EXPECT_EQ(CodePageFromCharsetIndex(16), 0);
  EXPECT_EQ(CodePageFromCharsetIndex(-1), 0);
}

TEST(CodePagesTest, WideTextInTheCallersBuffer) {
  std::unique_ptr<char16_t[]> wide;
  int count = -5;
  EXPECT_EQ(AnsiToWideCoTaskMem(nullptr, wide, 1252, count), 0);
  EXPECT_EQ(wide, nullptr);
  EXPECT_EQ(count, -5);

  EXPECT_EQ(AnsiToWideCoTaskMem("", wide, 1252, count), 0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(wide[0], u'\0');

  EXPECT_EQ(AnsiToWideCoTaskMem("Caf\xE9 \x80", wide, 0, count), 0);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(std::u16string(wide.get()), u"Caf\u00E9 \u20AC");

  EXPECT_EQ(AnsiToWideCoTaskMem("\x82\xA0"
                                "A",
                                wide, 932, count),
            0);  // Shift-JIS hiragana a
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::u16string(wide.get()), u"\u3042A");

  EXPECT_EQ(AnsiToWideCoTaskMem("\xC0\xE0", wide, 1251, count), 0);
  EXPECT_EQ(std::u16string(wide.get()), u"\u0410\u0430");

  // Code page -1 is no code page: the invalid-parameter error, nothing returned, the count unchanged.
  count = 99;
  EXPECT_EQ(static_cast<uint32_t>(AnsiToWideCoTaskMem("abc", wide, -1, count)), 0x80070057u);
  EXPECT_EQ(wide, nullptr);
  EXPECT_EQ(count, 99);
}

}  // namespace
}  // namespace zt
