// The controls of GS1-128's single-row application identifier entry that the Data page adds to its strip: the
// AI box with its picker button, the AI digit, the second part and the data check digit. The data box, its
// caption and the legend lines of the digit, the data and the check are the page's own (start, code and stop
// lines).
#pragma once

#include <array>
#include <cstddef>

#include "pages/data/data_panel.h"

namespace zt {

enum class AIEntryControl : int {
  aiEdit,
  browse,
  aiCaption,
  aiTag,
  aiLegend,
  digitEdit,
  digitCaption,
  secondEdit,
  secondCaption,
  secondTag,
  secondLegend,
  checkStatic,
  checkCaption,
  count
};

inline constexpr std::size_t kAIEntryControlCount = static_cast<std::size_t>(AIEntryControl::count);

struct AIEntryPanel {
  std::array<PanelControl, kAIEntryControlCount> controls{};
  PanelControl& operator[](AIEntryControl id) { return controls[static_cast<std::size_t>(id)]; }
  const PanelControl& operator[](AIEntryControl id) const { return controls[static_cast<std::size_t>(id)]; }
};

using AIEntryDesign = std::array<PanelRect, kAIEntryControlCount>;

// Sizes and vertical places of the entry's controls (the layout sets their left edges and legend lines' tops).
AIEntryDesign DefaultAIEntryDesign();

}  // namespace zt
