// Excel binary workbooks (.xlsb): the same package as an .xlsx workbook, with records instead of XML in its
// workbook, sheet, shared string and style parts.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/sheet_table.h"
#include "platform/database/sources/workbook_parts.h"
#include "platform/database/sources/xlsb_records.h"

namespace zt {

namespace {

constexpr uint32_t kNoSheet = 0xFFFFFFFF;
// name flags
constexpr uint32_t kNameHidden = 0x01, kNameFunction = 0x02, kNameProcedure = 0x08, kNameBuiltIn = 0x20;
// formula tokens: a 3-D area and a 3-D reference, in their reference, value and array classes
bool IsArea3d(uint8_t ptg) { return ptg == 0x3B || ptg == 0x5B || ptg == 0x7B; }
bool IsRef3d(uint8_t ptg) { return ptg == 0x3A || ptg == 0x5A || ptg == 0x7A; }

const char kRelSharedStrings[] = "/sharedStrings";
const char kRelStyles[] = "/styles";

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct PlacedCell {
  size_t row, column;
  SheetCell cell;
};

class XlsbWorkbook : public FileTableSource {
 public:
  XlsbWorkbook(std::string path, bool header) : m_path(std::move(path)), m_header(header), m_package(m_path) {
    auto workbook = m_package.Part("xl/workbook.bin");
    if (!workbook) throw CComError(kHrFail, "'" + m_path + "' is not an Excel binary workbook.");
    if (auto rels = m_package.Part("xl/_rels/workbook.bin.rels")) m_relationships = ReadRelationships(*rels, "xl/");
    ReadWorkbook(*workbook);
  }

  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    for (const auto& s : m_sheets)
      if (!s.part.empty()) names.push_back(s.name + "$");
    for (const auto& r : m_ranges) names.push_back(r.name);
    return names;
  }

  AdoRows ReadTable(const std::string& name) override {
    CollectedRows collect;
    StreamTable(name, collect);
    return std::move(collect.rows);
  }

  // The sheet is read twice, a row at a time: once for the table's shape, once for its records. Only the cells a
  // row holds are kept, so a cell far out costs no more than one near.
  void StreamTable(const std::string& name, TableSink& sink) override {
    const auto [part, area] = Find(name);
    SheetLayout layout(m_header);
    if (!WalkRows(part, area, [&](size_t row, const std::vector<SheetCell>& cells) { layout.Measure(row, cells); })) {
      StreamSheet(ReadGrid(part, area), m_header, sink);
      return;
    }
    layout.Begin(sink);
    WalkRows(part, area, [&](size_t row, const std::vector<SheetCell>& cells) { layout.Hand(row, cells, sink); });
  }

 private:
  struct Sheet {
    std::string name;
    std::string part;  // empty: a chart or dialog sheet, or one the package lacks
  };
  struct NamedRange {
    std::string name;
    SheetArea area;
  };
  struct Xti {
    uint32_t supBook;
    uint32_t first, last;
  };
  struct PendingName {
    std::string name;
    std::string formula;
  };

