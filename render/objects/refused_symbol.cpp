#include "render/objects/refused_symbol.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/graphics.h"

namespace zt {

namespace {

constexpr float kPen = 20.0f;          // twips: a pixel or so at full size
constexpr float kLargestText = 160.0f;  // 8 points
constexpr float kMargin = 40.0f;

}  // namespace

std::string ReasonInItsDirection(const std::string& why) {
  // A left-to-right mark first: the program's words run left to right even when the data comes first; each
  // quoted span is isolated (FSI ... PDI), so the data keeps its own direction and moves none of the words.
  std::string out = "\u200E";
  bool inside = false;
  for (char c : why) {
    if (c == '"' && inside) out += "\u2069";
    out += c;
    if (c == '"' && !inside) out += "\u2068";
    if (c == '"') inside = !inside;
  }
  if (inside) out += "\u2069";
  return out;
}

void DrawRefusedSymbol(Graphics& graphics, const RectL& frame, double rotation, const std::string& why) {
  const float left = float(std::min(frame.left, frame.right)), right = float(std::max(frame.left, frame.right));
  const float low = float(std::min(frame.top, frame.bottom)), high = float(std::max(frame.top, frame.bottom));
  const float width = right - left, height = high - low;
  if (width <= 0 || height <= 0) return;
  const GraphicsState state = graphics.Save();
  if (rotation > 0) graphics.RotateTransformAt(float(rotation), PointF{float(frame.left), float(frame.top)});
  const Color red(200, 0, 0);
  const Pen pen(red, kPen);
  graphics.FillRectangle(SolidBrush(Color(255, 255, 255)), RectF{left, low, width, height});
  graphics.DrawRectangle(pen, RectF{left, low, width, height});
  graphics.DrawLine(pen, PointF{left, low}, PointF{right, high});
  graphics.DrawLine(pen, PointF{left, high}, PointF{right, low});
  // The reason reads upright in the flipped text space, wrapped to the box.
  const float size = std::clamp(height / 4.0f, 60.0f, kLargestText);
  const Font font("Arial", size, FontStyleRegular, Unit::World);
  graphics.ScaleTransform(1.0f, -1.0f);
  StringFormat format;
  format.SetAlignment(StringAlignment::Center);
  format.SetLineAlignment(StringAlignment::Center);
  const RectF box{left + kMargin, -high + kMargin, std::max(width - 2 * kMargin, 1.0f),
                  std::max(height - 2 * kMargin, 1.0f)};
  const std::string shown = ReasonInItsDirection(why);
  const RectF measured = graphics.MeasureString(shown, font, box, &format);
  graphics.FillRectangle(SolidBrush(Color(255, 255, 255)), measured);
  graphics.DrawString(shown, font, SolidBrush(red), box, &format);
  graphics.Restore(state);
}

}  // namespace zt
