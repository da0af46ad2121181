// The logic of the integration menu's dialogs: corrected and refused values, the queue list and the restart.
#include "automation/scan_option_dialogs.h"

#include <gtest/gtest.h>

#include "platform/core/user_messages.h"

namespace zt {
namespace {

// The length limits apply to the trimmed text. " ab " counts as two characters and becomes ".ab",
// while "a" with one and "abcdefghi" with nine fall outside 2 to 8 and stay without a dot.
TEST(ScanExtensionTest, OkCorrectsTheExtension) {
  const struct {
    const char* typed;
    const char* fallback;
    const char* kept;
  } cases[] = {
      {"", ".old", ".old"},
      {"  ", ".txt", ".txt"},
      {"abc", ".old", ".abc"},
      {" ab ", ".old", ".ab"},
      {".dft", ".old", ".dft"},
      {"a", ".old", "a"},
      {"abcdefgh", ".old", ".abcdefgh"},
      {"abcdefghi", ".old", "abcdefghi"},
  };
  // The typed text is printed on a mismatch, since the loop gives no other sign of which row
  // failed.
  for (const auto& c : cases) EXPECT_EQ(NormalizeScanExtension(c.typed, c.fallback), c.kept) << c.typed;
}

TEST(DirectoryScanDialogTest, LockoutBelowOneBecomesOneWithANoteAndTheDialogCloses) {
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CDirectoryScanDlg dlg;
  dlg.m_folder = "/srv/drop";
  dlg.m_mask = "*.dft";
  // Starts with renaming off, so that OnInitDialog has to disable the extension field and the
  // click further down has something to change.
  dlg.m_rename = 0;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Ctl(CDirectoryScanDlg::kLockout).text, "10");
  EXPECT_FALSE(dlg.Ctl(CDirectoryScanDlg::kExtension).enabled);
  // Controls are plain structs, so setting checked triggers nothing; the test calls the click
  // handler itself, as the window would.
  dlg.Ctl(CDirectoryScanDlg::kRename).checked = true;
  dlg.OnRenameClicked();
  EXPECT_TRUE(dlg.Ctl(CDirectoryScanDlg::kExtension).enabled);
  // Two values are wrong at once, but only the lockout time raises a note. The empty extension is
  // replaced silently, which is why one message is expected below.
  dlg.Ctl(CDirectoryScanDlg::kLockout).text = "0";
  dlg.Ctl(CDirectoryScanDlg::kExtension).text = "";
  // Stands in for the real folder browser. Returning true reports a choice, and the path goes back
  // through the folder reference.
  dlg.m_browseFolder = [](const std::string& title, std::string& folder) {
    EXPECT_EQ(title, "Select the Directory you wish to monitor...");
    folder = "/srv/other";
    return true;
  };
  dlg.OnBrowse();
  EXPECT_TRUE(dlg.OnOK());
  // ASSERT stops the test here when no note was raised, since indexing an empty list on the next
  // line would be undefined.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "File lockout time must be at least 1 second");
  EXPECT_EQ(dlg.m_lockoutSeconds, 1);
  EXPECT_EQ(dlg.m_rename, 1);
  EXPECT_EQ(dlg.m_extension, ".old");
  EXPECT_EQ(dlg.m_folder, "/srv/other");
}

// The code page of ANSI drop files is shown among the code pages this system reads; a setting that names none is
// shown as it stands and kept until a listed one is chosen.
TEST(DirectoryScanDialogTest, ShowsAndTakesTheAnsiCodePage) {
  CDirectoryScanDlg dlg;
  dlg.m_ansiCodePage = 932;
  const std::vector<std::string> choices = dlg.AnsiCodePageChoices();
  // A setting that is on the list adds no line of its own: 14 choices here, against 15 for the
  // unlisted 65001 below.
  ASSERT_EQ(choices.size(), 14u);
  EXPECT_EQ(choices.front(), "874 Thai");
  EXPECT_EQ(choices.back(), "1258 Vietnamese");
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Ctl(CDirectoryScanDlg::kAnsiCodePage).text, "932 Japanese");
  // The control holds the whole line, so OnOK has to get the number 1256 back out of "1256
  // Arabic".
  dlg.Ctl(CDirectoryScanDlg::kAnsiCodePage).text = "1256 Arabic";
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_ansiCodePage, 1256);

  CDirectoryScanDlg unusable;
  unusable.m_ansiCodePage = 65001;
  ASSERT_EQ(unusable.AnsiCodePageChoices().size(), 15u);
  EXPECT_EQ(unusable.AnsiCodePageChoices().back(), "65001 names no ANSI code page: such files are refused");
  unusable.OnInitDialog();
  EXPECT_EQ(unusable.Ctl(CDirectoryScanDlg::kAnsiCodePage).text, unusable.AnsiCodePageChoices().back());
  EXPECT_TRUE(unusable.OnOK());
  EXPECT_EQ(unusable.m_ansiCodePage, 65001);
}

