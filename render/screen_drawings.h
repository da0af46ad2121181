// The design view's drawings of a label's objects, kept from one repaint to the next: an object is judged and
// drawn again only when it changed (any field of its record or of its state in the program), when the view
// changed (zoom, screen resolution, the printer it is judged for, the label's size) or when its drawing read
// what can change without it (the clock, a picture file). Anything else is painted as it was recorded.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/outside_reads.h"
#include "platform/graphics/recorded_drawing.h"

namespace zt {

class CLabelObject;
class Graphics;
class LabelViewServices;
struct LabelState;
class Pen;

class ScreenDrawings {
 public:
  // Draws the label's objects on the screen's graphics, in the state its objects are drawn in, with each
  // barcode and text judged for the printer of printerDpi (JudgeObjectForScreen); the hovered object is
  // outlined with hoverPen over itself.
  void Draw(const LabelState& label, Graphics& graphics, int32_t labelIndex, int32_t printerDpi,
            int32_t simulatedDpi, const LabelViewServices* view, int32_t hovered, const Pen& hoverPen);

  // Drops every kept drawing.
  void Clear() { m_kept.clear(); }

 private:
  struct Kept {
    std::string key;
    std::vector<OutsideReading> readings;  // what making it read of the clock and of files
    RecordedDrawing drawing;
    std::vector<std::string> refusals;  // the object's and its members' printRefusal, in depth-first order
  };
  std::unordered_map<const CLabelObject*, Kept> m_kept;
};

}  // namespace zt
