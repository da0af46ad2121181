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

}  // namespace zt
