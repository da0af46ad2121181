// Every command a user can reach in the designer: the menus, context menus, toolbars, keys and tray menu of the
// program's resources are walked, each item is checked against the list of commands below (where the user finds
// it), and the program is asked for its menu state with no label, with a label and with a selection: a listed
// command that nobody answers, or that no handler runs, is lost to the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "model/label_object.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/doc_template.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "resources/toolbar_resources.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/temp_folder.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// When a command can be used.
enum Needs {
  // Checked as enabled in all four states of the walk, including the one where every label has
  // been closed.
  kAlways,     // the program answers it and offers it in every state
  // The rule and the handler are required in all four states, but the enabled flag is never
  // compared. Window/Cascade is such a row.
  kAppState,   // the program answers it in every state; whether it is offered depends on more than the label
  // Must be enabled with zero, one and two objects selected, and disabled once the label is
  // closed.
  kLabel,      // a label's command: offered whenever a label is open
  // Must be disabled with nothing selected and enabled with one or two objects. The flag is
  // compared for equality, so a command that is offered too early fails just like one that is
  // offered too late.
  kSelection,  // offered only while objects are selected
  // Two selected objects must turn it off again: the expected flags for 0, 1 and 2 selected are
  // off, on, off.
  kOne,        // offered only while one object is selected
  // The expected flags for 0, 1 and 2 selected objects are off, off, on.
  kSeveral,    // offered only while more than one object is selected
  // With a label open only the rule and the handler are checked, as for Edit/Undo. Without a label
  // the command must still be disabled, which sets this apart from kAppState.
  kViewState,  // a label's command; whether it is offered depends on more than the selection
};

// One row stands for one place, not one command: ID_EDIT_CUT has three rows, for Edit/Cut,
// Popup/Cut and Toolbar/Cut. The program is asked by id alone, so rows that share an id must carry
// needs that can hold together; kOne in one row and kSeveral in another could not both pass.
struct Listed {
  uint32_t id;
  // Compared as an exact string with the path that DesignerPlaces builds, so case, spaces and the
  // "/" between levels all count. A menu text is written here as Plain leaves it; a toolbar tip is
  // written unchanged.
  const char* where;  // menu path, context menu, toolbar button (by its tip) or key
  Needs needs;
};

