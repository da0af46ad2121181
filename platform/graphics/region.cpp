/*
 * Turns a region, an ordered list of shape steps with one common offset, into a cairo clip. A
 * single step clips along its outline; several are drawn into a mask, read back as runs of covered
 * pixels, merged into rectangles and clipped to those. FillRegion fills a bounding box under that
 * clip. The WhereNeeded forms take the outline to device space, pass it to the graphics with the
 * boxes known to lie inside, and can keep the result by transform; where that does not apply they
 * use the plain clip.
 */
#include "platform/graphics/region.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zt {

Region::Region(const GraphicsPath& path) { m_steps.push_back({Op::Replace, path}); }

void Region::Intersect(const GraphicsPath& path) {
  // An empty region stays empty when narrowed. Skipping the step also keeps the rule that the
  // first step is a Replace.
  if (!m_steps.empty()) m_steps.push_back({Op::Intersect, path});
}

void Region::Union(const GraphicsPath& path) { m_steps.push_back({m_steps.empty() ? Op::Replace : Op::Union, path}); }

void Region::Exclude(const GraphicsPath& path) {
  if (!m_steps.empty()) m_steps.push_back({Op::Exclude, path});
}

// Moves only the common offset, which is added to every step when it is drawn. A shape added after
// the call is therefore shifted as well: after Translate(10, 50), a union with a shape at 0,0
// lands at 10,50.
void Region::Translate(float dx, float dy) {
  m_dx += dx;
  m_dy += dy;
}

