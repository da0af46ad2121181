/*
 * Draws a small picture of a label sheet in device pixels. It paints the background, shrinks the
 * page if it is too large for the area, draws shadow, paper and border, then walks the grid to
 * mark, outline and number the cells. The sheet is passed by value, so turning it for landscape
 * leaves the caller's copy alone, and the graphics state is saved at the start and restored at the
 * end. The button-face colour is shared by all drawings, so it must be set before one that uses
 * background mode 0.
 */
#include "print/sheet_position_preview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/graphics/region.h"
#include "platform/graphics/rounded_rect.h"
#include "render/label_shape_region.h"
#include "stock/stock_conversion.h"

namespace zt {
namespace {

Color g_buttonFace(240, 240, 240);

// Cuts towards zero to whole pixels. NaN and values outside 32 bits become 0, as converting them
// would be undefined.
int32_t Trunc(double v) {
  if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
  return int32_t(v);
}

RectF ToRectF(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return RectF{float(left), float(top), float(right - left), float(bottom - top)};
}

}  // namespace

void SetButtonFaceColour(Color colour) { g_buttonFace = colour; }
Color ButtonFaceColour() { return g_buttonFace; }

int32_t SheetPositionNumber(int32_t row, int32_t column, int32_t rows, int32_t columns, int32_t order,
                            int32_t reverseOrder) {
  // The same formulas as in EnumerateSheetCells, and they must stay the same, or the preview would
  // mark other cells than those printed. With 3 columns, row 1 column 0 is 4, or 6 reversed.
  if (order == 0) return reverseOrder ? row * columns + (columns - column) : row * columns + column + 1;
  return reverseOrder ? column * rows + (rows - row) : column * rows + row + 1;
}

void DrawSheetPositionPreview(int32_t reverseOrder, Graphics& graphics, CLabelStockTemplate sheet,
                              LabelPrintOptions options, const LabelRect& area, double scale, Color background,
                              int32_t backgroundMode) {
  // Kept for later: landscape also changes where the first row starts and turns the numbers.
  const bool landscape = sheet.PaperOrientation == 'L';
  if (landscape) sheet.SwapOrientation();

  const GraphicsState saved = graphics.Save();
  // The area is given in device pixels, so a transform or unit set by the caller must not apply.
  graphics.ResetTransform();
  graphics.SetPageUnit(Unit::Pixel);
  graphics.SetSmoothingMode(SmoothingMode::None);

  if (backgroundMode == 0 || backgroundMode == 1) {
    SolidBrush brush(backgroundMode == 0 ? g_buttonFace : background);
    // The extra 5 pixels take in the shadow, which reaches 3 pixels beyond a page that fills the
    // area.
    graphics.FillRectangle(brush, ToRectF(area.left - 5, area.top - 5, area.right + 5, area.bottom + 5));
  }

  const int32_t areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  auto pageRect = [&](double s) {
    return LabelRect{area.left, area.top, area.left + Trunc(sheet.PaperWidth * s),
                     area.top + Trunc(sheet.PaperHeight * s)};
  };
  LabelRect page = pageRect(scale);
  const int32_t pageWidth = page.right - page.left, pageHeight = page.bottom - page.top;
  const bool wider = pageWidth > areaWidth, taller = pageHeight > areaHeight;
  // The tighter direction decides. A letter page at scale 40 is 340 x 440 pixels; in an area of
  // 220 x 280 the width gives 39.5 x 220 / 340 = 25.56 and the height 39.5 x 280 / 440 = 25.14, so
  // 25.14 is used and the page becomes 213 x 276. A page that already fits keeps its scale.
  if (wider && pageWidth > 0 && pageHeight > 0) {
    const double byWidth = (scale - 0.5) * areaWidth / pageWidth;
    scale = taller ? std::min(byWidth, (scale - 0.5) * areaHeight / pageHeight) : byWidth;
  } else if (taller && pageHeight > 0) {
    scale = (scale - 0.5) * areaHeight / pageHeight;
  }
  page = pageRect(scale);

  // Drawn before the paper, which covers all but a strip of 3 pixels at the right and bottom.
  graphics.FillRectangle(SolidBrush(Color(200, 204, 215)),
                         ToRectF(page.left + 3, page.top + 3, page.right + 3, page.bottom + 3));
  graphics.FillRectangle(SolidBrush(Color::White()), ToRectF(page.left, page.top, page.right, page.bottom));
  // A one-pixel pen on the pixel centres covers exactly the edge pixels.
  const Pen border(Color::Black(), 1.0f);
  const float l = page.left + 0.5f, t = page.top + 0.5f, r = page.right + 0.5f, b = page.bottom + 0.5f;
  graphics.DrawLine(border, {l, t}, {r, t});
  graphics.DrawLine(border, {r, t}, {r, b});
  graphics.DrawLine(border, {r, b}, {l, b});
  graphics.DrawLine(border, {l, b}, {l, t});

  // Cells that run off the paper are cut here. The extra pixel keeps the border inside the clip.
  graphics.IntersectClip(ToRectF(page.left - 1, page.top - 1, page.right + 1, page.bottom + 1));
  graphics.SetSmoothingMode(SmoothingMode::AntiAlias);

  const int32_t rows = std::max(sheet.NumberOfRows, 0), columns = std::max(sheet.NumberOfColumns, 0);
  const double labelWidth = RoundToThousandths(sheet.ShapeWidth);
  const double labelHeight = RoundToThousandths(sheet.ShapeHeight);
  const int32_t firstLeft = page.left + Trunc(sheet.LeftMarginSpacing * scale);
  int32_t top = page.top + Trunc(sheet.TopMarginSpacing * scale);
  if (landscape) {
    // In landscape the top margin is measured from the bottom edge, as in printing: with a height
    // of 8.5 in, a margin of 0.5 and two 3 in rows 0.5 apart, the grid is 6.5 and starts at 1.5
    // in.
    const double grid = rows * labelHeight + std::max(rows - 1, 0) * double(sheet.RowSpacing);
    top = page.top + Trunc((sheet.PaperHeight - sheet.TopMarginSpacing - grid) * scale);
  }

  const SolidBrush highlight(Color(255, 255, 128));
  const Pen outline(Color(255, 128, 128, 128), 1.0f);
  const Pen frame(Color(200, 200, 200), 2.0f);
  const Font font("Arial", 9.0f, FontStyleRegular, Unit::Pixel);
  const SolidBrush black(Color::Black());
  const int32_t cornerWidth = Trunc(sheet.CornerWidth * scale * 1.5);
  const int32_t cornerHeight = Trunc(sheet.CornerHeight * scale * 1.5);
  // A sheet of a billion labels from position 2 still marks to its end.
  const int64_t lastMarked = int64_t(options.startPosition) + options.numberOfLabels - 1;

  // Built once, at the first cell, and moved for the others, which works because the cells share
  // one pixel size. If building gives nothing, it is tried again at the next cell, and the cell
  // shows only its number.
  std::unique_ptr<Region> labelRegion;
  int32_t firstCellLeft = 0, firstCellTop = 0;
  for (int32_t row = 0; row < rows; ++row) {
    int32_t left = firstLeft;
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t right = left + Trunc(labelWidth * scale), bottom = top + Trunc(labelHeight * scale);
      const int32_t n = SheetPositionNumber(row, column, rows, columns, options.printingOrder, reverseOrder);
      const bool marked = options.startPosition <= n && n <= lastMarked;
      const RectF cell = ToRectF(left, top, right, bottom);
      if (sheet.regionCount > 0) {
        if (!labelRegion) {
          // The corners of the drawing are half as large again as the stock's, as on the label pages.
          CLabelStockTemplate shapes = sheet;
          shapes.CornerWidth *= 1.5f, shapes.CornerHeight *= 1.5f;
          for (int i = 0; i < CLabelStockTemplate::kMaxRegions; ++i)
            shapes.RegionCornerWidth[i] *= 1.5f, shapes.RegionCornerHeight[i] *= 1.5f;
          labelRegion = BuildLabelClipRegion(shapes, LabelRect{left, top, right, bottom});
          firstCellLeft = left, firstCellTop = top;
        }
        if (labelRegion) {
          // A copy, so that the stored region stays at the first cell and each offset is counted
          // from there.
          Region region = *labelRegion;
          region.Translate(float(left - firstCellLeft), float(top - firstCellTop));
          if (marked) FillRegion(graphics, highlight, region);
          // The region's own edge: the pen's inner half inside the region's clip.
          const GraphicsState clip = graphics.Save();
          IntersectClipRegion(graphics, region);
          graphics.TranslateTransform(float(left - firstCellLeft), float(top - firstCellTop));
          for (const Region::Step& step : region.GetSteps()) graphics.DrawPath(frame, step.path);
          // Ends the clip as well as the shift, so the number is not cut by the label's shape.
          graphics.Restore(clip);
        }
      } else if (sheet.ShapeType == 'R' || sheet.ShapeType == 'C') {
        // Corners that truncate to 0 pixels take the plain rectangle: 0.03 in at scale 22 is 0.99,
        // so 0.
        if (cornerWidth >= 1 || cornerHeight >= 1) {
          if (marked) {
            GraphicsPath path;
            AddRoundedRectToPath(path, left, top, right, bottom, cornerWidth, cornerHeight);
            graphics.FillPath(highlight, path);
          }
          DrawRoundedRect(graphics, outline, left, top, right, bottom, cornerWidth, cornerHeight);
        } else {
          // The fill comes before the outline, which would otherwise be partly painted over.
          if (marked) graphics.FillRectangle(highlight, cell);
          graphics.DrawRectangle(outline, cell);
        }
      } else if (sheet.ShapeType == 'E') {
        // A shape type other than R, C or E, without regions, gets neither mark nor outline, only
        // its number.
        if (marked) graphics.FillEllipse(highlight, cell);
        graphics.DrawEllipse(outline, cell);
      }

      const std::string text = std::to_string(n);
      const RectF size = graphics.MeasureString(text, font, PointF{0, 0});
      if (landscape) {
        // Turned to read upwards, about the cell's centre.
        const GraphicsState turn = graphics.Save();
        // With the origin at the cell's centre, the turn leaves the centre in place, and the text
        // then starts at minus half its size.
        graphics.TranslateTransform(float(left + (right - left) / 2.0), float(top + (bottom - top) / 2.0));
        graphics.RotateTransform(-90.0f);
        graphics.DrawString(text, font, black, PointF{float(Trunc(-size.Width / 2)), float(Trunc(-size.Height / 2))});
        graphics.Restore(turn);
      } else {
        // Text larger than the cell gives a negative offset and sticks out about equally on both
        // sides.
        graphics.DrawString(text, font, black,
                            PointF{float(left + Trunc((right - left - size.Width) / 2)),
                                   float(top + Trunc((bottom - top - size.Height) / 2))});
      }
      // Whole-pixel steps keep the columns evenly spaced, though they can fall slightly short of
      // the true scale: 2.75 in at 22 is 60.5, so the third column starts at 120, not 121.
      left += Trunc((labelWidth + sheet.ColumnSpacing) * scale);
    }
    top += Trunc((labelHeight + sheet.RowSpacing) * scale);
  }
  graphics.Restore(saved);
}

}  // namespace zt