// clang-format off
const Listed kDesigner[] = {
    {ID_FILE_NEW, "File/New", kAlways},
    {ID_FILE_OPEN, "File/Open", kAlways},
    {ID_FILE_CLOSE, "File/Close", kLabel},
    {ID_FILE_SAVE, "File/Save", kLabel},
    {ID_FILE_SAVE_AS, "File/Save As", kLabel},
    {ID_FILE_PRINT, "File/Print", kLabel},
    {ID_FILE_PRINT_PREVIEW, "File/Print Preview", kLabel},
    {ID_PRINT_OPTIONS, "File/Print Options", kLabel},
    {ID_LABEL_PAGE_SETUP, "File/Page Setup", kLabel},
    {ID_PAGE_MARGINS, "File/Margins", kLabel},
    {ID_FILE_EXPORT_AS, "File/Export As", kLabel},
    {ID_FILE_PROMPT_ONE_LABEL, "File/Print Preference/Prompt One Label", kViewState},
    {ID_FILE_PROMPT_ALL_LABELS, "File/Print Preference/Prompt All Labels", kLabel},
    {ID_DESIGN_PREFERENCE_NORMAL, "File/Design Preference/Normal (WYSIWYG)", kViewState},
    {ID_DESIGN_PREFERENCE_GRAPHICS, "File/Design Preference/High Performance (Graphics, WYSIWYG)", kViewState},
    {ID_DESIGN_PREFERENCE_NATIVE, "File/Design Preference/High Performance (Native)", kViewState},
    {ID_FILE_PRINTER_CONTROL, "File/Printer Control", kViewState},
    {ID_FILE_SETUP_DATABASE_CONNECTION, "File/Setup Database Connection", kLabel},
    {ID_FILE_MANAGE_USER_DATABASE, "File/Manage User Database", kLabel},
    {ID_FILE_PASSWORD_PROTECTION, "File/Password Protection", kLabel},
    {ID_APP_EXIT, "File/Exit", kAlways},
    {ID_EDIT_UNDO, "Edit/Undo", kViewState},
    {ID_EDIT_REDO, "Edit/Redo", kViewState},
    {ID_EDIT_CUT, "Edit/Cut", kSelection},
    {ID_EDIT_COPY, "Edit/Copy", kSelection},
    {ID_EDIT_PASTE, "Edit/Paste", kViewState},
    {ID_EDIT_DELETE, "Edit/Delete", kSelection},
    {ID_EDIT_PROPERTIES, "Edit/Properties", kSelection},
    {ID_VIEW_TOOLBAR, "View/Toolbar", kAlways},
    {ID_VIEW_FONT_BAR, "View/Font Bar", kAlways},
    {ID_VIEW_ARRANGEMENT_BAR, "View/Arrangement Bar", kAlways},
    {ID_VIEW_APPLY_BAR, "View/Apply Bar", kAlways},
    {ID_VIEW_TOOLBOX, "View/ToolBox", kAlways},
    {ID_VIEW_STATUS_BAR, "View/Status Bar", kAlways},
    {ID_VIEW_FITWIDTH, "View/Zoom/Fit Width", kLabel},
    {ID_VIEW_FITHEIGHT, "View/Zoom/Fit Height", kLabel},
    {ID_VIEW_ZOOM50, "View/Zoom/50%", kLabel},
    {ID_VIEW_ZOOM75, "View/Zoom/75%", kLabel},
    {ID_VIEW_ZOOM100, "View/Zoom/100%", kLabel},
    {ID_VIEW_ZOOM125, "View/Zoom/125%", kLabel},
    {ID_VIEW_ZOOM150, "View/Zoom/150%", kLabel},
    {ID_VIEW_ZOOM200, "View/Zoom/200%", kLabel},
    {ID_VIEW_ZOOM250, "View/Zoom/250%", kLabel},
    {ID_VIEW_ZOOM300, "View/Zoom/300%", kLabel},
    {ID_VIEW_ZOOM350, "View/Zoom/350%", kLabel},
    {ID_VIEW_ZOOM400, "View/Zoom/400%", kLabel},
    {ID_VIEW_ZOOMIN, "View/Zoom In", kViewState},
    {ID_VIEW_ZOOMOUT, "View/Zoom Out", kViewState},
    {ID_VIEW_UNITS_INCHES, "View/Units/Inches", kLabel},
    {ID_VIEW_UNITS_MILLIMETERS, "View/Units/Millimeters", kLabel},
    {ID_VIEW_UNITS_CENTIMETERS, "View/Units/Centimeters", kLabel},
    {ID_VIEW_DISPLAY_GRID, "View/Display Grid", kLabel},
    {ID_VIEW_SNAP_TO_GRID, "View/Snap To Grid", kLabel},
    {ID_VIEW_GRID_OPTIONS, "View/Grid and Snapping Options", kLabel},
    {ID_VIEW_NORMAL, "View/Normal View", kViewState},
    {ID_VIEW_NATIVE, "View/High Performance Native View", kViewState},
    {ID_TOOL_SELECT, "Insert/Select", kLabel},
    {ID_TOOL_LINE, "Insert/Line", kLabel},
    {ID_TOOL_RECTANGLE, "Insert/Rectangle", kLabel},
    {ID_TOOL_ROUNDRECT, "Insert/Round Rectangle", kLabel},
    {ID_TOOL_ELLIPSE, "Insert/Ellipse", kLabel},
    {ID_TOOL_BARCODE, "Insert/Barcode", kLabel},
    {ID_TOOL_TEXT, "Insert/Text", kLabel},
    {ID_TOOL_IMAGE, "Insert/Image/From File", kLabel},
    {ID_INSERT_IMAGE_FROM_SCANNER, "Insert/Image/From Scanner or Camera", kViewState},
    {ID_INSERT_IMAGE_FROM_DATABASE, "Insert/Image/From Database", kViewState},
    {ID_INSERT_IMAGE_PROMPT, "Insert/Image/Prompt at print time", kViewState},
    {ID_TOOL_COLORPICK, "Insert/ColorPick", kLabel},
    {ID_ARRANGE_BRINGTOFRONT, "Arrange/Bring To Front", kOne},
    {ID_ARRANGE_SENDTOBACK, "Arrange/Send To Back", kOne},
    {ID_ARRANGE_BRINGFORWARD, "Arrange/Bring Forward", kOne},
    {ID_ARRANGE_SENDBACKWARD, "Arrange/Send Backward", kOne},
    {ID_ARRANGE_ALIGNLABEL_LEFT, "Arrange/Align To Label/Left", kSelection},
    {ID_ARRANGE_ALIGNLABEL_CENTER, "Arrange/Align To Label/Center", kSelection},
    {ID_ARRANGE_ALIGNLABEL_RIGHT, "Arrange/Align To Label/Right", kSelection},
    {ID_ARRANGE_ALIGNLABEL_TOP, "Arrange/Align To Label/Top", kSelection},
    {ID_ARRANGE_ALIGNLABEL_MIDDLE, "Arrange/Align To Label/Middle", kSelection},
    {ID_ARRANGE_ALIGNLABEL_BOTTOM, "Arrange/Align To Label/Bottom", kSelection},
    {ID_ARRANGE_ALIGNOBJECT_LEFT, "Arrange/Align To Object/Left", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_CENTER, "Arrange/Align To Object/Center", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_RIGHT, "Arrange/Align To Object/Right", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_TOP, "Arrange/Align To Object/Top", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_MIDDLE, "Arrange/Align To Object/Middle", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_BOTTOM, "Arrange/Align To Object/Bottom", kSeveral},
    {ID_ARRANGE_SAMESIZE_WIDTH, "Arrange/Make Same Size/Width", kSeveral},
    {ID_ARRANGE_SAMESIZE_HEIGHT, "Arrange/Make Same Size/Height", kSeveral},
    {ID_ARRANGE_SAMESIZE_BOTH, "Arrange/Make Same Size/Both", kSeveral},
    {ID_ARRANGE_SPACE_HORIZONTAL, "Arrange/Space Evenly/Horizontal", kViewState},
    {ID_ARRANGE_SPACE_VERTICAL, "Arrange/Space Evenly/Vertical", kViewState},
    {ID_ARRANGE_STRETCH_WIDTH, "Arrange/Stretch To/Width", kOne},
    {ID_ARRANGE_STRETCH_HEIGHT, "Arrange/Stretch To/Height", kOne},
    {ID_ARRANGE_STRETCH_BOTH, "Arrange/Stretch To/Both", kOne},
    {ID_ARRANGE_SYMMETRIC_WIDTH, "Arrange/Make Symmetric/Adjust Width", kOne},
    {ID_ARRANGE_SYMMETRIC_HEIGHT, "Arrange/Make Symmetric/Adjust Height", kOne},
    {ID_ARRANGE_GROUP, "Arrange/Group", kSeveral},
    {ID_ARRANGE_UNGROUP, "Arrange/Ungroup", kViewState},
    {ID_ARRANGE_LOCK_OBJECTS, "Arrange/Lock Objects", kLabel},
    {ID_ARRANGE_SELECT_CANVAS, "Arrange/Select Canvas", kLabel},
    {ID_ENTERPRISE_INTEGRATION, "Enterprise/Integration", kLabel},
    {ID_WINDOW_CASCADE, "Window/Cascade", kAppState},
    {ID_WINDOW_TILE_HORZ, "Window/Tile", kAppState},
    {ID_WINDOW_ARRANGE, "Window/Arrange Icons", kAppState},
    {ID_HELP_TIP_OF_THE_DAY, "Help/Tip of The Day", kLabel},
    {ID_HELP_CONTENTS, "Help/Content", kLabel},
    {ID_HELP_INDEX, "Help/Index", kLabel},
    {ID_HELP_GETTING_STARTED, "Help/Getting Started", kLabel},
    {ID_HELP_CONTACT_US, "Help/Contact Us", kLabel},
    {ID_HELP_WEB_PAGE, "Help/Zentagra on the Web", kLabel},
    {ID_HELP_SUPPORT_EMAIL, "Help/Support Email", kLabel},
    {ID_APP_ABOUT, "Help/About Zentagra", kAlways},
    // The design view's context menus.
    {ID_EDIT_CUT, "Popup/Cut", kSelection},
    {ID_EDIT_COPY, "Popup/Copy", kSelection},
    {ID_POPUP_PASTE, "Popup/Paste", kViewState},
    {ID_EDIT_DELETE, "Popup/Delete", kSelection},
    {ID_EDIT_PROPERTIES, "Popup/Properties", kSelection},
    {ID_ARRANGE_BRINGTOFRONT, "Popup/Bring To Front", kOne},
    {ID_ARRANGE_SENDTOBACK, "Popup/Send To Back", kOne},
    {ID_ARRANGE_BRINGFORWARD, "Popup/Bring Forward", kOne},
    {ID_ARRANGE_SENDBACKWARD, "Popup/Send Backward", kOne},
    {ID_ARRANGE_GROUP, "Popup/Group", kSeveral},
    {ID_ARRANGE_UNGROUP, "Popup/Ungroup", kViewState},
    {ID_ARRANGE_ALIGNLABEL_LEFT, "Popup/Align To Label/Left", kSelection},
    {ID_ARRANGE_ALIGNLABEL_CENTER, "Popup/Align To Label/Center", kSelection},
    {ID_ARRANGE_ALIGNLABEL_RIGHT, "Popup/Align To Label/Right", kSelection},
    {ID_ARRANGE_ALIGNLABEL_TOP, "Popup/Align To Label/Top", kSelection},
    {ID_ARRANGE_ALIGNLABEL_MIDDLE, "Popup/Align To Label/Middle", kSelection},
    {ID_ARRANGE_ALIGNLABEL_BOTTOM, "Popup/Align To Label/Bottom", kSelection},
    {ID_ARRANGE_ALIGNOBJECT_LEFT, "Popup/Align To Object/Left", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_CENTER, "Popup/Align To Object/Center", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_RIGHT, "Popup/Align To Object/Right", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_TOP, "Popup/Align To Object/Top", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_MIDDLE, "Popup/Align To Object/Middle", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_BOTTOM, "Popup/Align To Object/Bottom", kSeveral},
    {ID_ARRANGE_SAMESIZE_WIDTH, "Popup/Make Same Size/Width", kSeveral},
    {ID_ARRANGE_SAMESIZE_HEIGHT, "Popup/Make Same Size/Height", kSeveral},
    {ID_ARRANGE_SAMESIZE_BOTH, "Popup/Make Same Size/Both", kSeveral},
    {ID_ARRANGE_SPACE_HORIZONTAL, "Popup/Space Evenly/Horizontal", kViewState},
    {ID_ARRANGE_SPACE_VERTICAL, "Popup/Space Evenly/Vertical", kViewState},
    // What a database field dropped on the label becomes.
    {ID_POPUP_CREATE_TEXT, "Popup/Create Text", kLabel},
    {ID_POPUP_CREATE_STRETCHABLE_TEXT, "Popup/Create Stretchable Text", kLabel},
    {ID_POPUP_CREATE_AUTOFIT_TEXT, "Popup/Create AutoFit Text", kLabel},
    {ID_POPUP_CREATE_BARCODE, "Popup/Create Barcode", kLabel},
    {ID_POPUP_SETUP_DATABASE_CONNECTION, "Tool Box/Setup Database Connection", kAlways},
    // The main toolbar and the Arrangement Bar, by their tips.
    {ID_FILE_NEW, "Toolbar/New", kAlways},
    {ID_FILE_OPEN, "Toolbar/Open", kAlways},
    {ID_FILE_SAVE, "Toolbar/Save", kLabel},
    {ID_EDIT_CUT, "Toolbar/Cut", kSelection},
    {ID_EDIT_COPY, "Toolbar/Copy", kSelection},
    {ID_EDIT_PASTE, "Toolbar/Paste", kViewState},
    {ID_EDIT_UNDO, "Toolbar/Undo", kViewState},
    {ID_EDIT_REDO, "Toolbar/Redo", kViewState},
    {ID_TOOLBAR_DELETE, "Toolbar/Delete", kViewState},
    {ID_FILE_PRINT_PREVIEW, "Toolbar/Print Preview", kLabel},
    {ID_FILE_PRINT, "Toolbar/Print", kLabel},
    {ID_TOOL_SELECT, "Toolbar/Select", kLabel},
    {ID_TOOL_IMAGE, "Toolbar/Image", kLabel},
    {ID_TOOL_TEXT, "Toolbar/Text", kLabel},
    {ID_TOOL_RECTANGLE, "Toolbar/Rectangle", kLabel},
    {ID_TOOL_ELLIPSE, "Toolbar/Ellipse", kLabel},
    {ID_TOOL_LINE, "Toolbar/Line", kLabel},
    {ID_TOOL_BARCODE, "Toolbar/Barcode", kLabel},
    {ID_TOOL_COLORPICK, "Toolbar/Color Pick", kLabel},
    {ID_VIEW_ZOOMIN, "Toolbar/Zoom In", kViewState},
    {ID_VIEW_ZOOMOUT, "Toolbar/Zoom Out", kViewState},
    {ID_TOOLBAR_DISPLAY_GRID, "Toolbar/Display Grid", kLabel},
    {ID_TOOLBAR_SNAP_TO_GRID, "Toolbar/Snap To Grid", kLabel},
    {ID_ARRANGE_ALIGNOBJECT_LEFT, "Arrangement Bar/Align To Object : Left", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_RIGHT, "Arrangement Bar/Align To Object : Right", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_TOP, "Arrangement Bar/Align To Object : Top", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_BOTTOM, "Arrangement Bar/Align To Object : Bottom", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_CENTER, "Arrangement Bar/Align To Object : Center", kSeveral},
    {ID_ARRANGE_ALIGNOBJECT_MIDDLE, "Arrangement Bar/Align To Object : Middle", kSeveral},
    {ID_ARRANGE_ALIGNLABEL_LEFT, "Arrangement Bar/Align to Label : Left", kSelection},
    {ID_ARRANGE_ALIGNLABEL_RIGHT, "Arrangement Bar/Align to Label : Right", kSelection},
    {ID_ARRANGE_ALIGNLABEL_TOP, "Arrangement Bar/Align to Label : Top", kSelection},
    {ID_ARRANGE_ALIGNLABEL_BOTTOM, "Arrangement Bar/Align to Label : Bottom", kSelection},
    {ID_ARRANGE_ALIGNLABEL_CENTER, "Arrangement Bar/Align to Label : Center", kSelection},
    {ID_ARRANGE_ALIGNLABEL_MIDDLE, "Arrangement Bar/Align to Label : Middle", kSelection},
    {ID_ARRANGE_SPACE_HORIZONTAL, "Arrangement Bar/Space Evenly : Horizontal", kViewState},
    {ID_ARRANGE_SPACE_VERTICAL, "Arrangement Bar/Space Evenly : Vertical", kViewState},
    {ID_ARRANGE_GROUP, "Arrangement Bar/Group", kSeveral},
    {ID_ARRANGE_UNGROUP, "Arrangement Bar/Ungroup", kViewState},
    // The design view's keys without a menu item.
    {ID_EDIT_NUDGE_LEFT, "Key/Left", kViewState},
    {ID_EDIT_NUDGE_RIGHT, "Key/Right", kViewState},
    {ID_EDIT_NUDGE_UP, "Key/Up", kViewState},
    {ID_EDIT_NUDGE_DOWN, "Key/Down", kViewState},
    {ID_EDIT_SHIFT_LEFT, "Key/Shift+Left", kViewState},
    {ID_EDIT_SHIFT_RIGHT, "Key/Shift+Right", kViewState},
    {ID_EDIT_SHIFT_UP, "Key/Shift+Up", kViewState},
    {ID_EDIT_SHIFT_DOWN, "Key/Shift+Down", kViewState},
    // The notification-area icon's menu.
    {ID_TRAY_RESTORE, "Tray/Restore", kAlways},
    {ID_TRAY_EXIT, "Tray/Exit", kAlways},
};
// clang-format on

