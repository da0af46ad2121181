// The desktop's colours as the controls paint with them (0x00BBGGRR). The shell reads them from the toolkit
// at start and at each theme change; without a shell the classic desktop's values stand.
#pragma once

#include <cstdint>

namespace zt {

struct SystemColours {
  uint32_t buttonFace = 0xF0F0F0;
  uint32_t buttonText = 0x000000;
  uint32_t buttonShadow = 0xA0A0A0;
  uint32_t buttonHighlight = 0xFFFFFF;
  uint32_t highlight = 0xD77800;
  uint32_t highlightText = 0xFFFFFF;
  uint32_t window = 0xFFFFFF;
  uint32_t windowText = 0x000000;
  bool operator==(const SystemColours&) const = default;
};

const SystemColours& CurrentSystemColours();
void SetSystemColours(const SystemColours& colours);

// A rectangle in pixels of a control's window or client area.
struct ControlRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const ControlRect&) const = default;
};

}  // namespace zt
