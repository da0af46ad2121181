// The main window's menus under a display: built from the frame resources, with the recent files and the
// open child windows listed where the resources put them, and their states asked through the command routing.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/frame.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "ui/app/designer_session_testing.h"
#include "ui/framework/frame.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::DesignerSession;

// CreateWxMainFrameWindow registers its window through SetTopWindow, so this reaches the toolkit
// window without going through the IFrameWindow handle. The cast gives null when the top window is
// missing or is not a wxFrame.
wxFrame* TopFrame() { return wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame); }

// The items of a menu as "label", "-" for a separator, with "[x]" before a checked item.
std::vector<std::string> Items(wxMenu* menu) {
  // Labels keep their "&" mnemonics and the key text after the tab, as in "&New\tCtrl+N". An
  // unchecked check item reads like a plain command, a greyed item reads like an enabled one, and
  // a submenu gives only its own label, so tests look at those states separately.
  std::vector<std::string> items;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) {
      items.push_back("-");
      continue;
    }
    std::string text = item->GetItemLabel().utf8_string();
    items.push_back(item->IsCheckable() && item->IsChecked() ? "[x]" + text : text);
  }
  return items;
}

void OpenMenu(wxFrame* frame, wxMenu* menu) {
  // The menu does not pop up, so GTK's "show" signal plays no part here. The event reaches
  // CWxMainWindow::OnMenuOpen, which runs PrepareMenu: the lists and item states are up to date by
  // the time ProcessWindowEvent returns.
  wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
  frame->ProcessWindowEvent(open);
}

// The parameter is the id of the frame resource whose menus are built.
class FrameMenusTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(FrameMenusTest, TheMenuBarIsTheFrameResourcesMenusInOrder) {
  const char* argv[] = {"zentagra"};
  // Declared first so that it is destroyed last, after the windows that need the toolkit.
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  const FrameResource* resource = FindFrameResource(GetParam());
  ASSERT_NE(resource, nullptr);
  CMDIFrameWnd frame;
  // The handle goes before the frame it was made for: its destructor detaches the toolkit window,
  // which then no longer points to the frame when the toolkit deletes it.
  std::unique_ptr<IFrameWindow> window = CreateWxMainFrameWindow(frame, GetParam());
  ASSERT_NE(window, nullptr);
  wxMenuBar* bar = TopFrame()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetMenuCount(), resource->menus.size());
  for (size_t m = 0; m < resource->menus.size(); ++m) {
    const Menu& data = resource->menus[m];
    EXPECT_EQ(bar->GetMenuLabel(m).utf8_string(), data.text);
    const wxMenuItemList& shown = bar->GetMenu(m)->GetMenuItems();
    // Walks the toolkit's items in step with the resource's. An entry for a list makes no item of
    // its own, so it must be skipped without moving this iterator, or every later comparison would
    // be off by one.
    auto it = shown.begin();
    for (const MenuItem& item : data.items) {
      // The lists are empty while nothing was opened.
      if (item.kind == MenuItemKind::RecentFiles || item.kind == MenuItemKind::WindowList) continue;
      ASSERT_NE(it, shown.end()) << data.text;
      wxMenuItem* made = *it++;
      EXPECT_EQ(made->IsSeparator(), item.kind == MenuItemKind::Separator);
      EXPECT_EQ(made->IsCheckable(), item.kind == MenuItemKind::CheckCommand);
      EXPECT_EQ(made->IsSubMenu(), item.kind == MenuItemKind::Submenu);
      if (item.kind == MenuItemKind::Separator) continue;
      if (item.kind == MenuItemKind::Submenu) {
        EXPECT_EQ(made->GetItemLabel().utf8_string(), item.submenu->text);
        // The counts agree as long as the submenu has no list entries, because AppendMenuItem adds
        // nothing for those.
        EXPECT_EQ(made->GetSubMenu()->GetMenuItemCount(), item.submenu->items.size());
        continue;
      }
      // Toolkit ids are the command ids less 0x8000, so command 0x8001 is item 1 and has to be
      // converted back before comparing.
      EXPECT_EQ(CommandFromWxId(made->GetId()), item.id);
      EXPECT_EQ(made->GetItemLabel().utf8_string(), MenuItemLabel(*resource, item));
    }
    // Catches items left over in the toolkit's menu after the resource's last entry.
    EXPECT_EQ(it, shown.end()) << data.text;
  }
  // The keys of the accelerator table reach the toolkit with their items: the first key of each command, which
  // its item shows. The arrow keys of the design view have no item; its canvas routes them.
  const std::set<uint32_t> viewKeys = {ID_EDIT_NUDGE_LEFT, ID_EDIT_NUDGE_RIGHT, ID_EDIT_NUDGE_UP, ID_EDIT_NUDGE_DOWN,
                                       ID_EDIT_SHIFT_LEFT, ID_EDIT_SHIFT_RIGHT, ID_EDIT_SHIFT_UP, ID_EDIT_SHIFT_DOWN};
  std::set<uint32_t> shown;
  for (const Accelerator& accel : resource->accelerators) {
    // The insert fails for a command seen before, so of two keys for one command the first is
    // compared and the second skipped.
    if (viewKeys.count(accel.command) || !shown.insert(accel.command).second) continue;
    wxMenuItem* item = bar->FindItem(WxIdFromCommand(accel.command));
    ASSERT_NE(item, nullptr) << accel.command;
    // GetAccel parses the label's key text into a new entry that the caller owns, or returns null
    // when the label carries no key.
    std::unique_ptr<wxAcceleratorEntry> entry(item->GetAccel());
    ASSERT_NE(entry, nullptr) << accel.command;
    // The toolkit has its own codes for keys that are not characters: WXK_DELETE, for example,
    // must become 0x2E before it can equal the table's key.
    EXPECT_EQ(VirtualKeyFromWx(entry->GetKeyCode()), accel.key);
    EXPECT_EQ((entry->GetFlags() & wxACCEL_CTRL) != 0, (accel.modifiers & kAccelControl) != 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameMenusTest, ::testing::Values(IDR_MAINFRAME, IDR_INTEGRATION_FRAME));

TEST(MainWindowMenusTest, AResourceWithoutMenusMakesNoMainWindow) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CMDIFrameWnd frame;
  // CreateWxMainFrameWindow returns null before it constructs a window when FindFrameResource has
  // nothing for the id.
  EXPECT_EQ(CreateWxMainFrameWindow(frame, 0), nullptr);
}

