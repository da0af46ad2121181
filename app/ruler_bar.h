// A ruler bar along the top (horizontal) or the left (vertical) of the design view: what it knows of the
// active view, refreshed on idle, and from that where its scale lies. The window half draws it.
#pragma once

#include <cstdint>

#include "app/ruler_scale.h"
#include "model/label_state.h"
#include "view/view_geometry.h"

namespace zt {

class CLabelView;

// What an idle update reads from the active view.
struct RulerViewReading {
  int32_t unit = 0;
  RulerGeometry geometry;
  // The page's top-left corner in the view's client pixels (scroll not applied) and the scroll position.
  LabelPoint pageCorner, scroll;
};
RulerViewReading ReadRulerView(const CLabelView& view);

// What the window adds: where the view's client area lies in the bar's client coordinates, the bar's size,
// and the mouse pointer in the bar's client coordinates.
struct RulerWindowPlace {
  LabelPoint viewOrigin;
  int32_t width = 0, height = 0;
  LabelPoint pointer;
};

class CRulerBar {
 public:
  explicit CRulerBar(RulerAxis axis) : m_axis(axis) {}

  // The bar's thickness across: 17 pixels and the insets (3 and 3 for the horizontal, 3 and 5 for the
  // vertical bar).
  static int32_t Thickness(RulerAxis axis) { return axis == RulerAxis::horizontal ? 23 : 25; }

  // Takes in a reading; true when the bar looks different now (geometry, unit, page offset, scroll, or the
  // pointer moved along the bar) and must be repainted.
  bool Update(const RulerViewReading& view, const RulerWindowPlace& place);
  // Stores the page geometry; true when the pixel size, margins or twips size differ from what was stored.
  bool SetPageGeometry(const RulerGeometry& geometry);
  void SetUnit(int32_t unit) { m_unit = unit; }

  RulerAxis Axis() const { return m_axis; }
  int32_t Unit() const { return m_unit; }
  // The page's near edge along the bar in client pixels, the scroll position along the bar.
  int32_t PageOffset() const { return m_pageOffset; }
  int32_t Scroll() const { return m_scroll; }
  int32_t Length() const { return m_length; }
  // Client position of the scale's zero: horizontal (offset - scroll, 3), vertical (3, offset - scroll).
  LabelPoint ScaleOrigin() const;
  // How far the strip and the groove run along the bar past the origin (they start at -2000).
  int32_t BandEnd() const;
  RulerScale Scale() const;
  // The pointer mark along the bar, in client pixels.
  int32_t PointerAlong() const { return m_pointer; }

 private:
  RulerAxis m_axis;
  RulerGeometry m_geometry;
  int32_t m_unit = 0;
  int32_t m_pageOffset = 0;
  int32_t m_scroll = 0;
  int32_t m_length = 0;
  int32_t m_pointer = -1;
};

}  // namespace zt
