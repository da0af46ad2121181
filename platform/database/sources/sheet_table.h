// A worksheet's cells as a table: a column of numbers only is DOUBLE, of dates only DATETIME, of booleans only
// BOOLEAN, anything else TEXT; names from the first row when it holds them, F1, F2, ... where it does not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"
#include "platform/database/sources/file_source.h"

namespace zt {

struct SheetCell {
  // kError: a cell that holds an error value (#N/A, #DIV/0!, ...): inside the used range, no value of its own.
  // kText with no text: a cell that holds the empty string; as an error value, inside the used range with no value
  // of its own.
  enum Kind { kEmpty, kNumber, kDate, kBool, kText, kError };
  Kind kind = kEmpty;
  double number = 0;  // numbers; dates as variant dates; booleans 0 or 1
  std::string text;   // UTF-8
};

using SheetGrid = std::vector<std::vector<SheetCell>>;

AdoRows SheetToRows(SheetGrid grid, bool header);
// The same handed over record by record, each row of the grid let go once it is handed over.
void StreamSheet(SheetGrid grid, bool header, TableSink& sink);

// A sheet made a table from two readings of its rows, so that a reader need hold no more than a row: the first
// learns the used range, the columns' kinds and the header; the second hands the records over. Both readings give
// the same rows in ascending order, each as its cells from column 0; rows not given are empty.
class SheetLayout {
 public:
  explicit SheetLayout(bool header) : m_header(header) {}
  // First reading.
  void Measure(size_t row, const std::vector<SheetCell>& cells);
  // Whether the column's kind (of the rows measured so far) is text whatever text its later cells hold, so that a
  // reader need not read it.
  bool KindSettled(size_t column) const {
    return column < m_kinds.size() && (m_kinds[column].mixed || m_kinds[column].kind == SheetCell::kText);
  }
  // Between the readings: the fields go to the sink.
  void Begin(TableSink& sink);
  // Second reading.
  void Hand(size_t row, const std::vector<SheetCell>& cells, TableSink& sink);
  // The same pulled a record at a time, after Begin: whether a record is left and the row of the sheet it is; its
  // values from that row's cells (null: the file leaves the row out), and the walk moves to the next record.
  bool HasRecord() const { return m_used && m_next <= m_last; }
  // How many records are left to take.
  size_t RecordsLeft() const { return HasRecord() ? m_last - m_next + 1 : 0; }
  size_t RecordRow() const { return m_next; }
  const std::vector<AdoVariant>& TakeRecord(const std::vector<SheetCell>* cells);
  const std::vector<AdoField>& Fields() const { return m_fields; }
  // The rows and columns of the sheet, from its first up to the last that holds a value, as far as measured: each
  // row of the table is laid out from the sheet's first column.
  size_t SheetRows() const { return m_used ? m_last + 1 : 0; }
  size_t SheetColumns() const { return m_used ? m_right : 0; }

 private:
  struct ColumnKind {
    SheetCell::Kind kind = SheetCell::kEmpty;
    bool mixed = false;
  };
  bool m_header;
  bool m_used = false;  // some cell holds a value
  size_t m_first = 0, m_last = 0;  // the rows of the used range
  size_t m_left = SIZE_MAX, m_right = 0;  // its columns, the right one past the last
  std::vector<ColumnKind> m_kinds;  // by column of the sheet, the header row left out
  std::vector<SheetCell> m_headerRow;
  std::vector<AdoField> m_fields;
  size_t m_next = 0;  // the row the next record is, in the second reading
  std::vector<AdoVariant> m_values;
};

// A table's records pulled one at a time from the rows of its sheet, laid out as the sheet was measured: the rows a
// reader gives in ascending order, each as its cells from the table's first column; a row it does not give is a
// record without values.
class SheetRecords : public TableRowReader {
 public:
  // The next row that holds cells; false after the last.
  using NextRow = std::function<bool(size_t& row, std::vector<SheetCell>& cells)>;
  SheetRecords(const SheetLayout& measured, NextRow next);
  const std::vector<AdoField>& Fields() const { return m_layout.Fields(); }
  bool Next() override;
  AdoVariant Value(size_t field) override {
    return m_values && field < m_values->size() ? (*m_values)[field] : AdoVariant::Null();
  }

 private:
  SheetLayout m_layout;
  NextRow m_next;
  std::vector<SheetCell> m_cells;
  size_t m_row = 0;
  bool m_held = false, m_rowsLeft = true;
  const std::vector<AdoVariant>* m_values = nullptr;
};

// A table's records kept as they come.
class CollectedRows : public TableSink {
 public:
  void Begin(const std::vector<AdoField>& fields) override { rows.fields = fields; }
  void Row(const std::vector<AdoVariant>& values) override { rows.rows.push_back(values); }
  AdoRows rows;
};

// Cells beyond a sheet's last column or row are refused: a sheet claims what it likes in its references.
inline constexpr size_t kSheetMaxColumns = 16384;
inline constexpr size_t kSheetMaxRows = 1048576;
// Every cell of a table is walked, those the file leaves out too: a sheet that spans more cells than this for each
// byte of its part, and more than kSheetMaxCells, would take time out of all proportion to its file (a few bytes
// that name the sheet's far corner), and is refused.
inline constexpr uint64_t kSheetCellsPerByte = 4;
// Throws CComError, naming the sheet's size, the limit and the file, for a sheet beyond that: one measured, or
// whose table spans rows by columns.
void RefuseSheetBeyondItsBytes(const std::string& path, const SheetLayout& layout, uint64_t sheetBytes);
void RefuseSheetBeyondItsBytes(const std::string& path, uint64_t rows, uint64_t columns, uint64_t sheetBytes);
// A sheet whose file writes its rows out of order (no spreadsheet program does) is laid out whole before its records
// are read; one that spans more cells than this, rows by its widest row, is refused.
inline constexpr size_t kSheetMaxCells = 20000000;
// Throws CComError, naming the sheet's size, the limit and the file, where rows by columns pass kSheetMaxCells.
void RefuseSheetLaidOutWhole(const std::string& path, size_t rows, size_t columns);

}  // namespace zt
