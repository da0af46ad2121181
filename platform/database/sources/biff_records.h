// The Workbook stream of an Excel 97-2003 workbook (BIFF8 records), or the Book stream of an Excel 5.0/95 one
// (BIFF5), read for its worksheets, its defined names (BIFF8) and the cells of one worksheet. Formula cells give
// the result Excel stored with them. Bytes only: the compound file around the stream is opened elsewhere. Errors
// are CComError whose text goes after the file's name ("is damaged: ...").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/sources/sheet_table.h"
#include "platform/database/sources/workbook_parts.h"

namespace zt {

struct BiffSheet {
  std::string name;    // UTF-8
  uint32_t offset = 0;  // where its records start in the stream
  bool worksheet = false;  // not a chart, macro or module sheet
};

struct BiffRange {
  std::string name;  // UTF-8
  SheetArea area;    // area.sheet names a worksheet of the workbook
};

// What the workbook's globals say before any sheet is read.
struct BiffGlobals {
  bool biff5 = false;  // an Excel 5.0/95 workbook: strings in a code page, no shared strings
  uint16_t codepage = 1252;
  bool date1904 = false;
  std::vector<BiffSheet> sheets;
  std::vector<BiffRange> ranges;  // names of the workbook that stand for one rectangle of one worksheet
  std::vector<std::string> strings;  // the shared strings, UTF-8
  std::vector<bool> dateStyles;  // by cell format: its number format shows a date or time
};

// A cell with a value; text cells refer to a string of the list handed back with them.
struct BiffCell {
  uint32_t row = 0, column = 0;
  SheetCell::Kind kind = SheetCell::kEmpty;
  double number = 0;     // numbers, dates as variant dates, booleans 0 or 1
  uint32_t text = 0;     // text: the string's index
};

struct BiffCells {
  std::vector<BiffCell> cells;  // as the sheet's records give them
  std::vector<std::string> strings;  // the shared strings, then those the sheet holds itself
};

// Throws when the stream is no BIFF8 workbook, is encrypted or is damaged where it matters.
BiffGlobals ReadBiffGlobals(std::string_view stream);
// The cells of sheet index of globals; the strings are moved out of globals into the result.
BiffCells ReadBiffSheet(std::string_view stream, BiffGlobals& globals, size_t index);

}  // namespace zt