TEST(MainWindowMenusTest, RecentFilesAndChildWindowsAreListedWhereTheResourcePutsThemAndStatesFollowTheRouting) {
  DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  const std::string path = session.temp / "recent.lbx";

  CLabelApp app;
  // The session's callback copies what it sees into these, so the comparisons after Run need no
  // live menu.
  std::vector<std::string> fileItems, windowItems, viewItems, titles;
  // Each flag starts at the opposite of its expected value, so a callback that stops early cannot
  // pass by default.
  bool cascadeEnabled = false, cascadeEnabledWithout = true;
  session.Run(app, [&](CMDIFrameWnd& main) {
    // The same path is expected back as the first recent file.
    session.runtime->answer = path;
    EXPECT_TRUE(app.RouteCommand(ID_FILE_SAVE_AS));
    // One label is already open, so this makes the second child window.
    EXPECT_TRUE(app.RouteCommand(ID_FILE_NEW));
    wxFrame* frame = TopFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* file = bar->GetMenu(static_cast<size_t>(bar->FindMenu("&File")));
    wxMenu* window = bar->GetMenu(static_cast<size_t>(bar->FindMenu("&Window")));
    wxMenu* view = bar->GetMenu(static_cast<size_t>(bar->FindMenu("&View")));
    OpenMenu(frame, file);
    OpenMenu(frame, file);  // opened again, the list is not repeated
    fileItems = Items(file);
    OpenMenu(frame, window);
    windowItems = Items(window);
    // Taken in the order of GetChildren, which is also the order of the ids from
    // ID_FIRST_MDICHILD: titles[0] belongs to "&1".
    for (const auto& child : main.GetChildren()) titles.push_back(child->GetWindowText());
    cascadeEnabled = window->FindItem(WxIdFromCommand(ID_WINDOW_CASCADE))->IsEnabled();
    // Switches the status bar off, so its item is expected without "[x]" in the View menu. The
    // same command after the menu is read switches it back on.
    EXPECT_TRUE(app.RouteCommand(ID_VIEW_STATUS_BAR));
    OpenMenu(frame, view);
    viewItems = Items(view);
    app.RouteCommand(ID_VIEW_STATUS_BAR);
    app.CloseAllDocuments();
    ASSERT_TRUE(main.GetChildren().empty());
    // The item's state changes only when the menu is brought up to date, so it is opened again
    // before Cascade is read.
    OpenMenu(frame, window);
    cascadeEnabledWithout = window->FindItem(WxIdFromCommand(ID_WINDOW_CASCADE))->IsEnabled();
    // With no children the separator goes along with the window items: 3 fixed items remain,
    // against 3 + 1 + 2 = 6 with two labels open.
    EXPECT_EQ(Items(window).size(), 3u);
  });

  // The recent file stands before the separator above "E&xit", the item that follows the list's
  // entry in the resource and serves as its anchor. Its "&1 " comes with the text from
  // UpdateCommandUI.
  const std::vector<std::string> expectedFile = {
      "&New\tCtrl+N",
      "&Open...\tCtrl+O",
      "&Close",
      "&Save\tCtrl+S",
      "Save &As...",
      "-",
      "&Print...\tCtrl+P",
      "Print Pre&view\tCtrl+R",
      "Print Op&tions...\tCtrl+T",
      "Page Set&up...\tCtrl+U",
      "&Margins...",
      "&Export As ...\tCtrl+E",
      "Print Pre&ference",
      "Design Preference",
      "Printer Control",
      "-",
      "Setup Data&base Connection",
      "Manage User &Database...",
      "Pass&word Protection...",
      "-",
      "&1 " + path,
      "-",
      "E&xit"};
  EXPECT_EQ(fileItems, expectedFile);
  // The new label is the active one.
  ASSERT_EQ(titles.size(), 2u);
  // UpdateItems puts the number before the title: the second child has id ID_FIRST_MDICHILD + 1,
  // which gives n = 2 and "&2 ".
  const std::vector<std::string> expectedWindow = {"&Cascade", "&Tile", "&Arrange Icons", "-", "&1 " + titles[0],
                                                   "[x]&2 " + titles[1]};
  EXPECT_EQ(windowItems, expectedWindow);
  EXPECT_TRUE(cascadeEnabled);
  EXPECT_FALSE(cascadeEnabledWithout);
  // The grid and view-mode items follow the active label's view.
  EXPECT_EQ(viewItems, (std::vector<std::string>{"[x]&Toolbar", "[x]&Font Bar", "[x]&Arrangement Bar",
                                                 "[x]A&pply Bar", "[x]Tool&Box", "&Status Bar", "-", "&Zoom",
                                                 "Zoom &In", "Zoom &Out", "&Units", "-", "[x]Display &Grid",
                                                 "[x]S&nap To Grid", "Grid an&d Snapping Options...", "-",
                                                 "[x]No&rmal View", "&High Performance Native View"}));
  // Cascade is only looked at, never routed, since ArrangeChildren would answer it with a message.
  EXPECT_TRUE(session.messages.shown.empty()) << (session.messages.shown.empty() ? "" : session.messages.shown[0].text);
}

