// Command ids of the label designer's own commands, and the ids of its frame resources (menus and
// accelerators); the shell binds its menu items to the same numbers.
#pragma once

#include <cstdint>

namespace zt {

// Frame resources: the designer's main window, its label documents, and the integration mode's main window.
inline constexpr uint32_t IDR_MAINFRAME = 128;
inline constexpr uint32_t IDR_LABELTYPE = 129;
inline constexpr uint32_t IDR_INTEGRATION_FRAME = 1582;

inline constexpr uint32_t ID_FILE_PASSWORD_PROTECTION = 33066;

// View > Zoom and View > Units of the design view; 32991 is a 25 % zoom without a menu entry.
inline constexpr uint32_t ID_VIEW_FITWIDTH = 32771;
inline constexpr uint32_t ID_VIEW_FITHEIGHT = 32772;
inline constexpr uint32_t ID_VIEW_ZOOM50 = 32990;
inline constexpr uint32_t ID_VIEW_ZOOM75 = 32782;
inline constexpr uint32_t ID_VIEW_ZOOM100 = 32784;
inline constexpr uint32_t ID_VIEW_ZOOM125 = 32783;
inline constexpr uint32_t ID_VIEW_ZOOM150 = 32781;
inline constexpr uint32_t ID_VIEW_ZOOM200 = 32785;
inline constexpr uint32_t ID_VIEW_ZOOM250 = 32894;
inline constexpr uint32_t ID_VIEW_ZOOM300 = 32786;
inline constexpr uint32_t ID_VIEW_ZOOM350 = 32895;
inline constexpr uint32_t ID_VIEW_ZOOM400 = 32787;
inline constexpr uint32_t ID_VIEW_ZOOM25 = 32991;
inline constexpr uint32_t ID_VIEW_ZOOMIN = 32867;
inline constexpr uint32_t ID_VIEW_ZOOMOUT = 32868;
inline constexpr uint32_t ID_VIEW_UNITS_INCHES = 32980;
inline constexpr uint32_t ID_VIEW_UNITS_MILLIMETERS = 32981;
inline constexpr uint32_t ID_VIEW_UNITS_CENTIMETERS = 32982;

// Design tools.
inline constexpr uint32_t ID_TOOL_LINE = 32802;
inline constexpr uint32_t ID_TOOL_RECTANGLE = 32803;
inline constexpr uint32_t ID_TOOL_ELLIPSE = 32804;
inline constexpr uint32_t ID_TOOL_BARCODE = 32805;
inline constexpr uint32_t ID_TOOL_TEXT = 32806;
inline constexpr uint32_t ID_TOOL_IMAGE = 32807;
inline constexpr uint32_t ID_TOOL_SELECT = 32808;
inline constexpr uint32_t ID_TOOL_COLORPICK = 32809;
inline constexpr uint32_t ID_TOOL_ROUNDRECT = 33024;
inline constexpr uint32_t ID_TOOL_RFID = 32888;
// Insert > Image, below From File (the image tool).
inline constexpr uint32_t ID_INSERT_IMAGE_FROM_SCANNER = 32898;
inline constexpr uint32_t ID_INSERT_IMAGE_FROM_DATABASE = 32899;
inline constexpr uint32_t ID_INSERT_IMAGE_PROMPT = 32900;

// Edit and Arrange commands that the view's context menus carry.
inline constexpr uint32_t ID_EDIT_DELETE = 32813;
inline constexpr uint32_t ID_EDIT_PROPERTIES = 32814;
// Paste from the context menu: at the point of the right click.
inline constexpr uint32_t ID_POPUP_PASTE = 32839;
inline constexpr uint32_t ID_ARRANGE_BRINGTOFRONT = 32818;
inline constexpr uint32_t ID_ARRANGE_SENDTOBACK = 32819;
inline constexpr uint32_t ID_ARRANGE_BRINGFORWARD = 32820;
inline constexpr uint32_t ID_ARRANGE_SENDBACKWARD = 32821;
inline constexpr uint32_t ID_ARRANGE_ALIGNLABEL_LEFT = 32823;
inline constexpr uint32_t ID_ARRANGE_ALIGNLABEL_CENTER = 32827;
inline constexpr uint32_t ID_ARRANGE_ALIGNLABEL_RIGHT = 32824;
inline constexpr uint32_t ID_ARRANGE_ALIGNLABEL_TOP = 32825;
inline constexpr uint32_t ID_ARRANGE_ALIGNLABEL_MIDDLE = 32828;
inline constexpr uint32_t ID_ARRANGE_ALIGNLABEL_BOTTOM = 32826;
inline constexpr uint32_t ID_ARRANGE_SAMESIZE_WIDTH = 32922;
inline constexpr uint32_t ID_ARRANGE_SAMESIZE_HEIGHT = 32923;
inline constexpr uint32_t ID_ARRANGE_SAMESIZE_BOTH = 32924;
inline constexpr uint32_t ID_ARRANGE_ALIGNOBJECT_LEFT = 32926;
inline constexpr uint32_t ID_ARRANGE_ALIGNOBJECT_CENTER = 32927;
inline constexpr uint32_t ID_ARRANGE_ALIGNOBJECT_RIGHT = 32928;
inline constexpr uint32_t ID_ARRANGE_ALIGNOBJECT_TOP = 32929;
inline constexpr uint32_t ID_ARRANGE_ALIGNOBJECT_MIDDLE = 32930;
inline constexpr uint32_t ID_ARRANGE_ALIGNOBJECT_BOTTOM = 32931;
inline constexpr uint32_t ID_ARRANGE_SPACE_HORIZONTAL = 32932;
inline constexpr uint32_t ID_ARRANGE_SPACE_VERTICAL = 32933;
inline constexpr uint32_t ID_ARRANGE_GROUP = 32934;
inline constexpr uint32_t ID_ARRANGE_UNGROUP = 32935;
inline constexpr uint32_t ID_ARRANGE_LOCK_OBJECTS = 32936;
inline constexpr uint32_t ID_ARRANGE_STRETCH_WIDTH = 32830;
inline constexpr uint32_t ID_ARRANGE_STRETCH_HEIGHT = 32831;
inline constexpr uint32_t ID_ARRANGE_STRETCH_BOTH = 32832;
inline constexpr uint32_t ID_ARRANGE_SYMMETRIC_WIDTH = 32834;
inline constexpr uint32_t ID_ARRANGE_SYMMETRIC_HEIGHT = 32835;
// Keyboard moves of the selection and keyboard resizes of the current object (the arrow keys).
inline constexpr uint32_t ID_EDIT_NUDGE_LEFT = 32904;
inline constexpr uint32_t ID_EDIT_NUDGE_RIGHT = 32905;
inline constexpr uint32_t ID_EDIT_NUDGE_UP = 32906;
inline constexpr uint32_t ID_EDIT_NUDGE_DOWN = 32907;
inline constexpr uint32_t ID_EDIT_SHIFT_LEFT = 32913;
inline constexpr uint32_t ID_EDIT_SHIFT_RIGHT = 32914;
inline constexpr uint32_t ID_EDIT_SHIFT_UP = 32915;
inline constexpr uint32_t ID_EDIT_SHIFT_DOWN = 32916;
// View > Display Grid, Grid and Snapping Options, Snap To Grid.
inline constexpr uint32_t ID_VIEW_DISPLAY_GRID = 32836;
inline constexpr uint32_t ID_VIEW_GRID_OPTIONS = 32837;
inline constexpr uint32_t ID_VIEW_SNAP_TO_GRID = 32838;
// The design view's context menus: nothing selected or hit, and objects selected.
inline constexpr uint32_t IDR_POPUP_NOSELECTION = 209;
inline constexpr uint32_t IDR_POPUP_SELECTION = 253;

// Main toolbar buttons without a menu item of their own: delete the current object, the grid switches.
inline constexpr uint32_t ID_TOOLBAR_DELETE = 32869;
inline constexpr uint32_t ID_TOOLBAR_DISPLAY_GRID = 33003;
inline constexpr uint32_t ID_TOOLBAR_SNAP_TO_GRID = 33004;
// The main window's bars, their View toggles, and the notification-area icon's menu.
inline constexpr uint32_t IDR_ARRANGEMENT_BAR = 285;
inline constexpr uint32_t IDR_TRAY_MENU = 341;
inline constexpr uint32_t ID_VIEW_TOOLBOX = 32863;
inline constexpr uint32_t ID_VIEW_ARRANGEMENT_BAR = 32938;
inline constexpr uint32_t ID_VIEW_FONT_BAR = 32976;
inline constexpr uint32_t ID_VIEW_APPLY_BAR = 32977;
inline constexpr uint32_t ID_TRAY_RESTORE = 33062;
inline constexpr uint32_t ID_TRAY_EXIT = 33063;

// Popup > Create ... after a database field was dropped on the view (menu 330).
inline constexpr uint32_t IDR_POPUP_DATABASE_FIELD = 330;
inline constexpr uint32_t ID_VIEW_NATIVE_SECOND = 33034;
inline constexpr uint32_t ID_VIEW_NATIVE = 33035;
inline constexpr uint32_t ID_VIEW_NORMAL = 33036;
inline constexpr uint32_t ID_POPUP_CREATE_TEXT = 33046;
inline constexpr uint32_t ID_POPUP_CREATE_STRETCHABLE_TEXT = 33047;
inline constexpr uint32_t ID_POPUP_CREATE_AUTOFIT_TEXT = 33048;
inline constexpr uint32_t ID_POPUP_CREATE_BARCODE = 33049;
// The Tool Box's "Database" popup (menu 327) and the File command it passes on.
inline constexpr uint32_t IDR_POPUP_TOOLBOX_DATABASE = 327;
inline constexpr uint32_t ID_FILE_SETUP_DATABASE_CONNECTION = 33042;
inline constexpr uint32_t ID_POPUP_SETUP_DATABASE_CONNECTION = 33043;
inline constexpr uint32_t ID_POPUP_REMOVE_DATABASE_CONNECTION = 33044;

// Page and print options commands of the design view, and the printer numbers of integration mode.
inline constexpr uint32_t ID_PAGE_MARGINS = 32780;
inline constexpr uint32_t ID_LABEL_PAGE_SETUP = 32840;
inline constexpr uint32_t ID_PRINT_OPTIONS = 32841;
inline constexpr uint32_t ID_PRINTER_NUMBER_SETUP = 33069;
// Unattended printing of integration mode: directory scanning and the scan configuration file.
inline constexpr uint32_t ID_START_DIRECTORY_SCAN = 33052;
inline constexpr uint32_t ID_STOP_DIRECTORY_SCAN = 33053;
inline constexpr uint32_t ID_OPEN_CONFIGURATION = 33067;
inline constexpr uint32_t ID_SAVE_CONFIGURATION = 33068;
inline constexpr uint32_t ID_DIRECTORY_SCAN_OPTIONS = 33054;
inline constexpr uint32_t ID_VIEW_PROCESS_QUEUE = 33055;
inline constexpr uint32_t ID_EMAIL_SCAN_OPTIONS = 33057;
inline constexpr uint32_t ID_START_EMAIL_SCAN = 33058;
inline constexpr uint32_t ID_STOP_EMAIL_SCAN = 33059;
inline constexpr uint32_t ID_ENABLE_AUTO_RESTART = 33084;
inline constexpr uint32_t ID_SCHEDULE_RESTART_TIME = 33085;
// File > Print Preference: how print-time prompts ask.
inline constexpr uint32_t ID_FILE_PROMPT_ONE_LABEL = 33030;
inline constexpr uint32_t ID_FILE_PROMPT_ALL_LABELS = 33031;
// Label stock, help and companion program commands of the design view; 33000 has no menu entry.
inline constexpr uint32_t ID_ARRANGE_SELECT_CANVAS = 33020;
inline constexpr uint32_t ID_FILE_MANAGE_USER_DATABASE = 32872;
inline constexpr uint32_t ID_HELP_TIP_OF_THE_DAY = 32997;
inline constexpr uint32_t ID_HELP_CONTENTS = 32998;
inline constexpr uint32_t ID_HELP_INDEX = 32999;
inline constexpr uint32_t ID_HELP_GETTING_STARTED = 33010;
inline constexpr uint32_t ID_HELP_CONTACT_US = 33006;
inline constexpr uint32_t ID_HELP_WEB_PAGE = 33005;
inline constexpr uint32_t ID_HELP_SUPPORT_EMAIL = 33026;
inline constexpr uint32_t ID_ENTERPRISE_INTEGRATION = 33072;
inline constexpr uint32_t ID_NO_OPERATION = 33000;

// Printer commands of the design view without menu entries.
inline constexpr uint32_t ID_PRINT_SETUP_DIALOG = 33009;
inline constexpr uint32_t ID_PRINTER_NO_OPERATION = 33017;
inline constexpr uint32_t ID_SELECT_PRINTER_BY_INDEX = 33018;

// File > Design Preference and File > Printer Control (printers of the program's own family).
inline constexpr uint32_t ID_DESIGN_PREFERENCE_NORMAL = 33028;
inline constexpr uint32_t ID_DESIGN_PREFERENCE_NATIVE = 33029;
inline constexpr uint32_t ID_DESIGN_PREFERENCE_GRAPHICS = 33032;
inline constexpr uint32_t ID_FILE_PRINTER_CONTROL = 33039;
inline constexpr uint32_t ID_PRINTER_SETUP = 33019;

// Export of labels as image files, and the print preview's bar (the framework's preview command ids).
inline constexpr uint32_t ID_FILE_EXPORT_AS = 33008;
inline constexpr uint32_t AFX_ID_PREVIEW_CLOSE = 58112;
inline constexpr uint32_t AFX_ID_PREVIEW_NUMPAGE = 58113;
inline constexpr uint32_t AFX_ID_PREVIEW_NEXT = 58114;
inline constexpr uint32_t AFX_ID_PREVIEW_PREV = 58115;
inline constexpr uint32_t AFX_ID_PREVIEW_PRINT = 58116;
inline constexpr uint32_t AFX_ID_PREVIEW_ZOOMIN = 58117;
inline constexpr uint32_t AFX_ID_PREVIEW_ZOOMOUT = 58118;

}  // namespace zt
