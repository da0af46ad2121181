#include "platform/core/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

Bytes Padded(std::string_view bytes, size_t size) {
  Bytes field = BytesOf(bytes);
  field.resize(size, 0);
  return field;
}

TEST(FixedText, Windows1252TextIsItsBytesAndOtherTextTheUnicodeForm) {
  struct Case {
    std::string text;
    std::string field;  // the bytes ahead of the NUL padding
  } cases[] = {
      {"/img/bg.png", "/img/bg.png"},
      {"Caf\u00E9 \u20AC", "Caf\xE9 \x80"},
      {"", ""},
      {"/home/\u0142ukasz/logo.png", std::string("\xFF\xFE\xFF\x15/\0h\0o\0m\0e\0/\0\x42\x01u\0k\0a\0s\0z\0/\0l\0o\0g\0o\0.\0p\0n\0g\0", 46)},
      {"IPA\u30B4\u30B7\u30C3\u30AF", std::string("\xFF\xFE\xFF\x07I\0P\0A\0\xB4\x30\xB7\x30\xC3\x30\xAF\x30", 18)},
      // Windows-1252 text that would read as the Unicode form's head goes in that form.
      {"\u00FF\u00FE\u00FF", std::string("\xFF\xFE\xFF\x03\xFF\0\xFE\0\xFF\0", 10)},
  };
  for (const Case& c : cases) {
    const std::optional<Bytes> field = FixedText(c.text).Field(64);
    ASSERT_TRUE(field) << c.text;
    EXPECT_EQ(*field, Padded(c.field, 64)) << c.text;
    EXPECT_EQ(FixedText::FromField(*field).Text(), c.text);
  }
}

TEST(FixedText, TextTheFieldCannotHoldIsRefusedNamingTheField) {
  // 32 bytes: 31 letters of Windows-1252, or 13 in the Unicode form, and the terminator.
  EXPECT_TRUE(FixedText(std::string(31, 'a')).Field(32));
  EXPECT_FALSE(FixedText(std::string(32, 'a')).Field(32));
  EXPECT_TRUE(FixedText("\u0142" + std::string(12, 'a')).Field(32));
  const FixedText longer("\u0142" + std::string(13, 'a'));
  EXPECT_FALSE(longer.Field(32));
  EXPECT_EQ(longer.DoesNotFit(32), "with the letter \"\u0142\" it can hold at most 13 letters");
  try {
    FixedFieldOrRefuse(longer, 32, "The font name");
    FAIL() << "not refused";
  } catch (const TextDoesNotFitError& refused) {
    EXPECT_EQ(std::string(refused.what()), "The font name \"\u0142aaaaaaaaaaaaa\" cannot be kept in the file: with the "
                                           "letter \"\u0142\" it can hold at most 13 letters.");
  }
}

TEST(FixedText, AnUnchangedTextIsWrittenBackAsItWasRead) {
  // Bytes after the terminator, as older files hold them.
  Bytes read = Padded(std::string("bg.png\0old-longer-path.png", 26), 256);
  read.back() = 'x';  // the last byte is the terminator whatever the file held
  const FixedText kept = FixedText::FromField(read);
  EXPECT_EQ(kept.Text(), "bg.png");
  Bytes terminated = read;
  terminated.back() = 0;
  EXPECT_EQ(kept.Field(256), terminated);
  FixedText same = kept;
  same.SetText("bg.png");
  EXPECT_EQ(same.Field(256), terminated);
  FixedText changed = kept;
  changed.SetText("new.png");
  EXPECT_EQ(changed.Field(256), Padded("new.png", 256));
  // A head of the Unicode form whose length overruns the field is Windows-1252 text.
  const FixedText overrun = FixedText::FromField(Padded("\xFF\xFE\xFF\x20" "ab", 32));
  EXPECT_EQ(overrun.Text(), "\u00FF\u00FE\u00FF ab");
}

}  // namespace
}  // namespace zt
