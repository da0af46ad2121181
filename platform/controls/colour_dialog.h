// The system's colour dialog: a colour in, the chosen colour out on OK. The shell registers its window with
// the dialog runner; with no window it answers Cancel.
#pragma once

#include <cstdint>

#include "platform/framework/dialog_runner.h"

namespace zt {

class CColorDialog {
 public:
  enum : uint32_t { kFullOpen = 0x2, kAnyColor = 0x100 };

  explicit CColorDialog(uint32_t initial = 0, uint32_t flags = 0) : m_colour(initial), m_flags(flags) {}

  // True for OK; the window then has put the choice into m_colour.
  bool DoModal() { return RunDialog(*this); }
  uint32_t GetColor() const { return m_colour; }
  uint32_t Flags() const { return m_flags; }

  uint32_t m_colour;  // 0x00BBGGRR

 private:
  uint32_t m_flags;
};

}  // namespace zt
