/*
 * Checks the toolbar and tray tables against the texts and pictures that belong to their ids. The
 * two layout tests turn a toolbar into a list of tool tips and compare it with the expected one,
 * so a moved button, a lost separator and a changed tip all show up in the same comparison. The
 * remaining tests cover prompts, pictures, the tray menu and the splitting of a string entry.
 */
#include "resources/toolbar_resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"
#include "resources/toolbar_images.h"
#include "resources/toolbar_images_testing.h"

namespace zt {
namespace {

// The buttons as their tool tips, "|" between groups.
std::vector<std::string> Tips(const Toolbar& toolbar) {
  std::vector<std::string> tips;
  // A separator is caught before the lookup, because its id 0 stands for no command.
  for (uint32_t id : toolbar.buttons) tips.push_back(id == kToolbarSeparator ? "|" : CommandToolTip(id));
  return tips;
}

TEST(ToolbarResources, TheMainToolbarsGroupsAndTips) {
  const Toolbar* main = FindToolbar(IDR_MAINFRAME);
  ASSERT_NE(main, nullptr);
  const std::vector<std::string> expected = {
      "New",         "Open",   "Save",          "|",          "Cut", "Copy",    "Paste",    "|",    "Undo",
      "Redo",        "Delete", "Print Preview", "Print",      "|",   "Select",  "Image",    "Text", "Rectangle",
      "Ellipse",     "Line",   "Barcode",       "Color Pick", "|",   "Zoom In", "Zoom Out", "|",    "Display Grid",
      "Snap To Grid"};
  EXPECT_EQ(Tips(*main), expected);
  // Buttons that have menu items carry the menu's commands.
  EXPECT_EQ(main->buttons[0], ID_FILE_NEW);
  // Positions count the separators too: those at 3 and 7 put Redo at 9, although it is the eighth
  // button.
  EXPECT_EQ(main->buttons[9], ID_EDIT_REDO);
  EXPECT_EQ(main->buttons[10], ID_TOOLBAR_DELETE);
  EXPECT_EQ(main->buttons[23], ID_VIEW_ZOOMIN);
}

TEST(ToolbarResources, TheArrangementBarsGroupsAndTips) {
  const Toolbar* bar = FindToolbar(IDR_ARRANGEMENT_BAR);
  ASSERT_NE(bar, nullptr);
  const std::vector<std::string> expected = {"Align To Object : Left",
                                             "Align To Object : Right",
                                             "Align To Object : Top",
                                             "Align To Object : Bottom",
                                             "Align To Object : Center",
                                             "Align To Object : Middle",
                                             "|",
                                             "Align to Label : Left",
                                             "Align to Label : Right",
                                             "Align to Label : Top",
                                             "Align to Label : Bottom",
                                             "Align to Label : Center",
                                             "Align to Label : Middle",
                                             "|",
                                             "Space Evenly : Horizontal",
                                             "Space Evenly : Vertical",
                                             "|",
                                             "Group",
                                             "Ungroup"};
  EXPECT_EQ(Tips(*bar), expected);
  // The tray menu has an id of its own but is no toolbar, and 0 is the separator's value, so
  // neither may find one.
  EXPECT_EQ(FindToolbar(IDR_TRAY_MENU), nullptr);
  EXPECT_EQ(FindToolbar(0), nullptr);
}

// Every button has a prompt for the status bar and a 16 x 16 image of its own whose background shows through.
TEST(ToolbarResources, EveryButtonHasAPromptAndAnImageWithAlphaOfItsOwn) {
  // Pictures are compared by their pixels. Equal ones fall together in the set, which then ends up
  // smaller than the number of buttons.
  std::set<std::vector<uint32_t>> pictures;
  size_t buttons = 0;
  for (uint32_t toolbarId : {IDR_MAINFRAME, IDR_ARRANGEMENT_BAR}) {
    for (uint32_t id : FindToolbar(toolbarId)->buttons) {
      // Separators have neither prompt nor picture and must not be counted. Of the 28 entries of
      // the main toolbar 23 are buttons, of the 19 of the arrangement bar 16, so 39 different
      // pictures are expected.
      if (id == kToolbarSeparator) continue;
      SCOPED_TRACE(id);
      ++buttons;
      EXPECT_FALSE(CommandPrompt(id).empty());
      pictures.insert(testing::CheckedToolbarPicture(id));
    }
  }
  // Pictures that could not be read come back as empty vectors and fall together as well, so this
  // can fail along with the checks inside CheckedToolbarPicture.
  EXPECT_EQ(pictures.size(), buttons) << "two buttons share one picture";
  // The counterpart: a command without a picture gives an empty span.
  EXPECT_TRUE(ToolbarImagePng(ID_APP_EXIT).empty());
}

TEST(ToolbarResources, TheTrayMenuRestoresAndExits) {
  const FrameResource& tray = TrayMenu();
  EXPECT_EQ(tray.id, IDR_TRAY_MENU);
  // The sizes are asserted, not just expected, because the lines below index into the spans.
  ASSERT_EQ(tray.menus.size(), 1u);
  EXPECT_EQ(tray.menus[0].text, "Tray");
  ASSERT_EQ(tray.menus[0].items.size(), 3u);
  EXPECT_EQ(tray.menus[0].items[0].id, ID_TRAY_RESTORE);
  EXPECT_EQ(tray.menus[0].items[0].text, "&Restore");
  EXPECT_EQ(tray.menus[0].items[1].kind, MenuItemKind::Separator);
  EXPECT_EQ(tray.menus[0].items[2].id, ID_TRAY_EXIT);
  EXPECT_EQ(tray.menus[0].items[2].text, "E&xit");
}

TEST(ToolbarResources, PromptAndTipAreTheTwoHalvesOfTheEntry) {
  EXPECT_EQ(CommandPrompt(ID_FILE_NEW), "Create a new label");
  EXPECT_EQ(CommandToolTip(ID_FILE_NEW), "New");
  // An entry without a newline is all prompt; an id without an entry has neither.
  EXPECT_EQ(CommandPrompt(641), "Arrangement Bar");
  EXPECT_EQ(CommandToolTip(641), "");
  // Id 1 has no string; the empty text that is loaded for it yields an empty prompt and an empty
  // tip.
  EXPECT_EQ(CommandPrompt(1), "");
  EXPECT_EQ(CommandToolTip(1), "");
}

}  // namespace
}  // namespace zt
