// Labels for printing tests: grids of plain labels on a sheet and serial numbers as text and as Code 128;
// and a part cut out of a printed page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_image.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "platform/graphics/bitmap.h"
#include "testsupport/graphics_capture.h"

namespace zt::testing {

struct GridSheet {
  float paperWidth, paperHeight;
  int32_t columns, rows;
  float leftMargin, topMargin, columnGap;
  float labelWidth, labelHeight;
};

// Square-cornered rectangles in columns and rows on a portrait sheet, without a background.
inline void SetGridSheet(CLabelStockTemplate& s, const GridSheet& g) {
  s.PaperOrientation = 'P';
  s.PaperWidth = g.paperWidth, s.PaperHeight = g.paperHeight;
  s.NumberOfColumns = g.columns, s.NumberOfRows = g.rows;
  s.LeftMarginSpacing = g.leftMargin, s.TopMarginSpacing = g.topMargin;
  s.ColumnSpacing = g.columnGap, s.RowSpacing = 0.0f;
  s.ShapeType = 'R', s.regionCount = 0;
  s.ShapeWidth = g.labelWidth, s.ShapeHeight = g.labelHeight;
  s.CornerWidth = s.CornerHeight = 0.0f;
  s.HasBackground = 0;
}

// Code 128 of six digits without human-readable text; the module width in twips.
inline std::unique_ptr<CLabelObject> Code128Object(int32_t left, int32_t top, int32_t width, int32_t height,
                                                   int32_t moduleTwips, int32_t source = sourceCounter) {
  auto barcode = std::make_unique<CLabelObject>();
  barcode->kind = kindBarcode;
  barcode->left = left, barcode->top = top, barcode->width = width, barcode->height = height;
  barcode->symbology = kSymCode128;
  barcode->dataSource = source;
  barcode->counterWidth = 6;
  barcode->moduleWidth = moduleTwips / 1440.0;
  barcode->moduleWidthShown = barcode->moduleWidth;
  barcode->hrShowText = 0;
  return barcode;
}

// A shape of kind (rectangle, ellipse, line; a picture's frame) in the box, its border three steps thick; an
// ellipse filled. A line runs along the box's top.
inline std::unique_ptr<CLabelObject> BorderedShape(int32_t kind, int32_t left, int32_t top, int32_t wide,
                                                   int32_t high) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->left = left, o->top = top, o->width = wide, o->height = kind == kindLine ? 0 : -high;
  o->borderOn = 1, o->lineStyle = 1, o->lineThicknessIndex = 3;
  if (kind == kindEllipse) o->fillStyle = 1;
  return o;
}

// A picture of dark stripes stretched over the box.
inline std::unique_ptr<CLabelObject> StripedPicture(int32_t left, int32_t top, int32_t wide, int32_t high) {
  auto o = BorderedShape(kindImage, left, top, wide, high);
  Bitmap dark(260, 80, 300, 300);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 260; ++x) dark.SetPixel(x, y, Color(uint8_t(x % 40), uint8_t(y % 40), 20));
  o->image = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(std::move(dark)));
  return o;
}

// "Lot 4711 North" in the program's own fonts at halfPoints half-points, wrapped in the box (twips, top y up),
// fitted as fitMode says (2: around a circle).
inline std::unique_ptr<CLabelObject> LotTextIn(int32_t left, int32_t top, int32_t wide, int32_t high,
                                               int32_t halfPoints = 32, int32_t fitMode = 1) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->textFitMode = fitMode, o->wordWrap = 1;
  o->plainText = "Lot 4711 North";
  o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs" + std::to_string(halfPoints) +
            " Lot 4711 North\\par}";
  o->left = left, o->top = top, o->width = wide, o->height = -high;
  return o;
}

