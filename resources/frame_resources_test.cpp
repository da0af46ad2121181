#include "resources/frame_resources.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"

namespace zt {
namespace {

// One line per item: "label #id", "-" for a separator, "[recent files #id]", "[windows #id]", and "[x]" before
// a check item.
// A submenu's items follow its "text >" line, each after "text/".
void DescribeItems(const FrameResource& frame, std::span<const MenuItem> menuItems, const std::string& prefix,
                   std::vector<std::string>& items) {
  for (const MenuItem& item : menuItems) {
    const std::string id = " #" + std::to_string(item.id);
    switch (item.kind) {
      case MenuItemKind::Command:
        items.push_back(prefix + MenuItemLabel(frame, item) + id);
        break;
      case MenuItemKind::CheckCommand:
        items.push_back(prefix + "[x]" + MenuItemLabel(frame, item) + id);
        break;
      case MenuItemKind::Separator:
        items.push_back(prefix + "-");
        break;
      case MenuItemKind::RecentFiles:
        items.push_back(prefix + "[recent files" + id + "]");
        break;
      case MenuItemKind::WindowList:
        items.push_back(prefix + "[windows" + id + "]");
        break;
      case MenuItemKind::Submenu:
        ASSERT_NE(item.submenu, nullptr);
        items.push_back(prefix + std::string(item.submenu->text) + " >");
        DescribeItems(frame, item.submenu->items, prefix + std::string(item.submenu->text) + "/", items);
        break;
    }
  }
}

std::vector<std::pair<std::string, std::vector<std::string>>> Describe(const FrameResource& frame) {
  std::vector<std::pair<std::string, std::vector<std::string>>> bar;
  for (const Menu& menu : frame.menus) {
    std::vector<std::string> items;
    DescribeItems(frame, menu.items, "", items);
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

TEST(FrameResources, TheViewsTwoContextMenus) {
  const std::vector<std::string> edit = {
      Item("Cu&t\tCtrl+X", ID_EDIT_CUT),
      Item("&Copy\tCtrl+C", ID_EDIT_COPY),
      Item("&Paste\tCtrl+V", ID_POPUP_PASTE),
      Item("&Delete\tDel", ID_EDIT_DELETE),
      "-",
      Item("P&roperties", ID_EDIT_PROPERTIES),
      "-",
      Item("Bring To &Front", ID_ARRANGE_BRINGTOFRONT),
      Item("Send To &Back", ID_ARRANGE_SENDTOBACK),
      Item("Bring For&ward", ID_ARRANGE_BRINGFORWARD),
      Item("Send Back&ward", ID_ARRANGE_SENDBACKWARD),
      "-",
      Item("&Group", ID_ARRANGE_GROUP),
      Item("&Ungroup", ID_ARRANGE_UNGROUP),
  };
  std::vector<std::string> arrange = edit;
  arrange.push_back("-");
  auto submenu = [&](const std::string& name, std::vector<std::pair<const char*, uint32_t>> items) {
    arrange.push_back(name + " >");
    for (const auto& [label, id] : items) arrange.push_back(Item((name + "/" + label).c_str(), id));
  };
  submenu("Align To &Label", {{"&Left", ID_ARRANGE_ALIGNLABEL_LEFT},
                              {"&Center", ID_ARRANGE_ALIGNLABEL_CENTER},
                              {"&Right", ID_ARRANGE_ALIGNLABEL_RIGHT},
                              {"&Top", ID_ARRANGE_ALIGNLABEL_TOP},
                              {"&Middle", ID_ARRANGE_ALIGNLABEL_MIDDLE},
                              {"&Bottom", ID_ARRANGE_ALIGNLABEL_BOTTOM}});
  submenu("Align To &Object", {{"&Left", ID_ARRANGE_ALIGNOBJECT_LEFT},
                               {"&Center", ID_ARRANGE_ALIGNOBJECT_CENTER},
                               {"&Right", ID_ARRANGE_ALIGNOBJECT_RIGHT},
                               {"&Top", ID_ARRANGE_ALIGNOBJECT_TOP},
                               {"&Middle", ID_ARRANGE_ALIGNOBJECT_MIDDLE},
                               {"&Bottom", ID_ARRANGE_ALIGNOBJECT_BOTTOM}});
  submenu("&Make Same Size", {{"&Width", ID_ARRANGE_SAMESIZE_WIDTH},
                              {"&Height", ID_ARRANGE_SAMESIZE_HEIGHT},
                              {"&Both", ID_ARRANGE_SAMESIZE_BOTH}});
  submenu("Space &Evenly", {{"&Horizontal", ID_ARRANGE_SPACE_HORIZONTAL}, {"&Vertical", ID_ARRANGE_SPACE_VERTICAL}});

  struct Case {
    uint32_t id;
    std::vector<std::string> items;
  };
  for (const Case& c : {Case{IDR_POPUP_NOSELECTION, edit}, Case{IDR_POPUP_SELECTION, arrange}}) {
    SCOPED_TRACE(c.id);
    const FrameResource* popup = FindPopupMenu(c.id);
    ASSERT_NE(popup, nullptr);
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {{"", c.items}};
    EXPECT_EQ(Describe(*popup), expected);
  }
  EXPECT_EQ(FindPopupMenu(IDR_MAINFRAME), nullptr);
  EXPECT_EQ(FindFrameResource(IDR_POPUP_SELECTION), nullptr);
}

TEST(FrameResources, UnknownResourcesAndCommandsHaveNothing) {
  EXPECT_EQ(FindFrameResource(0), nullptr);
  EXPECT_EQ(FindFrameResource(IDR_MAINFRAME + 1000), nullptr);
  EXPECT_EQ(AcceleratorText(*FindFrameResource(IDR_MAINFRAME), ID_FILE_CLOSE), "");
  EXPECT_EQ(AcceleratorText(*FindFrameResource(IDR_INTEGRATION_FRAME), ID_FILE_NEW), "");
}

}  // namespace
}  // namespace zt
