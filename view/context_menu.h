// The design view's right-button menu: which of its two menus opens and which of its commands are greyed.
#pragma once

#include <cstdint>
#include <vector>

#include "model/label_state.h"

namespace zt {

struct ContextMenuChoice {
  uint32_t menuId = 0;
  std::vector<uint32_t> greyed;  // in the menu's item order
};

// hit is the object under the right button (-1 none), after the click changed the selection.
ContextMenuChoice ChooseContextMenu(const LabelState& label, int32_t hit, bool clipboardHasObjects);

}  // namespace zt
