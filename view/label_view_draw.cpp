// The design view's paint: desk, label with shadow and outline, background, grid and objects, double-buffered;
// and the paints of an image export.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "model/label_doc.h"
#include "platform/core/mul_div.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/machine_fonts.h"
#include "platform/graphics/rounded_rect.h"
#include "render/label_background.h"
#include "render/label_shape_region.h"
#include "view/label_view.h"

namespace zt {

namespace {

const Color kDesk(144, 153, 174);
const Color kShadow(200, 204, 215);
// In view units. It is added to x and taken from y, which puts the shadow to the right and below,
// since y falls down the label.
constexpr int32_t kShadowOffset = 50;

// Edges with left < right and top < bottom as numbers, whatever the direction of y.
struct Edges {
  int32_t left, top, right, bottom;
  RectF Rect() const { return {float(left), float(top), float(right - left), float(bottom - top)}; }
};

// A label from top 0 to bottom -1440 becomes top -1440 and bottom 0, so Rect() gives a positive
// height as the fill calls need. The shift is added after sorting.
Edges Normalise(const LabelRect& r, int32_t dx = 0, int32_t dy = 0) {
  return {std::min(r.left, r.right) + dx, std::min(r.top, r.bottom) + dy, std::max(r.left, r.right) + dx,
          std::max(r.top, r.bottom) + dy};
}

GraphicsPath RoundedPath(const Edges& e, int32_t cw, int32_t ch) {
  GraphicsPath path;
  AddRoundedRectToPath(path, e.left, e.top, e.right, e.bottom, cw, ch);
  return path;
}

// A pen of whole device pixels in a world of the given scale.
Pen DevicePen(const Pen& pen, double scale) {
  // The world's scaling multiplies the width back: a pen of 1 at scale 0.1 becomes 10 units, which
  // is 1 pixel. A scale of zero counts as 1 to avoid a division by zero.
  Pen p(pen);
  p.SetWidth(float(pen.GetWidth() / (scale > 0 ? scale : 1.0)));
  return p;
}

}  // namespace

// Does nothing without a label, and hands the paint to ExportPaint while an export runs. Otherwise
// it brings fonts and layout up to date first, because DrawDesign works from the geometry they
// leave behind.
void CLabelView::OnDraw(Graphics& graphics) {
  if (!GetLabelDoc()) return;
  if (m_export.inProgress) {
    ExportPaint();
    return;
  }
  // A font installed or removed since the last repaint is used from this one on, as a new start would use it.
  LookForFontChanges();
  const int32_t dpiX = int32_t(std::lround(graphics.GetDpiX())), dpiY = int32_t(std::lround(graphics.GetDpiY()));
  // Starts from the known size, so a view without a host does not look resized.
  int32_t clientWidth = m_clientWidth, clientHeight = m_clientHeight;
  if (GetHost()) GetHost()->GetClientSize(clientWidth, clientHeight);
  // The window may have changed size or screen since the last layout.
  if (dpiX != m_dpiX || dpiY != m_dpiY || clientWidth != m_clientWidth || clientHeight != m_clientHeight) {
    m_dpiX = dpiX, m_dpiY = dpiY;
    m_clientWidth = clientWidth, m_clientHeight = clientHeight;
    RecalcLayout();
  }
  const RectF box = DeviceClipBox(graphics);
  // Rounds outwards so that partly covered pixels are included: a box from 10.4 to 20.2 gives x =
  // 10 and w = 21 - 10 = 11.
  const int32_t x = int32_t(std::floor(box.X)), y = int32_t(std::floor(box.Y));
  const int32_t w = int32_t(std::ceil(box.X + box.Width)) - x, h = int32_t(std::ceil(box.Y + box.Height)) - y;
  if (w < 1 || h < 1) return;
  // Too large for a bitmap, so it is drawn straight to the window. The product is taken in 64 bits
  // because two large sides could overflow 32.
  if (w > Bitmap::kMaxSide || h > Bitmap::kMaxSide || int64_t(w) * h > Bitmap::kMaxPixels) {
    DrawDesign(graphics, 0, 0);
    return;
  }
  // Painted off screen and copied in one block, so the window never shows a half-drawn label. The buffer is
  // kept for the colour pick tool.
  if (!m_lastPaint || m_lastPaint->GetWidth() != w || m_lastPaint->GetHeight() != h)
    m_lastPaint = std::make_unique<Bitmap>(w, h, graphics.GetDpiX(), graphics.GetDpiY());
  Bitmap& buffer = *m_lastPaint;
  // The place of the buffer's first pixel in the window; without it a window position cannot be
  // matched to a pixel of the buffer.
  m_lastPaintX = x, m_lastPaintY = y;
  {
    Graphics offscreen(buffer);
    DrawDesign(offscreen, x, y, &buffer);
  }
  // The copy must be one pixel to one pixel, so the caller's transform and units are set aside and
  // then put back. Nearest neighbour keeps the pixels from being blended.
  const GraphicsState state = graphics.Save();
  graphics.ResetTransform();
  graphics.SetPageUnit(Unit::Pixel);
  graphics.SetPageScale(1.0f);
  graphics.SetInterpolationMode(InterpolationMode::NearestNeighbor);
  graphics.DrawImage(buffer, RectF{float(x), float(y), float(w), float(h)});
  graphics.Restore(state);
}

// Runs the whole drawing into a single pixel for what it leaves in the members, such as
// m_labelClipRegion. As no target is passed, the stored underlay is dropped and the next buffered
// paint draws it again.
void CLabelView::DrawUnpainted() {
  Bitmap scratch(1, 1, m_dpiX, m_dpiY);
  Graphics graphics(scratch);
  DrawDesign(graphics, 0, 0);
}

void CLabelView::DropLabelClipRegion() {
  m_labelClipRegion.reset();
  // A new region can land at the address of the old one, so the pointer alone could not tell them
  // apart in the underlay key. The counter can.
  ++m_labelClipGeneration;
}

// Gathers what the desk, label and grid are drawn from. Whatever DrawUnderlay comes to depend on
// must be added here and in Same, or old pixels stay on screen after it changes.
CLabelView::UnderlayKey CLabelView::UnderlayKeyOf(const Bitmap& target, int32_t originX, int32_t originY,
                                                  const CLabelStockTemplate& stock) {
  const LabelState& s = State();
  UnderlayKey key;
  key.width = target.GetWidth(), key.height = target.GetHeight();
  key.originX = originX, key.originY = originY;
  key.dpiX = target.GetDpiX(), key.dpiY = target.GetDpiY();
  key.viewToPixels = m_geometry.viewToPixels, key.labelToPixels = m_geometry.labelToPixels;
  key.labelRect = m_geometry.labelRect;
  key.rectsLabel = GetLabelRects().label;
  key.stock = stock;
  key.clip = m_labelClipRegion.get();
  key.clipGeneration = m_labelClipGeneration;
  key.outlineColor = m_outlinePen.GetColor();
  key.outlineWidth = m_outlinePen.GetWidth();
  key.outlineDash = m_outlinePen.GetDashStyle();
  key.displayGrid = s.displayGrid;
  key.gridStep = s.gridStep;
  key.gridColor = s.gridColor;
  return key;
}

namespace {

// Compares exactly, without tolerance: a tiny difference costs one redraw, while a false match
// would leave wrong pixels.
bool SameMatrix(const Matrix& a, const Matrix& b) {
  return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx && a.dy == b.dy;
}

}  // namespace

bool CLabelView::UnderlayKey::Same(const UnderlayKey& b) const {
  const UnderlayKey& a = *this;
  return a.width == b.width && a.height == b.height && a.originX == b.originX && a.originY == b.originY &&
         a.dpiX == b.dpiX && a.dpiY == b.dpiY && SameMatrix(a.viewToPixels, b.viewToPixels) &&
         SameMatrix(a.labelToPixels, b.labelToPixels) && a.labelRect == b.labelRect && a.rectsLabel == b.rectsLabel &&
         a.stock == b.stock && a.clip == b.clip && a.clipGeneration == b.clipGeneration &&
         a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth && a.outlineDash == b.outlineDash &&
         a.displayGrid == b.displayGrid && a.gridStep == b.gridStep && a.gridColor == b.gridColor;
}

void CLabelView::DrawUnderlay(Graphics& graphics, const CLabelStockTemplate& stock, const Matrix& viewToDevice,
                              const Matrix& labelToDevice) {
  const LabelState& s = State();
  graphics.Clear(kDesk);
  graphics.SetTransform(viewToDevice);
  // Has to come before the background, because it builds the clip region used below.
  DrawLabelShape(graphics, stock);

  const LabelRects rects = GetLabelRects();
  GraphicsState state = graphics.Save();
  // The region is in view coordinates, so it is applied while the view transform is still set. A
  // plain rectangular label has no region and needs no clip.
  if (m_labelClipRegion) IntersectClipRegion(graphics, *m_labelClipRegion);
  graphics.SetTransform(labelToDevice);
  FillLabelBackground(graphics, stock, rects.label);
  if (const Bitmap* image = LabelBackgroundImage(State())) DrawLabelBackgroundImage(graphics, *image, rects.label);
  if (s.displayGrid) DrawGrid(graphics, rects.label);
  graphics.Restore(state);
}

// The origin is the window pixel that lands at the drawing's top left. The target is the bitmap
// behind graphics; with none, the underlay is neither reused nor kept.
void CLabelView::DrawDesign(Graphics& graphics, int32_t originX, int32_t originY, Bitmap* target) {
  const LabelState& s = State();
  graphics.SetPageUnit(Unit::Pixel);
  graphics.SetPageScale(1.0f);

  CLabelStockTemplate stock = s.stock;
  // Turns a local copy, so the label's own stock keeps its stored orientation.
  if (stock.PaperOrientation == 'L') stock.SwapOrientation();
  Matrix viewToDevice = m_geometry.viewToPixels;
  // Appended, so the shift is in pixels after scaling: with an origin of 100, window pixel 130
  // lands on buffer pixel 30.
  viewToDevice.Translate(-originX, -originY, MatrixOrder::Append);
  Matrix labelToDevice = m_geometry.labelToPixels;
  labelToDevice.Translate(-originX, -originY, MatrixOrder::Append);

  // The desk, label and grid stay as they are while nothing they are drawn from changes (an object dragged,
  // selected or typed into): their pixels are copied from the last paint. A background picture is drawn anew.
  const bool keeps = target && !LabelBackgroundImage(State());
  std::optional<UnderlayKey> key;
  if (keeps) key = UnderlayKeyOf(*target, originX, originY, stock);
  // The copy is tried only when the keys match, and if it fails the underlay is drawn as usual.
  if (!(key && m_underlay && key->Same(m_underlayKey) && target->CopyPixelsFrom(*m_underlay))) {
    if (target) graphics.Clear(Color(0, 0, 0, 0));
    DrawUnderlay(graphics, stock, viewToDevice, labelToDevice);
    if (keeps) {
      // Read after the drawing, which may have built the label's clip.
      key = UnderlayKeyOf(*target, originX, originY, stock);
      // Reuses the stored bitmap where the copy works and makes a new one otherwise. This is done
      // before any object is drawn, so the stored pixels hold none.
      if (!m_underlay || !m_underlay->CopyPixelsFrom(*target)) m_underlay = std::make_unique<Bitmap>(*target);
      m_underlayKey = *key;
    } else {
      m_underlay.reset();
    }
  }

  // Objects and marks are drawn on every paint, over either the copied or the fresh underlay.
  const LabelRects rects = GetLabelRects();
  graphics.SetTransform(labelToDevice);
  ScreenOverlay overlay;
  overlay.drag = m_mouseState == 3 ? m_dragFeedback : ScreenOverlay::Drag::None;
  overlay.dragStart = m_dragStart, overlay.dragEnd = m_dragEnd;
  overlay.hoveredObject = s.objectUnderMouse;
  overlay.drawMarks = m_drawMarks;
  OneLabelContext context;
  context.nativeDpi = m_nativeDpi;
  context.printerDpi = m_printerDpi;
  context.overlay = &overlay;
  context.screenDrawings = &m_screenDrawings;
  PrintOneLabel(graphics, s, {rects.label, rects.printable, rects.inner}, 0, -10000, -10000, context);
}

// Without regions, types R and C are rectangles, with or without round corners, and other types
// are ellipses. With regions, the shape comes from the clip region itself. The region is built
// once and kept until DropLabelClipRegion.
void CLabelView::DrawLabelShape(Graphics& graphics, const CLabelStockTemplate& stock) {
  const LabelRect& label = m_geometry.labelRect;
  const double scale = std::abs(m_geometry.viewToPixels.m11);
  const SolidBrush white(Color::White()), shadow(kShadow);
  const Edges e = Normalise(label), shadowEdges = Normalise(label, kShadowOffset, -kShadowOffset);
  const Edges outline{e.left - 1, e.top - 1, e.right + 1, e.bottom + 1};
  if (stock.regionCount == 0 && (stock.ShapeType == 'R' || stock.ShapeType == 'C')) {
    // Corner sizes are turned into view units at 1440 to one: 0.125 gives 180.
    const int32_t rx = TruncateToInt32(stock.CornerWidth * 1440.0), ry = TruncateToInt32(stock.CornerHeight * 1440.0);
    const bool rounded = stock.CornerWidth > 0 || stock.CornerHeight > 0;
    const Pen pen = DevicePen(m_outlinePen, scale);
    if (rounded) {
      graphics.FillPath(white, RoundedPath(e, rx, ry));
      graphics.FillPath(shadow, RoundedPath(shadowEdges, rx, ry));
      if (!m_labelClipRegion) m_labelClipRegion = BuildLabelShapeRegion(stock, -1, label);
      const GraphicsPath border = RoundedPath(outline, rx + 1, ry + 1);
      // Covers the part of the shadow that was just painted over the label, leaving only its right
      // and lower edge in sight.
      graphics.FillPath(white, border);
      graphics.DrawPath(pen, border);
    } else {
      // The shadow goes first so that the white label covers all but its offset edge.
      graphics.FillRectangle(shadow, shadowEdges.Rect());
      graphics.FillRectangle(white, e.Rect());
      const PointF a{float(outline.left), float(outline.top)}, b{float(outline.right), float(outline.top)};
      const PointF c{float(outline.right), float(outline.bottom)}, d{float(outline.left), float(outline.bottom)};
      graphics.DrawLine(pen, a, b);
      graphics.DrawLine(pen, b, c);
      graphics.DrawLine(pen, c, d);
      graphics.DrawLine(pen, d, a);
    }
    return;
  }
  if (stock.regionCount == 0) {
    graphics.FillEllipse(shadow, shadowEdges.Rect());
    graphics.FillEllipse(white, outline.Rect());
    if (!m_labelClipRegion) m_labelClipRegion = BuildLabelShapeRegion(stock, -1, label);
    return;
  }
  if (!m_labelClipRegion) m_labelClipRegion = BuildLabelClipRegion(stock, label);
  // With no region there is no shape to fill, and only the desk is seen.
  if (!m_labelClipRegion) return;
  // A copy is moved, because the original goes on to clip the background and grid.
  Region moved = *m_labelClipRegion;
  moved.Translate(kShadowOffset, -kShadowOffset);
  FillRegion(graphics, shadow, moved);
  FillRegion(graphics, white, *m_labelClipRegion);
}

void CLabelView::DrawGrid(Graphics& graphics, const LabelRect& rect) const {
  const LabelState& s = State();
  const double step = s.gridStep;
  // A step of zero would never end the loops below. Written as a negation, the test also turns
  // away a NaN.
  if (!(step >= 1.0)) return;
  const double scale = std::abs(graphics.GetTransform().m11);
  Pen pen(Color::FromColorRef(s.gridColor), 1.0f);
  pen.SetDashStyle(DashStyle::Dot);
  pen = DevicePen(pen, scale);
  const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
  // The running sum keeps its fraction and only the drawn position is cut: a step of 56.7 gives
  // 56, 113 and 170, so no error builds up.
  for (double x = step; TruncateToInt32(x) < width; x += step) {
    const float gx = float(rect.left + TruncateToInt32(x));
    // Height is negative, so the line starts and ends 18 units inside the label: for top 0 and
    // height -1440, from -18 to -1422.
    graphics.DrawLine(pen, {gx, float(rect.top - 18)}, {gx, float(rect.top + height + 18)});
  }
  // Counts downwards, as height is negative: with -1440 and a step of 720 there is one line at
  // -720 and none on the lower edge.
  for (double y = -step; TruncateToInt32(y) > height; y -= step) {
    const float gy = float(rect.top + TruncateToInt32(y));
    graphics.DrawLine(pen, {float(rect.left + 18), gy}, {float(rect.left + width - 18), gy});
  }
}

}  // namespace zt
