#include "platform/graphics/box_alignment.h"

namespace zt {

namespace {

int Sense(PangoDirection d) {
  switch (d) {
    case PANGO_DIRECTION_LTR:
    case PANGO_DIRECTION_WEAK_LTR:
    case PANGO_DIRECTION_TTB_RTL:
      return 1;
    case PANGO_DIRECTION_RTL:
    case PANGO_DIRECTION_WEAK_RTL:
    case PANGO_DIRECTION_TTB_LTR:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

void SetBoxAlignment(PangoLayout* layout, PangoAlignment side) {
  // Set first, so that left-to-right text is laid out once.
  pango_layout_set_alignment(layout, side);
  if (side == PANGO_ALIGN_CENTER || !pango_layout_get_auto_dir(layout)) return;
  // Each paragraph of a layout resolves its own direction; the first line stands for the layout, which the
  // callers give one paragraph (or lines of one direction).
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  const int base = Sense(pango_context_get_base_dir(pango_layout_get_context(layout)));
  if (line && base != 0 && Sense(PangoDirection(line->resolved_dir)) == -base)
    pango_layout_set_alignment(layout, side == PANGO_ALIGN_LEFT ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
}

}  // namespace zt
