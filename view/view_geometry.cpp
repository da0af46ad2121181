/*
 * Works out where a label lies in the view and how its twips map to client pixels.
 * ComputeViewGeometry settles the zoom and the scroll flags first, LayoutLabelRects places the
 * rectangles from them, and the scroll extents and matrices follow from those rectangles. The
 * conversion, ruler and current-zoom functions then read the finished geometry. Logical y grows
 * upward from the client's top edge, so positions further down are negative. The zoom steps form a
 * list in ascending order, which GetNextZoomStep relies on.
 */
#include "view/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// There are 1440 twips to the inch, so 960 pixels at 96 dpi are 14400 twips. A dpi of zero or less
// counts as 96, which keeps the divisor positive.
int32_t PixelsToTwips(int32_t px, int32_t dpi) { return MulDiv(px, 1440, dpi > 0 ? dpi : 96); }

// Needs clientLogical and both scroll flags set already. A zoom of -1 means no fit zoom was
// computed, and the input's percentage is used.
void LayoutLabelRects(const ViewGeometryInput& in, ViewGeometry& g, int32_t zoomedW, int32_t zoomedH, int32_t zoom) {
  const int32_t w = in.labelWidth, h = in.labelHeight;
  const int32_t z = zoom != -1 ? zoom : in.zoomPercent;
  g.documentExtent = {g.clientLogical.left, g.clientLogical.top, w, h};
  LabelRect& label = g.labelRect;
  LabelRect& printable = g.printableRect;
  // A scrolled direction gets half a centimetre on either side: a height of 8640 gives an extent
  // of -9207 and a label from -283 to -8923.
  if (g.vScrollNeeded) {
    g.documentExtent.bottom = -h - g.oneCentimetre.y;
    label.top = -g.halfCentimetre.y;
    label.bottom = -h - g.halfCentimetre.y;
    printable.top = in.printableOffset.y - g.halfCentimetre.y;
  } else {
    // The free space is measured in zoomed twips, and * 100 / z turns it back into label twips.
    // For a 1440 label at 200 in a 10800 client, (2880 - 10800) / 2 = -3960 becomes -1980.
    label.top =
        z != 0 ? ((std::abs(zoomedH) - std::abs(g.clientLogical.bottom - g.clientLogical.top)) / 2) * 100 / z : 0;
    g.documentExtent.bottom = -h;
    label.bottom = label.top - h;
    printable.top = label.top + in.printableOffset.y;
  }
  if (g.hScrollNeeded) {
    g.documentExtent.right = w + g.oneCentimetre.x;
    label.left = g.halfCentimetre.x;
    label.right = w + label.left;
    printable.left = in.printableOffset.x + g.halfCentimetre.x;
  } else {
    label.left = z != 0 ? ((g.clientLogical.right - g.clientLogical.left - zoomedW) / 2) * 100 / z : 0;
    label.right = label.left + w;
    printable.left = label.left + in.printableOffset.x;
  }
  printable.bottom = printable.top - in.printableSize.y;
  printable.right = printable.left + in.printableSize.x;
  g.labelOrigin = {-printable.left, -printable.top};
}

}  // namespace

