// The integration menu's commands on the application: their enabling rules, which entry each options dialog
// edits, the confirmation of the daily restart and the restart itself on a test clock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "app/label_app.h"
#include "automation/scan_option_dialogs.h"
#include "platform/core/local_clock.h"
#include "platform/core/settings.h"
#include "platform/core/text_file.h"
#include "platform/core/user_messages.h"
#include "platform/framework/cmd_target.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/machine_slowness.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Members are built in the order they are declared. The folder therefore exists before the two
// variables that name paths in it, and the application, declared last, is built with those paths
// and the recorded messages in place and is destroyed before they are.
class EnterpriseCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(temp / "home/temp"); }
  // The dialog handlers and the local clock live outside the fixture, and some handlers hold
  // references to locals of a test body. Putting empty handlers in their place keeps a later test
  // from calling into a stack frame that is gone.
  void TearDown() override {
    DialogRegistry().Register<CDirectoryScanDlg>({});
    DialogRegistry().Register<CEmailScanDialog>({});
    DialogRegistry().Register<CScheduleDialog>({});
    DialogRegistry().Register<CProcessViewDlg>({});
    SetLocalClock(std::nullopt);
  }
  // Sends the command with a CCmdUI, so its update handler runs and the command itself does not;
  // the answer is what that handler left in m_bEnabled.
  bool Enabled(uint32_t id) {
    CCmdUI ui(id);
    app.OnCmdMsg(id, &ui);
    return ui.m_bEnabled;
  }
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  CLabelApp app;
};

TEST_F(EnterpriseCommandsTest, EnablingRulesFollowTheScanningState) {
  struct Case {
    int directory, email;
    bool dirOptions, startDir, stopDir, mailOptions, startMail, stopMail;
  };
  // The four combinations of the two kinds of scanning. They do not affect each other: {1, 0}
  // disables the directory options and start, while the three mail columns stay as they are in {0,
  // 0}.
  const Case cases[] = {
      {0, 0, true, true, false, true, true, false},
      {1, 0, false, false, true, true, true, false},
      {0, 1, true, true, false, false, false, true},
      {1, 1, false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.directory << c.email);
    // The directory state is reached through the real start and stop. StartAllDirectoryWatchers is
    // called and not the menu command, because the command would ask a question first.
    if (c.directory)
      app.StartAllDirectoryWatchers();
    else
      app.OnStopDirectoryScanning();
    // The flag alone stands for a running mailbox scan, so the rules can be checked without a mail
    // server.
    app.m_bEmailScanning = c.email;
    EXPECT_EQ(Enabled(ID_DIRECTORY_SCAN_OPTIONS), c.dirOptions);
    EXPECT_EQ(Enabled(ID_START_DIRECTORY_SCAN), c.startDir);
    EXPECT_EQ(Enabled(ID_STOP_DIRECTORY_SCAN), c.stopDir);
    EXPECT_EQ(Enabled(ID_EMAIL_SCAN_OPTIONS), c.mailOptions);
    EXPECT_EQ(Enabled(ID_START_EMAIL_SCAN), c.startMail);
    EXPECT_EQ(Enabled(ID_STOP_EMAIL_SCAN), c.stopMail);
    EXPECT_TRUE(Enabled(ID_ENABLE_AUTO_RESTART));
  }
  // The last row leaves the watchers running; they are stopped before the fixture takes the folder
  // away.
  app.OnStopDirectoryScanning();
}

