/*
 * Geometry, hit test and press handling for two overlapping colour squares. The mirrors live in
 * one function-local static: RefreshSwatchMirrors fills it from the design colours, and
 * OnSwatchPress starts the chooser from it, so a design colour changed elsewhere reaches the
 * chooser only after a refresh.
 */
#include "app/colour_swatches.h"

#include "app/main_frame.h"
#include "view/design_colours.h"

namespace zt {

namespace {

constexpr int32_t kSquareSize = 12;
constexpr int32_t kFillOffset = 5;

}  // namespace

SwatchRect LineSwatchSquare() { return {0, 0, kSquareSize, kSquareSize}; }

SwatchRect FillSwatchSquare() {
  return {kFillOffset, kFillOffset, kFillOffset + kSquareSize, kFillOffset + kSquareSize};
}

SwatchKind SwatchHitTest(int32_t x, int32_t y) {
  // The squares share x and y from 5 to 11, so the order of these tests decides: (8, 8) is line,
  // (14, 14) fill, (14, 2) none.
  if (LineSwatchSquare().Contains(x, y)) return swatchLine;
  if (FillSwatchSquare().Contains(x, y)) return swatchFill;
  return swatchNone;
}

SwatchMirrors& CurrentSwatchMirrors() {
  static SwatchMirrors mirrors;
  return mirrors;
}

SwatchMirrors RefreshSwatchMirrors() {
  SwatchMirrors& mirrors = CurrentSwatchMirrors();
  mirrors.line = CurrentDesignColours().foreground.ToColorRef();
  mirrors.fill = CurrentDesignColours().background.ToColorRef();
  return mirrors;
}

bool OnSwatchPress(int32_t x, int32_t y, const ColourChooser& chooser) {
  const SwatchKind kind = SwatchHitTest(x, y);
  if (kind == swatchNone) return false;
  SwatchMirrors& mirrors = CurrentSwatchMirrors();
  uint32_t& mirror = kind == swatchLine ? mirrors.line : mirrors.fill;
  // The chooser gets a copy, so a cancelled choice leaves the mirror unchanged even if rgb was
  // written to.
  uint32_t rgb = mirror;
  if (chooser && chooser(rgb)) {
    mirror = rgb & 0xFFFFFF;
    (kind == swatchLine ? CurrentDesignColours().foreground : CurrentDesignColours().background) =
        Color::FromColorRef(mirror);
    if (CMainFrame* frame = GetMainFrame()) frame->InvalidateColorSwatches();
  }
  return true;
}

}  // namespace zt