ViewGeometry ComputeViewGeometry(const ViewGeometryInput& in) {
  ViewGeometry g;
  g.clientDevice = {0, 0, in.clientWidthPx, in.clientHeightPx};
  g.clientLogical = {0, 0, PixelsToTwips(in.clientWidthPx, in.dpiX), -PixelsToTwips(in.clientHeightPx, in.dpiY)};
  const int32_t w = in.labelWidth, h = in.labelHeight;
  const int32_t clientW = g.clientLogical.right - g.clientLogical.left;
  const int32_t clientH = g.clientLogical.bottom - g.clientLogical.top;
  int32_t zoomedW = w, zoomedH = h;
  // The flags start at 1 and a fit mode clears at most one of them, so fit width keeps its side
  // margins and fit height those above and below.
  switch (in.zoomMode) {
    case zoomFixed:
      zoomedW = MulDiv(w, in.zoomPercent, 100);
      zoomedH = MulDiv(h, in.zoomPercent, 100);
      g.hScrollNeeded = zoomedW > clientW;
      g.vScrollNeeded = std::abs(zoomedH) > std::abs(clientH);
      break;
    case zoomFitWidth:
      if (std::abs(w) > 0) {
        g.effectiveZoom = g.clientLogical.right * 100 / w;
        zoomedW = MulDiv(w, g.effectiveZoom, 100);
        zoomedH = MulDiv(h, g.effectiveZoom, 100);
        g.vScrollNeeded = std::abs(zoomedH) > std::abs(clientH);
      }
      break;
    default:
      if (std::abs(h) + std::abs(g.oneCentimetre.y) >= 1) {
        // The height includes a centimetre for the margins, and the division truncates: 1080000 /
        // (8640 + 567) gives 117.
        g.effectiveZoom = std::abs(g.clientLogical.bottom) * 100 / (std::abs(h) + std::abs(g.oneCentimetre.y));
        zoomedW = MulDiv(w, g.effectiveZoom, 100);
        zoomedH = MulDiv(h, g.effectiveZoom, 100);
        g.hScrollNeeded = zoomedW > clientW;
      }
      break;
  }
  g.zoomedSize = {zoomedW, zoomedH};
  LayoutLabelRects(in, g, zoomedW, zoomedH, g.effectiveZoom);

  const LabelRect& e = g.documentExtent;
  LabelPoint extent;
  if (in.zoomMode == zoomFixed) {
    extent = {MulDiv(e.right, in.zoomPercent, 100), MulDiv(e.bottom, in.zoomPercent, 100)};
  } else if (in.zoomMode == zoomFitWidth) {
    // The height is scaled by the same ratio as the width, so the proportions hold.
    extent = {g.clientLogical.right, MulDiv(e.bottom, g.clientLogical.right, e.right)};
  } else {
    extent = {MulDiv(e.right, g.clientLogical.bottom, e.bottom), g.clientLogical.bottom};
  }
  // Adds a tenth of slack and drops the sign of the downward extent.
  g.scrollExtent = {int32_t(std::abs(extent.x) * 1.1), int32_t(std::abs(extent.y) * 1.1)};
  g.scrollExtentPx = {MulDiv(g.scrollExtent.x, in.dpiX, 1440), MulDiv(g.scrollExtent.y, in.dpiY, 1440)};

  // The zoom mapping: window extent over viewport extent, window origin at the label origin for labels.
  double sx = 0, sy = 0;
  if (in.zoomMode == zoomFitWidth && e.right != 0) {
    // The scale comes from the whole document width and not the truncated percentage, so the
    // extent fills the client exactly. The negative sy turns upward twips into downward pixels.
    sx = double(in.clientWidthPx) / e.right;
    sy = -sx;
  } else if (in.zoomMode == zoomFitHeight && e.bottom != 0) {
    sx = double(std::abs(in.clientHeightPx)) / std::abs(e.bottom);
    sy = -sx;
  } else {
    sx = MulDiv(in.dpiX, in.zoomPercent, 100) / 1440.0;
    sy = -MulDiv(in.dpiY, in.zoomPercent, 100) / 1440.0;
  }
  g.viewToPixels = Matrix(sx, 0, 0, sy, -in.scrollXPx, -in.scrollYPx);
  // The printable corner is scaled but the scroll is already in pixels: at 400 % and 96 dpi, 283 *
  // 384 / 1440 - 100 is about -24.5.
  g.labelToPixels =
      Matrix(sx, 0, 0, sy, g.printableRect.left * sx - in.scrollXPx, g.printableRect.top * sy - in.scrollYPx);
  return g;
}

LabelPoint ClientToLabel(const ViewGeometry& g, int32_t x, int32_t y) {
  Matrix inverse = g.labelToPixels;
  // A scale of zero, as from a zoom of 0, cannot be inverted; the result is then the point 0, 0.
  if (!inverse.Invert()) return {};
  PointF p = inverse.Transform(PointF{float(x), float(y)});
  return {int32_t(std::lround(p.X)), int32_t(std::lround(p.Y))};
}

LabelRects GetLabelRects(const ViewGeometry& g, const LabelRect& m) {
  const int32_t ox = g.printableRect.left, oy = g.printableRect.top;
  LabelRects r;
  r.label = {g.labelRect.left - ox, g.labelRect.top - oy, g.labelRect.right - ox, g.labelRect.bottom - oy};
  r.printable = {0, 0, g.printableRect.right - ox, g.printableRect.bottom - oy};
  // With y upward, the top margin is subtracted and the bottom one added.
  r.inner = {r.label.left + m.left, r.label.top - m.top, r.label.right - m.right, r.label.bottom + m.bottom};
  return r;
}

