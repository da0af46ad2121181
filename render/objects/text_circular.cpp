// Circular text: each cluster of the shaped line placed and turned on the circle of the frame's width.
#include <cmath>
#include <memory>
#include <string>

#include "model/label_object.h"
#include "platform/core/text.h"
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

  // Each line is shaped whole, so letters join and marks sit on their bases as the script writes them; then each
  // cluster takes its place on the circle, in the line's visual order.
  const std::string all = Utf16ToUtf8(text);
  for (size_t start = 0;;) {
    const size_t end = all.find('\r', start);
    std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::erase(line, '\n');
    if (const std::unique_ptr<ShapedLine> shaped = line.empty() ? nullptr : g.ShapeLine(line, *font)) {
      for (size_t i = 0; i < shaped->Clusters().size(); ++i) {
        const ShapedLine::Cluster& cluster = shaped->Clusters()[i];
        const bool space = cluster.text == " ";
        double cw = cluster.width;
        if (space && adjustSpaces) cw *= spaceFactor;
        // Every cluster keeps the object's rotation, so the circle turns with its border.
        g.SetTransform(objectTransform);
        g.ScaleTransform(1, -1);
        g.TranslateTransform(float(cx + r * std::cos(a)), float(r * std::sin(a) - cy));
        g.RotateTransform(float(((inside ? a - kPi / 2 : a + kPi / 2)) * 180.0 / kPi));
        g.TranslateTransform(float(-cw / 2), 0);
        g.DrawCluster(*shaped, i, brush);
        g.SetTransform(objectTransform);
        if (!(c > 0)) continue;
        double da;
        if (fixedSpacing) {
          const double step = space && adjustSpaces ? fixedTwips * spaceFactor : fixedTwips;
          da = 2 * kPi * (step / c);
        } else {
          da = 2 * kPi * (cw / c) * spacingFactor;
        }
        a += inside ? -da : da;
      }
    }
    if (end == std::string::npos) break;
    start = end + 1;
    a = a0;
    c = inside ? 2 * r * kPi : 2 * (r - drop) * kPi;
    r -= drop;
  }
}

}  // namespace zt
