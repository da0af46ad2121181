// Where the design view puts its label and how it maps label twips to window pixels, for each zoom mode.
// Pure: the view hands in its client size, scroll position, screen resolution, label size and zoom fields.
#pragma once

#include <cstdint>
#include <vector>

#include "model/label_state.h"
#include "platform/core/mul_div.h"
#include "platform/graphics/geometry.h"

namespace zt {

enum ZoomMode : int32_t { zoomFitHeight = 0, zoomFitWidth = 1, zoomFixed = 2 };

// One centimetre and half of it in twips, whatever the screen.
inline constexpr int32_t kOneCentimetreTwips = 567;
inline constexpr int32_t kHalfCentimetreTwips = 283;

struct ViewGeometryInput {
  int32_t clientWidthPx = 0, clientHeightPx = 0;
  int32_t scrollXPx = 0, scrollYPx = 0;
  int32_t dpiX = 96, dpiY = 96;
  int32_t labelWidth = 0, labelHeight = 0;  // twips, as the stock gives them
  LabelPoint printableOffset, printableSize;
  int32_t zoomMode = zoomFitWidth;
  int32_t zoomPercent = 100;
};

struct ViewGeometry {
  LabelRect clientDevice, clientLogical;
  LabelPoint oneCentimetre{kOneCentimetreTwips, kOneCentimetreTwips};
  LabelPoint halfCentimetre{kHalfCentimetreTwips, kHalfCentimetreTwips};
  int32_t effectiveZoom = -1;  // the fit zoom, -1 in fixed mode
  LabelPoint zoomedSize;
  int32_t hScrollNeeded = 1, vScrollNeeded = 1;
  LabelRect documentExtent, labelRect, printableRect;
  LabelPoint labelOrigin;
  LabelPoint scrollExtent;  // twips, positive
  LabelPoint scrollExtentPx;
  // The view's logical twips (y up) to client pixels, scroll included; and the same for label coordinates,
  // whose 0, 0 is the printable area's top-left corner.
  Matrix viewToPixels, labelToPixels;
};

ViewGeometry ComputeViewGeometry(const ViewGeometryInput& in);

// A client pixel in label twips, rounded to the nearest twip.
LabelPoint ClientToLabel(const ViewGeometry& g, int32_t x, int32_t y);

// The inner, label and printable rectangles with the printable area's top-left corner as origin.
struct LabelRects {
  LabelRect inner, label, printable;
};
LabelRects GetLabelRects(const ViewGeometry& g, const LabelRect& margins);

// What the rulers read: the margins and the label in pixels of the zoom (no scroll), the label size in pixels
// and in twips.
struct RulerGeometry {
  LabelRect margins, label;
  LabelPoint deviceSize, twipsSize;
};
RulerGeometry GetRulerGeometry(const ViewGeometry& g, const LabelRect& margins, LabelPoint labelSize);

double GetFitZoomValue(int32_t labelWidth, int32_t labelHeight);
int32_t ZoomFromFitValue(double fitValue);

struct ZoomStep {
  int32_t percent = 0;
  int32_t kind = zoomFixed;
  bool operator==(const ZoomStep&) const = default;
};
std::vector<ZoomStep> BuildZoomSteps(const ViewGeometry& g, int32_t labelWidth, int32_t labelHeight);
// The zoom the view shows now, by its mode.
int32_t CurrentZoom(const ViewGeometry& g, int32_t zoomMode, int32_t zoomPercent);
ZoomStep GetNextZoomStep(const std::vector<ZoomStep>& steps, int32_t currentZoom, bool zoomIn);

}  // namespace zt
