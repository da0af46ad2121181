/*
 * Checks the frames' and context menus' data by flattening it to text. Describe turns a resource
 * into one list of lines per menu, recursing into submenus through DescribeItems, and the tests
 * compare that with lists written out in full, so a changed order, caption, shown key, command id
 * or check kind appears as a differing line. Further tests tie the accelerators to the menu items,
 * look keys up both ways, search the menus for shared mnemonics and ask for ids that have no
 * resource.
 */
#include "resources/frame_resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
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
  // Lines are appended in menu order, depth first. The prefix grows by one submenu name per level:
  // inside "&Zoom" it is "&Zoom/", so the items there read "&Zoom/[x]Fit &Width #id" and
  // "&Zoom/-".
  for (const MenuItem& item : menuItems) {
    const std::string id = " #" + std::to_string(item.id);
    // There is no default case, so a kind added to MenuItemKind yields no line here until it gets
    // a case of its own.
    switch (item.kind) {
      case MenuItemKind::Command:
        // The label is asked from MenuItemLabel rather than read from item.text, so the key shown
        // after the tab is checked together with the caption. That is why the frame is passed down
        // through the recursion.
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
        // A fatal assertion may only stand in a function returning void, which is why the lines go
        // out through a parameter. On a null submenu it leaves this call alone; the callers go on
        // with the lines gathered so far.
        ASSERT_NE(item.submenu, nullptr);
        // A submenu's caption is taken from the Menu it points to; the item's own text and id do
        // not appear in the line.
        items.push_back(prefix + std::string(item.submenu->text) + " >");
        DescribeItems(frame, item.submenu->items, prefix + std::string(item.submenu->text) + "/", items);
        break;
    }
  }
}

// Pairs each menu's caption with its lines. Vectors of pairs, not a map, keep the left-to-right
// order of the bar, so two swapped menus make the comparison fail. A context menu gives a single
// pair.
std::vector<std::pair<std::string, std::vector<std::string>>> Describe(const FrameResource& frame) {
  std::vector<std::pair<std::string, std::vector<std::string>>> bar;
  for (const Menu& menu : frame.menus) {
    std::vector<std::string> items;
    DescribeItems(frame, menu.items, "", items);
    bar.emplace_back(std::string(menu.text), std::move(items));
  }
  return bar;
}

// Builds the line DescribeItems writes for a plain command. The caller spells out the rest: a
// shown key goes into the label after "\t", a "[x]" goes before the result, and a submenu's
// "name/" goes either before the result or into the label.
std::string Item(const char* label, uint32_t id) { return std::string(label) + " #" + std::to_string(id); }

// Shared by both frames' expected bars. None of its items shows a key, so the same lines hold
// whichever frame's accelerators are applied. The last line is the child-window list, described by
// its first id.
const std::vector<std::string> kWindowMenu = {Item("&Cascade", ID_WINDOW_CASCADE), Item("&Tile", ID_WINDOW_TILE_HORZ),
                                              Item("&Arrange Icons", ID_WINDOW_ARRANGE),
                                              "[windows #" + std::to_string(ID_FIRST_MDICHILD) + "]"};
// The integration frame's Help menu only; the designer's is longer and is written out in its test.
const std::vector<std::string> kHelpMenu = {Item("&About Zentagra...", ID_APP_ABOUT)};

