/*
 * Draws a scaled picture of a label sheet: the page with its shadow and edge, then the grid of
 * labels clipped to the page. The stock is first converted, turned if it is landscape, and scaled
 * down if its page overflows the frame. A label without regions is drawn as a plain outline; one
 * with regions is combined into a single region for the first cell, which is then moved from cell
 * to cell. LabelShapePath supplies the shapes for that region and for CreateLabelShapeRegion.
 */
#include "stock/stock_preview.h"

#include <algorithm>

#include "model/label_file.h"
#include "platform/controls/system_colours.h"
#include "platform/graphics/rounded_rect.h"
#include "stock/stock_conversion.h"

namespace zt {

namespace {

constexpr Color kShadow(200, 204, 215);
constexpr Color kOutline(128, 128, 128);
constexpr Color kRegionFill(255, 255, 128);
constexpr Color kRegionFrame(200, 200, 200);
constexpr double kCornerFactor = 1.5;
// Far more than any dialog allows; keeps a damaged record from drawing for ever.
constexpr int32_t kMaxGrid = 999;

// Lengths become pixels by cutting toward zero; what no pixel can hold becomes 0. A length that a unit
// conversion left a hair short of a whole pixel still reaches it, so millimetres draw as inches do.
int32_t Cut(double v) {
  // Written as a negated range so that NaN, which fails both comparisons, also gives 0. The limits
  // lie inside int32_t, which keeps the casts below defined.
  if (!(v > -1e9 && v < 1e9)) return 0;
  constexpr double kConversionNoise = 1e-3;
  // 95.9996 becomes 96, while 95.99 stays 95; negative values are cut the same way, so -3.5 gives
  // -3.
  return int32_t(v < 0 ? v - kConversionNoise : v + kConversionNoise);
}

RectF Pixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The right and bottom edges are not included: 10 to 13 covers three pixels.
  return RectF{float(left), float(top), float(right - left), float(bottom - top)};
}

Color FaceColour() { return Color::FromColorRef(CurrentSystemColours().buttonFace); }

// The outline of slot -1 or a region slot as a path; false for a slot that does not exist.
bool LabelShapePath(const CLabelStockTemplate& stock, int32_t slot, LabelRect label, int32_t cw, int32_t ch,
                    double scale, double factor, LabelRect page, GraphicsPath& path) {
  char shape = stock.ShapeType;
  LabelRect r = label;
  if (slot >= 0) {
    // The second limit keeps the array reads in range even when the record's count is too large.
    if (slot >= std::min(stock.regionCount, CLabelStockTemplate::kMaxRegions)) return false;
    if (stock.PaperOrientation == 'L') {
      // Landscape grids start from the page's bottom edge, so the slots are placed on the label itself.
      r.left = label.left + Cut(stock.RegionShiftX[slot] * scale);
      r.top = label.top + Cut(stock.RegionShiftY[slot] * scale);
    } else {
      // Measured from the page margins, not from the label passed in, so a portrait slot lands on
      // the first label of the grid. To show it on another label the result has to be moved, as
      // the preview does.
      r.left = Cut((double(stock.LeftMarginSpacing) + stock.RegionShiftX[slot]) * scale + page.left);
      r.top = Cut((double(stock.TopMarginSpacing) + stock.RegionShiftY[slot]) * scale + page.top);
    }
    // Starts from the left edge already cut to a whole pixel.
    r.right = Cut(r.left + stock.RegionShapeWidth[slot] * scale);
    r.bottom = Cut(r.top + stock.RegionShapeHeight[slot] * scale);
    cw = Cut(stock.RegionCornerWidth[slot] * scale * factor);
    ch = Cut(stock.RegionCornerHeight[slot] * scale * factor);
    shape = stock.RegionShapeType[slot];
  }
  if (shape == 'R' || shape == 'C') {
    // Both values are whole pixels here, so the test means that at least one of them is 1 or more.
    if (cw >= 0.01 || ch >= 0.01)
      AddRoundedRectToPath(path, r.left, r.top, r.right, r.bottom, cw, ch);
    else
      path.AddRectangle(Pixels(r.left, r.top, r.right, r.bottom));
  } else if (shape == 'E') {
    path.AddEllipse(Pixels(r.left, r.top, r.right, r.bottom));
  }
  // A shape letter other than R, C or E leaves the path empty but still counts as a slot that
  // exists; false means only that there is no such slot.
  return true;
}

// The label outline less the cut-outs, narrowed to the first added region and joined by the later ones.
Region CompositeRegion(CLabelStockTemplate& stock, LabelRect label, int32_t cw, int32_t ch, double scale,
                       LabelRect page) {
  GraphicsPath outline;
  LabelShapePath(stock, -1, label, cw, ch, scale, kCornerFactor, page, outline);
  Region region(outline);
  // Has to run before the operations are read below. It may change stock, which is the preview's
  // own copy.
  UpgradeRegionOperations(stock);
  const int32_t count = std::clamp(stock.regionCount, 0, CLabelStockTemplate::kMaxRegions);
  auto slotPath = [&](int32_t slot) {
    GraphicsPath path;
    LabelShapePath(stock, slot, label, cw, ch, scale, kCornerFactor, page, path);
    return path;
  };
  int32_t first = -1;
  // Looks for the first added slot, which narrows the label instead of joining it. If slots 0 and
  // 2 are 'O' and slot 1 is not, the result is the label cut down to slot 0, joined by slot 2,
  // less slot 1. Without an 'O' the whole label is kept.
  for (int32_t i = 0; i < count && first < 0; ++i)
    if (stock.RegionOperation[i] == 'O') first = i;
  if (first >= 0) region.Intersect(slotPath(first));
  for (int32_t i = 0; i < count; ++i)
    if (i != first && stock.RegionOperation[i] == 'O') region.Union(slotPath(i));
  // Comes last, so a cut-out also removes what the added slots brought in, whatever their order in
  // the record.
  for (int32_t i = 0; i < count; ++i)
    if (stock.RegionOperation[i] != 'O') region.Exclude(slotPath(i));
  return region;
}

// Fills the region and paints its edge pixels (those with a neighbour outside it) in the frame colour.
void FillAndFrame(Graphics& graphics, const Region& region, const RectF& bounds) {
  const SolidBrush fill(kRegionFill), frame(kRegionFrame);
  GraphicsState state = graphics.Save();
  IntersectClipRegion(graphics, region);
  // Covers the whole region with the frame colour; the fill then leaves only the edge of it
  // visible.
  graphics.FillRectangle(frame, bounds);
  for (auto [dx, dy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
    // A fresh copy for each direction, since Translate changes the region itself. Clipping to all
    // four shifted copies keeps the pixels whose four neighbours are inside: of a row of pixels 0
    // to 4, the shifts right and left leave 1 to 3, so 0 and 4 keep the frame colour.
    Region moved = region;
    moved.Translate(dx, dy);
    IntersectClipRegion(graphics, moved);
  }
  graphics.FillRectangle(fill, bounds);
  graphics.Restore(state);
}

}  // namespace

std::unique_ptr<Region> CreateLabelShapeRegion(const CLabelStockTemplate& stock, int32_t slot, LabelRect label,
                                               int32_t cornerWidth, int32_t cornerHeight, double scale,
                                               double cornerFactor, LabelRect page) {
  GraphicsPath path;
  // LabelShapePath takes any negative slot for the label outline, so those below -1 are turned
  // away here.
  if (slot < -1 || !LabelShapePath(stock, slot, label, cornerWidth, cornerHeight, scale, cornerFactor, page, path))
    return nullptr;
  return std::make_unique<Region>(path);
}

// The margin of five pixels is the one DrawStockTemplatePreview paints its background with, wide
// enough for the shadow that reaches three pixels past the page.
void ErasePreviewArea(Graphics& graphics, LabelRect rect) {
  graphics.FillRectangle(SolidBrush(FaceColour()),
                         Pixels(rect.left - 5, rect.top - 5, rect.right + 5, rect.bottom + 5));
}

void DrawStockTemplatePreview(Graphics& graphics, CLabelStockTemplate stock, LabelRect frame, double zoom,
                              uint32_t backgroundColour, int32_t backgroundMode, int32_t unit) {
  // The parameter is a copy, so the conversion, the swap and the upgrade of the operations leave
  // the caller's template unchanged.
  stock = ConvertStockTemplateUnits(stock, unit, 0);
  const bool landscape = stock.PaperOrientation == 'L';
  if (landscape) stock.SwapOrientation();

  const GraphicsState outer = graphics.Save();
  graphics.SetSmoothingMode(SmoothingMode::None);
  double scale = zoom;
  // Any other mode leaves what is already drawn behind the page.
  if (backgroundMode == kPreviewFace || backgroundMode == kPreviewColour) {
    const Color background = backgroundMode == kPreviewFace ? FaceColour() : Color::FromColorRef(backgroundColour);
    graphics.FillRectangle(SolidBrush(background),
                           Pixels(frame.left - 5, frame.top - 5, frame.right + 5, frame.bottom + 5));
  }

  LabelRect page{frame.left, frame.top, 0, 0};
  // Reads scale by reference, so a second call after the scale has changed gives the smaller page.
  auto placePage = [&] {
    page.right = Cut(page.left + stock.PaperWidth * scale);
    page.bottom = Cut(page.top + stock.PaperHeight * scale);
  };
  placePage();
  const int32_t w = page.right - page.left, h = page.bottom - page.top;
  const int32_t fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  // When both sides overflow, the smaller scale is taken so that both fit. At zoom 50 a page 8.5
  // wide measures 425 pixels; in a frame of 400 the scale becomes 49.5 * 400 / 425, about 46.59,
  // and the page 396 pixels. The half taken off zoom leaves that little room.
  if (w > fw && h > fh)
    scale = std::min((zoom - 0.5) * fw / w, (zoom - 0.5) * fh / h);
  else if (w > fw)
    scale = (zoom - 0.5) * fw / w;
  else if (h > fh)
    scale = (zoom - 0.5) * fh / h;
  // w and h still hold the first measurement, so this asks whether the scale was changed.
  if (w > fw || h > fh) placePage();

  // Drawn before the page, which covers all of it but the strips along the right and bottom.
  graphics.FillRectangle(SolidBrush(kShadow), Pixels(page.left + 3, page.top + 3, page.right + 3, page.bottom + 3));
  graphics.FillRectangle(SolidBrush(Color::White()), Pixels(page.left, page.top, page.right, page.bottom));
  // The page's edge as a one-pixel line through both corners, as a pen of the device draws it.
  const SolidBrush black(Color::Black());
  graphics.FillRectangle(black, Pixels(page.left, page.top, page.right + 1, page.top + 1));
  graphics.FillRectangle(black, Pixels(page.right, page.top, page.right + 1, page.bottom + 1));
  graphics.FillRectangle(black, Pixels(page.left, page.bottom, page.right + 1, page.bottom + 1));
  graphics.FillRectangle(black, Pixels(page.left, page.top, page.left + 1, page.bottom + 1));

  // One pixel wider than the page so that its edge lines stay inside. The loops below also use it
  // to tell when the grid has left the page.
  const RectF clip = Pixels(page.left - 1, page.top - 1, page.right + 1, page.bottom + 1);
  graphics.IntersectClip(clip);

  const Pen outline(kOutline, 1.0f);
  const double labelWidth = RoundToThousandths(stock.ShapeWidth);
  const double labelHeight = RoundToThousandths(stock.ShapeHeight);
  const int32_t x0 = Cut(stock.LeftMarginSpacing * scale + page.left);
  int32_t y0 = Cut(stock.TopMarginSpacing * scale + page.top);
  if (landscape) {
    // The height of all rows and the gaps between them. With ten rows of 1 and gaps of 0.1 it is
    // 10.9; on a height of 12 with a margin of 0.5 the grid starts 0.6 from the top, which leaves
    // the margin at the bottom. The max keeps zero rows from counting as a negative gap.
    const double grid =
        stock.NumberOfRows * labelHeight + std::max(stock.NumberOfRows - 1, 0) * double(stock.RowSpacing);
    y0 = Cut(page.top + (stock.PaperHeight - stock.TopMarginSpacing - grid) * scale);
  }
  // Cut to whole pixels once, so the cells lie evenly apart and the combined region can be moved
  // without blurring its edges.
  const int32_t stepX = Cut((stock.ColumnSpacing + labelWidth) * scale);
  const int32_t stepY = Cut((stock.RowSpacing + labelHeight) * scale);
  const int32_t rows = std::min(stock.NumberOfRows, kMaxGrid), columns = std::min(stock.NumberOfColumns, kMaxGrid);

  Region composite;
  bool built = false;
  int32_t movedX = 0, movedY = 0;
  for (int32_t row = 0; row < rows; ++row) {
    const int32_t top = y0 + row * stepY;
    // Later rows lie further down only when the step is positive. With a step of 0 or less the
    // loop runs on to its row limit, which kMaxGrid keeps finite.
    if (stepY > 0 && top > clip.Y + clip.Height) break;
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t left = x0 + column * stepX;
      if (stepX > 0 && left > clip.X + clip.Width) break;
      const int32_t cw = Cut(stock.CornerWidth * scale * kCornerFactor);
      const int32_t ch = Cut(stock.CornerHeight * scale * kCornerFactor);
      const LabelRect label{left, top, Cut(left + labelWidth * scale), Cut(top + labelHeight * scale)};
      graphics.SetSmoothingMode(SmoothingMode::AntiAlias);
      if (stock.regionCount <= 0) {
        // Pixel centres sit on whole coordinates for the pen, so a one-pixel line covers one pixel.
        const GraphicsState pen = graphics.Save();
        graphics.TranslateTransform(0.5f, 0.5f);
        if (stock.ShapeType == 'R' || stock.ShapeType == 'C') {
          if (cw >= 0.01 || ch >= 0.01)
            DrawRoundedRect(graphics, outline, label.left, label.top, label.right, label.bottom, cw, ch);
          else
            graphics.DrawRectangle(outline, Pixels(label.left, label.top, label.right, label.bottom));
        } else if (stock.ShapeType == 'E') {
          graphics.DrawEllipse(outline, Pixels(label.left, label.top, label.right, label.bottom));
        }
        graphics.Restore(pen);
      } else {
        // The first cell reached is row 0, column 0, which is where LabelShapePath places portrait
        // slots; building the region at a later cell would put them off the label.
        if (!built) {
          composite = CompositeRegion(stock, label, cw, ch, scale, page);
          built = true;
          movedX = left, movedY = top;
        }
        // Translate adds to earlier moves, so only the distance from the last cell is passed. With
        // columns 100 apart that is 0, then 100 for each further column, and -200 on going back
        // from the third column to the next row.
        composite.Translate(float(left - movedX), float(top - movedY));
        movedX = left, movedY = top;
        FillAndFrame(graphics, composite, clip);
      }
    }
  }
  // Gives the caller back its own clip and smoothing mode.
  graphics.Restore(outer);
}

}  // namespace zt
