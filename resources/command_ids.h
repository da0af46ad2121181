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

}  // namespace zt