// The designer's whole bar is pinned down, so adding, moving or renaming an item means changing
// this list as well. Commands with two keys show one: Cut appears with Ctrl+X although
// Shift+Delete also cuts.
TEST(FrameResources, TheDesignersMenuBarInOrderWithItsAcceleratorsShown) {
  const FrameResource* frame = FindFrameResource(IDR_MAINFRAME);
  ASSERT_NE(frame, nullptr);
  // Check items in a submenu put the path before the mark: "&Units/[x]" + Item("&Inches", id)
  // gives "&Units/[x]&Inches #id". Where the items of a submenu are plain commands, the path may
  // sit inside the label instead, with the same result.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"&File",
       {Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN), Item("&Close", ID_FILE_CLOSE),
        Item("&Save\tCtrl+S", ID_FILE_SAVE), Item("Save &As...", ID_FILE_SAVE_AS), "-",
        Item("&Print...\tCtrl+P", ID_FILE_PRINT), Item("Print Pre&view\tCtrl+R", ID_FILE_PRINT_PREVIEW),
        Item("Print Op&tions...\tCtrl+T", ID_PRINT_OPTIONS), Item("Page Set&up...\tCtrl+U", ID_LABEL_PAGE_SETUP),
        Item("&Margins...", ID_PAGE_MARGINS), Item("&Export As ...\tCtrl+E", ID_FILE_EXPORT_AS),
        "Print Pre&ference >", "Print Pre&ference/[x]" + Item("Prompt &One Label", ID_FILE_PROMPT_ONE_LABEL),
        "Print Pre&ference/[x]" + Item("Prompt &All Labels", ID_FILE_PROMPT_ALL_LABELS), "Design Preference >",
        "Design Preference/[x]" + Item("Normal (WYSIWYG)", ID_DESIGN_PREFERENCE_NORMAL),
        "Design Preference/[x]" + Item("High Performance (Graphics, WYSIWYG)", ID_DESIGN_PREFERENCE_GRAPHICS),
        "Design Preference/[x]" + Item("High Performance (Native)", ID_DESIGN_PREFERENCE_NATIVE),
        Item("Printer Control", ID_FILE_PRINTER_CONTROL), "-",
        Item("Setup Data&base Connection", ID_FILE_SETUP_DATABASE_CONNECTION),
        Item("Manage User &Database...", ID_FILE_MANAGE_USER_DATABASE),
        Item("Pass&word Protection...", ID_FILE_PASSWORD_PROTECTION), "-",
        "[recent files #" + std::to_string(ID_FILE_MRU_FILE1) + "]", "-", Item("E&xit", ID_APP_EXIT)}},
      {"&Edit",
       {Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Item("&Redo\tCtrl+Y", ID_EDIT_REDO), "-",
        Item("Cu&t\tCtrl+X", ID_EDIT_CUT), Item("&Copy\tCtrl+C", ID_EDIT_COPY), Item("&Paste\tCtrl+V", ID_EDIT_PASTE),
        Item("&Delete\tDel", ID_EDIT_DELETE), "-",
        Item("Pr&operties", ID_EDIT_PROPERTIES)}},
      {"&View",
       {"[x]" + Item("&Toolbar", ID_VIEW_TOOLBAR), "[x]" + Item("&Font Bar", ID_VIEW_FONT_BAR),
        "[x]" + Item("&Arrangement Bar", ID_VIEW_ARRANGEMENT_BAR), "[x]" + Item("A&pply Bar", ID_VIEW_APPLY_BAR),
        "[x]" + Item("Tool&Box", ID_VIEW_TOOLBOX), "[x]" + Item("&Status Bar", ID_VIEW_STATUS_BAR), "-", "&Zoom >",
        "&Zoom/[x]" + Item("Fit &Width", ID_VIEW_FITWIDTH), "&Zoom/[x]" + Item("Fit &Height", ID_VIEW_FITHEIGHT),
        "&Zoom/-", "&Zoom/[x]" + Item("&50%", ID_VIEW_ZOOM50), "&Zoom/[x]" + Item("&75%", ID_VIEW_ZOOM75),
        "&Zoom/[x]" + Item("&100%", ID_VIEW_ZOOM100), "&Zoom/[x]" + Item("125%", ID_VIEW_ZOOM125),
        "&Zoom/[x]" + Item("150%", ID_VIEW_ZOOM150), "&Zoom/[x]" + Item("&200%", ID_VIEW_ZOOM200),
        "&Zoom/[x]" + Item("250%", ID_VIEW_ZOOM250), "&Zoom/[x]" + Item("&300%", ID_VIEW_ZOOM300),
        "&Zoom/[x]" + Item("350%", ID_VIEW_ZOOM350), "&Zoom/[x]" + Item("&400%", ID_VIEW_ZOOM400),
        Item("Zoom &In", ID_VIEW_ZOOMIN), Item("Zoom &Out", ID_VIEW_ZOOMOUT), "&Units >",
        "&Units/[x]" + Item("&Inches", ID_VIEW_UNITS_INCHES),
        "&Units/[x]" + Item("&Millimeters", ID_VIEW_UNITS_MILLIMETERS),
        "&Units/[x]" + Item("&Centimeters", ID_VIEW_UNITS_CENTIMETERS), "-",
        "[x]" + Item("Display &Grid", ID_VIEW_DISPLAY_GRID), "[x]" + Item("S&nap To Grid", ID_VIEW_SNAP_TO_GRID),
        Item("Grid an&d Snapping Options...", ID_VIEW_GRID_OPTIONS), "-",
        "[x]" + Item("No&rmal View", ID_VIEW_NORMAL),
        "[x]" + Item("&High Performance Native View", ID_VIEW_NATIVE)}},
      {"&Insert",
       {"[x]" + Item("&Select", ID_TOOL_SELECT), "-", "[x]" + Item("&Line", ID_TOOL_LINE),
        "[x]" + Item("&Rectangle", ID_TOOL_RECTANGLE), "[x]" + Item("R&ound Rectangle", ID_TOOL_ROUNDRECT),
        "[x]" + Item("&Ellipse", ID_TOOL_ELLIPSE), "[x]" + Item("&Barcode", ID_TOOL_BARCODE),
        "[x]" + Item("&Text", ID_TOOL_TEXT), "&Image >", "&Image/[x]" + Item("From &File", ID_TOOL_IMAGE),
        "&Image/" + Item("From &Scanner or Camera", ID_INSERT_IMAGE_FROM_SCANNER),
        "&Image/" + Item("From &Database", ID_INSERT_IMAGE_FROM_DATABASE),
        "&Image/" + Item("&Prompt at print time", ID_INSERT_IMAGE_PROMPT), "-",
        "[x]" + Item("&ColorPick", ID_TOOL_COLORPICK)}},
      {"&Arrange",
       {Item("Bring To &Front", ID_ARRANGE_BRINGTOFRONT),
        Item("Send To &Back", ID_ARRANGE_SENDTOBACK),
        Item("Bring For&ward", ID_ARRANGE_BRINGFORWARD),
        Item("Send Bac&kward", ID_ARRANGE_SENDBACKWARD),
        "-",
        "&Align To Label >",
        Item("&Align To Label/&Left", ID_ARRANGE_ALIGNLABEL_LEFT),
        Item("&Align To Label/&Center", ID_ARRANGE_ALIGNLABEL_CENTER),
        Item("&Align To Label/&Right", ID_ARRANGE_ALIGNLABEL_RIGHT),
        Item("&Align To Label/&Top", ID_ARRANGE_ALIGNLABEL_TOP),
        Item("&Align To Label/&Middle", ID_ARRANGE_ALIGNLABEL_MIDDLE),
        Item("&Align To Label/&Bottom", ID_ARRANGE_ALIGNLABEL_BOTTOM),
        "Align To &Object >",
        Item("Align To &Object/&Left", ID_ARRANGE_ALIGNOBJECT_LEFT),
        Item("Align To &Object/&Center", ID_ARRANGE_ALIGNOBJECT_CENTER),
        Item("Align To &Object/&Right", ID_ARRANGE_ALIGNOBJECT_RIGHT),
        Item("Align To &Object/&Top", ID_ARRANGE_ALIGNOBJECT_TOP),
        Item("Align To &Object/&Middle", ID_ARRANGE_ALIGNOBJECT_MIDDLE),
        Item("Align To &Object/&Bottom", ID_ARRANGE_ALIGNOBJECT_BOTTOM),
        "&Make Same Size >",
        Item("&Make Same Size/&Width", ID_ARRANGE_SAMESIZE_WIDTH),
        Item("&Make Same Size/&Height", ID_ARRANGE_SAMESIZE_HEIGHT),
        Item("&Make Same Size/&Both", ID_ARRANGE_SAMESIZE_BOTH),
        "Space &Evenly >",
        Item("Space &Evenly/&Horizontal", ID_ARRANGE_SPACE_HORIZONTAL),
        Item("Space &Evenly/&Vertical", ID_ARRANGE_SPACE_VERTICAL),
        "&Stretch To >",
        Item("&Stretch To/&Width", ID_ARRANGE_STRETCH_WIDTH),
        Item("&Stretch To/&Height", ID_ARRANGE_STRETCH_HEIGHT),
        Item("&Stretch To/&Both", ID_ARRANGE_STRETCH_BOTH),
        "Make S&ymmetric >",
        Item("Make S&ymmetric/Adjust &Width", ID_ARRANGE_SYMMETRIC_WIDTH),
        Item("Make S&ymmetric/Adjust &Height", ID_ARRANGE_SYMMETRIC_HEIGHT),
        "-",
        Item("&Group", ID_ARRANGE_GROUP),
        Item("&Ungroup", ID_ARRANGE_UNGROUP),
        "-",
        "[x]" + Item("&Lock Objects", ID_ARRANGE_LOCK_OBJECTS),
        "-",
        Item("Select &Canvas...", ID_ARRANGE_SELECT_CANVAS)}},
      {"E&nterprise", {Item("&Integration", ID_ENTERPRISE_INTEGRATION)}},
      {"&Window", kWindowMenu},
      {"&Help",
       {Item("&Tip of The Day", ID_HELP_TIP_OF_THE_DAY), Item("&Content..", ID_HELP_CONTENTS),
        Item("&Index...", ID_HELP_INDEX), Item("&Getting Started", ID_HELP_GETTING_STARTED), "-",
        Item("Contact &Us", ID_HELP_CONTACT_US), Item("Zentagra on the &Web", ID_HELP_WEB_PAGE),
        Item("&Support Email", ID_HELP_SUPPORT_EMAIL), "-", Item("&About Zentagra...", ID_APP_ABOUT)}},
  };
  // One comparison covers the captions, the order and the lines of all menus; on a mismatch both
  // structures are printed.
  EXPECT_EQ(Describe(*frame), expected);
}

