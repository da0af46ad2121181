/*
 * Scales a label stock's shape and regions from the stock's own units to twips on a given
 * rectangle, and combines them into the area a label's drawing is clipped to.
 * BuildLabelShapeRegion places one shape; BuildLabelClipRegion calls it for the label and then for
 * the regions in stored order, and DrawLabelOutline calls it for the outline it draws on the way.
 * LabelShapeInterior repeats the scaling and truncation without building a region, so a change to
 * the corner arithmetic in one must be made in the other too.
 */
#include "render/label_shape_region.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/label_file.h"
#include "platform/core/mul_div.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/rounded_rect.h"

namespace zt {

namespace {

// 'R' and 'C' are built alike: round corners follow from the corner size, not from the letter.
bool IsLabelShape(char shape) { return shape == 'R' || shape == 'C' || shape == 'E'; }

// World units that make one device pixel, so the outline shows at every scale.
float OnePixel(const Graphics& graphics) {
  // The step of one world unit is measured after the transform, so a rotated page gives the same
  // width. In twips at 144 dpi a unit is 0.1 pixel and the pen 10 units wide; a transform that
  // collapses the step gives 1 instead of a division by zero.
  const PointF a = graphics.WorldToDevice({0, 0}), b = graphics.WorldToDevice({1, 0});
  const double d = std::hypot(b.X - a.X, b.Y - a.Y);
  return d > 0 ? float(1.0 / d) : 1.0f;
}

}  // namespace

std::unique_ptr<Region> BuildLabelShapeRegion(const CLabelStockTemplate& stock, int index, const LabelRect& rect,
                                              Graphics* graphics) {
  // The clamp keeps a valid index below kMaxRegions whatever count the stock holds.
  const int regions = std::clamp(stock.regionCount, 0, CLabelStockTemplate::kMaxRegions);
  if (index < -1 || index >= regions) return nullptr;
  // Twips per stock unit, 0 when the stock has no size on that axis. With y up, bottom is below
  // top, so sy is negative and positive shifts and heights run down the label.
  const double sx = stock.ShapeWidth != 0 ? (rect.right - rect.left) / double(stock.ShapeWidth) : 0.0;
  const double sy = stock.ShapeHeight != 0 ? (rect.bottom - rect.top) / double(stock.ShapeHeight) : 0.0;
  char shape = stock.ShapeType;
  int32_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  double cornerW = stock.CornerWidth, cornerH = stock.CornerHeight;
  if (index >= 0) {
    shape = stock.RegionShapeType[index];
    // A 2.625 by 1 stock on a rectangle 1890 wide has sx 720: a shift of 1.0 and a width of 0.5
    // reach from 720 to 1080.
    left = rect.left + TruncateToInt32(stock.RegionShiftX[index] * sx);
    top = rect.top + TruncateToInt32(stock.RegionShiftY[index] * sy);
    right = left + TruncateToInt32(stock.RegionShapeWidth[index] * sx);
    bottom = top + TruncateToInt32(stock.RegionShapeHeight[index] * sy);
    cornerW = stock.RegionCornerWidth[index], cornerH = stock.RegionCornerHeight[index];
  }
  const int32_t cw = TruncateToInt32(cornerW * sx), ch = TruncateToInt32(cornerH * sy);
  // With y up, top starts as the larger value; the swaps keep the widths and heights below from
  // being negative. cw and ch keep their signs, hence the absolute values in the corner test.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);

  GraphicsPath path;
  if (shape == 'R' || shape == 'C') {
    if (std::abs(cw) > 0.1 || std::abs(ch) > 0.1)
      AddRoundedRectToPath(path, left, top, right, bottom, cw, ch);
    else
      path.AddRectangle(RectF{float(left), float(top), float(right - left), float(bottom - top)});
  } else if (shape == 'E') {
    path.AddEllipse(RectF{float(left), float(top), float(right - left), float(bottom - top)});
  }
  if (graphics && !path.IsEmpty()) graphics->DrawPath(Pen(Color::Black(), OnePixel(*graphics)), path);
  if (path.IsEmpty()) return std::make_unique<Region>();
  return std::make_unique<Region>(path);
}

std::unique_ptr<Region> BuildLabelClipRegion(CLabelStockTemplate stock, const LabelRect& rect) {
  const int regions = std::clamp(stock.regionCount, 0, CLabelStockTemplate::kMaxRegions);
  if (regions == 0) return IsLabelShape(stock.ShapeType) ? BuildLabelShapeRegion(stock, -1, rect) : nullptr;
  // The older operation letters are rewritten in this function's own copy of the stock, and before
  // the loop, which takes every letter but 'O' as a cut-out.
  UpgradeRegionOperations(stock);
  std::unique_ptr<Region> clip = BuildLabelShapeRegion(stock, -1, rect);
  // The order of the regions counts: what is cut out before the first added region stays out,
  // since an intersection brings nothing back, while a later added region fills in again the
  // earlier cut-outs it covers.
  bool firstAdded = true;
  for (int i = 0; i < regions; ++i) {
    std::unique_ptr<Region> part = BuildLabelShapeRegion(stock, i, rect);
    if (!part || part->IsEmpty()) {
      // A shape that adds nothing still narrows the label when it is the first added region.
      if (stock.RegionOperation[i] == 'O' && firstAdded) clip = std::make_unique<Region>(), firstAdded = false;
      continue;
    }
    // A part that is not empty was built from a single path, so its first step holds the whole
    // shape.
    const GraphicsPath& path = part->GetSteps().front().path;
    if (stock.RegionOperation[i] == 'O') {
      if (firstAdded)
        clip->Intersect(path), firstAdded = false;
      else
        clip->Union(path);
    } else {
      clip->Exclude(path);
    }
  }
  return clip;
}

std::vector<RectF> LabelShapeInterior(CLabelStockTemplate stock, const LabelRect& rect) {
  if (stock.regionCount != 0 || (stock.ShapeType != 'R' && stock.ShapeType != 'C')) return {};
  const double sx = stock.ShapeWidth != 0 ? (rect.right - rect.left) / double(stock.ShapeWidth) : 0.0;
  const double sy = stock.ShapeHeight != 0 ? (rect.bottom - rect.top) / double(stock.ShapeHeight) : 0.0;
  const int32_t cw = TruncateToInt32(stock.CornerWidth * sx), ch = std::abs(TruncateToInt32(stock.CornerHeight * sy));
  // Here top is the smaller y, the lower edge when y runs up. The insets below are the same on
  // opposite sides, so nothing depends on which edge it is.
  const float left = float(std::min(rect.left, rect.right)), top = float(std::min(rect.top, rect.bottom));
  const float width = float(std::abs(int64_t(rect.right) - rect.left));
  const float height = float(std::abs(int64_t(rect.bottom) - rect.top));
  if (std::abs(cw) <= 0.1 && ch <= 0.1) return {RectF{left, top, width, height}};
  // The corners are quarters of an ellipse cw by ch, drawn as they are only when they fit. A rectangle whose
  // corners lie on those quarters is inside (the shape is convex); seven of them, from the band between the top
  // and bottom corners to the one between the left and right, leave out little more than the corners.
  if (cw < 0 || cw > width || ch > height) return {};
  const double rx = cw / 2.0, ry = ch / 2.0;
  std::vector<RectF> steps;
  // At 0 degrees dx is 0 and at 90 dy is 0. A rectangle without area is left out, such as the
  // first one when the corners take up the whole height.
  for (int degrees = 0; degrees <= 90; degrees += 15) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    // Rounding up to a hundredth of a twip moves the sides inwards, away from the arc. For
    // 270-twip corners rx is 135, and 45 degrees gives 39.5406, taken as 39.55.
    const float dx = float(std::ceil(rx * (1.0 - std::cos(a)) * 100.0) / 100.0);
    const float dy = float(std::ceil(ry * (1.0 - std::sin(a)) * 100.0) / 100.0);
    if (width > 2.0f * dx && height > 2.0f * dy)
      steps.push_back(RectF{left + dx, top + dy, width - 2.0f * dx, height - 2.0f * dy});
  }
  return steps;
}

// The region is built for its outline alone and dropped; a null graphics passes through and draws
// nothing.
void DrawLabelOutline(Graphics* graphics, const CLabelStockTemplate& stock, const LabelRect& rect) {
  if (stock.regionCount != 0 || !IsLabelShape(stock.ShapeType)) return;
  BuildLabelShapeRegion(stock, -1, rect, graphics);
}

}  // namespace zt
