// The design view that the main frame's bars act on: the active label window's view.
#pragma once

#include <cstdint>

namespace zt {

class CLabelView;

// Null when no label window is open.
CLabelView* ActiveLabelView();

// Passes a bar's change to the active design view; nothing without one.
void ApplyBarSettingToActiveView(int32_t kind, int32_t fontList);

}  // namespace zt