// A menu text as a user reads it: no mnemonic mark and no trailing dots.
std::string Plain(std::string_view text) {
  // Every '&' is dropped wherever it stands, while dots and spaces go only from the end: "Save
  // &As..." becomes "Save As", and a dot inside the text stays. A text made only of marks, dots
  // and spaces becomes empty, which the loop's empty() test allows for.
  std::string plain;
  for (char c : text)
    if (c != '&') plain += c;
  while (!plain.empty() && (plain.back() == '.' || plain.back() == ' ')) plain.pop_back();
  return plain;
}

using Places = std::map<uint32_t, std::set<std::string>>;

// Adds each command below the items to places under its full path. The path grows by one level per
// recursion: "View/" with the submenu "Zoom" passes "View/Zoom/" down, and an item "50%" there is
// stored as "View/Zoom/50%". places is only added to, so one map can gather several menus.
void WalkMenu(std::span<const MenuItem> items, const std::string& path, Places& places) {
  for (const MenuItem& item : items) {
    // A submenu contributes only its text to the path and gets no entry of its own. An item that
    // is neither a submenu nor one of the two command kinds falls through both tests and is
    // skipped.
    if (item.kind == MenuItemKind::Submenu)
      WalkMenu(item.submenu->items, path + Plain(item.submenu->text) + "/", places);
    else if (item.kind == MenuItemKind::Command || item.kind == MenuItemKind::CheckCommand)
      places[item.id].insert(path + Plain(item.text));
  }
}