namespace {

// Masks of combined regions on document pages are drawn at this many pixels per inch.
constexpr double kVectorMaskDpi = 600.0;
constexpr int kMaxMaskSide = 16384;

// Replaces the context's current path, in user space, and leaves the path's fill rule set on the
// context; MakeDeviceClip reads that rule back.
void AppendOffsetPath(cairo_t* cr, const GraphicsPath& path, PointF offset) {
  cairo_new_path(cr);
  for (const auto& op : path.GetOps()) {
    switch (op.kind) {
      case GraphicsPath::OpKind::Move:
        cairo_move_to(cr, op.p[0].X + offset.X, op.p[0].Y + offset.Y);
        break;
      case GraphicsPath::OpKind::Line:
        cairo_line_to(cr, op.p[0].X + offset.X, op.p[0].Y + offset.Y);
        break;
      case GraphicsPath::OpKind::Curve:
        cairo_curve_to(cr, op.p[0].X + offset.X, op.p[0].Y + offset.Y, op.p[1].X + offset.X, op.p[1].Y + offset.Y,
                       op.p[2].X + offset.X, op.p[2].Y + offset.Y);
        break;
      case GraphicsPath::OpKind::Close:
        cairo_close_path(cr);
        break;
    }
  }
  cairo_set_fill_rule(cr, path.GetFillMode() == FillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

// The empty flag keeps the zeros of a new box from counting as a point: the first Add sets both
// corners, later ones only widen them.
struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty = true;
  void Add(double x, double y) {
    if (empty) {
      x1 = x2 = x, y1 = y2 = y, empty = false;
      return;
    }
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
};

// The device box of the shapes that add to the region, within the current clip.
Box DeviceBounds(cairo_t* cr, const Region& region) {
  Box box;
  for (const auto& step : region.GetSteps()) {
    // Intersect and Exclude can only take away, so the shapes that add are enough to bound the
    // region.
    if (step.op == Region::Op::Intersect || step.op == Region::Op::Exclude) continue;
    AppendOffsetPath(cr, step.path, region.GetOffset());
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // All four corners are needed once the transform turns. A 10 by 10 square turned by 45 degrees
    // has two opposite corners on one vertical line, and that pair alone would give a box with no
    // width.
    for (double x : {x1, x2})
      for (double y : {y1, y2}) {
        double dx = x, dy = y;
        cairo_user_to_device(cr, &dx, &dy);
        box.Add(dx, dy);
      }
  }
  cairo_new_path(cr);
  if (box.empty) return box;
  double cx1, cy1, cx2, cy2;
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  Box clip;
  for (double x : {cx1, cx2})
    for (double y : {cy1, cy2}) {
      double dx = x, dy = y;
      cairo_user_to_device(cr, &dx, &dy);
      clip.Add(dx, dy);
    }
  box.x1 = std::max(box.x1, clip.x1), box.y1 = std::max(box.y1, clip.y1);
  box.x2 = std::min(box.x2, clip.x2), box.y2 = std::min(box.y2, clip.y2);
  // Shapes wholly outside the clip leave crossed or touching edges here, which count as empty, so
  // no mask is made for them.
  if (box.x2 <= box.x1 || box.y2 <= box.y1) box.empty = true;
  return box;
}

// DEST_IN acts beyond the shape too and clears the mask outside it, as an intersection needs;
// DEST_OUT erases only under the shape. Replace can share OVER with Union because it occurs only
// as the first step, on a blank mask.
cairo_operator_t OperatorOf(Region::Op op) {
  switch (op) {
    case Region::Op::Intersect:
      return CAIRO_OPERATOR_DEST_IN;
    case Region::Op::Exclude:
      return CAIRO_OPERATOR_DEST_OUT;
    default:
      return CAIRO_OPERATOR_OVER;
  }
}

// The device-space rectangles that the region covers, as a path of the context (identity matrix).
void AppendCoveredRectangles(cairo_t* cr, const Region& region, bool vector, double dpi) {
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  Box box = DeviceBounds(cr, region);
  // The context is left with the identity matrix on every way out, so the caller must put its own
  // back.
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  if (box.empty) return;
  // A vector page at 72 units per inch gets k = 600 / 72, about 8.3 mask pixels a unit; other
  // targets get one mask pixel per device pixel.
  double k = vector && dpi > 0 ? std::max(1.0, kVectorMaskDpi / dpi) : 1.0;
  double ox = std::floor(box.x1), oy = std::floor(box.y1);
  int w = int(std::ceil((box.x2 - ox) * k)), h = int(std::ceil((box.y2 - oy) * k));
  double fit = std::max({1.0, double(w) / kMaxMaskSide, double(h) / kMaxMaskSide});
  // A mask 32768 wide gives fit 2, which halves k for both axes and brings the width down to
  // 16384. The shapes get coarser but are not cut off.
  if (fit > 1.0) k /= fit, w = int(std::ceil((box.x2 - ox) * k)), h = int(std::ceil((box.y2 - oy) * k));
  if (w <= 0 || h <= 0) return;

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  // Without smoothing a mask pixel is either covered or not, so the threshold of 128 below has no
  // partial edges to judge.
  cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
  // These act on a point in reverse order: ctm takes it to device space, the translation moves the
  // box's corner to the origin, and k scales it to mask pixels.
  cairo_scale(m, k, k);
  cairo_translate(m, -ox, -oy);
  cairo_transform(m, &ctm);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  for (const auto& step : region.GetSteps()) {
    AppendOffsetPath(m, step.path, region.GetOffset());
    cairo_set_operator(m, OperatorOf(step.op));
    cairo_fill(m);
  }
  cairo_destroy(m);
  // Cairo requires the flush before the pixels are read directly.
  cairo_surface_flush(mask);

  std::vector<cairo_rectangle_int_t> runs;
  const unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + size_t(y) * stride;
    for (int x = 0; x < w;) {
      if (row[x] < 128) {
        ++x;
        continue;
      }
      int start = x;
      while (x < w && row[x] >= 128) ++x;
      // Each run is one pixel high: a row of 0, 255, 255, 0 gives a run at x 1 with width 2.
      runs.push_back({start, y, x - start, 1});
    }
  }
  cairo_surface_destroy(mask);
  // The region merges runs of equal rows into bands, so a plain shape comes back as a few rectangles.
  cairo_region_t* merged = cairo_region_create_rectangles(runs.data(), int(runs.size()));
  const int n = cairo_region_num_rectangles(merged);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(merged, i, &r);
    // Back from mask to device units: with k 8 and ox 10, a rectangle at mask x 4 and 16 wide
    // becomes x 10.5 and 2 wide.
    cairo_rectangle(cr, ox + r.x / k, oy + r.y / k, r.width / k, r.height / k);
  }
  cairo_region_destroy(merged);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

void IntersectClipRegion(Graphics& graphics, const Region& region) {
  cairo_t* cr = graphics.GetCairo();
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  const auto& steps = region.GetSteps();
  // A region without steps goes to the other branch, which then leaves no path.
  if (steps.size() == 1) {
    AppendOffsetPath(cr, steps.front().path, region.GetOffset());
  } else {
    AppendCoveredRectangles(cr, region, graphics.IsVectorTarget(), graphics.GetDpiX());
  }
  // An empty path clips everything away, as an empty region does.
  cairo_clip(cr);
  // The covered rectangles are in device space, so the transform comes back only after the clip
  // has been set.
  cairo_set_matrix(cr, &ctm);
}

namespace {

// The clip IntersectClipRegionWhereNeeded sets, made under the current transform; no path where the region
// clips as IntersectClipRegion clips.
DeviceClip MakeDeviceClip(Graphics& graphics, const Region& region, std::span<const RectF> inside) {
  cairo_t* cr = graphics.GetCairo();
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  DeviceClip made;
  made.ctm = {ctm.xx, ctm.yx, ctm.xy, ctm.yy, ctm.x0, ctm.y0};
  // Only without xy and yx does a rectangle stay a rectangle along the device axes. If turned, its
  // bounding box would reach past it and could claim ground outside the region.
  if (region.GetSteps().size() != 1 || inside.empty() || ctm.xy != 0 || ctm.yx != 0) return made;
  std::vector<Graphics::DeviceBox> boxes;
  for (const RectF& r : inside) {
    double x1 = r.X, y1 = r.Y, x2 = double(r.X) + r.Width, y2 = double(r.Y) + r.Height;
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    // A mirroring scale swaps the corners: under -1, x from 10 to 30 becomes -10 to -30, so the
    // edges are sorted again.
    boxes.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  }
  AppendOffsetPath(cr, region.GetSteps().front().path, region.GetOffset());
  made.winding = cairo_get_fill_rule(cr) == CAIRO_FILL_RULE_WINDING;
  // Cairo hands a copied path out in user space; under the identity matrix that is device space.
  // Changing the matrix does not move the path already built.
  cairo_identity_matrix(cr);
  cairo_path_t* device = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_set_matrix(cr, &ctm);
  if (device->status != CAIRO_STATUS_SUCCESS) {
    cairo_path_destroy(device);
    return made;
  }
  // The shared pointer takes over the path and frees it with cairo's own function once the last
  // holder lets go.
  made.path = std::shared_ptr<const cairo_path_t>(device, cairo_path_destroy);
  made.inside = std::move(boxes);
  return made;
}

void SetDeviceClip(Graphics& graphics, const Region& region, const DeviceClip& clip) {
  if (clip.path)
    graphics.IntersectClipWhereNeeded(clip.path, clip.winding, clip.inside);
  else
    IntersectClipRegion(graphics, region);
}

}  // namespace

void IntersectClipRegionWhereNeeded(Graphics& graphics, const Region& region, std::span<const RectF> inside) {
  SetDeviceClip(graphics, region, MakeDeviceClip(graphics, region, inside));
}

void IntersectClipRegionWhereNeeded(Graphics& graphics, const Region& region, std::span<const RectF> inside,
                                    std::vector<DeviceClip>& kept) {
  cairo_matrix_t ctm;
  cairo_get_matrix(graphics.GetCairo(), &ctm);
  const std::array<double, 6> now{ctm.xx, ctm.yx, ctm.xy, ctm.yy, ctm.x0, ctm.y0};
  // A transform must match in all six numbers, translation included, because the kept path and
  // boxes are in device space.
  for (const DeviceClip& clip : kept)
    if (clip.ctm == now) {
      if (clip.path) {
        // The context as making the clip leaves it: no current path, the region's fill rule.
        cairo_t* cr = graphics.GetCairo();
        cairo_new_path(cr);
        cairo_set_fill_rule(cr, clip.winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      }
      SetDeviceClip(graphics, region, clip);
      return;
    }
  // A sheet has a few hundred cells at most; a transform never seen again is not kept for ever.
  constexpr size_t kMostKept = 1024;
  // The whole list is dropped when it is full, and later transforms fill it again.
  if (kept.size() >= kMostKept) kept.clear();
  kept.push_back(MakeDeviceClip(graphics, region, inside));
  SetDeviceClip(graphics, region, kept.back());
}

void FillRegion(Graphics& graphics, const Brush& brush, const Region& region) {
  if (region.IsEmpty()) return;
  cairo_t* cr = graphics.GetCairo();
  Box box;
  for (const auto& step : region.GetSteps()) {
    if (step.op == Region::Op::Intersect || step.op == Region::Op::Exclude) continue;
    AppendOffsetPath(cr, step.path, region.GetOffset());
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // Two corners do here, unlike in DeviceBounds, because the box stays in user space, where the
    // extents already lie along the axes.
    box.Add(x1, y1), box.Add(x2, y2);
  }
  cairo_new_path(cr);
  if (box.empty) return;
  // The saved state brings the former clip back after the fill; the rectangle covers the whole
  // box, and the clip alone gives it the region's shape.
  GraphicsState state = graphics.Save();
  IntersectClipRegion(graphics, region);
  graphics.FillRectangle(brush, RectF{float(box.x1), float(box.y1), float(box.x2 - box.x1), float(box.y2 - box.y1)});
  graphics.Restore(state);
}

RectF DeviceClipBox(Graphics& graphics) {
  cairo_t* cr = graphics.GetCairo();
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  Box box;
  for (double x : {x1, x2})
    for (double y : {y1, y2}) {
      // Relative to the context the graphics was given: a window's context may be offset within its toplevel.
      const PointF d = graphics.WorldToDevice(PointF{float(x), float(y)});
      box.Add(d.X, d.Y);
    }
  return {float(box.x1), float(box.y1), float(box.x2 - box.x1), float(box.y2 - box.y1)};
}

}  // namespace zt
