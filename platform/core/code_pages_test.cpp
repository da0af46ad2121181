#include "platform/core/code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

TEST(CodePagesTest, TextOfTheCodePagesFilesName) {
  EXPECT_EQ(CodePageToUtf8("Caf\xE9 \x80", 1252), "Caf\u00E9 \u20AC");
  EXPECT_EQ(CodePageToUtf8("\x82\xA0" "A", 932), "\u3042A");  // Shift JIS hiragana a
  EXPECT_EQ(CodePageToUtf8("\xC0\xE0", 1251), "\u0410\u0430");
  EXPECT_EQ(CodePageToUtf8("\xA3\xF3" "d\x9F", 1250), "\u0141\u00F3d\u017A");
  EXPECT_EQ(CodePageToUtf8("\x80rkusz1", 10029), "\u00C4rkusz1");  // Mac Central European
  EXPECT_EQ(CodePageToUtf8("\x80", 0x8000), "\u00C4");              // Mac Roman as a workbook names it
  EXPECT_EQ(CodePageToUtf8("\x9C", 437), "\u00A3");
  EXPECT_EQ(CodePageToUtf8("\xC5\x81", 65001), "\u0141");
  EXPECT_FALSE(CodePageToUtf8("\xC5", 65001));
  EXPECT_FALSE(CodePageToUtf8("\x82", 932));  // a lead byte without its trail
  EXPECT_FALSE(CodePageToUtf8("abc", 4242));  // no such code page
  EXPECT_EQ(CharsetOfCodePage(28592), std::string("ISO-8859-2"));
  EXPECT_EQ(CharsetOfCodePage(28602), nullptr);
}

}  // namespace
}  // namespace zt