// With an empty prefix each top-level menu supplies the first level from its own text. A given
// prefix replaces that text, so the title of a context menu never shows up in a path. The prefix
// must bring its own trailing "/", since none is added to it.
void WalkFrame(const FrameResource& frame, const std::string& prefix, Places& places) {
  for (const Menu& menu : frame.menus) WalkMenu(menu.items, prefix.empty() ? Plain(menu.text) + "/" : prefix, places);
}

// Every place of the designer's resources where a command can be chosen.
Places DesignerPlaces() {
  // Filled in a fixed order: menus and toolbars first, keys last. The key pass looks in this map
  // to decide which commands still have no place, so moving it earlier would list keys for
  // commands that a menu already shows.
  Places places;
  WalkFrame(*FindFrameResource(IDR_MAINFRAME), "", places);
  // The three popups share one prefix. An item with the same id and text in more than one of them
  // collapses to a single place in the set, so the list needs just one row for it.
  for (uint32_t popup : {IDR_POPUP_NOSELECTION, IDR_POPUP_SELECTION, IDR_POPUP_DATABASE_FIELD})
    WalkFrame(*FindPopupMenu(popup), "Popup/", places);
  WalkFrame(*FindPopupMenu(IDR_POPUP_TOOLBOX_DATABASE), "Tool Box/", places);
  // The empty prefix makes the tray menu's own text the first level, which has to read "Tray" to
  // match the rows Tray/Restore and Tray/Exit.
  WalkFrame(TrayMenu(), "", places);
  // A button has no text of its own in the walk, so its tooltip names the place. The tip does not
  // go through Plain and must equal the listed text as it is, such as "Align To Object : Left".
  // Separators sit among the button ids and have to be filtered out, or they would be taken for
  // commands.
  for (auto [toolbar, name] : {std::pair{IDR_MAINFRAME, "Toolbar/"}, std::pair{IDR_ARRANGEMENT_BAR, "Arrangement Bar/"}})
    for (uint32_t button : FindToolbar(toolbar)->buttons)
      if (button != kToolbarSeparator) places[button].insert(name + CommandToolTip(button));
  // Keys that no menu item shows.
  const FrameResource& main = *FindFrameResource(IDR_MAINFRAME);
  // A command reachable only by key gets its place here. The insert below makes count() true for
  // that command, so a second key for it is not visited again.
  for (const Accelerator& key : main.accelerators)
    if (!places.count(key.command)) {
      // The text is looked up by command, not by this accelerator, so it can name one place only
      // if the command has a single key.
      std::string shown = AcceleratorText(main, key.command);
      // Both references point into the same accelerator table, so comparing addresses skips the
      // entry itself and finds any other key with the same command. Such a command ends up as
      // "Key/?", which no row lists, and the first test then reports it instead of accepting one
      // key for both.
      for (const Accelerator& other : main.accelerators)
        if (other.command == key.command && &other != &key) shown.clear();
      places[key.command].insert("Key/" + (shown.empty() ? std::string("?") : shown));
    }
  return places;
}