  void ReadWorkbook(const std::string& bytes) {
    XlsbRecords records(bytes, "xl/workbook.bin");
    std::vector<uint32_t> supBooks;  // the record type of each supporting book, in order
    std::vector<Xti> xtis;
    std::vector<PendingName> names;
    while (records.Next()) {
      XlsbBody body = records.Body();
      switch (records.Type()) {
        case kXlsbWbProp:
          m_date1904 = (body.U32() & 1) != 0;
          break;
        case kXlsbBundleSh: {
          body.U32();  // visibility
          body.U32();  // tab id
          std::optional<std::string> relation = body.NullableWideString();
          std::string name = body.WideString();
          auto r = relation ? m_relationships.find(*relation) : m_relationships.end();
          bool worksheet = r != m_relationships.end() && EndsWith(r->second.type, "/worksheet");
          m_sheets.push_back({name, worksheet ? r->second.target : std::string()});
          break;
        }
        case kXlsbSupSelf:
        case kXlsbSupSame:
        case kXlsbSupBookSrc:
        case kXlsbSupAddin:
          supBooks.push_back(records.Type());
          break;
        case kXlsbExternSheet: {
          uint32_t count = body.U32();
          if (count > body.Left() / 12)
            throw CComError(kHrFail, "'" + m_path + "' is damaged: its sheet references run past their record.");
          xtis.clear();
          for (uint32_t i = 0; i < count; ++i) {
            Xti x;
            x.supBook = body.U32();
            x.first = body.U32();
            x.last = body.U32();
            xtis.push_back(x);
          }
          break;
        }
        case kXlsbName: {
          uint32_t flags = body.U32();
          body.U8();  // shortcut key
          uint32_t sheet = body.U32();
          std::string name = body.WideString();
          uint32_t size = body.U32();
          std::string formula(body.Bytes(size));
          // Hidden, sheet-local, built-in (print areas, filters) and function names are no tables.
          if (flags & (kNameHidden | kNameFunction | kNameProcedure | kNameBuiltIn)) break;
          if (sheet != kNoSheet || name.empty() || EqualsNoCase(std::string_view(name).substr(0, 6), "_xlnm.")) break;
          names.push_back({name, formula});
          break;
        }
        default:
          break;
      }
    }
    for (const auto& n : names)
      if (auto area = AreaOf(n.formula, supBooks, xtis)) m_ranges.push_back({n.name, *area});
  }

  // A name's formula when it is one rectangle of one worksheet of this workbook.
  std::optional<SheetArea> AreaOf(const std::string& formula, const std::vector<uint32_t>& supBooks,
                                  const std::vector<Xti>& xtis) const {
    if (formula.empty()) return std::nullopt;
    uint8_t ptg = static_cast<uint8_t>(formula[0]);
    bool area = IsArea3d(ptg);
    if (!(area && formula.size() == 15) && !(IsRef3d(ptg) && formula.size() == 9)) return std::nullopt;
    XlsbBody body(std::string_view(formula).substr(1), &m_path);
    uint16_t xti = body.U16();
    if (xti >= xtis.size()) return std::nullopt;
    const Xti& x = xtis[xti];
    if (x.supBook >= supBooks.size() || supBooks[x.supBook] != kXlsbSupSelf) return std::nullopt;
    if (x.first != x.last || x.first >= m_sheets.size() || m_sheets[x.first].part.empty()) return std::nullopt;
    SheetArea out;
    out.sheet = m_sheets[x.first].name;
    uint32_t top = body.U32(), bottom = area ? body.U32() : top;
    uint32_t left = body.U16() & 0x3FFFu, right = area ? body.U16() & 0x3FFFu : left;
    if (std::max(top, bottom) >= kSheetMaxRows || std::max(left, right) >= kSheetMaxColumns) return std::nullopt;
    out.top = std::min(top, bottom), out.bottom = std::max(top, bottom);
    out.left = std::min(left, right), out.right = std::max(left, right);
    return out;
  }

  std::string RelatedPart(const char* typeTail, const char* fallback) const {
    for (const auto& [id, r] : m_relationships)
      if (EndsWith(r.type, typeTail)) return r.target;
    return fallback;
  }

  void LoadShared() {
    if (m_sharedLoaded) return;
    m_sharedLoaded = true;
    std::string stringsPart = RelatedPart(kRelSharedStrings, "xl/sharedStrings.bin");
    if (auto strings = m_package.Part(stringsPart)) {
      XlsbRecords records(*strings, stringsPart);
      while (records.Next())
        if (records.Type() == kXlsbSstItem) {
          XlsbBody body = records.Body();
          body.U8();  // rich text and phonetic flags: the runs after the text are not needed
          m_strings.push_back(body.WideString());
        }
    }
    std::string stylesPart = RelatedPart(kRelStyles, "xl/styles.bin");
    if (auto styles = m_package.Part(stylesPart)) {
      XlsbRecords records(*styles, stylesPart);
      std::map<int, bool> custom;
      bool inXfs = false;
      while (records.Next()) {
        XlsbBody body = records.Body();
        switch (records.Type()) {
          case kXlsbFmt: {
            int id = body.U16();
            custom[id] = IsDateFormatCode(body.WideString());
            break;
          }
          case kXlsbBeginCellXfs:
            inXfs = true;
            break;
          case kXlsbEndCellXfs:
            inXfs = false;
            break;
          case kXlsbXf:
            if (inXfs) {
              body.U16();  // parent style
              int id = body.U16();
              auto c = custom.find(id);
              m_dateStyles.push_back(c != custom.end() ? c->second : IsBuiltInDateFormat(id));
            }
            break;
          default:
            break;
        }
      }
    }
  }

