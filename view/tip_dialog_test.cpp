/*
 * Runs the tip dialog's logic without a window, against a tips file and settings kept in a
 * temporary folder. Environment variables point the configuration and program folders there, so a
 * test starts with no stored settings and its own copy of the sample tips. One showing is the
 * constructor, OnInitDialog, any button presses, then OnDestroy, and what it stores decides which
 * tip the next showing begins with. Tests of later showings therefore run one showing first, which
 * stores the time stamp and uses up the welcome, and then write the profile by hand.
 */
#include "view/tip_dialog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/program_folder.h"
#include "platform/core/settings.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Six entries, numbered 0 to 5: the welcome line is entry 0, so TipCount is 5. Lines that are
// blank or begin with a semicolon, a space or a tab take no number, which makes "Tip two." entry 2
// although it is the seventh line.
constexpr const char* kTips =
    "<b>Welcome</b> to the designer.\n"
    "; a comment line\n"
    "Tip one.\n"
    "\n"
    " an indented line\n"
    "\tand a tabbed one\n"
    "Tip two.\n"
    "Tip three.\n"
    "Tip four.\n"
    "Tip five.\n";

class TipDialogTest : public ::testing::Test {
 protected:
  TipDialogTest() { WriteTips(kTips); }
  void WriteTips(const std::string& text) {
    std::filesystem::create_directories(temp / "home");
    // Binary mode keeps the line ends as written. Opening the file truncates it, so a test can
    // call this again to replace the sample tips.
    std::ofstream(temp / "home/Test.tip", std::ios::binary) << text;
  }
  void TouchTips(int secondsLater) {
    auto path = std::filesystem::path(temp / "home/Test.tip");
    // Moves the stamp relative to its present value, so the change is certain without waiting for
    // the clock.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(secondsLater));
  }
  // One showing of the dialog: initialise, press the buttons, close with the check box as given.
  CTipDlg Show(const std::function<void(CTipDlg&)>& buttons = {}, bool keepStartup = true, int32_t fromMenu = 0) {
    CTipDlg dialog("Test.tip", fromMenu);
    dialog.OnInitDialog();
    if (buttons) buttons(dialog);
    // Passing StartupChecked back stands for a user who leaves the box alone; false stands for one
    // who clears it.
    dialog.OnDestroy(keepStartup ? dialog.StartupChecked() : false);
    return dialog;
  }
  // Must stay ahead of the two variables below, whose initialisers use its path. Destruction runs
  // in reverse, so the environment is restored before the folder goes. The constructor's body runs
  // after all three exist.
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
};

TEST_F(TipDialogTest, FirstRunWelcomesThenShowsTheTips) {
  CTipDlg dialog("Test.tip");
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.TipNumber(), 0);
  EXPECT_EQ(dialog.TipCount(), 5);
  EXPECT_EQ(dialog.TipText(), "<b>Welcome</b> to the designer.\n");
  EXPECT_NE(dialog.HeaderText().find(">Welcome<"), std::string::npos);
  // The default shadowColour 0x808080 is 128 in each of its three bytes, hence this colour text.
  EXPECT_NE(dialog.HeaderText().find("<font color=\"128,128,128\"><hr size=1></font>"), std::string::npos);
  EXPECT_TRUE(dialog.ArrowsEnabled());
  EXPECT_EQ(dialog.ShowFlag(), 1);
  dialog.OnNext();
  EXPECT_EQ(dialog.TipNumber(), 1);
  EXPECT_EQ(dialog.TipText(), "Tip one.\n");
  EXPECT_NE(dialog.HeaderText().find(">Did you know...<"), std::string::npos);
  dialog.OnDestroy(true);
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "TipNo", -1), 1);
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "StartUp", -1), 1);
  EXPECT_TRUE(FindProfileString("TipOfTheDay", "TimeStamp").has_value());
}

TEST_F(TipDialogTest, EachShowingGoesOnFromTheLastTip) {
  // Without this first showing there is no stored time stamp, and the loop would meet the
  // first-run welcome.
  Show();
  struct Case {
    int stored;
    int want;
    const char* text;
  } cases[] = {{3, 4, "Tip four.\n"}, {5, 1, "Tip one.\n"}, {0, 1, "Tip one.\n"}};
  // A showing adds one to the stored number: 3 gives 4. From 5, the last tip, it wraps to 1, and
  // from 0 it goes on to 1, so the welcome does not come back.
  for (const Case& c : cases) {
    WriteProfileInt("TipOfTheDay", "TipNo", c.stored);
    CTipDlg dialog = Show();
    EXPECT_EQ(dialog.TipNumber(), c.want) << c.stored;
    EXPECT_EQ(dialog.TipText(), c.text) << c.stored;
    EXPECT_NE(dialog.HeaderText().find(">Did you know...<"), std::string::npos);
  }
}

TEST_F(TipDialogTest, AChangedFileStartsAtTheFirstTip) {
  Show();
  WriteProfileInt("TipOfTheDay", "TipNo", 3);
  // With the stamp unchanged, the stored 3 would give tip 4. The changed file goes to tip 1 and
  // not to the welcome, entry 0.
  TouchTips(60);
  CTipDlg dialog = Show();
  EXPECT_EQ(dialog.TipNumber(), 1);
  EXPECT_EQ(dialog.TipText(), "Tip one.\n");
}

