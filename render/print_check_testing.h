// Every road that prints a label checks it first, and the check lays each symbol and text out on the graphics the
// label is then drawn on (CLabelObject::placedDrawing), where the drawing paints it: a print's drawing of an object
// its check did not place is an internal fault (render/objects/drawing_builds.h), which fails the test. A test that
// draws an object as a print draws it checks it as the roads do, here as the one object of a label as large as the
// page.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/label_object.h"
#include "model/label_state.h"
#include "render/label_refusal.h"

namespace zt::testing {

// The print's check of the object for labelIndex on g, its symbols put on drawDpi's dots (0: drawn at the widths
// asked) and judged against judgedDpi's: why the print refuses it, or nothing (it is then placed on g).
inline std::optional<std::string> CheckForPrint(CLabelObject& object, Graphics& g, int32_t labelIndex,
                                                int32_t drawDpi = 0, int32_t judgedDpi = 0,
                                                const LabelViewServices* view = nullptr) {
  LabelState label;
  label.stock.PaperOrientation = 'P';
  label.stock.PaperWidth = label.stock.ShapeWidth = 100.0f;
  label.stock.PaperHeight = label.stock.ShapeHeight = 100.0f;
  // Lent for the check, never owned.
  label.objects.emplace_back(&object);
  std::optional<std::string> why =
      LabelRefusal(label, 0, labelIndex, judgedDpi, false, {.graphics = &g, .drawDpi = drawDpi, .view = view});
  label.objects.front().release();
  return why;
}

}  // namespace zt::testing