  void SetNumber(SheetCell& cell, double v, uint32_t style) const {
    if (!std::isfinite(v)) return;
    bool date = style < m_dateStyles.size() && m_dateStyles[style];
    cell.kind = date ? SheetCell::kDate : SheetCell::kNumber;
    cell.number = date ? WorkbookSerialToVariantDate(v, m_date1904) : v;
  }

  void SetText(SheetCell& cell, std::string text) const {
    if (text.empty()) return;
    cell.kind = SheetCell::kText;
    cell.text = std::move(text);
  }

  // The worksheet part a table reads, and the area of it where the table is a named range.
  std::pair<std::string, std::optional<SheetArea>> Find(const std::string& name) const {
    for (const auto& s : m_sheets)
      if (!s.part.empty() && EqualsNoCase(s.name + "$", name)) return {s.part, std::nullopt};
    for (const auto& r : m_ranges)
      if (EqualsNoCase(r.name, name))
        for (const auto& s : m_sheets)
          if (EqualsNoCase(s.name, r.area.sheet)) return {s.part, r.area};
    for (const auto& s : m_sheets)
      if (!s.part.empty() && EqualsNoCase(s.name, name)) return {s.part, std::nullopt};
    throw CComError(kHrNoSuchTable, "The workbook has no worksheet '" + name + "'.");
  }

  // Each cell of the worksheet part that holds a value, in the order of the records, with its row.
  void WalkCells(const std::string& partName, const std::function<void(size_t row, size_t column, SheetCell)>& onCell,
                 const std::function<void(size_t row)>& onRow) {
    LoadShared();
    auto part = m_package.Part(partName);
    if (!part) throw CComError(kHrFail, "'" + m_path + "' lacks its worksheet " + partName + ".");
    XlsbRecords records(*part, partName);
    size_t count = 0, rowIndex = 0;
    while (records.Next()) {
      uint32_t type = records.Type();
      XlsbBody body = records.Body();
      if (type == kXlsbRowHdr) {
        rowIndex = body.U32();
        if (rowIndex >= kSheetMaxRows) throw CComError(kHrFail, "A worksheet row lies beyond the last one a sheet has.");
        onRow(rowIndex);
        continue;
      }
      if (type == kXlsbEndSheetData) break;
      if (type > kXlsbFmlaError && type != kXlsbCellRString) continue;
      size_t column = body.U32();
      if (column >= kSheetMaxColumns) throw CComError(kHrFail, "A worksheet cell lies beyond the last column.");
      uint32_t style = body.U32() & 0xFFFFFF;
      if (++count > kSheetMaxCells) throw CComError(kHrFail, "A worksheet holds more cells than can be read.");
      SheetCell cell;
      switch (type) {
        case kXlsbCellRk:
          SetNumber(cell, XlsbRkNumber(body.U32()), style);
          break;
        case kXlsbCellReal:
        case kXlsbFmlaNum:
          SetNumber(cell, body.F64(), style);
          break;
        case kXlsbCellBool:
        case kXlsbFmlaBool:
          cell.kind = SheetCell::kBool;
          cell.number = body.U8() != 0;
          break;
        // a cell that holds the empty string is a cell of the sheet: a row of them is a record
        case kXlsbCellSt:
          cell.kind = SheetCell::kText, cell.text = body.WideString();
          break;
        case kXlsbFmlaString:
          SetText(cell, body.WideString());
          break;
        case kXlsbCellRString:
          body.U8();
          cell.kind = SheetCell::kText, cell.text = body.WideString();
          break;
        case kXlsbCellIsst: {
          uint32_t i = body.U32();
          if (i < m_strings.size()) cell.kind = SheetCell::kText, cell.text = m_strings[i];
          break;
        }
        case kXlsbCellError:
        case kXlsbFmlaError:
          cell.kind = SheetCell::kError;
          break;
        default:  // blanks are empty
          break;
      }
      if (cell.kind == SheetCell::kEmpty) continue;
      onCell(rowIndex, column, std::move(cell));
    }
  }