TEST_F(TipDialogTest, ArrowsWrapBothWays) {
  Show();
  WriteProfileInt("TipOfTheDay", "TipNo", 4);
  // Stored 4 opens at 5; next wraps to 1, previous wraps back to 5 and previous again gives 4.
  // Entry 0 stays out of the cycle in both directions.
  CTipDlg dialog = Show([](CTipDlg& d) {
    EXPECT_EQ(d.TipNumber(), 5);
    d.OnNext();
    EXPECT_EQ(d.TipNumber(), 1);
    EXPECT_EQ(d.TipText(), "Tip one.\n");
    d.OnPrevious();
    EXPECT_EQ(d.TipNumber(), 5);
    EXPECT_EQ(d.TipText(), "Tip five.\n");
    d.OnPrevious();
    EXPECT_EQ(d.TipText(), "Tip four.\n");
  });
  // OnDestroy stores the tip on view at closing, not the one the showing opened with.
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "TipNo", -1), 4);
}

TEST_F(TipDialogTest, StartupOffRunsWithoutShowingAndTheMenuStillShows) {
  Show();
  WriteProfileInt("TipOfTheDay", "StartUp", 0);
  // The tip still advances when nothing is shown: the first showing stored 0, this one stores 1
  // and the menu showing below stores 2.
  CTipDlg atStart = Show();
  EXPECT_EQ(atStart.ShowFlag(), 0);
  EXPECT_FALSE(atStart.StartupChecked());
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "TipNo", -1), 1);
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "StartUp", -1), 0);
  CTipDlg fromMenu = Show({}, true, 1);
  EXPECT_EQ(fromMenu.ShowFlag(), 1);
  EXPECT_FALSE(fromMenu.StartupChecked());
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "TipNo", -1), 2);
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "StartUp", -1), 0);
}

TEST_F(TipDialogTest, FromTheMenuTheBoxKeepsWhatTheUserLeftInIt) {
  Show();
  // Stored setting, what the user leaves ticked, what is stored after closing.
  const struct {
    int stored;
    bool ticked;
    int want;
  } cases[] = {{0, false, 0}, {0, true, 1}, {1, true, 1}, {1, false, 0}};
  for (const auto& c : cases) {
    // Rewritten for each case, because the OnDestroy of the case before has stored its own flag.
    WriteProfileInt("TipOfTheDay", "StartUp", c.stored);
    CTipDlg dialog("Test.tip", 1);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.ShowFlag(), 1) << c.stored;
    EXPECT_EQ(dialog.StartupChecked(), c.stored != 0) << c.stored;
    dialog.OnDestroy(c.ticked);
    EXPECT_EQ(GetProfileInt("TipOfTheDay", "StartUp", -1), c.want) << c.stored << c.ticked;
  }
}

TEST_F(TipDialogTest, MissingFileSaysSoAndLeavesTheSettingsAlone) {
  CTipDlg dialog("Missing.tip");
  // The brackets prove that the message holds the callback's result and not the bare path.
  dialog.OnInitDialog([](const std::string& path) { return "[" + path + "]"; });
  EXPECT_FALSE(dialog.ArrowsEnabled());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(dialog.TipText().rfind("Tips file missing:\r\n\r\n[", 0), 0u);
  EXPECT_NE(dialog.TipText().find("/MISSING.TIP]"), std::string::npos);
  EXPECT_NE(dialog.HeaderText().find(">Welcome<"), std::string::npos);
  dialog.OnDestroy(false);
  // The fixture writes no profile, so a file here could only come from the dialog saving.
  EXPECT_FALSE(std::filesystem::exists(ProfileFilePath()));
}

TEST_F(TipDialogTest, OverlongLinesContinueAsTheNextEntry) {
  std::string longLine(10000, 'x');
  WriteTips("Welcome\n" + longLine + "\nlast\n");
  CTipDlg dialog("Test.tip");
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.TipCount(), 3);
  dialog.OnNext();
  // One read takes at most 9997 characters, so the line of 10000 becomes entry 1 with 9997 and
  // entry 2 with the remaining 3 and the newline. "last" is then entry 3, which gives the count
  // above.
  EXPECT_EQ(dialog.TipText(), std::string(9997, 'x'));
  dialog.OnNext();
  EXPECT_EQ(dialog.TipText(), std::string(3, 'x') + "\n");
}

// The Tool Box is a drag source: the program's own tips must not send a user to draw boxes with it.
TEST_F(TipDialogTest, TheProgramsTipsSayToDragToolboxItemsOntoTheLabel) {
  std::filesystem::copy_file(std::filesystem::path(ReadOnlyDataFolder()) / "Zentar.tip", temp / "home/Zentar.tip");
  CTipDlg dialog("Zentar.tip", 1);
  dialog.OnInitDialog();
  ASSERT_TRUE(dialog.ArrowsEnabled());
  int toolboxTips = 0;
  // Takes TipCount + 1 steps to cover the welcome entry as well as the numbered tips. OnNext sits
  // in the loop header so that the continue below still moves on.
  for (int32_t i = 0; i <= dialog.TipCount(); ++i, dialog.OnNext()) {
    std::string tip = dialog.TipText();
    for (char& c : tip) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (tip.find("toolbox") == std::string::npos && tip.find("tool box") == std::string::npos) continue;
    ++toolboxTips;
    EXPECT_NE(tip.find("onto the label"), std::string::npos) << tip;
    EXPECT_EQ(tip.find("drag a rectangle"), std::string::npos) << tip;
  }
  // Keeps the test from passing merely because no tip mentions the tool box.
  EXPECT_GT(toolboxTips, 0);
}

}  // namespace
}  // namespace zt
