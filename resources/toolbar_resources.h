// The main window's toolbars and the notification-area icon's menu as data. A button is its command id; its
// tool tip and status-bar prompt are the string-table entry of that id ("prompt\ntip"), its image the
// toolbar image of that id.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "resources/frame_resources.h"

namespace zt {

// Stands between two groups of buttons.
inline constexpr uint32_t kToolbarSeparator = 0;

struct Toolbar {
  uint32_t id;
  std::span<const uint32_t> buttons;  // left to right
};

// The toolbar of that id (IDR_MAINFRAME, IDR_ARRANGEMENT_BAR); null when there is none.
const Toolbar* FindToolbar(uint32_t id);

// Menu 341: menus[0] is the popup "Tray" that the icon opens.
const FrameResource& TrayMenu();

// The parts of a command's string-table entry; empty when it has none.
std::string CommandPrompt(uint32_t command);
std::string CommandToolTip(uint32_t command);

}  // namespace zt