// Open and Close reuse the designer's command ids under other captions, so the ids are shared
// between the frames while the texts are not.
TEST(FrameResources, TheIntegrationFrameCarriesThePrintServersMenuWindowAndAbout) {
  const FrameResource* frame = FindFrameResource(IDR_INTEGRATION_FRAME);
  ASSERT_NE(frame, nullptr);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"&Enterprise",
       {Item("&Open Label\tCtrl+O", ID_FILE_OPEN), Item("&Close Label", ID_FILE_CLOSE), "-",
        Item("Open Configuration", ID_OPEN_CONFIGURATION), Item("Save Configuration", ID_SAVE_CONFIGURATION), "-",
        Item("Directory Scan Options", ID_DIRECTORY_SCAN_OPTIONS), Item("Email Scan Options", ID_EMAIL_SCAN_OPTIONS),
        Item("Printer Number Setup", ID_PRINTER_NUMBER_SETUP), "-", Item("View Process Queue", ID_VIEW_PROCESS_QUEUE),
        "-", Item("Start Directory Scanning", ID_START_DIRECTORY_SCAN),
        Item("Stop Directory Scanning", ID_STOP_DIRECTORY_SCAN), "-",
        "[x]" + Item("Enable Auto Restart Scanning", ID_ENABLE_AUTO_RESTART),
        Item("Schedule Restart Time", ID_SCHEDULE_RESTART_TIME), "-",
        Item("Start Email Scanning", ID_START_EMAIL_SCAN), Item("Stop Email Scanning", ID_STOP_EMAIL_SCAN), "-",
        Item("E&xit", ID_APP_EXIT)}},
      {"&Window", kWindowMenu},
      {"&Help", kHelpMenu},
  };
  EXPECT_EQ(Describe(*frame), expected);
  // The count is asserted first because the next line reads element 0, which an empty span does
  // not have. Open's Ctrl+O, shown in the menu above, is thus the only key of this frame.
  ASSERT_EQ(frame->accelerators.size(), 1u);
  EXPECT_EQ(frame->accelerators[0].command, ID_FILE_OPEN);
}

