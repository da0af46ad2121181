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

namespace {

// The part of [low, high] x [bottom, top] (the frame, unturned) that the readable edges hold once the frame is
// turned about its pivot: the edges' corners turned back into the frame's own place. Empty when none lies there.
RectF ReadablePart(const RectF& box, const RectL& readable, double rotation, PointF pivot) {
  if (readable == RectL{}) return box;
  Matrix back;
  if (rotation > 0) {
    back.RotateAt(float(rotation), pivot);
    if (!back.Invert()) return box;
  }
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const PointF corner : {PointF{float(readable.left), float(readable.top)}, PointF{float(readable.right), float(readable.top)},
                              PointF{float(readable.left), float(readable.bottom)},
                              PointF{float(readable.right), float(readable.bottom)}}) {
    const PointF p = back.Transform(corner);
    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
  }
  const float left = std::max(box.X, x0), right = std::min(box.X + box.Width, x1);
  const float low = std::max(box.Y, y0), high = std::min(box.Y + box.Height, y1);
  if (right <= left || high <= low) return box;
  return RectF{left, low, right - left, high - low};
}

}  // namespace

void DrawRefusedSymbol(Graphics& graphics, const RectL& frame, double rotation, const std::string& why,
                       const RectL& readable) {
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
  // The reason reads upright in the flipped text space, wrapped to the part of the box the screen shows.
  const RectF shownPart =
      ReadablePart(RectF{left, low, width, height}, readable, rotation, PointF{float(frame.left), float(frame.top)});
  const float size = std::clamp(shownPart.Height / 4.0f, 60.0f, kLargestText);
  const Font font("Arial", size, FontStyleRegular, Unit::World);
  graphics.ScaleTransform(1.0f, -1.0f);
  StringFormat format;
  format.SetAlignment(StringAlignment::Center);
  format.SetLineAlignment(StringAlignment::Center);
  const RectF box{shownPart.X + kMargin, -(shownPart.Y + shownPart.Height) + kMargin,
                  std::max(shownPart.Width - 2 * kMargin, 1.0f), std::max(shownPart.Height - 2 * kMargin, 1.0f)};
  const std::string shown = ReasonInItsDirection(why);
  const RectF measured = graphics.MeasureString(shown, font, box, &format);
  graphics.FillRectangle(SolidBrush(Color(255, 255, 255)), measured);
  graphics.DrawString(shown, font, SolidBrush(red), box, &format);
  graphics.Restore(state);
}

}  // namespace zt
