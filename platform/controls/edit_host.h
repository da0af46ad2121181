// What an edit control's core reaches outside itself: the window that shows it, the clipboard, the bell, the
// message box and the focus. The shell implements it over a toolkit control; tests fake it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// Keys as the edit family names them (the Windows virtual-key codes).
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DELETE = 0x2E;

class IEditHost {
 public:
  virtual ~IEditHost() = default;
  // The core's text or selection changed: the window shows them now.
  virtual void StateChanged() = 0;
  virtual void Beep() = 0;
  // A message box with the style's icon and buttons.
  virtual void ShowMessage(std::string_view text, unsigned style) = 0;
  // Gives the control the focus back once the focus change in progress has finished.
  virtual void FocusBack() = 0;
  virtual void CopyToClipboard(std::string_view text) = 0;
  // The colours the window draws with when none is set, as 0x00BBGGRR.
  virtual uint32_t DefaultBackgroundColor() const = 0;
  virtual uint32_t DefaultTextColor() const = 0;
  virtual void ColorsChanged() = 0;
  // A program string by id; empty when the table has none.
  virtual std::string LoadString(uint32_t id) const = 0;
};

}  // namespace zt