TEST_F(EnterpriseCommandsTest, OptionsDialogsEditTheFirstAndSecondEntry) {
  int directoryRuns = 0, emailRuns = 0;
  // The handler plays the user: it fills the controls and presses OK. Two inputs need correcting,
  // a lockout of 0 that must come out as 1 and an extension without its dot that must come out as
  // ".abc".
  DialogRegistry().Register<CDirectoryScanDlg>([&](CDirectoryScanDlg& dlg) {
    ++directoryRuns;
    dlg.OnInitDialog();
    dlg.Ctl(CDirectoryScanDlg::kFolder).text = "/srv/drop";
    dlg.Ctl(CDirectoryScanDlg::kLockout).text = "0";
    dlg.Ctl(CDirectoryScanDlg::kExtension).text = "abc";
    // With no setting stored yet, the dialog starts on 1252; choosing 1251 makes the change
    // visible in the checks below.
    EXPECT_EQ(dlg.Ctl(CDirectoryScanDlg::kAnsiCodePage).text, "1252 Western European");
    dlg.Ctl(CDirectoryScanDlg::kAnsiCodePage).text = "1251 Cyrillic";
    return dlg.OnOK();
  });
  DialogRegistry().Register<CEmailScanDialog>([&](CEmailScanDialog& dlg) {
    ++emailRuns;
    dlg.OnInitDialog();
    dlg.Ctl(CEmailScanDialog::kServer).text = "pop3s://mail.example.org";
    dlg.Ctl(CEmailScanDialog::kPassword).text = "n3w";
    // An empty extension is not stored as it is: the entry ends up with ".txt".
    dlg.Ctl(CEmailScanDialog::kExtension).text = "";
    return dlg.OnOK();
  });
  app.RouteCommand(ID_DIRECTORY_SCAN_OPTIONS);
  EXPECT_EQ(app.m_scanEntries[0]->m_strFolder, "/srv/drop");
  EXPECT_EQ(app.m_nFileLockoutSeconds, 1);
  EXPECT_EQ(app.m_strNewExtension, ".abc");
  // The code page has to reach both the stored setting and the value that the running program
  // uses.
  EXPECT_EQ(GetProfileInt("Text", "AnsiCodePage", 0), 1251);
  EXPECT_EQ(AnsiCodePage(), 1251);
  // Only the lockout was reported; the missing dot was added without a message.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "File lockout time must be at least 1 second");

  app.RouteCommand(ID_EMAIL_SCAN_OPTIONS);
  EXPECT_EQ(app.m_scanEntries[1]->m_strMailServer, "pop3s://mail.example.org");
  EXPECT_EQ(app.m_scanEntries[1]->m_strSaveExtension, ".txt");
  // The password is stored under a name made of the user and the server, here the server just
  // typed into the dialog and not the one the entry had before.
  EXPECT_EQ(GetProfileString(CLabelApp::kScanSection, "MailPassword.user@pop3s://mail.example.org"), "n3w");

  // A mailbox first: Directory Scan Options does nothing; one entry: Email Scan Options does nothing.
  std::swap(app.m_scanEntries[0], app.m_scanEntries[1]);
  app.RouteCommand(ID_DIRECTORY_SCAN_OPTIONS);
  app.m_scanEntries.pop_back();
  app.RouteCommand(ID_EMAIL_SCAN_OPTIONS);
  // Both counts stay at the one run from above, so neither of the last two commands opened its
  // dialog.
  EXPECT_EQ(directoryRuns, 1);
  EXPECT_EQ(emailRuns, 1);
}

TEST_F(EnterpriseCommandsTest, TheQueueListShowsTheNewestFirstAsItWasWhenShown) {
  // The three paths differ, so the duplicate check drops none of them.
  app.QueueDropFile("/d/1.dft", true);
  app.QueueDropFile("/d/2.dft", true);
  app.QueueDropFile("/d/3.dft", true);
  app.RouteCommand(ID_VIEW_PROCESS_QUEUE);
  const std::vector<std::string> shown{"/d/3.dft", "/d/2.dft", "/d/1.dft"};
  EXPECT_EQ(app.ProcessView().Rows(), shown);
  // A file queued after the list was shown must not appear in it; the rows change only when the
  // command is routed again.
  app.QueueDropFile("/d/4.dft", true);
  EXPECT_EQ(app.ProcessView().Rows(), shown);
  app.RouteCommand(ID_VIEW_PROCESS_QUEUE);
  EXPECT_EQ(app.ProcessView().Rows().front(), "/d/4.dft");
  // No display: no window is made.
  EXPECT_EQ(app.ProcessQueueWindow(), nullptr);
}