// The context menu for a selection as its window shows it: greyed commands disabled, in submenus too.
TEST(ContextMenuTest, TheSelectionMenuWithItsGreyedCommandsDisabled) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  // Two commands of the menu itself and one inside the "Align To &Object" submenu, which FindItem
  // and Enable reach as well.
  const std::vector<uint32_t> greyed = {ID_POPUP_PASTE, ID_ARRANGE_UNGROUP, ID_ARRANGE_ALIGNOBJECT_LEFT};
  std::unique_ptr<wxMenu> menu = CreateContextMenu(IDR_POPUP_SELECTION, greyed);
  ASSERT_NE(menu, nullptr);
  // Greying leaves labels alone, so the greyed commands are listed here like the others.
  const std::vector<std::string> expected = {"Cu&t\tCtrl+X",
                                             "&Copy\tCtrl+C",
                                             "&Paste\tCtrl+V",
                                             "&Delete\tDel",
                                             "-",
                                             "P&roperties",
                                             "-",
                                             "Bring To &Front",
                                             "Send To &Back",
                                             "Bring For&ward",
                                             "Send Bac&kward",
                                             "-",
                                             "&Group",
                                             "&Ungroup",
                                             "-",
                                             "&Align To Label",
                                             "Align To &Object",
                                             "&Make Same Size",
                                             "Space &Evenly"};
  EXPECT_EQ(Items(menu.get()), expected);
  struct Case {
    uint32_t command;
    bool enabled;
  };
  // Greyed commands are paired with neighbours that must stay enabled, such as ALIGNOBJECT_RIGHT
  // beside ALIGNOBJECT_LEFT, to show that disabling one item does not spread to its submenu.
  for (const Case& c : {Case{ID_EDIT_CUT, true}, Case{ID_POPUP_PASTE, false}, Case{ID_ARRANGE_GROUP, true},
                        Case{ID_ARRANGE_UNGROUP, false}, Case{ID_ARRANGE_ALIGNOBJECT_LEFT, false},
                        Case{ID_ARRANGE_ALIGNOBJECT_RIGHT, true}, Case{ID_ARRANGE_ALIGNLABEL_LEFT, true},
                        Case{ID_ARRANGE_SPACE_VERTICAL, true}}) {
    SCOPED_TRACE(c.command);
    wxMenuItem* item = menu->FindItem(WxIdFromCommand(c.command));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->IsEnabled(), c.enabled);
  }
  // Positions count from 0 and include separators, which puts "&Make Same Size" at 17.
  wxMenuItem* sameSize = menu->FindItemByPosition(17);
  ASSERT_TRUE(sameSize->IsSubMenu());
  EXPECT_EQ(Items(sameSize->GetSubMenu()), (std::vector<std::string>{"&Width", "&Height", "&Both"}));

  std::unique_ptr<wxMenu> small = CreateContextMenu(IDR_POPUP_NOSELECTION, {});
  ASSERT_NE(small, nullptr);
  // The count includes separators.
  EXPECT_EQ(small->GetMenuItemCount(), 14u);
  // A frame's id is no popup menu's id, so FindPopupMenu finds nothing and the result is null.
  EXPECT_EQ(CreateContextMenu(IDR_MAINFRAME, {}), nullptr);
}

}  // namespace
}  // namespace zt
