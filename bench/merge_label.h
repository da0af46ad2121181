// The label of the merge benchmarks: the 30-up Letter sheet of the sheet loop (bare_sheet_loop.h), each label a 10 pt
// text of its record's name over a Code 128 of its code.
#pragma once

#include <memory>
#include <string>

#include "bench/bare_sheet_loop.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/label_state.h"

namespace zt::bench {

inline const char* const kRichText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs20 [[name]]\\par}";

// The label, both objects reading the table of the source.
inline LabelState MergeLabel(const std::string& connect, const std::string& table) {
  LabelState label;
  CLabelStockTemplate& s = label.stock;
  s.PaperOrientation = 'P';
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = kSheetAcross, s.NumberOfRows = kSheetDown;
  s.LeftMarginSpacing = 0.1875f, s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = 0.125f, s.RowSpacing = 0.0f;
  s.ShapeType = 'R', s.regionCount = 0;
  s.ShapeWidth = 2.625f, s.ShapeHeight = 1.0f;
  s.HasBackground = 0;
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 144, text->top = -100, text->width = 3400, text->height = -360;
  text->dataSource = sourceDatabase;
  text->text = kRichText;
  text->plainText = "[[name]]";
  text->textFitMode = 1;
  text->connection.connectionString = connect;
  text->connection.recordSource = 0;
  text->connection.tableName = table;
  text->connection.fieldTextInUse = 1;
  text->connection.fieldText = "[[name]]";
  auto barcode = std::make_unique<CLabelObject>();
  barcode->kind = kindBarcode;
  barcode->left = 144, barcode->top = -500, barcode->width = 3000, barcode->height = -800;
  barcode->symbology = kSymCode128;
  barcode->dataSource = sourceDatabase;
  barcode->moduleWidth = 14 / 1440.0;
  barcode->moduleWidthShown = barcode->moduleWidth;
  barcode->hrShowText = 0;
  barcode->connection.connectionString = connect;
  barcode->connection.recordSource = 0;
  barcode->connection.tableName = table;
  barcode->connection.fieldTextInUse = 0;
  barcode->connection.fieldName = "code";
  label.objects.push_back(std::move(text));
  label.objects.push_back(std::move(barcode));
  // one label a record
  label.printOptions.recordGrouping = 1;
  label.printOptions.quantitySource = "<Determine From Database>";
  return label;
}

}  // namespace zt::bench
