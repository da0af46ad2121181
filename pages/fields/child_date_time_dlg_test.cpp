/*
 * Runs the date and time dialogs against a fixed clock and compares the list entries, previews and
 * saved options with known results. A test sets up a label object, hands it to a dialog and calls
 * OnInitDialog, which loads the object and builds the first preview. It then changes controls
 * directly and calls the matching handler, as setting a control's field does not by itself update
 * the preview. The clock must be fixed before the dialog is initialized, because the list and the
 * preview are made from the current time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "model/label_object.h"
#include "pages/fields/child_date_dlg.h"
#include "pages/fields/child_time_dlg.h"
#include "platform/core/local_clock.h"

namespace zt {
namespace {

using namespace std::chrono;

// The default time of day, 10:20:07, serves the date tests, where only the day matters.
local_seconds At(int y, unsigned m, unsigned d, int hh = 10, int mm = 20, int ss = 7) {
  return local_days{year{y} / m / d} + hours{hh} + minutes{mm} + seconds{ss};
}

// Fixes the local clock for the length of a scope. The destructor hands back nullopt, so the fixed
// time does not outlive the test or loop pass that set it.
class FixedClock {
 public:
  explicit FixedClock(local_seconds t) { SetLocalClock(t); }
  ~FixedClock() { SetLocalClock(std::nullopt); }
};

// Returns the preview as it stands right after loading, so it depends only on the object and the
// clock.
std::string PreviewOf(CLabelObject& object) {
  CChildDateDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  return dlg.m_preview.text;
}

TEST(ChildDateDlg, ListShowsTodayInEachPicture) {
  FixedClock clock(At(2026, 3, 9));
  CLabelObject object;
  CChildDateDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.m_format.items.size(), 16u);
  EXPECT_EQ(dlg.m_format.items[0], "3/9/2026");
  EXPECT_EQ(dlg.m_format.items[8], "09-Mar-26");
  EXPECT_EQ(dlg.m_format.items[14], "Monday, March 09, 2026");
  // In 2026 the first Sunday is January 4, which begins week 1; March 8 begins week 10, so Monday
  // the 9th falls in it.
  EXPECT_EQ(dlg.m_format.items[15], "10 (Week of Year)");
  // The default picture of a new object is in the list.
  EXPECT_EQ(dlg.m_format.selection, 4);
  EXPECT_FALSE(dlg.m_customize.checked);
  EXPECT_EQ(dlg.m_preview.text, "3/9/26");
}

TEST(ChildDateDlg, StoredPictureChoosesEntryOrCustomize) {
  struct Case {
    std::string picture;
    int32_t selection;
    bool customize;
  };
  // The comparison with the list is case-sensitive: "m/d/yyyy" differs from the first entry,
  // "M/d/yyyy", only in its first letter, yet it is treated as a custom pattern. For custom
  // patterns the selection rests on entry 0 while the list is disabled.
  const Case cases[] = {{"ww", 15, false}, {"dd-MMM-yy", 8, false}, {"m/d/yyyy", 0, true}, {"yyyy", 0, true}};
  FixedClock clock(At(2026, 3, 9));
  for (const Case& c : cases) {
    CLabelObject object;
    object.dateFormat = c.picture;
    CChildDateDlg dlg;
    dlg.SetObject(&object);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_format.selection, c.selection) << c.picture;
    EXPECT_EQ(dlg.m_customize.checked, c.customize) << c.picture;
    EXPECT_EQ(dlg.m_pattern.enabled, c.customize);
    EXPECT_EQ(dlg.m_format.enabled, !c.customize);
    EXPECT_EQ(dlg.m_pattern.text, c.picture);
  }
}

TEST(ChildDateDlg, OffsetsMoveTheDate) {
  struct Case {
    local_seconds today;
    int32_t mode, amount, unit;
    std::string expected;
  };
  // Mode 1 adds the amount, 2 subtracts it and 0 ignores it; the units 0, 1 and 2 are days, months
  // and years. A day that the target month lacks becomes that month's last: January 31 plus one
  // month is February 29 in 2024 but February 28 in 2025. Thirteen months after January 2099 is
  // February 2100, which has 28 days since 2100 is no leap year.
  const Case cases[] = {
      {At(2024, 1, 31), 1, 1, 1, "2024-02-29"},  {At(2025, 1, 31), 1, 1, 1, "2025-02-28"},
      {At(2099, 1, 31), 1, 13, 1, "2100-02-28"}, {At(2024, 2, 29), 1, 1, 2, "2025-02-28"},
      {At(2027, 1, 15), 2, 13, 1, "2025-12-15"}, {At(2020, 6, 1), 1, 100, 2, "2110-06-01"},
      {At(2020, 6, 1), 2, 100, 2, "1930-06-01"}, {At(2024, 12, 31), 1, 1, 0, "2025-01-01"},
      {At(2024, 3, 1), 2, 1, 0, "2024-02-29"},   {At(2024, 3, 1), 0, 5, 0, "2024-03-01"},
  };
  for (const Case& c : cases) {
    FixedClock clock(c.today);
    CLabelObject object;
    object.dateFormat = "yyyy-MM-dd";
    object.dateOption1 = c.mode;
    object.dateOption2 = c.amount;
    object.dateOption3 = c.unit;
    EXPECT_EQ(PreviewOf(object), c.expected) << c.expected;
  }
}

TEST(ChildDateDlg, SpinMoveZeroesTheOthersAndTheUnitFollows) {
  FixedClock clock(At(2026, 5, 10));
  CLabelObject object;
  object.dateFormat = "yyyy-MM-dd";
  object.dateOption1 = 1;
  object.dateOption2 = 3;
  object.dateOption3 = 1;
  CChildDateDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  // The stored unit 1 places the 3 on the month spin, which moves May 10 to August 10.
  EXPECT_EQ(dlg.m_spins[1].position, 3);
  EXPECT_EQ(dlg.m_preview.text, "2026-08-10");
  dlg.OnSpin(CDateTimeFieldDlg::kSmallSpin);
  // One day back replaces the three months instead of adding to them, giving May 9.
  dlg.m_spins[0].SetPos(-1);
  dlg.OnSpinChanged(CDateTimeFieldDlg::kSmallSpin);
  EXPECT_EQ(dlg.m_spins[1].position, 0);
  EXPECT_EQ(dlg.m_preview.text, "2026-05-09");
  dlg.SaveToObject();
  // The sign of the spin is saved as the mode: -1 becomes mode 2 with amount 1.
  EXPECT_EQ(object.dateOption1, 2);
  EXPECT_EQ(object.dateOption2, 1);
  EXPECT_EQ(object.dateOption3, 0);
  // Spins never leave their range.
  dlg.m_spins[2].SetPos(5000);
  EXPECT_EQ(dlg.m_spins[2].position, 1200);
  // The spin last used sets the unit, so the save now writes years with the limited amount of
  // 1200.
  dlg.OnSpin(CDateTimeFieldDlg::kLargeSpin);
  dlg.SaveToObject();
  EXPECT_EQ(object.dateOption3, 2);
  EXPECT_EQ(object.dateOption2, 1200);
  EXPECT_EQ(object.dateOption1, 1);
}

TEST(ChildDateDlg, WeekOfYearAgreesWithStrftime) {
  // 2024 begins on a Monday, 2023 on a Sunday, 2022 on a Saturday.
  for (int y : {2022, 2023, 2024}) {
    for (unsigned m : {1u, 2u, 6u, 12u}) {
      for (unsigned d : {1u, 6u, 7u, 8u, 31u}) {
        const year_month_day ymd{year{y} / m / d};
        // Skips days that do not exist, such as February 31 and June 31.
        if (!ymd.ok()) continue;
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = int(m) - 1;
        tm.tm_mday = int(d);
        // Fills in the weekday and the day of the year, from which "%U" works out the week;
        // without this call both would still be 0.
        std::mktime(&tm);
        char expected[8];
        // "%U" counts weeks from the first Sunday, and the days before it are week 00. January 1
        // is therefore "01" in 2023 but "00" in 2022 and 2024.
        std::strftime(expected, sizeof expected, "%U", &tm);
        FixedClock clock(At(y, m, d));
        CLabelObject object;
        object.dateFormat = "ww";
        EXPECT_EQ(PreviewOf(object), expected) << y << "-" << m << "-" << d;
      }
    }
  }
}

TEST(ChildDateDlg, LetterCaseLeavesPrefixAndSuffix) {
  FixedClock clock(At(2026, 3, 9));
  CLabelObject object;
  object.dateFormat = "dd-MMM-yy";
  object.prefix = "Best Before ";
  object.suffix = " ok";
  CChildDateDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  // The handler writes the choice to the object at once, without waiting for SaveToObject. Only
  // the date changes case; the prefix and suffix keep theirs.
  dlg.OnUpperCase();
  EXPECT_EQ(dlg.m_preview.text, "Best Before 09-MAR-26 ok");
  EXPECT_EQ(object.dateOption4, 1);
  dlg.OnLowerCase();
  EXPECT_EQ(dlg.m_preview.text, "Best Before 09-mar-26 ok");
  dlg.OnNormalCase();
  EXPECT_EQ(dlg.m_preview.text, "Best Before 09-Mar-26 ok");
  // Set without calling a handler, to show that saving reads the buttons themselves.
  dlg.m_case[1].checked = true;
  dlg.m_case[0].checked = false;
  dlg.SaveToObject();
  EXPECT_EQ(object.dateOption4, 1);
  EXPECT_EQ(object.prefix, "Best Before ");
}

// What another writer stored that the dialog shows in another form (a letter case of its own, an offset beyond the
// spins) is kept by a save that touched nothing, and by a letter case chosen and put back.
TEST(ChildDateDlg, ACaseAndAnOffsetTheControlsCannotShowAreKept) {
  FixedClock clock(At(2026, 3, 9));
  CLabelObject object;
  object.dateOption1 = 1;
  object.dateOption2 = 1500;
  object.dateOption4 = 3;
  CChildDateDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  // A stored 3 has no button of its own and is shown as upper case, and the amount 1500 is shown
  // as the spin's limit of 1200.
  EXPECT_TRUE(dlg.m_case[1].checked);
  EXPECT_EQ(dlg.m_spins[0].position, 1200);
  dlg.OnLowerCase();
  EXPECT_EQ(object.dateOption4, 2);
  // Upper case is the button shown at loading, so choosing it again counts as unchanged and brings
  // back the 3 instead of storing 1.
  dlg.OnUpperCase();
  EXPECT_EQ(object.dateOption4, 3);
  dlg.SaveToObject();
  EXPECT_EQ(object.dateOption4, 3);
  EXPECT_EQ(object.dateOption1, 1);
  EXPECT_EQ(object.dateOption2, 1500);
}

TEST(ChildDateDlg, WeekOfYearPatternsAndListEntry) {
  FixedClock clock(At(2026, 3, 9));
  CLabelObject object;
  CChildDateDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  dlg.m_format.selection = 15;
  dlg.OnFormatChanged();
  EXPECT_EQ(dlg.m_pattern.text, "ww");
  EXPECT_EQ(dlg.m_preview.text, "10");
  dlg.m_customize.checked = true;
  dlg.OnCustomizeCheck();
  EXPECT_TRUE(dlg.m_pattern.enabled);
  EXPECT_FALSE(dlg.m_format.enabled);
  // The words "Week of Year" in a pattern reduce the preview to the week number, so the year in
  // front of them is dropped.
  dlg.m_pattern.text = "yyyy ww (Week of Year)";
  dlg.OnPatternChanged();
  EXPECT_EQ(dlg.m_preview.text, "10");
  // Without those words the week is one part among others: week 10, then the two-digit year.
  dlg.m_pattern.text = "w/yy";
  dlg.OnPatternChanged();
  EXPECT_EQ(dlg.m_preview.text, "10/26");
  dlg.SaveToObject();
  EXPECT_EQ(object.dateFormat, "w/yy");
}

// The counterpart of PreviewOf for the time dialog.
std::string TimePreviewOf(CLabelObject& object) {
  CChildTimeDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  return dlg.m_preview.text;
}

TEST(ChildTimeDlg, ListEntriesShowThirtySeconds) {
  FixedClock clock(At(2026, 3, 9, 14, 5, 7));
  CLabelObject object;
  CChildTimeDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.m_format.items.size(), 12u);
  EXPECT_EQ(dlg.m_format.items[0], "14:5");
  EXPECT_EQ(dlg.m_format.items[4], "2:05 PM");
  // The clock stands at 7 seconds, but the list entries show 30, while the preview further down
  // uses the actual time.
  EXPECT_EQ(dlg.m_format.items[8], "14:05:30");
  EXPECT_EQ(dlg.m_format.items[9], "14:05:30");
  EXPECT_EQ(dlg.m_format.selection, 4);
  EXPECT_EQ(dlg.m_preview.text, "2:05 PM");
}

TEST(ChildTimeDlg, PreviewCases) {
  struct Case {
    local_seconds now;
    std::string picture;
    int32_t mode, amount, unit, upper;
    std::string expected;
  };
  // The units 0, 1 and 2 are seconds, minutes and hours here. Offsets carry over and wrap at
  // midnight: 23:00 plus 90 minutes is 00:30, and 00:10 less one hour is 23:10. The upper case
  // flag also reaches quoted text, so 'am/pm' comes out as AM/PM.
  const Case cases[] = {
      {At(2026, 3, 9, 14, 5, 7), "HH:mm:S", 0, 0, 0, 0, "14:05:7"},
      {At(2026, 3, 9, 14, 5, 7), "HH:mm:SS", 0, 0, 0, 0, "14:05:07"},
      {At(2026, 3, 9, 23, 0, 0), "HH:mm", 1, 90, 1, 0, "00:30"},
      {At(2026, 3, 9, 0, 10, 0), "HH:mm", 2, 1, 2, 0, "23:10"},
      {At(2026, 3, 9, 10, 0, 50), "HH:mm:SS", 1, 15, 0, 0, "10:01:05"},
      {At(2026, 3, 9, 14, 5, 7), "h:mm tt", 0, 0, 0, 1, "2:05 PM"},
      {At(2026, 3, 9, 14, 5, 7), "h:mm 'am/pm'", 0, 0, 0, 1, "2:05 AM/PM"},
  };
  for (const Case& c : cases) {
    FixedClock clock(c.now);
    CLabelObject object;
    object.timeFormat = c.picture;
    object.timeOption1 = c.mode;
    object.timeOption2 = c.amount;
    object.timeOption3 = c.unit;
    object.timeOption4 = c.upper;
    EXPECT_EQ(TimePreviewOf(object), c.expected) << c.picture;
  }
}

TEST(ChildTimeDlg, SpinsAndSaveKeepTheUpperCaseFlag) {
  FixedClock clock(At(2026, 3, 9, 14, 5, 7));
  CLabelObject object;
  object.timeOption4 = 1;
  object.timeOption1 = 1;
  object.timeOption2 = 15;
  object.timeOption3 = 0;
  object.prefix = "at ";
  CChildTimeDlg dlg;
  dlg.SetObject(&object);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_spins[0].position, 15);
  dlg.OnSpin(CDateTimeFieldDlg::kLargeSpin);
  // One hour on the large spin replaces the stored 15 seconds, so 14:05:07 becomes 3:05 PM and the
  // save writes amount 1 with unit 2.
  dlg.m_spins[2].SetPos(1);
  dlg.OnSpinChanged(CDateTimeFieldDlg::kLargeSpin);
  EXPECT_EQ(dlg.m_spins[0].position, 0);
  EXPECT_EQ(dlg.m_preview.text, "at 3:05 PM");
  dlg.m_format.selection = 9;
  dlg.OnFormatChanged();
  EXPECT_EQ(dlg.m_pattern.text, "HH:mm:SS");
  dlg.SaveToObject();
  EXPECT_EQ(object.timeOption4, 1);
  EXPECT_EQ(object.timeOption1, 1);
  EXPECT_EQ(object.timeOption2, 1);
  EXPECT_EQ(object.timeOption3, 2);
  EXPECT_EQ(object.timeFormat, "HH:mm:SS");
  EXPECT_EQ(object.prefix, "at ");
}

}  // namespace
}  // namespace zt
