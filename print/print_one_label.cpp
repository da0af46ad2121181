#include "print/print_one_label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "model/label_object.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/region.h"
#include "render/label_shape_region.h"

namespace zt {

namespace {

constexpr int32_t kNoLabel = -10000;

RectF Normalised(LabelPoint a, LabelPoint b) {
  const float l = float(std::min(a.x, b.x)), r = float(std::max(a.x, b.x));
  const float t = float(std::min(a.y, b.y)), bt = float(std::max(a.y, b.y));
  return {l, t, r - l, bt - t};
}

// World units of one screen pixel: the overlay's pens are pixels wide at every zoom.
float Pixels(const Graphics& graphics, float n) {
  const PointF a = graphics.WorldToDevice({0, 0}), b = graphics.WorldToDevice({1, 0});
  const double d = std::hypot(b.X - a.X, b.Y - a.Y);
  return d > 0 ? float(n / d) : n;
}

void DrawDragFeedback(Graphics& graphics, const ScreenOverlay& overlay) {
  const RectF box = Normalised(overlay.dragStart, overlay.dragEnd);
  Pen dashed(Color::Black(), Pixels(graphics, 1.0f));
  dashed.SetDashStyle(DashStyle::Dash);
  switch (overlay.drag) {
    case ScreenOverlay::Drag::None:
      break;
    case ScreenOverlay::Drag::Line:
      graphics.DrawLine(dashed, {float(overlay.dragStart.x), float(overlay.dragStart.y)},
                        {float(overlay.dragEnd.x), float(overlay.dragEnd.y)});
      break;
    case ScreenOverlay::Drag::Ellipse:
      graphics.DrawEllipse(dashed, box);
      break;
    case ScreenOverlay::Drag::Rectangle:
      graphics.DrawRectangle(dashed, box);
      break;
    case ScreenOverlay::Drag::SelectBand:
      graphics.FillRectangle(SolidBrush(Color(10, 0, 0, 255)), box);
      graphics.DrawRectangle(Pen(Color(0, 0, 255), Pixels(graphics, 1.0f)), box);
      break;
  }
}

}  // namespace

void PrintOneLabel(Graphics& graphics, const LabelState& label, const OneLabelRects& rects, int32_t blankCell,
                   int32_t record, int32_t labelNumber, const OneLabelContext& context) {
  if (blankCell) return;
  const bool ofJob = labelNumber != kNoLabel;
  if (context.printing && ofJob && context.evaluate) context.evaluate(record, labelNumber);

  const GraphicsState state = graphics.Save();
  CLabelStockTemplate stock = label.stock;
  if (stock.PaperOrientation == 'L') stock.SwapOrientation();
  if (std::unique_ptr<Region> clip = BuildLabelClipRegion(stock, rects.label)) IntersectClipRegion(graphics, *clip);

  const Pen hoverPen(Color(220, 50, 0, 200), context.printing ? 2.0f : Pixels(graphics, 2.0f));
  const int32_t hovered = context.overlay ? context.overlay->hoveredObject : -1;
  const int32_t simulatedDpi = context.printing ? 0 : context.nativeDpi;
  for (size_t i = 0; i < label.objects.size(); ++i) {
    CLabelObject* object = label.objects[i].get();
    if (!object) continue;
    const int32_t index = ofJob ? labelNumber : kNoLabel;
    object->Draw(context.view, 0, 0, 0, graphics, 0, 0, nullptr, index, context.printing, simulatedDpi);
    // A highlight pen draws only the outline, so the object under the pointer is outlined over itself.
    if (int32_t(i) == hovered && !context.printing)
      object->Draw(context.view, 0, 0, 0, graphics, 0, 0, &hoverPen, index, 0, simulatedDpi);
  }
  graphics.Restore(state);

  if (context.overlay && !context.printing) {
    DrawDragFeedback(graphics, *context.overlay);
    if (context.overlay->drawMarks) context.overlay->drawMarks(graphics);
  }
}

}  // namespace zt
