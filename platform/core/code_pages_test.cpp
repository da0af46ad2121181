#include "platform/core/code_pages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/text_file.h"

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

// A byte a double-byte or EUC code page leaves undefined is no letter, although the system's table gives it a
// control character: text holding one is refused, whole or as it streams in, naming where it stands.
TEST(CodePagesTest, UndefinedBytesOfDoubleByteCodePagesAreRefused) {
  const struct {
    int codePage;
    const char* bytes;
    size_t bad;  // npos: valid
    const char* text;
  } cases[] = {
      {950, "a\x80" "b", 1, nullptr},
      {950, "\xA4\xA4\x80", 2, nullptr},
      {950, "\xA4\xA4" "A", std::string::npos, "\u4E2D" "A"},  // Big5 zhong
      {51932, "x\x85", 1, nullptr},
      {20932, "\x9F", 0, nullptr},
      {51932, "\x8E\xB1", std::string::npos, "\uFF71"},  // half-width katakana a after its single shift
      {51949, "\x80", 0, nullptr},
      {51949, "\xB0\xA1", std::string::npos, "\uAC00"},  // Hangul ga
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.codePage) + " " + c.bytes);
    const std::optional<std::string> whole = CodePageToUtf8(c.bytes, c.codePage);
    if (c.text) {
      EXPECT_EQ(whole, std::optional<std::string>(c.text));
      continue;
    }
    EXPECT_FALSE(whole);
    TextDecoder decoder(CharsetOfCodePage(c.codePage));
    std::string out;
    const std::string_view bytes(c.bytes);
    const bool ok = decoder.Decode(BytesViewOf(bytes.substr(0, 1)), out) && decoder.Decode(BytesViewOf(bytes.substr(1)), out);
    EXPECT_FALSE(ok);
    EXPECT_EQ(decoder.BadOffset(), c.bad);
  }
}

}  // namespace
}  // namespace zt
