#include "resources/frame_resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"

namespace zt {
namespace {

// One line per item: "label #id", "-" for a separator, "[recent files #id]", "[windows #id]", and "[x]" before
// a check item.
std::vector<std::pair<std::string, std::vector<std::string>>> Describe(const FrameResource& frame) {
  std::vector<std::pair<std::string, std::vector<std::string>>> bar;
  for (const Menu& menu : frame.menus) {
    std::vector<std::string> items;
    for (const MenuItem& item : menu.items) {
      const std::string id = " #" + std::to_string(item.id);
      switch (item.kind) {
        case MenuItemKind::Command: items.push_back(MenuItemLabel(frame, item) + id); break;
        case MenuItemKind::CheckCommand: items.push_back("[x]" + MenuItemLabel(frame, item) + id); break;
        case MenuItemKind::Separator: items.push_back("-"); break;
        case MenuItemKind::RecentFiles: items.push_back("[recent files" + id + "]"); break;
        case MenuItemKind::WindowList: items.push_back("[windows" + id + "]"); break;
      }
    }
    bar.emplace_back(std::string(menu.text), std::move(items));
  }
  return bar;
}

std::string Item(const char* label, uint32_t id) { return std::string(label) + " #" + std::to_string(id); }

const std::vector<std::string> kWindowMenu = {Item("&Cascade", ID_WINDOW_CASCADE), Item("&Tile", ID_WINDOW_TILE_HORZ),
                                              Item("&Arrange Icons", ID_WINDOW_ARRANGE),
                                              "[windows #" + std::to_string(ID_FIRST_MDICHILD) + "]"};
const std::vector<std::string> kHelpMenu = {Item("&About Zentagra...", ID_APP_ABOUT)};

TEST(FrameResources, TheDesignersMenuBarInOrderWithItsAcceleratorsShown) {
  const FrameResource* frame = FindFrameResource(IDR_MAINFRAME);
  ASSERT_NE(frame, nullptr);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"&File",
       {Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN), Item("&Close", ID_FILE_CLOSE),
        Item("&Save\tCtrl+S", ID_FILE_SAVE), Item("Save &As...", ID_FILE_SAVE_AS), "-",
        Item("Pass&word Protection...", ID_FILE_PASSWORD_PROTECTION), "-",
        "[recent files #" + std::to_string(ID_FILE_MRU_FILE1) + "]", "-", Item("E&xit", ID_APP_EXIT)}},
      {"&Edit",
       {Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Item("&Redo\tCtrl+Y", ID_EDIT_REDO), "-", Item("Cu&t\tCtrl+X", ID_EDIT_CUT),
        Item("&Copy\tCtrl+C", ID_EDIT_COPY), Item("&Paste\tCtrl+V", ID_EDIT_PASTE), Item("&Delete\tDel", ID_EDIT_CLEAR),
        "-", Item("Select &All\tCtrl+A", ID_EDIT_SELECT_ALL)}},
      {"&View", {"[x]" + Item("&Status Bar", ID_VIEW_STATUS_BAR)}},
      {"&Window", kWindowMenu},
      {"&Help", kHelpMenu},
  };
  EXPECT_EQ(Describe(*frame), expected);
}

TEST(FrameResources, TheIntegrationFrameOnlyExitsArrangesAndShowsAbout) {
  const FrameResource* frame = FindFrameResource(IDR_INTEGRATION_FRAME);
  ASSERT_NE(frame, nullptr);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"&File", {Item("E&xit", ID_APP_EXIT)}},
      {"&Window", kWindowMenu},
      {"&Help", kHelpMenu},
  };
  EXPECT_EQ(Describe(*frame), expected);
  EXPECT_TRUE(frame->accelerators.empty());
}

TEST(FrameResources, EveryAcceleratorHasAShownKeyAMenuItemAndAKeyOfItsOwn) {
  for (uint32_t id : {IDR_MAINFRAME, IDR_INTEGRATION_FRAME}) {
    const FrameResource& frame = *FindFrameResource(id);
    std::set<uint32_t> commands;
    for (const Menu& menu : frame.menus)
      for (const MenuItem& item : menu.items) commands.insert(item.id);
    std::set<std::pair<uint8_t, uint16_t>> keys;
    for (const Accelerator& accel : frame.accelerators) {
      EXPECT_FALSE(AcceleratorText(frame, accel.command).empty()) << accel.command;
      EXPECT_TRUE(commands.count(accel.command)) << accel.command;
      EXPECT_TRUE(keys.insert({accel.modifiers, accel.key}).second) << accel.key;
    }
  }
}

TEST(FrameResources, UnknownResourcesAndCommandsHaveNothing) {
  EXPECT_EQ(FindFrameResource(0), nullptr);
  EXPECT_EQ(FindFrameResource(IDR_MAINFRAME + 1000), nullptr);
  EXPECT_EQ(AcceleratorText(*FindFrameResource(IDR_MAINFRAME), ID_FILE_CLOSE), "");
  EXPECT_EQ(AcceleratorText(*FindFrameResource(IDR_INTEGRATION_FRAME), ID_FILE_NEW), "");
}

}  // namespace
}  // namespace zt
