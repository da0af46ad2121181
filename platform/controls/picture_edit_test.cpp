/*
 * Checks which behaviour a picture selects and what text the control then holds after typing or
 * setting a value. The locale is passed in explicitly, so the expected dates and times follow the
 * test's choice and not the user's settings.
 */
#include "platform/controls/picture_edit.h"

#include <gtest/gtest.h>

#include "platform/controls/date_time_testing.h"
#include "platform/controls/edit_session_testing.h"

namespace zt {
namespace {

using namespace testing;

// Each case builds a new control, so no flag or mask carries over from the case before. Some
// inputs hold characters that must be refused: "12a3" under "###." gives "123", and the fifth
// digit of "12345" under "####" is dropped.
TEST(PictureEdit, ThePictureChoosesTheKind) {
  enum Kind { alphanumeric, numeric, masked, dateTime };
  struct Case {
    const char* picture;  // nullptr: no picture given
    Kind kind;
    std::string typed;
    std::string wantText;
  } cases[] = {
      {nullptr, alphanumeric, "a%b*c?d", "abcd"},
      {"ABCDE", alphanumeric, "abcdefg", "abcde"},
      {"##/##/#### ##:##:##", dateTime, "123120119301", "12/31/2011 09:30:1"},
      {"##/##/#### ##:##", dateTime, "12312011930", "12/31/2011 09:30 AM"},
      {"##/##/####", dateTime, "123120119", "12/31/2011"},
      {"##:##:##", dateTime, "93015", "09:30:15 AM"},
      {"##:##", dateTime, "930", "09:30 AM"},
      {"$###,###.##", numeric, "1234", "$1,234"},
      {"(###) ###-####", masked, "5551234567", "(555) 123-4567"},
      {"###.", masked, "12a3", "123"},
      {"##-##", masked, "1234", "12-34"},
      {"####", numeric, "12345", "1234"},
  };
  FixedClock clock;
  for (const Case& c : cases) {
    CFormatEdit edit;
    FakeEditHost host;
    CPictureEdit picture(&edit, MonthFirstTwelveHour());
    edit.Attach(&host);
    if (c.picture) picture.SetFormat(c.picture);
    // Indexed by Kind, so the order here must follow the enum.
    const CEditBehavior* want[] = {&picture.Alphanumeric(), &picture.Numeric(), &picture.Masked(), &picture.DateTime()};
    const char* name = c.picture ? c.picture : "(none)";
    EXPECT_EQ(&picture.Current(), want[c.kind]) << name;
    EXPECT_EQ(picture.GetFormat(), c.picture ? c.picture : "") << name;
    Play(edit, "", 0, 0, Type(c.typed));
    EXPECT_EQ(edit.GetText(), c.wantText) << name;
  }
}

// The '$' stands before the first '#', so it becomes the prefix and does not turn the picture into
// a mask.
TEST(PictureEdit, NumberPictureSetsThePrefix) {
  CFormatEdit edit;
  CPictureEdit picture(&edit, MonthFirstTwelveHour());
  picture.SetFormat("$###,###.##");
  EXPECT_EQ(picture.Numeric().GetPrefix(), "$");
  EXPECT_EQ(picture.Numeric().GetDecimalPlaces(), 2);
  EXPECT_EQ(picture.Numeric().GetDigitsInGroup(), 3);
}

TEST(PictureEdit, TimePictureStartsTheHourAtZero) {
  CFormatEdit edit;
  FakeEditHost host;
  CPictureEdit picture(&edit, DayFirstTwentyFourHour());
  edit.Attach(&host);
  picture.SetFormat("##:##");
  edit.SetText("17:45");
  EXPECT_EQ(picture.DateTime().GetHour(), 17);
  EXPECT_TRUE(picture.DateTime().IsValid());
  // Date-time bits are only ever added: a date picture after a time picture leaves a date.
  picture.SetFormat("##/##/####");
  // TimeOnly is still set, yet the text below holds just the date: with both bits set, DateOnly
  // decides what is shown.
  EXPECT_NE(picture.DateTime().GetFlags() & CDateTimeEditBase::TimeOnly, 0u);
  picture.DateTime().SetDateTime(2011, 12, 31, 17, 45, 0);
  EXPECT_EQ(edit.GetText(), "31.12.2011");
}

}  // namespace
}  // namespace zt
