// Circular text: each character placed and turned on the circle of the frame's width.
#include <cmath>
#include <memory>

#include "model/label_object.h"
#include "platform/graphics/graphics.h"
#include "render/objects/text_object_draw.h"

namespace zt {

namespace {

constexpr double kPi = 3.141592654;
// Lines of circular text step inward (or outward) by this much of a line's height.
constexpr double kLineDropFactor = 0.8;

}  // namespace

void DrawCircularText(const CLabelObject& object, Graphics& g, const std::u16string& text, int32_t x, int32_t y,
                      int32_t w, int32_t h, const Matrix& objectTransform) {
  const auto font = PlainTextFont(object);
  const SolidBrush brush(object.textColor);
  const bool inside = object.textLayoutOption4 == 1;
  const bool fixedSpacing = object.textLayoutOption3 != 0;
  const bool adjustSpaces = object.textLayoutOption6 != 0;
  const double spacingFactor = object.textLayoutOption5;
  const double spaceFactor = object.textLayoutOption7;
  const double fixedTwips = object.textLayoutOption1 * 1440.0;

  double r = std::abs(w) / 2;
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  // One line's height: the whole text would measure taller with every line it has.
  const double drop = kLineDropFactor * g.MeasureString(u"A", *font, PointF{}).Height;
  const double a0 = (360.0 - object.textLayoutOption2) * kPi / 180.0;
  double a = a0;
  double c = 2 * r * kPi;
  if (inside) r -= drop;

  for (char16_t ch : text) {
    if (ch == u'\r') {
      a = a0;
      c = inside ? 2 * r * kPi : 2 * (r - drop) * kPi;
      r -= drop;
      continue;
    }
    const std::u16string one(1, ch);
    double cw = g.MeasureString(one, *font, PointF{}).Width;
    if (ch == u' ' && adjustSpaces) cw *= spaceFactor;
    // Every character keeps the object's rotation, so the circle turns with its border.
    g.SetTransform(objectTransform);
    g.ScaleTransform(1, -1);
    g.TranslateTransform(float(cx + r * std::cos(a)), float(r * std::sin(a) - cy));
    g.RotateTransform(float(((inside ? a - kPi / 2 : a + kPi / 2)) * 180.0 / kPi));
    g.TranslateTransform(float(-cw / 2), 0);
    g.DrawString(one, *font, brush, PointF{0, 0});
    g.SetTransform(objectTransform);
    if (!(c > 0)) continue;
    double da;
    if (fixedSpacing) {
      const double step = ch == u' ' && adjustSpaces ? fixedTwips * spaceFactor : fixedTwips;
      da = 2 * kPi * (step / c);
    } else {
      da = 2 * kPi * (cw / c) * spacingFactor;
    }
    a += inside ? -da : da;
  }
}

}  // namespace zt