// Compares resources and list in both directions, by id and place together. Renaming or moving an
// item therefore fails twice: its new place is not listed, and its old row cannot be reached. The
// EXPECT checks do not stop the loops, so one run shows all differences.
TEST(CommandWalk, EveryItemOfTheResourcesIsAListedCommandInItsPlace) {
  const Places found = DesignerPlaces();
  // Holds pairs rather than ids, because a known command in an unlisted place must fail too. A row
  // written twice in the list counts once.
  std::set<std::pair<uint32_t, std::string>> listed;
  for (const Listed& l : kDesigner) listed.insert({l.id, l.where});
  for (const auto& [id, places] : found)
    for (const std::string& place : places)
      EXPECT_TRUE(listed.count({id, place})) << "not a listed command: " << id << " at " << place;
  // The reverse direction catches rows whose menu item, button or key is gone. The id is looked up
  // first because a command that has lost all its places has no entry in the map.
  for (const Listed& l : kDesigner) {
    auto it = found.find(l.id);
    EXPECT_TRUE(it != found.end() && it->second.count(l.where)) << "cannot be reached: " << l.id << " " << l.where;
  }
}

// The designer with its label, its state set by the test; the walk runs as its main loop.
class CommandStates : public ::testing::Test {
 protected:
  // Runs the whole application and returns its exit code once the script has finished. The script
  // executes inside app.Run, so anything the program must find at startup has to be set before
  // this call.
  int Run(std::function<void()> script) {
    const char* args[] = {"zentagra"};
    // The script is copied into the closure because runtime is a member and keeps the closure
    // after this function has returned.
    runtime.script = [this, script] {
      script();
      // Ends the main loop so that app.Run can return. A failed ASSERT leaves only the script's
      // own function, so the exit command is still sent after it.
      app.RouteCommand(ID_APP_EXIT);
    };
    return app.Run(runtime, 1, args);
  }
  // Null when there is no main frame, no active view, or an active view of another type;
  // dynamic_cast passes a null view through as null. The test relies on this to see that the last
  // label is really closed.
  CLabelView* ActiveLabel() {
    CMDIFrameWnd* frame = app.GetMainFrame();
    return frame ? dynamic_cast<CLabelView*>(frame->GetActiveView()) : nullptr;
  }
  // The order of these members matters. The folder comes first because the environment values are
  // paths in it, and they are set before app is constructed. Destruction runs in reverse, so app
  // is gone before the environment objects and the folder.
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  // Points CUPS at a socket path inside the temporary folder, so the command states do not depend
  // on the printers of the machine that runs the test.
  ScopedEnv cups{"CUPS_SERVER", (temp / "no-cups.sock").c_str()};
  CRecordingMessages messages;
  // Refers to messages and so has to be declared after it. Both come before app, which keeps them
  // alive for the app's whole lifetime.
  ScopedUserMessages scoped{messages};
  CLabelApp app;
  testing::ScriptedRuntime runtime;
};

