/*
 * Boils what the design view shows down to the single axis a ruler bar draws. ReadRulerView takes
 * a snapshot of the view, Update folds it together with the window's placement into the members
 * and tells whether to repaint, and ScaleOrigin, BandEnd and Scale derive their results from those
 * members alone. They therefore answer for the latest Update, not for the view as it stands now.
 */
#include "app/ruler_bar.h"

#include "view/label_view.h"

namespace zt {

RulerViewReading ReadRulerView(const CLabelView& view) {
  RulerViewReading r;
  r.unit = view.State().measureUnit;
  r.geometry = view.GetRulerGeometry();
  r.pageCorner = {r.geometry.label.left, r.geometry.label.top};
  r.scroll = view.ScrollPosition();
  return r;
}

// The label rectangle is stored but not compared: Update notices a shifted page through its
// offset. Both axes count, so a change across the bar also reports true.
bool CRulerBar::SetPageGeometry(const RulerGeometry& g) {
  const bool changed =
      g.deviceSize != m_geometry.deviceSize || g.margins != m_geometry.margins || g.twipsSize != m_geometry.twipsSize;
  m_geometry = g;
  return changed;
}

bool CRulerBar::Update(const RulerViewReading& view, const RulerWindowPlace& place) {
  const bool horizontal = m_axis == RulerAxis::horizontal;
  bool changed = view.unit != m_unit;
  m_unit = view.unit;
  // The |= runs the call even when changed is already true; a short-circuiting || would skip
  // storing the geometry.
  changed |= SetPageGeometry(view.geometry);
  const int32_t length = horizontal ? place.width : place.height;
  changed |= length != m_length;
  m_length = length;
  const int32_t offset = horizontal ? view.pageCorner.x + place.viewOrigin.x : view.pageCorner.y + place.viewOrigin.y;
  changed |= offset != m_pageOffset;
  m_pageOffset = offset;
  const int32_t scroll = horizontal ? view.scroll.x : view.scroll.y;
  changed |= scroll != m_scroll;
  m_scroll = scroll;
  // Repainting only for a moved pointer keeps an idle program from painting without end.
  const int32_t pointer = horizontal ? place.pointer.x : place.pointer.y;
  changed |= pointer != m_pointer;
  m_pointer = pointer;
  return changed;
}

// With offset 44 and scroll 10 the horizontal zero lies at 34; scrolling further moves it left.
LabelPoint CRulerBar::ScaleOrigin() const {
  if (m_axis == RulerAxis::horizontal) return {m_pageOffset - m_scroll, 3};
  return {3, m_pageOffset - m_scroll};
}

int32_t CRulerBar::BandEnd() const {
  const bool horizontal = m_axis == RulerAxis::horizontal;
  const int32_t nearMargin = horizontal ? m_geometry.margins.left : m_geometry.margins.top;
  const int32_t farMargin = horizontal ? m_geometry.margins.right : m_geometry.margins.bottom;
  const int32_t page = horizontal ? m_geometry.deviceSize.x : m_geometry.deviceSize.y;
  return nearMargin + page - farMargin + 2000;
}

RulerScale CRulerBar::Scale() const {
  const bool horizontal = m_axis == RulerAxis::horizontal;
  return ComputeRulerScale(horizontal ? m_geometry.deviceSize.x : m_geometry.deviceSize.y,
                           horizontal ? m_geometry.twipsSize.x : m_geometry.twipsSize.y, m_length, m_unit);
}

}  // namespace zt