RulerGeometry GetRulerGeometry(const ViewGeometry& g, const LabelRect& m, LabelPoint labelSize) {
  const double sx = g.viewToPixels.m11, sy = g.viewToPixels.m22;
  // Only the scale is used, so scrolling does not shift the rulers.
  auto x = [sx](int32_t v) { return int32_t(std::lround(v * sx)); };
  auto y = [sy](int32_t v) { return int32_t(std::lround(v * sy)); };
  RulerGeometry r;
  r.margins = {std::abs(x(m.left)), std::abs(y(m.top)), std::abs(x(m.right)), std::abs(y(m.bottom))};
  r.label = {x(g.labelRect.left), y(g.labelRect.top), x(g.labelRect.right), y(g.labelRect.bottom)};
  r.deviceSize = {std::abs(x(labelSize.x)), std::abs(y(labelSize.y))};
  r.twipsSize = labelSize;
  return r;
}

double GetFitZoomValue(int32_t labelWidth, int32_t labelHeight) {
  if (labelWidth < 1 || labelHeight < 1) return 100.0;
  // The tighter direction decides: 3780 x 1440 gives the smaller of 7.94 and 20.83, times 100.
  return 100.0 * std::min(30000.0 / labelWidth, 30000.0 / labelHeight);
}

int32_t ZoomFromFitValue(double f) {
  static constexpr struct {
    double above;
    int32_t zoom;
  } kTiers[] = {{1600, 400}, {1400, 350}, {1200, 300}, {1000, 250}, {800, 200},
                {600, 150},  {500, 125},  {400, 100},  {300, 75}};
  // The tiers descend, so the first match is the largest. The test is strict: exactly 600 gives
  // 125, not 150.
  for (const auto& t : kTiers)
    if (f > t.above) return t.zoom;
  return 50;
}

namespace {

// Searches from the end for the last step not above the new one and inserts behind it. An equal
// percentage is dropped, so the step already listed keeps its kind.
void InsertStep(std::vector<ZoomStep>& steps, ZoomStep step) {
  for (size_t i = steps.size(); i-- > 0;) {
    if (steps[i].percent <= step.percent) {
      if (steps[i].percent != step.percent) steps.insert(steps.begin() + i + 1, step);
      return;
    }
  }
  steps.insert(steps.begin(), step);
}

}  // namespace

std::vector<ZoomStep> BuildZoomSteps(const ViewGeometry& g, int32_t labelWidth, int32_t labelHeight) {
  std::vector<ZoomStep> steps;
  for (int32_t p : {50, 75, 100, 125, 150, 200, 250, 300, 350, 400}) steps.push_back({p, zoomFixed});
  const int32_t wDiv = labelWidth + kHalfCentimetreTwips;
  const int32_t hDiv = std::abs(labelHeight) + kHalfCentimetreTwips;
  if (wDiv != 0) InsertStep(steps, {g.clientLogical.right * 100 / wDiv, zoomFitWidth});
  if (hDiv != 0) InsertStep(steps, {std::abs(g.clientLogical.bottom) * 100 / hDiv, zoomFitHeight});
  return steps;
}

// The fit modes divide by the document extent, margins included, so the result can be lower than
// effectiveZoom: 331 against 380 for a 3780 label in 14400 twips.
int32_t CurrentZoom(const ViewGeometry& g, int32_t zoomMode, int32_t zoomPercent) {
  if (zoomMode == zoomFitWidth && std::abs(g.documentExtent.right) > 0)
    return g.clientLogical.right * 100 / g.documentExtent.right;
  if (zoomMode == zoomFitHeight && std::abs(g.documentExtent.bottom) > 0)
    return std::abs(g.clientLogical.bottom) * 100 / std::abs(g.documentExtent.bottom);
  return zoomPercent;
}

// The current zoom need not be in the list. Past either end the outermost step is returned, so
// zooming in from 700 with a last step of 626 gives 626.
ZoomStep GetNextZoomStep(const std::vector<ZoomStep>& steps, int32_t current, bool zoomIn) {
  if (steps.empty()) return {current, zoomFixed};
  if (zoomIn) {
    for (const auto& s : steps)
      if (s.percent > current) return s;
    return steps.back();
  }
  for (size_t i = steps.size(); i-- > 0;)
    if (steps[i].percent < current) return steps[i];
  return steps.front();
}

}  // namespace zt