// Menu items at any depth.
void CollectCommands(std::span<const MenuItem> items, std::set<uint32_t>& commands) {
  // Every id goes into the set, including those of separators, submenus and lists. The set is only
  // asked whether it holds an accelerator's command, so these extra entries need no filtering.
  for (const MenuItem& item : items) {
    commands.insert(item.id);
    // The pointer decides, not the kind: it is null by default, so only items that were given a
    // submenu are entered.
    if (item.submenu) CollectCommands(item.submenu->items, commands);
  }
}

// For both frames, each accelerator must have a text to show, a command that is either in that
// frame's menus or among the view's keys, and a key combination no other entry of the frame uses.
TEST(FrameResources, EveryAcceleratorHasAShownKeyAndAKeyOfItsOwnAndOnlyTheViewsKeysLackAnItem) {
  // The arrow-key commands that move things in the view and need no menu item. A new accelerator
  // without a menu item has to be added here, or the check below fails.
  const std::set<uint32_t> viewKeys = {ID_EDIT_NUDGE_LEFT, ID_EDIT_NUDGE_RIGHT, ID_EDIT_NUDGE_UP, ID_EDIT_NUDGE_DOWN,
                                       ID_EDIT_SHIFT_LEFT, ID_EDIT_SHIFT_RIGHT, ID_EDIT_SHIFT_UP, ID_EDIT_SHIFT_DOWN};
  for (uint32_t id : {IDR_MAINFRAME, IDR_INTEGRATION_FRAME}) {
    const FrameResource& frame = *FindFrameResource(id);
    // Both sets start empty for each frame: an item in one frame does not vouch for an accelerator
    // in the other, and the two frames may use the same key, as both do with Ctrl+O.
    std::set<uint32_t> commands;
    for (const Menu& menu : frame.menus) CollectCommands(menu.items, commands);
    std::set<std::pair<uint8_t, uint16_t>> keys;
    for (const Accelerator& accel : frame.accelerators) {
      EXPECT_FALSE(AcceleratorText(frame, accel.command).empty()) << accel.command;
      EXPECT_TRUE(commands.count(accel.command) || viewKeys.count(accel.command)) << accel.command;
      // insert reports false in second when the pair is already there. Modifiers and key count
      // together, so Left and Shift+Left are different entries, while two entries for Ctrl+X would
      // fail.
      EXPECT_TRUE(keys.insert({accel.modifiers, accel.key}).second) << accel.key;
      // Compares addresses, so the lookup must return this very entry of the frame's table, not an
      // equal one. It works because accel is a reference into the span; a copy in the loop would
      // have another address.
      EXPECT_EQ(FindAccelerator(frame, accel.modifiers, accel.key), &accel);
    }
  }
}

