#include "platform/core/shift_jis.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ShiftJis, ConvertsKanjiBothWays) {
  // U+70B9 and U+8317 are 935F and E4AA in Shift JIS.
  auto sjis = Utf8ToShiftJis("\xE7\x82\xB9\xE8\x8C\x97");
  ASSERT_TRUE(sjis);
  EXPECT_EQ(*sjis, "\x93\x5F\xE4\xAA");
  EXPECT_EQ(ShiftJisToUtf8(*sjis), "\xE7\x82\xB9\xE8\x8C\x97");
}

TEST(ShiftJis, KeepsAsciiAndRefusesBrokenInput) {
  EXPECT_EQ(Utf8ToShiftJis("AB12"), "AB12");
  EXPECT_FALSE(ShiftJisToUtf8("\x93"));         // lead byte without its trail byte
  EXPECT_FALSE(Utf8ToShiftJis("\xC3\x28"));     // malformed UTF-8
}

}  // namespace
}  // namespace zt