  static bool Inside(const std::optional<SheetArea>& area, size_t row, size_t column) {
    return !area || (row >= area->top && row <= area->bottom && column >= area->left && column <= area->right);
  }

  // The rows in ascending order, each as its cells from column 0 (from the area's, within a named range, and
  // numbered from its top), handed on once the next row starts; false, and the walk cut short, where the rows come
  // out of order. The cells a table spans, rows by its widest row, are bounded as the walk goes.
  bool WalkRows(const std::string& partName, const std::optional<SheetArea>& area,
                const std::function<void(size_t row, const std::vector<SheetCell>& cells)>& onRow) {
    struct OutOfOrder {};
    std::vector<SheetCell> cells;
    bool started = false;
    size_t current = 0, top = SIZE_MAX, bottom = 0, left = SIZE_MAX, right = 0;
    const auto flush = [&] {
      if (started && Inside(area, current, area ? area->left : 0)) onRow(area ? current - area->top : current, cells);
      cells.clear();
    };
    const auto startRow = [&](size_t row) {
      if (started && row <= current) throw OutOfOrder{};
      flush();
      started = true;
      current = row;
    };
    try {
      WalkCells(
          partName,
          [&](size_t row, size_t column, SheetCell cell) {
            if (!started) startRow(row);
            if (!Inside(area, row, column)) return;
            top = std::min(top, row), bottom = std::max(bottom, row);
            left = std::min(left, column), right = std::max(right, column);
            if ((bottom - top + 1) * (right - left + 1) > kSheetMaxCells)
              throw CComError(kHrFail, "The cells of a worksheet span more cells than can be read.");
            const size_t at = column - (area ? area->left : 0);
            if (cells.size() <= at) cells.resize(at + 1);
            cells[at] = std::move(cell);  // a cell written twice keeps what the later writing gave it
          },
          startRow);
    } catch (const OutOfOrder&) {
      return false;
    }
    flush();
    return true;
  }

  // The sheet's cells, gathered first where they are and laid out over the rectangle they span (within the
  // area, when one is given), for rows that come out of order.
  SheetGrid ReadGrid(const std::string& partName, const std::optional<SheetArea>& area) {
    std::vector<PlacedCell> cells;
    WalkCells(
        partName,
        [&](size_t row, size_t column, SheetCell cell) {
          if (Inside(area, row, column)) cells.push_back({row, column, std::move(cell)});
        },
        [](size_t) {});
    if (cells.empty()) return {};
    size_t top = SIZE_MAX, bottom = 0, left = SIZE_MAX, right = 0;
    for (const auto& c : cells) {
      top = std::min(top, c.row), bottom = std::max(bottom, c.row);
      left = std::min(left, c.column), right = std::max(right, c.column);
    }
    size_t rows = bottom - top + 1, columns = right - left + 1;
    if (rows * columns > kSheetMaxCells)
      throw CComError(kHrFail, "The cells of a worksheet span more cells than can be read.");
    SheetGrid grid(rows, std::vector<SheetCell>(columns));
    for (auto& c : cells) grid[c.row - top][c.column - left] = std::move(c.cell);
    return grid;
  }

  std::string m_path;
  bool m_header;
  WorkbookPackage m_package;
  std::map<std::string, PackageRelationship> m_relationships;
  bool m_date1904 = false;
  std::vector<Sheet> m_sheets;
  std::vector<NamedRange> m_ranges;
  bool m_sharedLoaded = false;
  std::vector<std::string> m_strings;
  std::vector<bool> m_dateStyles;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenXlsbWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsbWorkbook>(path, header);
}

}  // namespace zt
