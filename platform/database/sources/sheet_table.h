// A worksheet's cells as a table: a column of numbers only is DOUBLE, of dates only DATETIME, of booleans only
// BOOLEAN, anything else TEXT; names from the first row when it holds them, F1, F2, ... where it does not.
#pragma once

#include <string>
#include <vector>

#include "platform/database/ado_connection.h"

namespace zt {

class TableSink;

struct SheetCell {
  enum Kind { kEmpty, kNumber, kDate, kBool, kText };
  Kind kind = kEmpty;
  double number = 0;  // numbers; dates as variant dates; booleans 0 or 1
  std::string text;   // UTF-8
};

using SheetGrid = std::vector<std::vector<SheetCell>>;

AdoRows SheetToRows(SheetGrid grid, bool header);
// The same handed over record by record, each row of the grid let go once it is handed over.
void StreamSheet(SheetGrid grid, bool header, TableSink& sink);

// Cells above these limits are refused: a sheet claims what it likes in its references.
inline constexpr size_t kSheetMaxColumns = 16384;
inline constexpr size_t kSheetMaxRows = 1048576;
inline constexpr size_t kSheetMaxCells = 20000000;

}  // namespace zt
