// Label size, layout, zoom and units of the design view.
#include <algorithm>

#include "model/label_doc.h"
#include "view/design_view_environment.h"
#include "view/grid_options.h"
#include "view/label_view.h"

namespace zt {

void CLabelView::SetLabelSizeFromStock(const CLabelStockTemplate& stock) {
  SetLabelSizeInches(stock.ShapeWidth, stock.ShapeHeight);
}

// Converts inches to twips, 1440 to the inch: 4 by 6 inches becomes 5760 by 8640. The printable
// area is reset to the whole page. The layout is not recomputed here, so the caller runs
// RecalcLayout afterwards, as ApplyLabelStock does.
void CLabelView::SetLabelSizeInches(double width, double height) {
  LabelState& s = State();
  s.pageScale = 1.0;
  auto twips = [](double inches) {
    const double v = inches * 1440.0;
    // Casting a double outside the int32_t range is undefined, so such a size becomes 0; NaN fails
    // the comparisons and ends there too.
    return v > -2147483648.0 && v < 2147483648.0 ? int32_t(v) : 0;
  };
  s.pageSize = {twips(width), twips(height)};
  s.printableOffset = {0, 0};
  s.printableSize = s.pageSize;
}

double CLabelView::GetFitZoomValue() const { return zt::GetFitZoomValue(State().pageSize.x, State().pageSize.y); }

void CLabelView::SetZoomFromFitValue(double fitValue) {
  LabelState& s = State();
  s.zoomMode = zoomFixed;
  s.zoomPercent = ZoomFromFitValue(fitValue);
}

int CLabelView::ApplyLabelStock() {
  // Works on a copy, so swapping the orientation leaves the stored stock as it was. The size is
  // set before the fit value is asked for, because that value is computed from pageSize.
  CLabelStockTemplate copy = State().stock;
  if (copy.PaperOrientation == 'L') copy.SwapOrientation();
  SetLabelSizeFromStock(copy);
  SetZoomFromFitValue(GetFitZoomValue());
  RecalcLayout();
  Invalidate();
  return 1;
}

ViewGeometryInput CLabelView::GeometryInput() const {
  const LabelState& s = State();
  ViewGeometryInput in;
  in.clientWidthPx = m_clientWidth, in.clientHeightPx = m_clientHeight;
  in.scrollXPx = m_scrollX, in.scrollYPx = m_scrollY;
  in.dpiX = m_dpiX, in.dpiY = m_dpiY;
  in.labelWidth = s.pageSize.x, in.labelHeight = s.pageSize.y;
  in.printableOffset = s.printableOffset, in.printableSize = s.printableSize;
  in.zoomMode = s.zoomMode, in.zoomPercent = s.zoomPercent;
  return in;
}

void CLabelView::RecalcLayout() {
  if (!GetLabelDoc()) return;
  if (GetHost()) GetHost()->GetClientSize(m_clientWidth, m_clientHeight);
  // This first pass finds the scroll extent; the second, after the clamp, uses the corrected
  // position. With an extent of 1000 and a client width of 600, a scroll of 700 becomes 400; if
  // the extent is no larger than the client, it becomes 0.
  m_geometry = ComputeViewGeometry(GeometryInput());
  // The scroll position stays within the new extent.
  m_scrollX = std::clamp(m_scrollX, 0, std::max(0, m_geometry.scrollExtentPx.x - m_clientWidth));
  m_scrollY = std::clamp(m_scrollY, 0, std::max(0, m_geometry.scrollExtentPx.y - m_clientHeight));
  m_geometry = ComputeViewGeometry(GeometryInput());
  LabelState& s = State();
  s.clientLogical = m_geometry.clientLogical;
  s.clientDevice = m_geometry.clientDevice;
  DropLabelClipRegion();
  // The zoom box of the bars shows the new zoom.
  UpdateBarsFromSelection();
}

// Takes the position unchecked, since RecalcLayout clamps it.
void CLabelView::SetScrollPosition(int32_t x, int32_t y) {
  m_scrollX = x, m_scrollY = y;
  RecalcLayout();
  Invalidate();
}

LabelPoint CLabelView::ClientToLabel(int32_t x, int32_t y) const { return zt::ClientToLabel(m_geometry, x, y); }

LabelRects CLabelView::GetLabelRects() const { return zt::GetLabelRects(m_geometry, State().margins); }

RulerGeometry CLabelView::GetRulerGeometry() const {
  return zt::GetRulerGeometry(m_geometry, State().margins, State().pageSize);
}

void CLabelView::SetZoom(int32_t percent) {
  LabelState& s = State();
  s.zoomPercent = percent;
  s.zoomMode = s.zoomMenuChoice = zoomFixed;
  RecalcLayout();
  Invalidate();
}

void CLabelView::SetZoomMode(int32_t mode) {
  LabelState& s = State();
  s.zoomMode = s.zoomMenuChoice = mode;
  RecalcLayout();
  Invalidate();
}

void CLabelView::StepZoom(bool zoomIn) {
  LabelState& s = State();
  m_zoomSteps = BuildZoomSteps(m_geometry, s.pageSize.x, s.pageSize.y);
  // A fitting zoom counts as its own step: a step from it goes to the next one, never back onto the same fit.
  int32_t current = CurrentZoom(m_geometry, s.zoomMode, s.zoomPercent);
  // A step stores zoomFixed as the mode, so zoomMenuChoice is what remembers that the last one
  // landed on a fit. The percentage of that fit is then taken from the rebuilt list, so the search
  // starts exactly at its entry.
  const int32_t fitting = s.zoomMode != zoomFixed ? s.zoomMode : s.zoomMenuChoice;
  for (const ZoomStep& each : m_zoomSteps)
    if (fitting != zoomFixed && each.kind == fitting) current = each.percent;
  const ZoomStep step = GetNextZoomStep(m_zoomSteps, current, zoomIn);
  s.zoomPercent = step.percent;
  s.zoomMode = zoomFixed;
  s.zoomMenuChoice = step.kind;
  RecalcLayout();
  Invalidate();
}

void CLabelView::SetUnits(int32_t unit) {
  LabelState& s = State();
  s.measureUnit = unit;
  if (m_environment) {
    m_environment->SetProgramUnit(unit);
    m_environment->SetRulerUnit(unit);
  }
  // The grid step depends on the unit as well as the chosen size, so it is looked up again. The
  // geometry stays valid, as GeometryInput carries no unit.
  s.gridStep = CGridOptions::GetGridStep(s.gridSizeChoice, unit);
  Invalidate();
}

}  // namespace zt
