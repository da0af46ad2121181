/*
 * Holds the toolbars and the tray menu as constant tables and finds their texts by command id. A
 * toolbar is a list of ids, so the order in a table is the order on the screen. The texts are not
 * kept here: CommandPrompt and CommandToolTip load the string of the id at each call and split it
 * at the first newline.
 */
#include "resources/toolbar_resources.h"

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"
#include "resources/strings.h"

namespace zt {
namespace {

constexpr uint32_t kSep = kToolbarSeparator;

// Redo is the command that the Edit menu carries, so that menu and button share it.
constexpr uint32_t kMainButtons[] = {
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    kSep,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    kSep,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    ID_TOOLBAR_DELETE,
    ID_FILE_PRINT_PREVIEW,
    ID_FILE_PRINT,
    kSep,
    ID_TOOL_SELECT,
    ID_TOOL_IMAGE,
    ID_TOOL_TEXT,
    ID_TOOL_RECTANGLE,
    ID_TOOL_ELLIPSE,
    ID_TOOL_LINE,
    ID_TOOL_BARCODE,
    ID_TOOL_COLORPICK,
    kSep,
    ID_VIEW_ZOOMIN,
    ID_VIEW_ZOOMOUT,
    kSep,
    ID_TOOLBAR_DISPLAY_GRID,
    ID_TOOLBAR_SNAP_TO_GRID,
};

constexpr uint32_t kArrangementButtons[] = {
    ID_ARRANGE_ALIGNOBJECT_LEFT,
    ID_ARRANGE_ALIGNOBJECT_RIGHT,
    ID_ARRANGE_ALIGNOBJECT_TOP,
    ID_ARRANGE_ALIGNOBJECT_BOTTOM,
    ID_ARRANGE_ALIGNOBJECT_CENTER,
    ID_ARRANGE_ALIGNOBJECT_MIDDLE,
    kSep,
    ID_ARRANGE_ALIGNLABEL_LEFT,
    ID_ARRANGE_ALIGNLABEL_RIGHT,
    ID_ARRANGE_ALIGNLABEL_TOP,
    ID_ARRANGE_ALIGNLABEL_BOTTOM,
    ID_ARRANGE_ALIGNLABEL_CENTER,
    ID_ARRANGE_ALIGNLABEL_MIDDLE,
    kSep,
    ID_ARRANGE_SPACE_HORIZONTAL,
    ID_ARRANGE_SPACE_VERTICAL,
    kSep,
    ID_ARRANGE_GROUP,
    ID_ARRANGE_UNGROUP,
};

constexpr Toolbar kToolbars[] = {
    {IDR_MAINFRAME, kMainButtons},
    {IDR_ARRANGEMENT_BAR, kArrangementButtons},
};

using enum MenuItemKind;

constexpr MenuItem kTrayItems[] = {
    {Command, ID_TRAY_RESTORE, "&Restore"},
    {Separator, 0, ""},
    {Command, ID_TRAY_EXIT, "E&xit"},
};

constexpr Menu kTrayMenus[] = {{"Tray", kTrayItems}};
constexpr FrameResource kTrayMenu = {IDR_TRAY_MENU, kTrayMenus, {}};

}  // namespace

const Toolbar* FindToolbar(uint32_t id) {
  for (const Toolbar& toolbar : kToolbars)
    if (toolbar.id == id) return &toolbar;
  // An unknown id is an ordinary result, so callers have to test for null.
  return nullptr;
}

const FrameResource& TrayMenu() { return kTrayMenu; }

std::string CommandPrompt(uint32_t command) {
  std::string text = LoadProgramString(command);
  // Without a newline find gives npos, and substr then takes the whole text: an entry without a
  // tip is all prompt. "Create a new label\nNew" gives "Create a new label".
  return text.substr(0, text.find('\n'));
}

std::string CommandToolTip(uint32_t command) {
  std::string text = LoadProgramString(command);
  size_t newline = text.find('\n');
  // The test for npos is needed: npos + 1 wraps round to 0, and substr(0) would return the whole
  // prompt as the tip.
  return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

}  // namespace zt
