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
// The design view's context menus: nothing selected or hit, and objects selected.
inline constexpr uint32_t IDR_POPUP_NOSELECTION = 209;
inline constexpr uint32_t IDR_POPUP_SELECTION = 253;

}  // namespace zt
