/*
 * Turns the rows of a worksheet into typed records in two passes. Measure finds the used range,
 * the kind of each column and the header; Begin fixes the fields from that and sets the walk to
 * the first record; TakeRecord then lays out one record a call. StreamSheet pushes the records
 * into a sink through Hand, while SheetRecords pulls them from its own copy of a measured layout.
 * The refusals at the end bound how many cells such a walk may span.
 */
#include "platform/database/sources/sheet_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_source.h"

namespace zt {

namespace {

// A number as the spreadsheet shows it in its cell: the shortest digits that read back as the same number, in plain
// decimal form (100000, never 1e+05).
std::string NumberText(double v) {
  // to_chars would write these as words such as inf or nan, so they become empty text instead.
  if (!std::isfinite(v)) return {};
  char buffer[400];  // the largest double in fixed form takes 309 digits
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string();
}

std::string CellText(const SheetCell& c) {
  switch (c.kind) {
    case SheetCell::kNumber:
      return NumberText(c.number);
    case SheetCell::kDate:
      // The fraction of a variant date is its time of day: 45000 is written as a date alone,
      // 45000.5 with 12:00:00 after it.
      return FormatVariantDate(c.number, c.number == std::floor(c.number) ? "%Y-%m-%d" : "%Y-%m-%d %H:%M:%S");
    case SheetCell::kBool:
      return c.number != 0 ? "TRUE" : "FALSE";
    case SheetCell::kText:
      return c.text;
    default:
      return {};
  }
}

// Such a cell widens the used range in Measure, yet it neither decides a column's kind nor gives a
// record a value.
bool NoValue(const SheetCell& c) { return c.kind == SheetCell::kText && c.text.empty(); }

const SheetCell& CellAt(const std::vector<SheetCell>& cells, size_t column) {
  static const SheetCell empty;
  return column < cells.size() ? cells[column] : empty;
}

}  // namespace

// Rows must come in ascending order, since m_last simply takes the latest one that holds
// something. A row with cells in columns 2 and 4 gives m_left 2 and m_right 5.
void SheetLayout::Measure(size_t row, const std::vector<SheetCell>& cells) {
  bool any = false;
  for (size_t c = 0; c < cells.size(); ++c) {
    if (cells[c].kind == SheetCell::kEmpty) continue;
    any = true;
    m_left = std::min(m_left, c);
    m_right = std::max(m_right, c + 1);
  }
  if (!any) return;
  // the used range starts at its first row that holds something, which is the header row where there is one
  const bool headerRow = !m_used && m_header;
  if (!m_used) m_first = row;
  m_used = true;
  m_last = row;
  if (headerRow) {
    // Leaving here keeps the headings out of m_kinds; otherwise a text heading would turn a column
    // of numbers into text.
    m_headerRow = cells;
    return;
  }
  // Cells at or past m_right are all empty, and the loop skips those before it indexes m_kinds.
  if (m_kinds.size() < m_right) m_kinds.resize(m_right);
  for (size_t c = 0; c < cells.size(); ++c) {
    SheetCell::Kind k = cells[c].kind;
    if (k == SheetCell::kEmpty || k == SheetCell::kError || NoValue(cells[c])) continue;
    ColumnKind& column = m_kinds[c];
    if (column.kind == SheetCell::kEmpty)
      column.kind = k;
    else if (k != column.kind)
      column.mixed = true;
  }
}

void SheetLayout::Begin(TableSink& sink) {
  const size_t left = m_used ? m_left : 0, columns = m_used ? m_right - m_left : 0;
  m_fields.clear();
  for (size_t c = 0; c < columns; ++c) {
    // A column reached only by the header row may lie past the end of m_kinds; it gets the empty
    // kind and so becomes text.
    const ColumnKind kind = left + c < m_kinds.size() ? m_kinds[left + c] : ColumnKind{};
    AdoField f;
    f.name = m_header ? CellText(CellAt(m_headerRow, left + c)) : "";
    if (f.name.empty()) f.name = DefaultColumnName(c);
    f.attributes = adFldIsNullable | adFldMayBeNull;
    if (kind.mixed || kind.kind == SheetCell::kText || kind.kind == SheetCell::kEmpty)
      f.type = adLongVarWChar, f.definedSize = 0;
    else if (kind.kind == SheetCell::kNumber)
      f.type = adDouble, f.definedSize = 8;
    else if (kind.kind == SheetCell::kDate)
      f.type = adDate, f.definedSize = 8;
    else
      f.type = adBoolean, f.definedSize = 2;
    m_fields.push_back(std::move(f));
  }
  // The heading cells are let go once the names are made, so a second Begin on the same layout
  // would fall back to default names.
  m_headerRow = {};
  // With a header and no row after it, m_next passes m_last and HasRecord is false from the start.
  m_next = m_first + (m_header ? 1 : 0);
  sink.Begin(m_fields);
}

// Rows before m_next, such as the header row, are passed over. With m_next at 3 and row 6 handed
// in, rows 3, 4 and 5 go out as records of nulls, then row 6 with its cells.
void SheetLayout::Hand(size_t row, const std::vector<SheetCell>& cells, TableSink& sink) {
  if (!HasRecord() || row < m_next) return;
  // the rows the file leaves out inside the used range are records without values
  while (HasRecord() && m_next < row) sink.Row(TakeRecord(nullptr));
  if (HasRecord()) sink.Row(TakeRecord(&cells));
}

// The returned reference is to m_values, which the next call overwrites, so a caller that keeps a
// record must copy it.
const std::vector<AdoVariant>& SheetLayout::TakeRecord(const std::vector<SheetCell>* cells) {
  const size_t left = m_left, columns = m_fields.size();
  m_values.assign(columns, AdoVariant::Null());
  ++m_next;
  if (!cells) return m_values;
  for (size_t c = 0; c < columns; ++c) {
    const SheetCell& cell = CellAt(*cells, left + c);
    if (cell.kind == SheetCell::kEmpty || cell.kind == SheetCell::kError || NoValue(cell)) continue;
    switch (m_fields[c].type) {
      case adDouble:
        m_values[c] = AdoVariant::Real(VT_R8, cell.number);
        break;
      case adDate:
        m_values[c] = AdoVariant::Real(VT_DATE, cell.number);
        break;
      case adBoolean:
        m_values[c] = AdoVariant::Int(VT_BOOL, cell.number != 0 ? VARIANT_TRUE : VARIANT_FALSE);
        break;
      default:
        // A mixed column arrives here with cells of several kinds: 1.5 becomes "1.5" and a true
        // boolean "TRUE".
        m_values[c] = AdoVariant::Text(CellText(cell));
        break;
    }
  }
  return m_values;
}

// The layout is a copy, so this walk does not move the caller's. Begin needs a sink, and the one
// given here is dropped; Fields reads from the layout.
SheetRecords::SheetRecords(const SheetLayout& measured, NextRow next) : m_layout(measured), m_next(std::move(next)) {
  CollectedRows none;
  m_layout.Begin(none);
}

bool SheetRecords::Next() {
  m_values = nullptr;
  if (!m_layout.HasRecord()) return false;
  // the row of the sheet the record is: a row that holds cells, or one the file leaves out
  while (m_rowsLeft && (!m_held || m_row < m_layout.RecordRow())) {
    m_held = m_next(m_row, m_cells);
    m_rowsLeft = m_held;
  }
  // A row pulled ahead of the record stays held over later calls: with records due at 4 and row 6
  // held, rows 4 and 5 come out as nulls without another pull, and row 6 then uses the held cells.
  const bool own = m_held && m_row == m_layout.RecordRow();
  m_values = &m_layout.TakeRecord(own ? &m_cells : nullptr);
  if (own) m_held = false;
  return true;
}

void StreamSheet(SheetGrid grid, bool header, TableSink& sink) {
  SheetLayout layout(header);
  for (size_t r = 0; r < grid.size(); ++r) layout.Measure(r, grid[r]);
  layout.Begin(sink);
  for (size_t r = 0; r < grid.size(); ++r) {
    layout.Hand(r, grid[r], sink);
    // Swapping with a temporary frees the row's memory at once, where clear would keep its
    // capacity.
    std::vector<SheetCell>().swap(grid[r]);
  }
}

AdoRows SheetToRows(SheetGrid grid, bool header) {
  CollectedRows collect;
  StreamSheet(std::move(grid), header, collect);
  return std::move(collect.rows);
}

void RefuseSheetBeyondItsBytes(const std::string& path, const SheetLayout& layout, uint64_t sheetBytes) {
  RefuseSheetBeyondItsBytes(path, layout.SheetRows(), layout.SheetColumns(), sheetBytes);
}

void RefuseSheetBeyondItsBytes(const std::string& path, uint64_t rows, uint64_t columns, uint64_t sheetBytes) {
  // The fixed floor rules up to 5,000,000 bytes; a sheet of 10,000,000 bytes may span 40,000,000
  // cells.
  const uint64_t limit = std::max<uint64_t>(kSheetMaxCells, kSheetCellsPerByte * sheetBytes);
  // Dividing the limit avoids the overflow that rows times columns could cause, and the zero check
  // guards the division.
  if (columns == 0 || rows <= limit / columns) return;
  throw CComError(kHrFail, "A worksheet of '" + path + "' spans " + std::to_string(rows) + " rows by " +
                               std::to_string(columns) + " columns, more than the " + std::to_string(limit) +
                               " cells a sheet of " + std::to_string(sheetBytes) + " bytes may span (the larger of " +
                               std::to_string(kSheetMaxCells) + " and " + std::to_string(kSheetCellsPerByte) +
                               " for each byte): its cells would span more cells than its file stands for.");
}

void RefuseSheetLaidOutWhole(const std::string& path, size_t rows, size_t columns) {
  // At 16384 columns the quotient is 1220, so 1220 rows pass and 1221 are refused.
  if (columns == 0 || rows <= kSheetMaxCells / columns) return;
  throw CComError(kHrFail, "'" + path + "' writes the rows of a worksheet out of order, so that it is laid out whole "
                               "before it is read, and the sheet spans " + std::to_string(rows) + " rows by " +
                               std::to_string(columns) + " columns (" + std::to_string(uint64_t(rows) * columns) +
                               " cells), more than the " + std::to_string(kSheetMaxCells) +
                               " cells that can be laid out so.");
}

}  // namespace zt
