// The text a toolbox drag carries and what it names: "Shape:" + item name + ";" for a symbology or object
// item, "Shape:Database>" + (link index x 65536 + field index) + ";" for a field of one of the label's links.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/label_state.h"
#include "view/toolbox_items.h"

namespace zt {

// Drag text may come from any program: at most this many bytes are read, up to the first NUL.
inline constexpr size_t kMaxDragTextBytes = 100;

// The drag's bytes as Windows-1252 text.
std::string ReadDragText(std::span<const uint8_t> bytes);

struct ToolboxDrag {
  ToolboxItem item;
  // A database field: the link (one of the label's) and the indexes.
  CDatabaseLink* link = nullptr;
  int32_t linkIndex = -1;
  int32_t field = -1;
};

// What the drag text names; itemNone for text from elsewhere, unknown names and fields that no link holds.
ToolboxDrag RecognizeDragText(const std::string& text, const LabelState& label, const SymbologyTable& symbologies);

}  // namespace zt
