// Clips applied drawing by drawing, only where they could cut something.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/graphics.h"

namespace zt {

namespace {

// Slack around a drawing's box, in device units: on a raster a pixel (hinting moves outlines by less; anti-aliasing
// follows the outline), on a page only rounding.
double Slack(bool vector) { return vector ? 0.01 : 1.0; }

bool Within(const Graphics::DeviceBox& box, const Graphics::DeviceBox& outer) {
  return box[0] >= outer[0] && box[1] >= outer[1] && box[2] <= outer[2] && box[3] <= outer[3];
}

}  // namespace

void Graphics::IntersectClipWhereNeeded(cairo_path_t* devicePath, bool winding, std::vector<DeviceBox> inside) {
  IntersectClipWhereNeeded(std::shared_ptr<const cairo_path_t>(devicePath, cairo_path_destroy), winding,
                           std::move(inside));
}

void Graphics::IntersectClipWhereNeeded(std::shared_ptr<const cairo_path_t> devicePath, bool winding,
                                        std::vector<DeviceBox> inside) {
  FlushBars();
  m_deferred.push_back(DeferredClip{std::move(devicePath), winding, std::move(inside), m_saved.size()});
}

// Those set at or above depth: a Restore to n saves ends those set after n + 1, a reset all of them.
void Graphics::DropDeferredClips(size_t depth) {
  while (!m_deferred.empty() && m_deferred.back().depth >= depth) m_deferred.pop_back();
}

// Clips to every deferred clip that the drawing's device box (null: unknown) may reach past, in a cairo save
// of its own, keeping the current path; false when none was needed.
bool Graphics::ApplyDeferredClips(const DeviceBox* box) const {
  bool saved = false;
  cairo_path_t* current = nullptr;
  cairo_matrix_t ctm;
  cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
  for (const DeferredClip& clip : m_deferred) {
    if (box && std::any_of(clip.inside.begin(), clip.inside.end(), [&](const DeviceBox& in) { return Within(*box, in); }))
      continue;
    if (!saved) {
      current = cairo_copy_path(m_cr);
      cairo_save(m_cr);
      cairo_get_matrix(m_cr, &ctm);
      rule = cairo_get_fill_rule(m_cr);
      cairo_identity_matrix(m_cr);
      saved = true;
    }
    cairo_new_path(m_cr);
    cairo_append_path(m_cr, clip.path.get());
    cairo_set_fill_rule(m_cr, clip.winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(m_cr);
  }
  if (saved) {
    cairo_set_matrix(m_cr, &ctm);
    cairo_set_fill_rule(m_cr, rule);
    cairo_new_path(m_cr);
    if (current && current->status == CAIRO_STATUS_SUCCESS) cairo_append_path(m_cr, current);
  }
  if (current) cairo_path_destroy(current);
  return saved;
}

Graphics::ClipScope::ClipScope(const Graphics& graphics, double x1, double y1, double x2, double y2)
    : m_graphics(graphics) {
  if (graphics.m_deferred.empty()) return;
  const double slack = Slack(graphics.m_vector);
  DeviceBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (double x : {x1, x2})
    for (double y : {y1, y2}) {
      double dx = x, dy = y;
      cairo_user_to_device(graphics.m_cr, &dx, &dy);
      box = {std::min(box[0], dx - slack), std::min(box[1], dy - slack), std::max(box[2], dx + slack),
             std::max(box[3], dy + slack)};
    }
  const bool known = std::all_of(box.begin(), box.end(), [](double v) { return std::isfinite(v); });
  m_saved = graphics.ApplyDeferredClips(known ? &box : nullptr);
}

Graphics::ClipScope::ClipScope(const Graphics& graphics) : m_graphics(graphics) {
  if (!graphics.m_deferred.empty()) m_saved = graphics.ApplyDeferredClips(nullptr);
}

Graphics::ClipScope::~ClipScope() {
  if (m_saved) cairo_restore(m_graphics.m_cr);
}

}  // namespace zt
