// The marks of the selected objects on the design screen: frames, handles and captions. Drawing the current
// object's handles stores their rectangles and disabled codes, which the mouse tools then hit-test.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_state.h"
#include "platform/graphics/graphics.h"
#include "view/mouse_tools.h"

namespace zt {

// Whether an object of this kind has the eight frame handles (a line has its two ends instead).
bool HasFrameHandles(int32_t kind);

// The side of a handle square in label twips: 37 screen pixels at the effective zoom (percent).
float SelectionHandleSize(int32_t screenPxPerInch, int32_t zoomPercent);

// Handles 0 to 7 of an object's frame: origin, (x+w, y), (x, y+h), (x+w, y+h), then the middles of the edges at
// y, x+w, y+h and x. A line uses 0 and 1, centred on its two ends.
std::array<RectF, 8> FrameHandleRects(const CLabelObject& object, float size);

// 0 enabled, 1 disabled; 2 to 4 mark autofit text handles that stay draggable (cyan, yellow, red).
std::array<int32_t, 8> DisabledHandleCodes(const CLabelObject& object, bool nativeDesign);

// The blue caption above barcodes, RFID tags, facing identification marks and special texts; may be empty.
std::string SelectionCaption(const CLabelObject& object, const SymbologyTable& symbologies);

struct SelectionDrawInput {
  int32_t state = 0;  // the mouse tools' state
  float handleSize = 0;
  bool nativeDesign = false;
  const SymbologyTable* symbologies = nullptr;
};

// Draws in label twips (y up). The current object's handles go to tools.handles and tools.handleCodes; in
// states that draw nothing they keep their values.
void DrawSelection(Graphics& graphics, const LabelState& label, const SelectionDrawInput& in, MouseTools& tools);

}  // namespace zt
