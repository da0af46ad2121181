#include "resources/frame_resources.h"

#include <array>
#include <cstddef>

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"

namespace zt {
namespace {

using enum MenuItemKind;

constexpr uint16_t VK_DELETE = 0x2E;

constexpr MenuItem kMainFile[] = {
    {Command, ID_FILE_NEW, "&New"},
    {Command, ID_FILE_OPEN, "&Open..."},
    {Command, ID_FILE_CLOSE, "&Close"},
    {Command, ID_FILE_SAVE, "&Save"},
    {Command, ID_FILE_SAVE_AS, "Save &As..."},
    {Separator, 0, ""},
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
    {Command, ID_EDIT_CLEAR, "&Delete"},
    {Separator, 0, ""},
    {Command, ID_EDIT_SELECT_ALL, "Select &All"},
};

constexpr MenuItem kMainView[] = {
    {CheckCommand, ID_VIEW_STATUS_BAR, "&Status Bar"},
};

constexpr MenuItem kWindow[] = {
    {Command, ID_WINDOW_CASCADE, "&Cascade"},
    {Command, ID_WINDOW_TILE_HORZ, "&Tile"},
    {Command, ID_WINDOW_ARRANGE, "&Arrange Icons"},
    {WindowList, ID_FIRST_MDICHILD, ""},
};

constexpr MenuItem kHelp[] = {
    {Command, ID_APP_ABOUT, "&About Zentagra..."},
};

constexpr Menu kMainMenus[] = {
    {"&File", kMainFile}, {"&Edit", kMainEdit}, {"&View", kMainView}, {"&Window", kWindow}, {"&Help", kHelp},
};

constexpr Accelerator kMainAccelerators[] = {
    {kAccelControl, 'N', ID_FILE_NEW},   {kAccelControl, 'O', ID_FILE_OPEN},     {kAccelControl, 'S', ID_FILE_SAVE},
    {kAccelControl, 'Z', ID_EDIT_UNDO},  {kAccelControl, 'Y', ID_EDIT_REDO},     {kAccelControl, 'X', ID_EDIT_CUT},
    {kAccelControl, 'C', ID_EDIT_COPY},  {kAccelControl, 'V', ID_EDIT_PASTE},    {0, VK_DELETE, ID_EDIT_CLEAR},
    {kAccelControl, 'A', ID_EDIT_SELECT_ALL},
};

constexpr MenuItem kIntegrationFile[] = {
    {Command, ID_APP_EXIT, "E&xit"},
};

constexpr Menu kIntegrationMenus[] = {
    {"&File", kIntegrationFile}, {"&Window", kWindow}, {"&Help", kHelp},
};

constexpr FrameResource kFrames[] = {
    {IDR_MAINFRAME, kMainMenus, kMainAccelerators},
    {IDR_INTEGRATION_FRAME, kIntegrationMenus, {}},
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

constexpr Menu kAlignToLabelMenu = {"Align To &Label", kAlignToLabel};
constexpr Menu kAlignToObjectMenu = {"Align To &Object", kAlignToObject};
constexpr Menu kMakeSameSizeMenu = {"&Make Same Size", kMakeSameSize};
constexpr Menu kSpaceEvenlyMenu = {"Space &Evenly", kSpaceEvenly};

template <size_t N, size_t M>
constexpr std::array<MenuItem, N + M> Join(const MenuItem (&first)[N], const MenuItem (&second)[M]) {
  std::array<MenuItem, N + M> joined{};
  for (size_t i = 0; i < N; ++i) joined[i] = first[i];
  for (size_t i = 0; i < M; ++i) joined[N + i] = second[i];
  return joined;
}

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
    {Command, ID_ARRANGE_SENDBACKWARD, "Send Back&ward"},
    {Separator, 0, ""},
    {Command, ID_ARRANGE_GROUP, "&Group"},
    {Command, ID_ARRANGE_UNGROUP, "&Ungroup"},
};

constexpr MenuItem kArrangeSubmenus[] = {
    {Separator, 0, ""},
    {Submenu, 0, "", &kAlignToLabelMenu},
    {Submenu, 0, "", &kAlignToObjectMenu},
    {Submenu, 0, "", &kMakeSameSizeMenu},
    {Submenu, 0, "", &kSpaceEvenlyMenu},
};

// The menu for a selection is the other one with the arrangement submenus after it.
constexpr auto kPopupSelection = Join(kPopupNoSelection, kArrangeSubmenus);

constexpr Menu kPopupNoSelectionMenu[] = {{"", kPopupNoSelection}};
constexpr Menu kPopupSelectionMenu[] = {{"", kPopupSelection}};

constexpr Accelerator kPopupKeys[] = {
    {kAccelControl, 'X', ID_EDIT_CUT},
    {kAccelControl, 'C', ID_EDIT_COPY},
    {kAccelControl, 'V', ID_POPUP_PASTE},
    {0, VK_DELETE, ID_EDIT_DELETE},
};

constexpr FrameResource kPopups[] = {
    {IDR_POPUP_NOSELECTION, kPopupNoSelectionMenu, kPopupKeys},
    {IDR_POPUP_SELECTION, kPopupSelectionMenu, kPopupKeys},
};

std::string KeyName(uint16_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  if (key == VK_DELETE) return "Del";
  return {};
}

}  // namespace

const FrameResource* FindFrameResource(uint32_t id) {
  for (const FrameResource& frame : kFrames)
    if (frame.id == id) return &frame;
  return nullptr;
}

const FrameResource* FindPopupMenu(uint32_t id) {
  for (const FrameResource& popup : kPopups)
    if (popup.id == id) return &popup;
  return nullptr;
}

std::string AcceleratorText(const FrameResource& frame, uint32_t command) {
  for (const Accelerator& accel : frame.accelerators) {
    if (accel.command != command) continue;
    std::string key = KeyName(accel.key);
    if (key.empty()) return {};
    std::string text;
    if (accel.modifiers & kAccelControl) text += "Ctrl+";
    if (accel.modifiers & kAccelShift) text += "Shift+";
    if (accel.modifiers & kAccelAlt) text += "Alt+";
    return text + key;
  }
  return {};
}

std::string MenuItemLabel(const FrameResource& frame, const MenuItem& item) {
  std::string label(item.text);
  std::string accel = AcceleratorText(frame, item.id);
  if (!accel.empty()) label += "\t" + accel;
  return label;
}

}  // namespace zt
