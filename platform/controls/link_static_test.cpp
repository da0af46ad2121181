/*
 * Drives CLinkStatic by calling its mouse, timer and click handlers directly, and checks the
 * colours, underlining, addresses and rectangles that result. The hover is a small cycle: a mouse
 * move begins it, and a timer call with false or a click ends it. The system colours and the shell
 * launcher are shared outside the link, so the tests that replace them put them back before they
 * end.
 */
#include "platform/controls/link_static.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/settings.h"
#include "platform/framework/shell_launcher_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(LinkStaticTest, ColourAndUnderlineFollowModeAndHover) {
  struct Case {
    int32_t mode;
    bool visited;
    // before, while hovering, after leaving
    uint32_t colours[3];
    bool underlined[3];
  };
  const Case cases[] = {
      {CLinkStatic::kUnderlineHover, false, {0xEE0000, 0x0000FF, 0xEE0000}, {false, true, false}},
      {CLinkStatic::kUnderlineHover, true, {0x8B1A55, 0x0000FF, 0x8B1A55}, {false, true, false}},
      {CLinkStatic::kUnderlineAlways, false, {0xEE0000, 0x0000FF, 0xEE0000}, {true, true, true}},
      {CLinkStatic::kUnderlineNever, false, {0xEE0000, 0x0000FF, 0xEE0000}, {false, false, false}},
  };
  for (const Case& c : cases) {
    CLinkStatic link;
    link.SetUnderline(c.mode);
    link.SetVisited(c.visited);
    EXPECT_EQ(link.TextColour(), c.colours[0]) << c.mode;
    EXPECT_EQ(link.ShowsUnderlined(), c.underlined[0]) << c.mode;
    EXPECT_TRUE(link.OnMouseMove()) << "the first move starts the timer";
    EXPECT_FALSE(link.OnMouseMove()) << "later moves leave it running";
    // The hover colour wins over the visited one: the second case shows 0x0000FF here although its
    // resting colour is 0x8B1A55.
    EXPECT_EQ(link.TextColour(), c.colours[1]);
    EXPECT_EQ(link.ShowsUnderlined(), c.underlined[1]);
    EXPECT_FALSE(link.OnTimer(true)) << "still inside";
    EXPECT_TRUE(link.OnTimer(false));
    EXPECT_EQ(link.TextColour(), c.colours[2]);
    EXPECT_EQ(link.ShowsUnderlined(), c.underlined[2]);
  }
}

TEST(LinkStaticTest, AddressAndTextFillEachOtherAndHoverMinusOneIsHighlight) {
  CLinkStatic link;
  // No address was set, so the text serves as the address too; addressOnly goes the other way and
  // takes its text from the address.
  EXPECT_EQ(link.Subclass("View Supported Characters"), "View Supported Characters");
  EXPECT_EQ(link.GetURL(), "View Supported Characters");
  CLinkStatic addressOnly;
  addressOnly.SetURL("https://example.org/");
  EXPECT_EQ(addressOnly.Subclass(""), "https://example.org/");
  SystemColours system;
  system.highlight = 0x123456;
  SetSystemColours(system);
  // Without a third argument the hover colour comes from the system highlight set just above.
  link.SetColours(1, 2);
  EXPECT_EQ(link.GetHoverColour(), 0x123456u);
  link.SetColours(1, 2, 3);
  EXPECT_EQ(link.GetHoverColour(), 3u);
  SetSystemColours({});
}

TEST(LinkStaticTest, AClickOpensTheHelpTopicOnlyWithAContextId) {
  zt::testing::TempFolder folder;
  // Keeps the profile write below inside the temporary folder, so it has to come first.
  zt::testing::ScopedEnv config{"XDG_CONFIG_HOME", (folder / "config").c_str()};
  WriteProfileString("Help", "Location", "https://help.example.org/index.html");
  testing::RecordingLauncher launcher;
  IShellLauncher* previous = SetShellLauncher(&launcher);
  CLinkStatic link;
  link.OnMouseMove();
  EXPECT_FALSE(link.OnClick());
  EXPECT_FALSE(link.IsHovering()) << "a click ends the hover";
  EXPECT_EQ(link.TextColour(), 0xEE0000u);
  EXPECT_TRUE(launcher.uris.empty());
  link.m_helpContextId = 4711;
  EXPECT_TRUE(link.OnClick());
  EXPECT_EQ(launcher.uris, std::vector<std::string>{"https://help.example.org/index.html#4711"});
  EXPECT_FALSE(link.GetVisited()) << "a click does not mark it visited";
  // launcher is a local object, so the old one must be back before it goes out of scope.
  SetShellLauncher(previous);
}

TEST(LinkStaticTest, FittingToTheTextKeepsTheEdgeOfTheAlignment) {
  const ControlRect window{100, 50, 300, 80};
  // The text needs 60 + 2 = 62 across: left alignment keeps 100 and ends at 162, right alignment
  // keeps 300 and starts at 238. Centred, 60 by 14 lies around the middle (200, 65), giving 170 to
  // 230 and 58 to 72.
  EXPECT_EQ(CLinkStatic::FitToText(window, 60, 14, 2, 2, CLinkStatic::kAlignLeft, false),
            (ControlRect{100, 50, 162, 80}));
  EXPECT_EQ(CLinkStatic::FitToText(window, 60, 14, 2, 2, CLinkStatic::kAlignRight, false),
            (ControlRect{238, 50, 300, 80}));
  EXPECT_EQ(CLinkStatic::FitToText(window, 60, 14, 0, 0, CLinkStatic::kAlignCenter, true),
            (ControlRect{170, 58, 230, 72}));
}

}  // namespace
}  // namespace zt
