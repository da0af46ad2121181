// The menus and accelerators of the frames as data, one set per frame resource: the shell builds its menu
// bars from them, and binds items and keys to the same command ids. Whether an item is enabled or checked
// is asked through the command routing (update-UI), never decided here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zt {

enum class MenuItemKind : uint8_t {
  Command,
  CheckCommand,  // shows a check mark when its update-UI checks it
  Separator,
  RecentFiles,  // the recent-file list is inserted here; nothing is shown while it is empty
  WindowList,   // the open child windows are listed here
  Submenu,      // opens submenu, whose text it shows
};

struct Menu;

struct MenuItem {
  MenuItemKind kind;
  uint32_t id;            // command id; 0 for a separator; the first id of a list
  std::string_view text;  // with its "&" mnemonic, without the accelerator
  const Menu* submenu = nullptr;
};

struct Menu {
  std::string_view text;
  std::span<const MenuItem> items;
};

// Modifier flags of an accelerator, as accelerator tables flag them.
inline constexpr uint8_t kAccelShift = 0x04;
inline constexpr uint8_t kAccelControl = 0x08;
inline constexpr uint8_t kAccelAlt = 0x10;

struct Accelerator {
  uint8_t modifiers;
  uint16_t key;  // virtual-key code
  uint32_t command;
};

struct FrameResource {
  uint32_t id;
  std::span<const Menu> menus;  // the menu bar, left to right
  std::span<const Accelerator> accelerators;
};

// The frame resource of that id; null when there is none.
const FrameResource* FindFrameResource(uint32_t id);

// A context menu as data: menus[0] holds its items, and its accelerators are only the keys its items show
// (the window's own accelerators do the work). Null when there is none of that id.
const FrameResource* FindPopupMenu(uint32_t id);

// The accelerator of a key with exactly those modifiers; null when the frame has none.
const Accelerator* FindAccelerator(const FrameResource& frame, uint8_t modifiers, uint16_t key);

// The key of the command's first accelerator as a menu shows it ("Ctrl+N", "Del"); empty when it has none.
std::string AcceleratorText(const FrameResource& frame, uint32_t command);
// The item's text with its accelerator after a tab, as a menu item takes it.
std::string MenuItemLabel(const FrameResource& frame, const MenuItem& item);

}  // namespace zt