TEST(FrameResources, TheDesignersKeysNameTheirCommands) {
  const FrameResource& frame = *FindFrameResource(IDR_MAINFRAME);
  constexpr uint8_t kNone = 0;
  // Keys are Windows virtual-key codes: 0x25 to 0x28 are Left, Up, Right and Down, 0x2D is Insert,
  // 0x2E Delete and 0x08 Backspace; letters use their capital's character code. Cut, Copy, Paste
  // and Undo each appear twice, once per key.
  const struct {
    uint8_t modifiers;
    uint16_t key;
    uint32_t command;
  } cases[] = {
      {kNone, 0x25, ID_EDIT_NUDGE_LEFT},       {kNone, 0x27, ID_EDIT_NUDGE_RIGHT},
      {kNone, 0x26, ID_EDIT_NUDGE_UP},         {kNone, 0x28, ID_EDIT_NUDGE_DOWN},
      {kAccelShift, 0x25, ID_EDIT_SHIFT_LEFT}, {kAccelShift, 0x27, ID_EDIT_SHIFT_RIGHT},
      {kAccelShift, 0x26, ID_EDIT_SHIFT_UP},   {kAccelShift, 0x28, ID_EDIT_SHIFT_DOWN},
      {kNone, 0x2E, ID_EDIT_DELETE},           {kAccelControl, 'X', ID_EDIT_CUT},
      {kAccelShift, 0x2E, ID_EDIT_CUT},        {kAccelControl, 'C', ID_EDIT_COPY},
      {kAccelControl, 0x2D, ID_EDIT_COPY},     {kAccelControl, 'V', ID_EDIT_PASTE},
      {kAccelShift, 0x2D, ID_EDIT_PASTE},      {kAccelControl, 'Z', ID_EDIT_UNDO},
      {kAccelAlt, 0x08, ID_EDIT_UNDO},         {kAccelControl, 'Y', ID_EDIT_REDO},
  };
  for (const auto& c : cases) {
    const Accelerator* accel = FindAccelerator(frame, c.modifiers, c.key);
    // A missing key ends the whole test, since accel is read on the next line; a wrong command is
    // only recorded and the loop goes on.
    ASSERT_NE(accel, nullptr) << c.command;
    EXPECT_EQ(accel->command, c.command);
  }
  // The modifiers must match exactly: Ctrl+Left is no key of the table.
  EXPECT_EQ(FindAccelerator(frame, kAccelControl, 0x25), nullptr);
  // A menu shows a command's first key.
  EXPECT_EQ(AcceleratorText(frame, ID_EDIT_CUT), "Ctrl+X");
  // Undo also has Alt+Backspace, so this holds only while Ctrl+Z stands before it in the
  // accelerator table. Reordering the table changes what the menus show.
  EXPECT_EQ(AcceleratorText(frame, ID_EDIT_UNDO), "Ctrl+Z");
  EXPECT_EQ(AcceleratorText(frame, ID_EDIT_SHIFT_UP), "Shift+Up");
}

