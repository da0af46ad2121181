#include "platform/database/sources/sheet_table.h"

#include <charconv>
#include <cmath>

#include "platform/database/sources/file_source.h"

namespace zt {

namespace {

std::string NumberText(double v) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

std::string CellText(const SheetCell& c) {
  switch (c.kind) {
    case SheetCell::kNumber:
      return NumberText(c.number);
    case SheetCell::kDate:
      return FormatVariantDate(c.number, c.number == std::floor(c.number) ? "%Y-%m-%d" : "%Y-%m-%d %H:%M:%S");
    case SheetCell::kBool:
      return c.number != 0 ? "TRUE" : "FALSE";
    case SheetCell::kText:
      return c.text;
    default:
      return {};
  }
}

bool RowIsEmpty(const std::vector<SheetCell>& row) {
  for (const auto& c : row)
    if (c.kind != SheetCell::kEmpty) return false;
  return true;
}

}  // namespace

void StreamSheet(SheetGrid grid, bool header, TableSink& sink) {
  // the used range: leading and trailing empty rows and leading empty columns are not part of it
  while (!grid.empty() && RowIsEmpty(grid.back())) grid.pop_back();
  size_t first = 0;
  while (first < grid.size() && RowIsEmpty(grid[first])) ++first;
  grid.erase(grid.begin(), grid.begin() + static_cast<std::ptrdiff_t>(first));
  size_t left = SIZE_MAX, columns = 0;
  for (const auto& row : grid)
    for (size_t c = 0; c < row.size(); ++c)
      if (row[c].kind != SheetCell::kEmpty) {
        left = std::min(left, c);
        columns = std::max(columns, c + 1);
      }
  if (left == SIZE_MAX) left = 0;
  for (auto& row : grid) {
    row.resize(columns);
    row.erase(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(left));
  }
  columns -= std::min(columns, left);

  AdoRows out;  // the fields
  size_t start = header && !grid.empty() ? 1 : 0;
  for (size_t c = 0; c < columns; ++c) {
    SheetCell::Kind kind = SheetCell::kEmpty;
    bool mixed = false;
    for (size_t r = start; r < grid.size(); ++r) {
      SheetCell::Kind k = grid[r][c].kind;
      if (k == SheetCell::kEmpty) continue;
      if (kind == SheetCell::kEmpty)
        kind = k;
      else if (k != kind)
        mixed = true;
    }
    AdoField f;
    f.name = header && !grid.empty() ? CellText(grid[0][c]) : "";
    if (f.name.empty()) f.name = DefaultColumnName(c);
    f.attributes = adFldIsNullable | adFldMayBeNull;
    if (mixed || kind == SheetCell::kText || kind == SheetCell::kEmpty)
      f.type = adLongVarWChar, f.definedSize = 0;
    else if (kind == SheetCell::kNumber)
      f.type = adDouble, f.definedSize = 8;
    else if (kind == SheetCell::kDate)
      f.type = adDate, f.definedSize = 8;
    else
      f.type = adBoolean, f.definedSize = 2;
    out.fields.push_back(std::move(f));
  }
  sink.Begin(out.fields);
  std::vector<AdoVariant> row;
  for (size_t r = start; r < grid.size(); ++r) {
    row.clear();
    row.reserve(columns);
    for (size_t c = 0; c < columns; ++c) {
      const SheetCell& cell = grid[r][c];
      if (cell.kind == SheetCell::kEmpty) {
        row.push_back(AdoVariant::Null());
        continue;
      }
      switch (out.fields[c].type) {
        case adDouble:
          row.push_back(AdoVariant::Real(VT_R8, cell.number));
          break;
        case adDate:
          row.push_back(AdoVariant::Real(VT_DATE, cell.number));
          break;
        case adBoolean:
          row.push_back(AdoVariant::Int(VT_BOOL, cell.number != 0 ? VARIANT_TRUE : VARIANT_FALSE));
          break;
        default:
          row.push_back(AdoVariant::Text(CellText(cell)));
          break;
      }
    }
    sink.Row(row);
    std::vector<SheetCell>().swap(grid[r]);
  }
}

AdoRows SheetToRows(SheetGrid grid, bool header) {
  struct Collect : TableSink {
    AdoRows rows;
    void Begin(const std::vector<AdoField>& fields) override { rows.fields = fields; }
    void Row(const std::vector<AdoVariant>& values) override { rows.rows.push_back(values); }
  } collect;
  StreamSheet(std::move(grid), header, collect);
  return std::move(collect.rows);
}

}  // namespace zt