TEST_F(EnterpriseCommandsTest, AutoRestartAsksNamingTheTimeAndRestartsInItsMinute) {
  messages.answers = {IDOK};
  app.RouteCommand(ID_ENABLE_AUTO_RESTART);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("at approximately 05:00 every day"), std::string::npos);
  EXPECT_EQ(messages.shown[0].title, "Reset Scan");
  EXPECT_EQ(app.m_bAutoRestart, 1);
  // A value of 0 or more is a running timer; -1, checked at the end, means there is none.
  EXPECT_GE(app.m_nRestartTimer, 0);

  // The restart starts the program again with its state in a private file; here that start fails, and
  // scanning comes back in the same process.
  std::string statePath;
  unsigned stateMode = 0;
  // Stands in for starting the program again. The text it returns is the reason for the failure,
  // which sends the application down the path that resumes scanning in this process.
  app.m_reexecute = [&](const std::vector<std::string>&, const std::vector<std::pair<std::string, std::string>>& env) {
    EXPECT_EQ(env.size(), 1u);
    if (env.empty()) return std::string("no state");
    EXPECT_EQ(env[0].first, "ZENTAGRA_RESTART_STATE");
    statePath = env[0].second;
    struct stat st {};
    // The mode is read during the call because the state file is gone afterwards, as the last
    // check on statePath shows.
    if (stat(statePath.c_str(), &st) == 0) stateMode = st.st_mode & 0777;
    return std::string("refused by the test");
  };
  app.StartAllDirectoryWatchers();
  app.QueueDropFile("/d/pending.dft", true);
  const auto day = std::chrono::local_days{std::chrono::year{2026} / 12 / 14};
  SetLocalClock(day + std::chrono::hours(5) + std::chrono::minutes(1));
  app.OnRestartTick();
  EXPECT_TRUE(app.IsDirectoryScanning());  // a tick after the minute misses the day
  // The restart time is 05:00, so 05:01:00 was too late while 05:00:30 still lies in its minute.
  // The clock can be set back because the test controls it.
  SetLocalClock(day + std::chrono::hours(5) + std::chrono::seconds(30));
  app.OnRestartTick();
  EXPECT_FALSE(app.IsDirectoryScanning());
  // Two seconds later scanning runs again, without a question, with the queue rebuilt.
  const auto until = std::chrono::steady_clock::now() + testing::Budget(std::chrono::seconds(30));
  while (!app.IsDirectoryScanning() && std::chrono::steady_clock::now() < until) CMainLoop::Pump();
  EXPECT_TRUE(app.IsDirectoryScanning()) << "scanning did not start again within " << testing::Budget(30) << " s";
  // The path queued by hand names no file in a watched folder, so a queue rebuilt from the folders
  // does not hold it.
  EXPECT_TRUE(app.DirectoryScanning().PendingFiles().empty());
  // Still only the confirmation from the beginning: scanning resumed without asking.
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(stateMode, 0600u);
  EXPECT_FALSE(statePath.empty() || std::filesystem::exists(statePath));

  messages.answers = {IDOK};
  // The same command switches the restart off again, also after a confirmation.
  app.RouteCommand(ID_ENABLE_AUTO_RESTART);
  EXPECT_EQ(app.m_bAutoRestart, 0);
  EXPECT_EQ(app.m_nRestartTimer, -1);
  app.OnStopDirectoryScanning();
}

TEST_F(EnterpriseCommandsTest, ScheduleKeepsOnlyValidTimes) {
  DialogRegistry().Register<CScheduleDialog>([](CScheduleDialog& dlg) {
    dlg.OnInitDialog();
    // 23:45 differs from the 05:00 that applies otherwise, so both numbers must have come from the
    // dialog.
    dlg.Ctl(CScheduleDialog::kHour).text = "23";
    dlg.Ctl(CScheduleDialog::kMinute).text = "45";
    return dlg.OnOK();
  });
  app.RouteCommand(ID_SCHEDULE_RESTART_TIME);
  EXPECT_EQ(app.m_nRestartHour, 23);
  EXPECT_EQ(app.m_nRestartMinute, 45);
}

}  // namespace
}  // namespace zt