TEST(FrameResources, TheViewsTwoContextMenus) {
  // Paste has a command id of its own here, ID_POPUP_PASTE, yet still shows Ctrl+V. The text is
  // looked up by command id, so the popup's own accelerators must carry an entry for that id.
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
      Item("Send Bac&kward", ID_ARRANGE_SENDBACKWARD),
      "-",
      Item("&Group", ID_ARRANGE_GROUP),
      Item("&Ungroup", ID_ARRANGE_UNGROUP),
  };
  // The selection menu is the no-selection menu followed by a separator and four submenus, so a
  // change to the common part is made once, in edit.
  std::vector<std::string> arrange = edit;
  arrange.push_back("-");
  // Appends a submenu as DescribeItems would: first "name >", then one "name/label #id" line per
  // item. For "Space &Evenly" that makes three lines, the second starting "Space
  // &Evenly/&Horizontal". The order of the calls below is the expected menu order.
  auto submenu = [&](const std::string& name, std::vector<std::pair<const char*, uint32_t>> items) {
    arrange.push_back(name + " >");
    for (const auto& [label, id] : items) arrange.push_back(Item((name + "/" + label).c_str(), id));
  };
  submenu("&Align To Label", {{"&Left", ID_ARRANGE_ALIGNLABEL_LEFT},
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
    // Adds the popup's id to any failure message, since both cases run through the same lines.
    SCOPED_TRACE(c.id);
    const FrameResource* popup = FindPopupMenu(c.id);
    ASSERT_NE(popup, nullptr);
    // A context menu has exactly one menu, and its caption is empty.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {{"", c.items}};
    EXPECT_EQ(Describe(*popup), expected);
  }
  // Frames and popups are looked up separately: an id of one sort finds nothing through the
  // other's function.
  EXPECT_EQ(FindPopupMenu(IDR_MAINFRAME), nullptr);
  EXPECT_EQ(FindFrameResource(IDR_POPUP_SELECTION), nullptr);
}

// None of the lines has a tab, so the popup must list no accelerator for these commands either.
TEST(FrameResources, TheDatabaseFieldPopupCreatesTextsOrABarcode) {
  const FrameResource* popup = FindPopupMenu(IDR_POPUP_DATABASE_FIELD);
  ASSERT_NE(popup, nullptr);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"",
       {Item("Create &Text", ID_POPUP_CREATE_TEXT), Item("Create &Stretchable Text", ID_POPUP_CREATE_STRETCHABLE_TEXT),
        Item("Create &AutoFit Text", ID_POPUP_CREATE_AUTOFIT_TEXT), "-",
        Item("Create &Barcode", ID_POPUP_CREATE_BARCODE)}}};
  EXPECT_EQ(Describe(*popup), expected);
}