// "Lot 4711 North" at 16 pt in the program's own fonts, wrapped, fitted as fitMode says (2: around a circle).
// Turned by rotation, it runs `length` twips down from (600, top).
inline std::unique_ptr<CLabelObject> LotText(int32_t fitMode, int32_t rotation = 0, int32_t top = -2400,
                                             int32_t length = 1800) {
  auto o = LotTextIn(300, -300, fitMode == 2 ? 1200 : 3400, fitMode == 2 ? 1200 : 600, 32, fitMode);
  if (rotation) {
    o->left = 600, o->top = top, o->width = 500, o->height = length;
    o->rotation = o->rotationChoice = rotation;
    o->unrotatedWidth = length, o->unrotatedHeight = 500;
    o->rotationLayoutValue = 500, o->referenceHeight = length;
  }
  return o;
}

// "Batch 2026 Lot 42" at 16 pt, wrapped (Fit with Wrapping) in a box 1 in wide, where it takes three lines.
inline std::unique_ptr<CLabelObject> WrappedBatchText(int32_t left, int32_t top, int32_t height) {
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = left, text->top = top, text->width = 1440, text->height = height;
  text->text = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs32 Batch "
               "2026 Lot 42\\par}";
  text->textFitMode = 1;
  text->wordWrap = 1;
  return text;
}

// A Letter sheet of 30 labels, 2.625 x 1 in, 3 across and 10 down, with a serial as text and as Code 128.
inline void MakeLetter30(LabelState& label) {
  SetGridSheet(label.stock, {8.5f, 11.0f, 3, 10, 0.1875f, 0.5f, 0.125f, 2.625f, 1.0f});
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 144, text->top = -100, text->width = 3400, text->height = -360;
  text->dataSource = sourceCounter;
  text->textTemplate =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 Serial "
      "<TextObject>\\par}";
  text->textFitMode = 1;
  text->counterWidth = 6;
  label.objects.push_back(std::move(text));
  label.objects.push_back(Code128Object(144, -500, 3000, -800, 14));
}

// The w x h pixels at (x, y) of a page; what lies outside the page is white.
inline GreyImage Crop(const GreyImage& page, int x, int y, int w, int h) {
  GreyImage out;
  out.width = w, out.height = h;
  out.pixels.assign(size_t(w) * h, 255);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (x + i >= 0 && x + i < page.width && y + j >= 0 && y + j < page.height)
        out.pixels[size_t(j) * w + i] = page.pixels[size_t(y + j) * page.width + x + i];
  return out;
}

// A 4 x 6 in label whose text is the prompt "Item".
inline LabelState PromptItemLabel() {
  LabelState label;
  MakeLetter30(label);
  CLabelStockTemplate& s = label.stock;
  s.PaperWidth = 4.0f, s.PaperHeight = 6.0f;
  s.NumberOfColumns = 1, s.NumberOfRows = 1;
  s.LeftMarginSpacing = s.TopMarginSpacing = 0.0f;
  s.ShapeWidth = 4.0f, s.ShapeHeight = 6.0f;
  label.printOptions.recordGrouping = 0;
  label.printOptions.numberOfLabels = 1;
  label.objects.clear();
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 144, text->top = -100, text->width = 4000, text->height = -360;
  text->dataSource = sourcePrompt;
  text->promptName = "Item";
  text->textTemplate =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 Item "
      "<TextObject>\\par}";
  text->textFitMode = 1;
  label.objects.push_back(std::move(text));
  return label;
}

// The label of PromptItemLabel with one Code 128 symbol whose field Code comes from the Access file at database,
// which is not there: a job of it cannot read its data source.
inline LabelState UnreadableSourceLabel(const std::string& database) {
  LabelState label = PromptItemLabel();
  label.objects.clear();
  label.objects.push_back(Code128Object(144, -500, 3000, -800, 14, sourceDatabase));
  label.objects[0]->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  label.objects[0]->connection.tableName = "Items";
  label.objects[0]->connection.fieldName = "Code";
  return label;
}

}  // namespace zt::testing
