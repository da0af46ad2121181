// What the design view's mouse tools ask of the object list: grid snapping of a point, the topmost object
// under a point, and the selection rules of a click.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/label_object.h"
#include "model/label_state.h"

namespace zt {

// The nearest grid line on each axis, halves going toward the axis; a spacing of 0 or less leaves the point.
LabelPoint SnapPointToGrid(LabelPoint point, double spacing);

// Index of the topmost object of list that (u, v) hits, or -1. The group at currentGroup (an index into list,
// -1 for none) is hit by its whole rectangle; any other group only through one of its children.
int32_t HitTestObjects(const std::vector<std::unique_ptr<CLabelObject>>& list, int32_t u, int32_t v,
                       int32_t currentGroup = -1);

int32_t FindInSelection(const std::vector<int32_t>& selection, int32_t index);

// A click's change of the selection: toggle is the Ctrl key. current follows the click (-1 when the toggled
// object was the last one selected).
void SelectObjectIndex(std::vector<int32_t>& selection, int32_t& current, bool toggle, int32_t index);

}  // namespace zt