// One stage of the walk. A row with label set to false must keep selected at 0, because the
// selection step uses the view.
struct State {
  const char* name;
  bool label;
  size_t selected;  // objects selected
};

TEST_F(CommandStates, EveryListedCommandHasARuleAndAHandlerInTheStatesThatMatter) {
  // Written before Run because the application starts up inside it; the script would be too late
  // to influence startup.
  WriteProfileInt("TipOfTheDay", "StartUp", 0);
  // The order is part of the test. The plain label comes first because a row with selected at 0
  // does not clear a selection left by an earlier one. "no label" comes last because closing the
  // documents is not undone.
  const State states[] = {
      {"a label", true, 0}, {"one object selected", true, 1}, {"two selected", true, 2}, {"no label", false, 0}};
  Run([&] {
    for (const State& state : states) {
      SCOPED_TRACE(state.name);
      // Fetched anew for each state. The first state needs a label that is already open when the
      // script starts, since the test opens none itself.
      CLabelView* view = ActiveLabel();
      if (state.label) {
        ASSERT_NE(view, nullptr);
      } else {
        // The view fetched above must not be used after this call, since its document is being
        // closed. The check that follows asks for the active view again.
        app.CloseAllDocuments();
        ASSERT_EQ(ActiveLabel(), nullptr);
      }
      if (state.selected > 0) {
        // Adds only what is missing to reach two objects, so the state with two selected reuses
        // those made for the state with one.
        while (view->State().objects.size() < 2) {
          auto object = std::make_unique<CLabelObject>();
          object->kind = kindRectangle;
          // Spaces the rectangles apart: on an empty label the first spans 200 to 1400 and the
          // second 1800 to 3000, leaving a gap of 400.
          object->left = 200 + 1600 * static_cast<int32_t>(view->State().objects.size());
          // Vertical values are negative here: from a top of -200, a height of -600 reaches down
          // to -800.
          object->top = -200, object->width = 1200, object->height = -600;
          view->State().objects.push_back(std::move(object));
        }
        // The selection holds indexes into objects. Index 1 is valid because the loop above
        // guarantees two objects, and it belongs to both selections, so the current object set
        // below is always a selected one.
        view->State().selection = state.selected == 1 ? std::vector<int32_t>{1} : std::vector<int32_t>{0, 1};
        view->State().currentObject = 1;
      }
      for (const Listed& l : kDesigner) {
        SCOPED_TRACE(l.where);
        const bool appLevel = l.needs == kAlways || l.needs == kAppState;
        // Two separate queries per row: this one asks for the menu state, the next only whether a
        // handler exists. A fresh CCmdUI for the probe keeps it from touching the enabled flag
        // that is checked below.
        CCmdUI ui(l.id);
        const bool answered = app.UpdateCommandUI(ui);
        CCmdUI probe(l.id);
        probe.m_bProbeHandler = true;
        const bool runs = app.UpdateCommandUI(probe);
        // Without a label only the disabled flag matters for a label's command. It may go
        // unanswered and have no handler then, since the objects that would provide them can be
        // gone, so the two checks below are skipped.
        if (!state.label && !appLevel) {
          // A label's command is greyed while there is none.
          EXPECT_FALSE(ui.m_bEnabled);
          continue;
        }
        EXPECT_TRUE(answered) << "no rule";
        EXPECT_TRUE(runs) << "no handler";
        // Reached with a label open, or by application-level rows without one. That is why kAlways
        // and kLabel can share a case: a kLabel row never gets here in the "no label" state.
        switch (l.needs) {
          case kAlways:
          case kLabel:
            EXPECT_TRUE(ui.m_bEnabled);
            break;
          case kSelection:
            EXPECT_EQ(ui.m_bEnabled, state.selected > 0);
            break;
          case kOne:
            EXPECT_EQ(ui.m_bEnabled, state.selected == 1);
            break;
          case kSeveral:
            EXPECT_EQ(ui.m_bEnabled, state.selected > 1);
            break;
          // Nothing more to compare: the answer and the handler were already required above, and
          // the enabled flag depends on things this test does not set up.
          case kAppState:
          case kViewState:
            break;
        }
      }
    }
  });
}

}  // namespace
}  // namespace zt