TEST(EmailScanDialogTest, TakesTheTextsAndCorrectsTheExtension) {
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CEmailScanDialog dlg;
  // 250 letters exceed kMaxTextLength, so the control must show only the first 200.
  dlg.m_server = std::string(250, 's');
  dlg.m_password = "pw";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Ctl(CEmailScanDialog::kServer).text.size(), CEmailScanDialog::kMaxTextLength);
  // The fallback for an empty extension is ".txt" here, not the member's initial ".dft".
  dlg.Ctl(CEmailScanDialog::kExtension).text = "";
  dlg.Ctl(CEmailScanDialog::kInterval).text = "0";
  dlg.Ctl(CEmailScanDialog::kSubject).text = "Print*";
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_extension, ".txt");
  // An interval below one second becomes one, and the dialog says so.
  EXPECT_EQ(dlg.m_intervalSeconds, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The mailbox check interval must be at least 1 second");
  EXPECT_EQ(dlg.m_subject, "Print*");
  // The password was never edited, so it must survive the trip into its control and back.
  EXPECT_EQ(dlg.m_password, "pw");
}

// The accepted rows include both ends of each range, and "00" reads as 0. Text that is no number
// is refused instead of being taken as 0, as is an empty hour.
TEST(ScheduleDialogTest, RefusesHoursAndMinutesOutOfRange) {
  const struct {
    const char* hour;
    const char* minute;
    bool closes;
    const char* note;
  } cases[] = {
      {"5", "0", true, ""},
      {"23", "59", true, ""},
      {"0", "00", true, ""},
      {"24", "0", false, "Please enter hour in the range 00 to 23"},
      {"-1", "0", false, "Please enter hour in the range 00 to 23"},
      {"x", "0", false, "Please enter hour in the range 00 to 23"},
      {"", "0", false, "Please enter hour in the range 00 to 23"},
      {"5", "60", false, "Please enter minutes in the range 00 to 59"},
      {"5", "y", false, "Please enter minutes in the range 00 to 59"},
  };
  for (const auto& c : cases) {
    // A fresh recorder for each row keeps the count of one note from including those of earlier
    // rows.
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    CScheduleDialog dlg;
    // No row types 7 as its hour, so finding 7 afterwards proves that a refused OK stored nothing.
    dlg.m_hour = 7, dlg.m_minute = 30;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Ctl(CScheduleDialog::kHour).text, "7");
    dlg.Ctl(CScheduleDialog::kHour).text = c.hour;
    dlg.Ctl(CScheduleDialog::kMinute).text = c.minute;
    EXPECT_EQ(dlg.OnOK(), c.closes) << c.hour << ":" << c.minute;
    if (c.closes) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, c.note);
      // The rows with hour 5 and a bad minute matter most: the hour alone is valid, yet it must
      // not be stored before the minute has passed too.
      EXPECT_EQ(dlg.m_hour, 7);
    }
  }
}

// The queue is held oldest first and the rows reverse it, so "/d/1.dft", the next to print, ends
// up last.
TEST(ProcessQueueTest, ListsTheNewestPathFirst) {
  EXPECT_EQ(ProcessQueueRows({"/d/1.dft", "/d/2.dft", "/d/3.dft"}),
            (std::vector<std::string>{"/d/3.dft", "/d/2.dft", "/d/1.dft"}));
  EXPECT_TRUE(ProcessQueueRows({}).empty());
}

// Hour and minute must both match exactly on a 24-hour clock, so 17:00 does not match 5:00. Either
// switch being off is enough to prevent the restart.
TEST(DailyRestartTest, FiresInTheScheduledMinuteOnly) {
  EXPECT_TRUE(IsRestartDue(5, 0, 5, 0, true, true));
  EXPECT_FALSE(IsRestartDue(5, 1, 5, 0, true, true));  // a late tick misses the day
  EXPECT_FALSE(IsRestartDue(4, 59, 5, 0, true, true));
  EXPECT_FALSE(IsRestartDue(5, 0, 5, 0, false, true));
  EXPECT_FALSE(IsRestartDue(5, 0, 5, 0, true, false));
  EXPECT_FALSE(IsRestartDue(17, 0, 5, 0, true, true));
  EXPECT_EQ(AutoRestartQuestion(5, 0),
            "This will schedule Auto-Reset (Restart) of the scanning process at approximately 05:00 every day. Do you "
            "want to proceed ?");
  // A minute below ten is padded as well, so 7 appears as "07".
  EXPECT_NE(AutoRestartQuestion(23, 7).find("23:07"), std::string::npos);
}

}  // namespace
}  // namespace zt