// Within each menu (bar, submenu, context menu) no two items share a letter: typing it then chooses the item
// (opens the submenu) instead of moving between the items that share it.
void CheckMnemonics(std::span<const MenuItem> items, const std::string& where, std::vector<std::string>& found) {
  // Letters seen so far in this one menu, each with the item that has it. Every recursive call has
  // its own map, so a submenu may reuse its parent's letters.
  std::map<char, std::string> letters;
  for (const MenuItem& item : items) {
    // Separators and the two list kinds have no caption of their own to compare.
    if (item.kind != MenuItemKind::Command && item.kind != MenuItemKind::CheckCommand &&
        item.kind != MenuItemKind::Submenu)
      continue;
    const std::string text(item.kind == MenuItemKind::Submenu ? item.submenu->text : item.text);
    const size_t amp = text.find('&');
    // Items without "&", such as "125%", take no part, and the second test keeps a trailing "&"
    // from reading past the text. The character need not be a letter: "&50%" claims "5".
    if (amp != std::string::npos && amp + 1 < text.size()) {
      // Lower case makes "&S" and "&s" the same mnemonic. The cast is needed because tolower is
      // undefined for negative values other than EOF, which a plain char can hold.
      const char letter = char(std::tolower(static_cast<unsigned char>(text[amp + 1])));
      if (letters.count(letter)) found.push_back(where + ": \"" + text + "\" shares its letter with \"" + letters[letter] + "\"");
      // The newest item replaces the earlier one, so with three items on one letter the third is
      // reported against the second.
      letters[letter] = text;
    }
    // The path in a report grows with the depth, as in "&File>Print Pre&ference". Items of kind
    // Submenu must have a non-null submenu here.
    if (item.kind == MenuItemKind::Submenu) CheckMnemonics(item.submenu->items, where + ">" + text, found);
  }
}

// Clashes are collected over all the menus before anything is checked, so one run reports them all
// instead of stopping at the first.
TEST(FrameResources, NoTwoItemsOfAMenuShareALetter) {
  std::vector<std::string> found;
  for (uint32_t id : {IDR_MAINFRAME, IDR_INTEGRATION_FRAME}) {
    const FrameResource* frame = FindFrameResource(id);
    ASSERT_NE(frame, nullptr);
    for (const Menu& menu : frame->menus) CheckMnemonics(menu.items, std::string(menu.text), found);
  }
  for (uint32_t id : {IDR_POPUP_NOSELECTION, IDR_POPUP_SELECTION}) {
    const FrameResource* popup = FindPopupMenu(id);
    ASSERT_NE(popup, nullptr);
    CheckMnemonics(popup->menus[0].items, "popup " + std::to_string(id), found);
  }
  // The lambda is called on the spot to join the reports, one per line; the macro evaluates the
  // streamed message only on failure.
  EXPECT_TRUE(found.empty()) << [&] {
    std::string all;
    for (const std::string& line : found) all += line + "\n";
    return all;
  }();
}

TEST(FrameResources, UnknownResourcesAndCommandsHaveNothing) {
  EXPECT_EQ(FindFrameResource(0), nullptr);
  EXPECT_EQ(FindFrameResource(IDR_MAINFRAME + 1000), nullptr);
  // Close is in the menu but has no key. New, on the next line, has Ctrl+N in the designer but no
  // key in the integration frame, so the lookup must stay within the frame it is given.
  EXPECT_EQ(AcceleratorText(*FindFrameResource(IDR_MAINFRAME), ID_FILE_CLOSE), "");
  EXPECT_EQ(AcceleratorText(*FindFrameResource(IDR_INTEGRATION_FRAME), ID_FILE_NEW), "");
}

}  // namespace
}  // namespace zt
