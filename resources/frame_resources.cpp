/*
 * Holds the menus and keyboard shortcuts of the main windows and context menus as constant tables,
 * with the lookups that read them. Items form menus, menus hang below other items as submenus, and
 * a frame entry ties an id to its menus and its shortcut table. A caller first finds an entry by
 * id and then passes it to the shortcut and label lookups, so the key text shown for a command
 * depends on the entry. Searches run from the front, so table order decides which of several
 * matches wins. The tables are compile-time constants and need no setup call.
 */
#include "resources/frame_resources.h"

#include <array>
#include <cstddef>

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"

namespace zt {
namespace {

using enum MenuItemKind;

// These are Windows virtual-key codes, not characters: 0x25 would be '%' and 0x2E '.' in ASCII.
// Letters and digits have codes equal to their uppercase ASCII values, which is why the shortcut
// tables can mix 'N' with VK_DELETE.
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;

constexpr MenuItem kPrintPreference[] = {
    {CheckCommand, ID_FILE_PROMPT_ONE_LABEL, "Prompt &One Label"},
    {CheckCommand, ID_FILE_PROMPT_ALL_LABELS, "Prompt &All Labels"},
};
// A submenu takes two steps: a table of items, then a Menu that adds the title. Both must stand
// above the table that refers to them, and at namespace scope, because the parent item holds the
// Menu's address and a constexpr pointer needs an object with static storage.
constexpr Menu kPrintPreferenceMenu = {"Print Pre&ference", kPrintPreference};

constexpr MenuItem kDesignPreference[] = {
    {CheckCommand, ID_DESIGN_PREFERENCE_NORMAL, "Normal (WYSIWYG)"},
    {CheckCommand, ID_DESIGN_PREFERENCE_GRAPHICS, "High Performance (Graphics, WYSIWYG)"},
    {CheckCommand, ID_DESIGN_PREFERENCE_NATIVE, "High Performance (Native)"},
};
constexpr Menu kDesignPreferenceMenu = {"Design Preference", kDesignPreference};

// Submenu rows leave their own text empty, as the title is in the Menu they point to. Separators
// and submenus carry id 0, which no shortcut table binds. Each letter after an & is used once in
// this menu, so a new item needs a free one.
constexpr MenuItem kMainFile[] = {
    {Command, ID_FILE_NEW, "&New"},
    {Command, ID_FILE_OPEN, "&Open..."},
    {Command, ID_FILE_CLOSE, "&Close"},
    {Command, ID_FILE_SAVE, "&Save"},
    {Command, ID_FILE_SAVE_AS, "Save &As..."},
    {Separator, 0, ""},
    {Command, ID_FILE_PRINT, "&Print..."},
    {Command, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {Command, ID_PRINT_OPTIONS, "Print Op&tions..."},
    {Command, ID_LABEL_PAGE_SETUP, "Page Set&up..."},
    {Command, ID_PAGE_MARGINS, "&Margins..."},
    {Command, ID_FILE_EXPORT_AS, "&Export As ..."},
    {Submenu, 0, "", &kPrintPreferenceMenu},
    {Submenu, 0, "", &kDesignPreferenceMenu},
    {Command, ID_FILE_PRINTER_CONTROL, "Printer Control"},
    {Separator, 0, ""},
    {Command, ID_FILE_SETUP_DATABASE_CONNECTION, "Setup Data&base Connection"},
    {Command, ID_FILE_MANAGE_USER_DATABASE, "Manage User &Database..."},
    {Command, ID_FILE_PASSWORD_PROTECTION, "Pass&word Protection..."},
    {Separator, 0, ""},
    {RecentFiles, ID_FILE_MRU_FILE1, "Recent File"},
    {Separator, 0, ""},
    {Command, ID_APP_EXIT, "E&xit"},
};

constexpr MenuItem kMainEdit[] = {
    {Command, ID_EDIT_UNDO, "&Undo"},
    {Command, ID_EDIT_REDO, "&Redo"},
    {Separator, 0, ""},
    {Command, ID_EDIT_CUT, "Cu&t"},
    {Command, ID_EDIT_COPY, "&Copy"},
    {Command, ID_EDIT_PASTE, "&Paste"},
    {Command, ID_EDIT_DELETE, "&Delete"},
    {Separator, 0, ""},
    {Command, ID_EDIT_PROPERTIES, "Pr&operties"},
};

// Only one entry per leading digit has a mnemonic: 100% takes the 1, so 125% and 150% go without.
// The ids do not follow the percentages (150% is 32781, 75% is 32782), so a zoom factor cannot be
// calculated from an id.
constexpr MenuItem kZoom[] = {
    {CheckCommand, ID_VIEW_FITWIDTH, "Fit &Width"},
    {CheckCommand, ID_VIEW_FITHEIGHT, "Fit &Height"},
    {Separator, 0, ""},
    {CheckCommand, ID_VIEW_ZOOM50, "&50%"},
    {CheckCommand, ID_VIEW_ZOOM75, "&75%"},
    {CheckCommand, ID_VIEW_ZOOM100, "&100%"},
    {CheckCommand, ID_VIEW_ZOOM125, "125%"},
    {CheckCommand, ID_VIEW_ZOOM150, "150%"},
    {CheckCommand, ID_VIEW_ZOOM200, "&200%"},
    {CheckCommand, ID_VIEW_ZOOM250, "250%"},
    {CheckCommand, ID_VIEW_ZOOM300, "&300%"},
    {CheckCommand, ID_VIEW_ZOOM350, "350%"},
    {CheckCommand, ID_VIEW_ZOOM400, "&400%"},
};
constexpr Menu kZoomMenu = {"&Zoom", kZoom};

constexpr MenuItem kUnits[] = {
    {CheckCommand, ID_VIEW_UNITS_INCHES, "&Inches"},
    {CheckCommand, ID_VIEW_UNITS_MILLIMETERS, "&Millimeters"},
    {CheckCommand, ID_VIEW_UNITS_CENTIMETERS, "&Centimeters"},
};
constexpr Menu kUnitsMenu = {"&Units", kUnits};

// Bars, grid switches and view modes are CheckCommand items because they stand for a state;
// zooming in or out and the grid options dialog are one-off actions and stay plain Command items.
constexpr MenuItem kMainView[] = {
    {CheckCommand, ID_VIEW_TOOLBAR, "&Toolbar"},
    {CheckCommand, ID_VIEW_FONT_BAR, "&Font Bar"},
    {CheckCommand, ID_VIEW_ARRANGEMENT_BAR, "&Arrangement Bar"},
    {CheckCommand, ID_VIEW_APPLY_BAR, "A&pply Bar"},
    {CheckCommand, ID_VIEW_TOOLBOX, "Tool&Box"},
    {CheckCommand, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {Separator, 0, ""},
    {Submenu, 0, "", &kZoomMenu},
    {Command, ID_VIEW_ZOOMIN, "Zoom &In"},
    {Command, ID_VIEW_ZOOMOUT, "Zoom &Out"},
    {Submenu, 0, "", &kUnitsMenu},
    {Separator, 0, ""},
    {CheckCommand, ID_VIEW_DISPLAY_GRID, "Display &Grid"},
    {CheckCommand, ID_VIEW_SNAP_TO_GRID, "S&nap To Grid"},
    {Command, ID_VIEW_GRID_OPTIONS, "Grid an&d Snapping Options..."},
    {Separator, 0, ""},
    {CheckCommand, ID_VIEW_NORMAL, "No&rmal View"},
    {CheckCommand, ID_VIEW_NATIVE, "&High Performance Native View"},
};

// The first entry selects the image tool, so it is a CheckCommand with the same id as a design
// tool; the other sources are plain commands.
constexpr MenuItem kInsertImage[] = {
    {CheckCommand, ID_TOOL_IMAGE, "From &File"},
    {Command, ID_INSERT_IMAGE_FROM_SCANNER, "From &Scanner or Camera"},
    {Command, ID_INSERT_IMAGE_FROM_DATABASE, "From &Database"},
    {Command, ID_INSERT_IMAGE_PROMPT, "&Prompt at print time"},
};
constexpr Menu kInsertImageMenu = {"&Image", kInsertImage};

constexpr MenuItem kMainInsert[] = {
    {CheckCommand, ID_TOOL_SELECT, "&Select"},
    {Separator, 0, ""},
    {CheckCommand, ID_TOOL_LINE, "&Line"},
    {CheckCommand, ID_TOOL_RECTANGLE, "&Rectangle"},
    {CheckCommand, ID_TOOL_ROUNDRECT, "R&ound Rectangle"},
    {CheckCommand, ID_TOOL_ELLIPSE, "&Ellipse"},
    {CheckCommand, ID_TOOL_BARCODE, "&Barcode"},
    {CheckCommand, ID_TOOL_TEXT, "&Text"},
    {Submenu, 0, "", &kInsertImageMenu},
    {Separator, 0, ""},
    {CheckCommand, ID_TOOL_COLORPICK, "&ColorPick"},
};

// Both main windows use this table, so a change here shows up in the designer and in the
// integration frame.
constexpr MenuItem kWindow[] = {
    {Command, ID_WINDOW_CASCADE, "&Cascade"},
    {Command, ID_WINDOW_TILE_HORZ, "&Tile"},
    {Command, ID_WINDOW_ARRANGE, "&Arrange Icons"},
    {WindowList, ID_FIRST_MDICHILD, ""},
};

constexpr MenuItem kHelp[] = {
    {Command, ID_HELP_TIP_OF_THE_DAY, "&Tip of The Day"},
    {Command, ID_HELP_CONTENTS, "&Content.."},
    {Command, ID_HELP_INDEX, "&Index..."},
    {Command, ID_HELP_GETTING_STARTED, "&Getting Started"},
    {Separator, 0, ""},
    {Command, ID_HELP_CONTACT_US, "Contact &Us"},
    {Command, ID_HELP_WEB_PAGE, "Zentagra on the &Web"},
    {Command, ID_HELP_SUPPORT_EMAIL, "&Support Email"},
    {Separator, 0, ""},
    {Command, ID_APP_ABOUT, "&About Zentagra..."},
};

// The designer's own help commands belong to the label windows; the integration frame offers About only.
constexpr MenuItem kIntegrationHelp[] = {
    {Command, ID_APP_ABOUT, "&About Zentagra..."},
};

// Several commands have two keys, and the menu shows the one listed first: Undo reads Ctrl+Z
// because that row precedes Alt+Backspace. No pair of modifiers and key occurs twice; a repeated
// pair would never be reached, since FindAccelerator stops at the first match.
constexpr Accelerator kMainAccelerators[] = {
    {kAccelControl, 'N', ID_FILE_NEW},
    {kAccelControl, 'O', ID_FILE_OPEN},
    {kAccelControl, 'S', ID_FILE_SAVE},
    {kAccelControl, 'Z', ID_EDIT_UNDO},
    {kAccelAlt, VK_BACK, ID_EDIT_UNDO},
    {kAccelControl, 'Y', ID_EDIT_REDO},
    {kAccelControl, 'X', ID_EDIT_CUT},
    {kAccelShift, VK_DELETE, ID_EDIT_CUT},
    {kAccelControl, 'C', ID_EDIT_COPY},
    {kAccelControl, VK_INSERT, ID_EDIT_COPY},
    {kAccelControl, 'V', ID_EDIT_PASTE},
    {kAccelShift, VK_INSERT, ID_EDIT_PASTE},
    {0, VK_DELETE, ID_EDIT_DELETE},
    {kAccelControl, 'P', ID_FILE_PRINT},
    {kAccelControl, 'T', ID_PRINT_OPTIONS},
    {kAccelControl, 'U', ID_LABEL_PAGE_SETUP},
    {kAccelControl, 'R', ID_FILE_PRINT_PREVIEW},
    {kAccelControl, 'E', ID_FILE_EXPORT_AS},
    // Keys of the design view without a menu item: the arrows move the selection, Shift with them sizes
    // the current object.
    {0, VK_LEFT, ID_EDIT_NUDGE_LEFT},
    {0, VK_RIGHT, ID_EDIT_NUDGE_RIGHT},
    {0, VK_UP, ID_EDIT_NUDGE_UP},
    {0, VK_DOWN, ID_EDIT_NUDGE_DOWN},
    {kAccelShift, VK_LEFT, ID_EDIT_SHIFT_LEFT},
    {kAccelShift, VK_RIGHT, ID_EDIT_SHIFT_RIGHT},
    {kAccelShift, VK_UP, ID_EDIT_SHIFT_UP},
    {kAccelShift, VK_DOWN, ID_EDIT_SHIFT_DOWN},
};

// The print server's own menu.
constexpr MenuItem kIntegrationEnterprise[] = {
    {Command, ID_FILE_OPEN, "&Open Label"},
    {Command, ID_FILE_CLOSE, "&Close Label"},
    {Separator, 0, ""},
    {Command, ID_OPEN_CONFIGURATION, "Open Configuration"},
    {Command, ID_SAVE_CONFIGURATION, "Save Configuration"},
    {Separator, 0, ""},
    {Command, ID_DIRECTORY_SCAN_OPTIONS, "Directory Scan Options"},
    {Command, ID_EMAIL_SCAN_OPTIONS, "Email Scan Options"},
    {Command, ID_PRINTER_NUMBER_SETUP, "Printer Number Setup"},
    {Separator, 0, ""},
    {Command, ID_VIEW_PROCESS_QUEUE, "View Process Queue"},
    {Separator, 0, ""},
    {Command, ID_START_DIRECTORY_SCAN, "Start Directory Scanning"},
    {Command, ID_STOP_DIRECTORY_SCAN, "Stop Directory Scanning"},
    {Separator, 0, ""},
    {CheckCommand, ID_ENABLE_AUTO_RESTART, "Enable Auto Restart Scanning"},
    {Command, ID_SCHEDULE_RESTART_TIME, "Schedule Restart Time"},
    {Separator, 0, ""},
    {Command, ID_START_EMAIL_SCAN, "Start Email Scanning"},
    {Command, ID_STOP_EMAIL_SCAN, "Stop Email Scanning"},
    {Separator, 0, ""},
    {Command, ID_APP_EXIT, "E&xit"},
};

// Open Label is the one item here with a key, so the other labels of this frame are shown without
// key text.
constexpr Accelerator kIntegrationAccelerators[] = {
    {kAccelControl, 'O', ID_FILE_OPEN},
};

constexpr Menu kIntegrationMenus[] = {
    {"&Enterprise", kIntegrationEnterprise},
    {"&Window", kWindow},
    {"&Help", kIntegrationHelp},
};

constexpr MenuItem kAlignToLabel[] = {
    {Command, ID_ARRANGE_ALIGNLABEL_LEFT, "&Left"},     {Command, ID_ARRANGE_ALIGNLABEL_CENTER, "&Center"},
    {Command, ID_ARRANGE_ALIGNLABEL_RIGHT, "&Right"},   {Command, ID_ARRANGE_ALIGNLABEL_TOP, "&Top"},
    {Command, ID_ARRANGE_ALIGNLABEL_MIDDLE, "&Middle"}, {Command, ID_ARRANGE_ALIGNLABEL_BOTTOM, "&Bottom"},
};

constexpr MenuItem kAlignToObject[] = {
    {Command, ID_ARRANGE_ALIGNOBJECT_LEFT, "&Left"},     {Command, ID_ARRANGE_ALIGNOBJECT_CENTER, "&Center"},
    {Command, ID_ARRANGE_ALIGNOBJECT_RIGHT, "&Right"},   {Command, ID_ARRANGE_ALIGNOBJECT_TOP, "&Top"},
    {Command, ID_ARRANGE_ALIGNOBJECT_MIDDLE, "&Middle"}, {Command, ID_ARRANGE_ALIGNOBJECT_BOTTOM, "&Bottom"},
};

constexpr MenuItem kMakeSameSize[] = {
    {Command, ID_ARRANGE_SAMESIZE_WIDTH, "&Width"},
    {Command, ID_ARRANGE_SAMESIZE_HEIGHT, "&Height"},
    {Command, ID_ARRANGE_SAMESIZE_BOTH, "&Both"},
};

constexpr MenuItem kSpaceEvenly[] = {
    {Command, ID_ARRANGE_SPACE_HORIZONTAL, "&Horizontal"},
    {Command, ID_ARRANGE_SPACE_VERTICAL, "&Vertical"},
};

// The Arrange menu and the context menu for a selection point to these same four menus, so an edit
// to one of them or its items changes both places.
constexpr Menu kAlignToLabelMenu = {"&Align To Label", kAlignToLabel};
constexpr Menu kAlignToObjectMenu = {"Align To &Object", kAlignToObject};
constexpr Menu kMakeSameSizeMenu = {"&Make Same Size", kMakeSameSize};
constexpr Menu kSpaceEvenlyMenu = {"Space &Evenly", kSpaceEvenly};

constexpr MenuItem kStretchTo[] = {
    {Command, ID_ARRANGE_STRETCH_WIDTH, "&Width"},
    {Command, ID_ARRANGE_STRETCH_HEIGHT, "&Height"},
    {Command, ID_ARRANGE_STRETCH_BOTH, "&Both"},
};
constexpr MenuItem kMakeSymmetric[] = {
    {Command, ID_ARRANGE_SYMMETRIC_WIDTH, "Adjust &Width"},
    {Command, ID_ARRANGE_SYMMETRIC_HEIGHT, "Adjust &Height"},
};
// These two hang below the Arrange menu only; the context menus leave them out.
constexpr Menu kStretchToMenu = {"&Stretch To", kStretchTo};
constexpr Menu kMakeSymmetricMenu = {"Make S&ymmetric", kMakeSymmetric};

constexpr MenuItem kMainArrange[] = {
    {Command, ID_ARRANGE_BRINGTOFRONT, "Bring To &Front"},
    {Command, ID_ARRANGE_SENDTOBACK, "Send To &Back"},
    {Command, ID_ARRANGE_BRINGFORWARD, "Bring For&ward"},
    {Command, ID_ARRANGE_SENDBACKWARD, "Send Bac&kward"},
    {Separator, 0, ""},
    {Submenu, 0, "", &kAlignToLabelMenu},
    {Submenu, 0, "", &kAlignToObjectMenu},
    {Submenu, 0, "", &kMakeSameSizeMenu},
    {Submenu, 0, "", &kSpaceEvenlyMenu},
    {Submenu, 0, "", &kStretchToMenu},
    {Submenu, 0, "", &kMakeSymmetricMenu},
    {Separator, 0, ""},
    {Command, ID_ARRANGE_GROUP, "&Group"},
    {Command, ID_ARRANGE_UNGROUP, "&Ungroup"},
    {Separator, 0, ""},
    {CheckCommand, ID_ARRANGE_LOCK_OBJECTS, "&Lock Objects"},
    {Separator, 0, ""},
    {Command, ID_ARRANGE_SELECT_CANVAS, "Select &Canvas..."},
};

constexpr MenuItem kMainEnterprise[] = {
    {Command, ID_ENTERPRISE_INTEGRATION, "&Integration"},
};

// Enterprise takes the n as its mnemonic because Edit already has the E.
constexpr Menu kMainMenus[] = {
    {"&File", kMainFile},     {"&Edit", kMainEdit},       {"&View", kMainView},
    {"&Insert", kMainInsert}, {"&Arrange", kMainArrange}, {"E&nterprise", kMainEnterprise},
    {"&Window", kWindow},     {"&Help", kHelp},
};

// Ids must be unique here, as the search returns the first row that fits. IDR_LABELTYPE has no
// row, so looking it up gives null.
constexpr FrameResource kFrames[] = {
    {IDR_MAINFRAME, kMainMenus, kMainAccelerators},
    {IDR_INTEGRATION_FRAME, kIntegrationMenus, kIntegrationAccelerators},
};

// Builds one table from two at compile time, keeping their order. The sizes N and M are deduced
// from the arrays, so adding an item to either input needs no change here. With 14 and 5 items the
// result has 19.
template <size_t N, size_t M>
constexpr std::array<MenuItem, N + M> Join(const MenuItem (&first)[N], const MenuItem (&second)[M]) {
  std::array<MenuItem, N + M> joined{};
  for (size_t i = 0; i < N; ++i) joined[i] = first[i];
  // The second table starts right after the first: with N = 14 its separator lands at index 14 and
  // its last item at index 18.
  for (size_t i = 0; i < M; ++i) joined[N + i] = second[i];
  return joined;
}

// Paste uses ID_POPUP_PASTE rather than ID_EDIT_PASTE, so that it can act at the point of the
// right click. The other commands share their ids with the main menus.
constexpr MenuItem kPopupNoSelection[] = {
    {Command, ID_EDIT_CUT, "Cu&t"},
    {Command, ID_EDIT_COPY, "&Copy"},
    {Command, ID_POPUP_PASTE, "&Paste"},
    {Command, ID_EDIT_DELETE, "&Delete"},
    {Separator, 0, ""},
    {Command, ID_EDIT_PROPERTIES, "P&roperties"},
    {Separator, 0, ""},
    {Command, ID_ARRANGE_BRINGTOFRONT, "Bring To &Front"},
    {Command, ID_ARRANGE_SENDTOBACK, "Send To &Back"},
    {Command, ID_ARRANGE_BRINGFORWARD, "Bring For&ward"},
    {Command, ID_ARRANGE_SENDBACKWARD, "Send Bac&kward"},
    {Separator, 0, ""},
    {Command, ID_ARRANGE_GROUP, "&Group"},
    {Command, ID_ARRANGE_UNGROUP, "&Ungroup"},
};

// The leading separator divides these submenus from Ungroup, the last item of the table they are
// appended to.
constexpr MenuItem kArrangeSubmenus[] = {
    {Separator, 0, ""},
    {Submenu, 0, "", &kAlignToLabelMenu},
    {Submenu, 0, "", &kAlignToObjectMenu},
    {Submenu, 0, "", &kMakeSameSizeMenu},
    {Submenu, 0, "", &kSpaceEvenlyMenu},
};

// The menu for a selection is the other one with the arrangement submenus after it.
constexpr auto kPopupSelection = Join(kPopupNoSelection, kArrangeSubmenus);

// A context menu is stored in the same shape as a frame: a list of top-level menus, here a single
// one with an empty title.
constexpr Menu kPopupNoSelectionMenu[] = {{"", kPopupNoSelection}};
constexpr Menu kPopupSelectionMenu[] = {{"", kPopupSelection}};

// The popups need their own key table because key text is looked up by command id. The main table
// binds Ctrl+V to ID_EDIT_PASTE, so with it the popup's Paste would show no key.
constexpr Accelerator kPopupKeys[] = {
    {kAccelControl, 'X', ID_EDIT_CUT},
    {kAccelControl, 'C', ID_EDIT_COPY},
    {kAccelControl, 'V', ID_POPUP_PASTE},
    {0, VK_DELETE, ID_EDIT_DELETE},
};

// What a database field dropped on the view can become.
constexpr MenuItem kPopupDatabaseField[] = {
    {Command, ID_POPUP_CREATE_TEXT, "Create &Text"},
    {Command, ID_POPUP_CREATE_STRETCHABLE_TEXT, "Create &Stretchable Text"},
    {Command, ID_POPUP_CREATE_AUTOFIT_TEXT, "Create &AutoFit Text"},
    {Separator, 0, ""},
    {Command, ID_POPUP_CREATE_BARCODE, "Create &Barcode"},
};
constexpr Menu kPopupDatabaseFieldMenu[] = {{"", kPopupDatabaseField}};

// The Tool Box's "Database" group.
constexpr MenuItem kPopupToolboxDatabase[] = {
    {Command, ID_POPUP_SETUP_DATABASE_CONNECTION, "&Setup Database Connection"},
};
constexpr Menu kPopupToolboxDatabaseMenu[] = {{"", kPopupToolboxDatabase}};

// The two menus of the design view share one key table. The database popups have an empty one, so
// their labels come out without key text.
constexpr FrameResource kPopups[] = {
    {IDR_POPUP_NOSELECTION, kPopupNoSelectionMenu, kPopupKeys},
    {IDR_POPUP_SELECTION, kPopupSelectionMenu, kPopupKeys},
    {IDR_POPUP_DATABASE_FIELD, kPopupDatabaseFieldMenu, {}},
    {IDR_POPUP_TOOLBOX_DATABASE, kPopupToolboxDatabaseMenu, {}},
};

// Gives the text a menu shows for a key, or an empty string for a key not covered here. A shortcut
// on a new kind of key still matches in FindAccelerator without a case here, but its menu label
// stays bare.
std::string KeyName(uint16_t key) {
  // These codes equal their ASCII characters, so the cast is enough: 0x4E becomes "N".
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  switch (key) {
    case VK_DELETE:
      return "Del";
    case VK_INSERT:
      return "Ins";
    case VK_BACK:
      return "Backspace";
    case VK_LEFT:
      return "Left";
    case VK_RIGHT:
      return "Right";
    case VK_UP:
      return "Up";
    case VK_DOWN:
      return "Down";
    default:
      break;
  }
  return {};
}

}  // namespace

// Searches the main windows only; the id of a context menu gives null here. The pointer refers to
// a constant table, so it stays valid for the whole run and must not be freed.
const FrameResource* FindFrameResource(uint32_t id) {
  for (const FrameResource& frame : kFrames)
    if (frame.id == id) return &frame;
  return nullptr;
}

// Works like FindFrameResource but over the context menus, so callers have to know which kind of
// id they hold and check for null.
const FrameResource* FindPopupMenu(uint32_t id) {
  for (const FrameResource& popup : kPopups)
    if (popup.id == id) return &popup;
  return nullptr;
}

// The modifiers must match exactly, not just be included: Ctrl+Shift+N does not find the Ctrl+N
// row. Letters have to arrive as uppercase key codes, since 'n' would not equal 'N'. Null means
// the frame has no such shortcut.
const Accelerator* FindAccelerator(const FrameResource& frame, uint8_t modifiers, uint16_t key) {
  for (const Accelerator& accel : frame.accelerators)
    if (accel.key == key && accel.modifiers == modifiers) return &accel;
  return nullptr;
}

// Runs the other way from FindAccelerator, from command to key text. The first row for the command
// decides: Cut gives "Ctrl+X" although Shift+Del is bound to it too.
std::string AcceleratorText(const FrameResource& frame, uint32_t command) {
  for (const Accelerator& accel : frame.accelerators) {
    if (accel.command != command) continue;
    std::string key = KeyName(accel.key);
    // An unnamed key ends the search instead of moving on to a second binding, so the preferred
    // row of a command should use a key that KeyName knows.
    if (key.empty()) return {};
    std::string text;
    // The order of these tests fixes the order in the text, whatever the bits are: Ctrl, then
    // Shift, then Alt. The row for Shift with the left arrow becomes "Shift+Left", and plain
    // Delete just "Del".
    if (accel.modifiers & kAccelControl) text += "Ctrl+";
    if (accel.modifiers & kAccelShift) text += "Shift+";
    if (accel.modifiers & kAccelAlt) text += "Alt+";
    return text + key;
  }
  return {};
}

// Joins the item's text and its key text for the given frame. The & mnemonic marks stay in, and an
// item without text or key, such as a separator, gives an empty string.
std::string MenuItemLabel(const FrameResource& frame, const MenuItem& item) {
  std::string label(item.text);
  std::string accel = AcceleratorText(frame, item.id);
  // Windows menus set the text after a tab in a column of its own, so New becomes "&New", a tab
  // and "Ctrl+N". Without a key no tab is added.
  if (!accel.empty()) label += "\t" + accel;
  return label;
}

}  // namespace zt
