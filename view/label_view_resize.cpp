// The geometry of mouse drags: moving objects with the selection, resizing by a handle with the proportion
// rules of barcodes, images, rotated shapes and text, and dragging one end of a line.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "model/label_doc.h"
#include "print/round_to_int.h"
#include "render/richtext/rich_text_measure.h"
#include "render/richtext/rtf_font_sizes.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"
#include "view/resident_font_size.h"

namespace zt {

namespace {

// A group's children hold their own positions and must be placed again after the group moves. A
// zero step returns early and leaves them untouched.
void Offset(CLabelObject& o, int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  o.left += dx;
  o.top += dy;
  if (o.kind == kindGroup) o.PlaceChildren(o.left, o.top);
}

// Symbologies whose box the resize handles leave unchanged.
bool IsPostal(uint32_t symbology) { return symbology == 15 || symbology == 31 || symbology == 32 || symbology == 33; }

// How a dragged box ties its extents together. No branch of the resize acts on autofit, so such a
// box takes the dragged extents just as with none.
enum class Proportion { none, aspect, barcodeAspect, textStretch, textStretchVariable, autofit, circular };

// For text the fit mode decides first. Mode 0 splits by data source, because typed text and text
// from other sources are scaled differently. Shapes need a fixed proportion only when rotated, and
// images also when they ask for it.
Proportion ProportionOf(const CLabelObject& o) {
  const bool rotated = o.rotation != 0;
  switch (o.kind) {
    case kindText:
      if (o.textFitMode == 1 && rotated) return Proportion::aspect;
      if (o.textFitMode == 0) {
        if (o.fitVariableData) return Proportion::autofit;
        return o.dataSource == sourceUserInput ? Proportion::textStretch : Proportion::textStretchVariable;
      }
      if (o.textFitMode == 2) return Proportion::circular;
      return Proportion::none;
    case kindRectangle:
    case kindEllipse:
      return rotated ? Proportion::aspect : Proportion::none;
    case kindImage:
      return rotated || o.keepAspect ? Proportion::aspect : Proportion::none;
    case kindBarcode:
      return rotated ? Proportion::barcodeAspect : Proportion::none;
    default:
      return Proportion::none;
  }
}

}  // namespace

// Rounds the magnitude and then restores the sign, so positions on both sides of zero behave
// alike. An exact half goes towards zero: with a step of 50, 75 gives 50 and -76 gives -100.
// Without a positive step the value is only rounded to an integer.
int32_t CLabelView::RoundToGrid(double value) const {
  const double g = State().gridStep;
  if (!(g > 0.0)) return RoundToInt(value);
  const double magnitude = std::fabs(value);
  const double below = std::floor(magnitude / g) * g;
  const double nearest = magnitude - below > g / 2 ? below + g : below;
  return RoundToInt(std::copysign(nearest, value));
}

// The skipped index is the object that the caller has already moved; without it that object would
// move twice.
void CLabelView::OffsetOtherSelected(int32_t dx, int32_t dy, int32_t skip) {
  LabelState& s = State();
  for (int32_t index : s.selection)
    if (index != skip && HasObjectAt(s, index)) Offset(*s.objects[index], dx, dy);
}

// Moves by the distance from the last drag point. With snapping, both the corner at left and top
// and the opposite corner are tried against the grid, and gridSwitch says which corners may
// attract. Returns 0 when the index names no object.
int32_t CLabelView::DragMoveObject(int32_t x, int32_t y, int32_t index, bool snap, bool moveOthers) {
  LabelState& s = State();
  if (!HasObjectAt(s, index)) return 0;
  CLabelObject& o = *s.objects[index];
  const int32_t dx = x - m_tools.lastDrag.x, dy = y - m_tools.lastDrag.y;
  const int32_t oldX = o.left, oldY = o.top;
  int32_t nx = o.left + dx, ny = o.top + dy;
  if (snap) {
    const LabelPoint a = SnapToGrid(o.left + dx, o.top + dy);
    const LabelPoint b = SnapToGrid(o.left + o.width - 1 + dx, o.top + o.height - 1 + dy);
    const int64_t dAx = std::llabs(int64_t(a.x) - (o.left + dx)), dAy = std::llabs(int64_t(a.y) - (o.top + dy));
    const int64_t dBx = std::llabs(int64_t(b.x) - (int64_t(o.left) + o.width - 1 + dx));
    const int64_t dBy = std::llabs(int64_t(b.y) - (int64_t(o.top) + o.height - 1 + dy));
    const int32_t* vertex = s.gridSwitch;  // top left, top right, bottom left, bottom right
    bool xA = vertex[0] || vertex[2], xB = vertex[1] || vertex[3];
    bool yB = vertex[0] || vertex[1], yA = vertex[2] || vertex[3];
    // A is the side at left and top, B the opposite side. Negative extents exchange their roles:
    // with a negative height, o.top is the upper edge, so the top vertices must then govern A.
    if (o.width < 0) std::swap(xA, xB);
    if (o.height < 0) std::swap(yA, yB);
    if (o.kind == kindLine) {
      // A line takes both coordinates from whichever end lies nearer its grid point, so its length
      // and slope stay as they are. The 64-bit distances keep the squares from overflowing.
      if (dAx * dAx + dAy * dAy < dBx * dBx + dBy * dBy) {
        nx = a.x, ny = a.y;
      } else {
        nx = b.x - o.width + 1, ny = b.y - o.height + 1;
      }
    } else {
      // Each axis of a box is decided separately. When both sides may snap, the nearer wins and a
      // tie goes to B; when neither may, the axis follows the pointer. B's result is turned back
      // into a left or top: an edge at 350 with width 200 gives 151.
      auto pick = [](bool useA, bool useB, int64_t dA, int64_t dB, int32_t fromA, int32_t fromB, int32_t free) {
        if (useA && useB) return dA < dB ? fromA : fromB;
        if (useA) return fromA;
        if (useB) return fromB;
        return free;
      };
      nx = pick(xA, xB, dAx, dBx, a.x, b.x - o.width + 1, o.left + dx);
      ny = pick(yA, yB, dAy, dBy, a.y, b.y - o.height + 1, o.top + dy);
    }
  }
  Offset(o, nx - oldX, ny - oldY);
  // The others get the step actually taken after snapping, which keeps the spacing within the
  // selection.
  if (moveOthers) OffsetOtherSelected(nx - oldX, ny - oldY, index);
  m_tools.lastDrag = m_tools.current;
  return 1;
}

// Handles 4 to 7 are upper, lower, left and right; 8 to 11 are upper left, upper right, lower left
// and lower right. The dragged edges move first, then the object's proportion rule corrects the
// box, and fonts or children follow it. The old edges are saved beforehand because those
// corrections anchor to them.
int32_t CLabelView::DragResizeObject(int32_t x, int32_t y, int32_t index, int32_t state, bool snap) {
  LabelState& s = State();
  if (!HasObjectAt(s, index)) return 0;
  CLabelObject& o = *s.objects[index];
  // A resident font only comes in the printer's sizes, so its box follows the pointer, not the grid.
  const bool residentNative = m_nativeDesign != 0 && o.usePrinterFont != 0;
  if (residentNative && o.kind == kindText) snap = false;
  const int32_t dx = x - m_tools.lastDrag.x, dy = y - m_tools.lastDrag.y;
  const LabelPoint p = snap ? SnapToGrid(x, y) : LabelPoint{x, y};
  const int32_t u = p.x, v = p.y;
  const int32_t oldX = o.left, oldW = o.width, oldY = o.top, oldH = o.height;
  const int32_t oldUpper = o.top + o.height - 1;
  const int32_t oldRight = o.left + o.width - 1;
  const int32_t oldCentreX = (o.left + oldRight) / 2;
  o.layoutFlag4 = 0;

  // A group resizes only when every child can change both extents and has a relative geometry to keep: one
  // made with no width or height has none, and resizing it would put every child on one point.
  if (o.kind == kindGroup && !CanResizeGroup(&o)) return 0;
  const Proportion mode = ProportionOf(o);
  const bool fixed = o.autoSize == 0;
  // A frozen barcode keeps its box, yet the drag still counts as handled: the last point advances
  // and the generator is told of a resize.
  const bool frozen = IsPostal(o.symbology) || (fixed && (o.symbology == 7 || o.symbology == 35));
  if (!frozen) {
    const bool upper = state == 4 || state == 8 || state == 9;
    const bool lower = state == 5 || state == 10 || state == 11;
    const bool left = state == 6 || state == 8 || state == 10;
    const bool right = state == 7 || state == 9 || state == 11;
    if (upper) {
      o.height += dy;
      // Snaps the edge, not the extent. With top 100, height 230 and a step of 50, the edge at 329
      // goes to 350 and the height becomes 251.
      if (snap) o.height = RoundToGrid(o.top + o.height - 1) + 1 - o.top;
    }
    // The height must be changed while o.top still holds the old value; that keeps the upper edge
    // still. Top 100 and height 201 dragged to 150 give height 151, with the edge still at 300.
    if (lower) o.height -= v - o.top, o.top = v;
    if (left) o.width -= u - o.left, o.left = u;
    if (right) {
      o.width += dx;
      if (snap) o.width = RoundToGrid(o.left + o.width - 1) + 1 - o.left;
    }

    // The aspect reference extent, apart from the text's own reference extent below.
    const int32_t rw = o.rotationLayoutValue, rh = o.referenceHeight;
    // Upper and lower handles let the height set the width; the others let the width set the
    // height. With a reference of 300 by 200, a width of 450 gives a height of 300. References of
    // 10 or less are skipped, which also avoids dividing by zero. The lower corners keep the upper
    // edge in place.
    auto keepAspect = [&] {
      if (state == 4 || state == 5) {
        if (rh > 10) o.width = int32_t(int64_t(o.height) * rw / rh), o.left = oldX;
      } else if (state == 10 || state == 11) {
        if (rw > 10) o.height = int32_t(int64_t(o.width) * rh / rw), o.top = oldUpper - o.height + 1;
      } else if (rw > 10) {
        o.height = int32_t(int64_t(o.width) * rh / rw), o.top = oldY;
      }
    };
    if (mode == Proportion::aspect) keepAspect();
    if (o.kind == kindBarcode) {
      // Without automatic sizing a barcode's width is not free, so the drag can change only its
      // height.
      if (fixed) o.left = oldX, o.width = oldW;
      if (!fixed && (state == 6 || state == 8 || state == 10)) o.layoutFlag4 = 1;
      const uint32_t b = o.symbology;
      const bool stretch = !fixed;
      const bool fitHeight = b == 23 || b == 24 || b == 25 || (stretch && (b == 27 || b == 28 || b == 30)) ||
                             (stretch && (b == 7 || b == 35)) || (b == 19 && o.circular);
      // Rewritten on each step for a barcode, whereas layoutFlag1 and layoutFlag3 are only set in
      // this method and not cleared.
      o.layoutFlag2 = fitHeight ? 1 : 0;
      if (stretch && (b == 7 || b == 35)) o.layoutFlag1 = 1;
      if (fitHeight && (state == 10 || state == 11 || b == 19)) o.layoutFlag3 = 1;
      if (mode == Proportion::barcodeAspect) keepAspect();
    }
    // The height picks a font size at 20 units to the point, and the box is then rebuilt from that
    // size. A height of 250 asks for 12; if the printer has 12, the final height is 12 * 21 = 252.
    // The width comes from measuring the scaled text.
    if (mode == Proportion::textStretch && residentNative && o.unrotatedHeight > 10) {
      const int32_t tw = o.unrotatedWidth, th = o.unrotatedHeight;
      if (state == 4 || state == 8 || state == 9) o.height = v - o.top;
      o.width = int32_t(int64_t(o.height) * tw / th), o.left = oldX;
      const double scale = double(o.height) / th;
      const int32_t wanted = int32_t(o.height / 20);
      // At least one point, so a box dragged flat keeps a height and a size to print with.
      const int32_t size = std::clamp(SnapToResidentFontSize(o, wanted), 1, 96);
      int32_t firstSize = size;
      std::string scaled = ScaleRtfFontSizes(o, scale, firstSize);
      if (!scaled.empty()) o.text = std::move(scaled);
      double measuredW = 0, measuredH = 0;
      MeasureRichText(o.text, measuredW, measuredH, 0);
      o.width = int32_t(measuredW);
      // Only boxes wider than 13000 use the estimate, and only to grow. Size 40 with 30 characters
      // gives 13680, which replaces a measured 13200.
      const int32_t estimate = int32_t(size * 11.4 * double(o.plainText.size()));
      if (estimate > o.width && o.width > 13000) o.width = estimate;
      o.height = size * 21;
      // The rebuilt box differs from the dragged one, so it is anchored again: lower handles keep
      // the upper edge, left corners the right edge, and the upper and lower handles the
      // horizontal centre.
      if (state == 5 || state == 10 || state == 11) o.top = oldUpper - o.height + 1;
      if (state == 8 || state == 10) o.left = oldRight - o.width + 1;
      if (state == 4 || state == 5) o.left = oldCentreX - o.width / 2;
      o.textFont.height = size;
    }
    if (mode == Proportion::textStretch && !residentNative) {
      const int32_t tw = o.unrotatedWidth, th = o.unrotatedHeight;
      // Stays 0 when the reference extent is too small to divide by, and the font sizes are then
      // left alone.
      double scale = 0.0;
      if (state == 4 || state == 5) {
        if (th > 10) o.width = int32_t(int64_t(o.height) * tw / th), o.left = oldX, scale = double(o.height) / th;
      } else if (state == 10 || state == 11) {
        if (tw > 10)
          o.height = int32_t(int64_t(o.width) * th / tw), o.top = oldUpper - o.height + 1, scale = double(o.width) / tw;
      } else if (tw > 10) {
        o.height = int32_t(int64_t(o.width) * th / tw), o.top = oldY, scale = double(o.width) / tw;
      }
      if (scale > 0.0) {
        int32_t size = 0;
        // Without reference rich text there is nothing to scale; the body stays.
        std::string scaled = ScaleRtfFontSizes(o, scale, size);
        if (!scaled.empty()) {
          o.text = std::move(scaled);
          if (size >= 0) o.textFont.height = size;
        }
      }
    }
    // Here the height alone sets the scale, and the width stays as dragged.
    if (mode == Proportion::textStretchVariable && o.unrotatedHeight > 10) {
      if (state == 4 || state == 8 || state == 9) o.height = v - o.top;
      const double scale = double(o.height) / o.unrotatedHeight;
      const int32_t wanted = int32_t(o.height / 20);
      const int32_t listed = SnapToResidentFontSize(o, wanted);
      // A size that comes back unchanged counts as found only for a resident font. A height of 250
      // asks for 12: if 14 comes back, the box becomes 14 * 21 = 294 high; if 12 comes back for
      // another font, the height stays 250.
      const bool found = listed != wanted || residentNative;
      int32_t size = found ? listed : 0;
      std::string scaled = ScaleRtfFontSizes(o, scale, size);
      if (!scaled.empty()) {
        // Database text is scaled in its body; sources such as counters are scaled in their
        // template.
        const bool ownBody = o.dataSource == sourceUserInput || o.dataSource == sourceDatabase;
        (ownBody ? o.text : o.textTemplate) = std::move(scaled);
      }
      if (found) {
        o.height = listed * 21;
        if (state == 5 || state == 10 || state == 11) o.top = oldUpper - o.height;
        o.textFont.height = listed;
      }
    }
    if (mode == Proportion::circular) {
      o.height = o.width;
      o.top = oldUpper - o.height + 1;
      // Moves the square back onto the old centre. Left 100 and width 200 have their centre at
      // 200; a new width of 300 puts it at 250, so left goes back to 50.
      o.left += oldX + oldW / 2 - (o.left + o.width / 2);
      o.top += oldY + oldH / 2 - (o.top + o.height / 2);
    }
    // Must follow the changes to the group's own box, since the children are fitted to it.
    if (o.kind == kindGroup) o.ResizeChildren(o.left, o.top, o.width, o.height);
    if (o.kind == kindEllipse && o.perfectCircle) {
      // The width decides, so dragging only the upper or lower handle does not change a perfect
      // circle's size.
      o.height = o.width;
      o.top = state == 10 || state == 11 ? oldUpper - o.height : oldY;
    }
  }
  m_tools.lastDrag = m_tools.current;
  o.generator.SetResized(1);
  return 1;
}

// Handle 15 moves the end at left and top, handle 16 the far end. With snapLines on, a remaining
// extent under 25 becomes 0, which makes the line exactly upright or level. A line with a fixed
// direction keeps it throughout.
int32_t CLabelView::DragLineEnd(int32_t x, int32_t y, int32_t index, int32_t state, bool snap) {
  LabelState& s = State();
  if (!HasObjectAt(s, index)) return 0;
  CLabelObject& o = *s.objects[index];
  const int32_t dx = x - m_tools.lastDrag.x, dy = y - m_tools.lastDrag.y;
  const LabelPoint p = snap ? SnapToGrid(x, y) : LabelPoint{x, y};
  const int32_t u = p.x, v = p.y;
  const bool straighten = m_tools.snapLines;
  const bool horizontal = o.lineDirection == 1, vertical = o.lineDirection == 2;
  // Moves the near end while the far end stays: left 100 and width 300 taken to 150 give width
  // 250, still ending at 400.
  auto takeX = [&] { o.width -= u - o.left, o.left = u; };
  auto takeY = [&] { o.height -= v - o.top, o.top = v; };
  if (state == 15) {
    // The extents that would remain if the near end went to the unsnapped pointer. With left 100,
    // width 300 and x at 390, only 10 remains, so the line becomes upright at 400.
    const int64_t restW = int64_t(o.width) - (x - o.left), restH = int64_t(o.height) - (y - o.top);
    if (std::llabs(restW) < 25 && straighten) {
      if (horizontal) {
        // A level line this short cannot turn upright, so it shrinks to a point at its far end.
        o.height = 0, o.left += o.width, o.width = 0;
      } else {
        if (!vertical) o.left += o.width;
        o.width = 0;
        takeY();
      }
    } else if (std::llabs(restH) < 25 && straighten) {
      if (vertical) {
        o.width = 0, o.top += o.height, o.height = 0;
      } else {
        takeX();
        if (!horizontal) o.top += o.height;
        o.height = 0;
      }
    } else if (horizontal) {
      o.height = 0;
      takeX();
    } else if (vertical) {
      o.width = 0;
      takeY();
    } else {
      takeX();
      takeY();
    }
  } else if (state == 16) {
    o.width += dx;
    if (std::abs(o.width) < 25 && straighten)
      o.width = 0;
    else if (snap)
      o.width = RoundToGrid(o.left + o.width - 1) + 1 - o.left;
    o.height += dy;
    if (std::abs(o.height) < 25 && straighten)
      o.height = 0;
    else if (snap)
      o.height = RoundToGrid(o.top + o.height - 1) + 1 - o.top;
    // Applied last, so neither the drag nor the grid can tilt a line of fixed direction.
    if (horizontal) o.height = 0;
    if (vertical) o.width = 0;
  }
  m_tools.lastDrag = m_tools.current;
  return 1;
}

}  // namespace zt
