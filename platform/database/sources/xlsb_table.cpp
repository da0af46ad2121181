// Excel binary workbooks (.xlsb): the same package as an .xlsx workbook, with records instead of XML in its
// workbook, sheet, shared string and style parts.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/sheet_table.h"
#include "platform/database/sources/string_table.h"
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
    std::optional<SheetLayout> layout = Measure(part, area);
    if (!layout) {
      StreamSheet(ReadGrid(part, area), m_header, sink);
      return;
    }
    layout->Begin(sink);
    WalkRows(part, area, [&](size_t row, const std::vector<SheetCell>& cells) { layout->Hand(row, cells, sink); });
  }

  // The records read from the sheet as they are walked, once its shape is known: a walk of a few records reads only
  // as far into the sheet as they lie. A sheet whose rows come out of order is copied instead.
  std::unique_ptr<TableRowReader> OpenRows(const std::string& name, std::vector<AdoField>& fields) override {
    const auto [part, area] = Find(name);
    const std::optional<SheetLayout> layout = Measure(part, area);
    if (!layout) return nullptr;
    auto stream = std::make_shared<RowStream>(*this, part, area);
    auto records = std::make_unique<SheetRecords>(
        *layout, [stream](size_t& row, std::vector<SheetCell>& cells) { return stream->Next(row, cells); });
    fields = records->Fields();
    return records;
  }

  int64_t KnownRecordCount(const std::string& name) override {
    const auto [part, area] = Find(name);
    std::optional<SheetLayout> layout = Measure(part, area);
    if (!layout) return -1;
    CollectedRows none;
    layout->Begin(none);
    return static_cast<int64_t>(layout->RecordsLeft());
  }

 private:
  // A worksheet part's rows as they start and its cells that hold values, one at a time in the order of its
  // records, read from the package a piece at a time.
  class CellStream {
   public:
    enum Event { kRow, kCell, kEnd };
    CellStream(XlsbWorkbook& book, const std::string& partName) : m_book(book) {
      book.LoadShared();
      m_part = book.m_package.Open(partName);
      if (!m_part) throw CComError(kHrFail, "'" + book.m_path + "' lacks its worksheet " + partName + ".");
      m_records = std::make_unique<XlsbRecords>(*m_part, partName);
    }
    // kRow: a row starts (row); kCell: a cell of the current row (row, column, cell).
    Event Next(size_t& row, size_t& column, SheetCell& cell);

   private:
    XlsbWorkbook& m_book;
    std::unique_ptr<PackagePart> m_part;
    std::unique_ptr<XlsbRecords> m_records;
    size_t m_row = 0;
  };

  // The rows of a worksheet part in ascending order, each as its cells from column 0 (from the area's, within a
  // named range, and numbered from its top), pulled as a walk asks for them.
  class RowStream {
   public:
    RowStream(XlsbWorkbook& book, const std::string& partName, const std::optional<SheetArea>& area)
        : m_cells(book, partName), m_area(area) {}
    bool Next(size_t& row, std::vector<SheetCell>& cells) {
      size_t at = 0, column = 0;
      SheetCell cell;
      for (;;) {
        const CellStream::Event event = m_ended ? CellStream::kEnd : m_cells.Next(at, column, cell);
        if (event == CellStream::kCell) {
          if (!m_started) m_started = true, m_current = at;
          if (!Inside(m_area, at, column)) continue;
          const size_t place = column - (m_area ? m_area->left : 0);
          if (m_row.size() <= place) m_row.resize(place + 1);
          m_row[place] = std::move(cell);  // a cell written twice keeps what the later writing gave it
          continue;
        }
        // the row before is whole
        const bool had = m_started && Inside(m_area, m_current, m_area ? m_area->left : 0);
        if (had) {
          row = m_area ? m_current - m_area->top : m_current;
          cells = std::move(m_row);
        }
        m_row.clear();
        if (event == CellStream::kEnd) {
          m_ended = true;
          m_started = false;
        } else {
          m_started = true;
          m_current = at;
        }
        if (had) return true;
        if (m_ended) return false;
      }
    }

   private:
    CellStream m_cells;
    std::optional<SheetArea> m_area;
    bool m_started = false, m_ended = false;
    size_t m_current = 0;
    std::vector<SheetCell> m_row;
  };

  // The table's shape, once for each part and area: nothing where the part writes its rows out of order.
  std::optional<SheetLayout> Measure(const std::string& part, const std::optional<SheetArea>& area) {
    std::string key = part;
    if (area)
      key += "!" + std::to_string(area->top) + ":" + std::to_string(area->left) + ":" + std::to_string(area->bottom) +
             ":" + std::to_string(area->right);
    auto kept = m_measured.find(key);
    if (kept != m_measured.end()) return kept->second;
    SheetLayout layout(m_header);
    std::optional<SheetLayout> measured;
    if (WalkRows(part, area, [&](size_t row, const std::vector<SheetCell>& cells) { layout.Measure(row, cells); })) {
      auto sheet = m_package.Open(part);
      RefuseSheetBeyondItsBytes(m_path, layout, sheet ? sheet->Size() : 0);
      measured = layout;
    }
    m_measured.emplace(key, measured);
    return measured;
  }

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
    if (auto strings = m_package.Open(stringsPart)) {
      XlsbRecords records(*strings, stringsPart);
      while (records.Next())
        if (records.Type() == kXlsbSstItem) {
          XlsbBody body = records.Body();
          body.U8();  // rich text and phonetic flags: the runs after the text are not needed
          m_strings.Add(body.WideString());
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
    CellStream stream(*this, partName);
    size_t row = 0, column = 0;
    SheetCell cell;
    for (CellStream::Event event; (event = stream.Next(row, column, cell)) != CellStream::kEnd;) {
      if (event == CellStream::kRow)
        onRow(row);
      else
        onCell(row, column, std::move(cell));
    }
  }

  static bool Inside(const std::optional<SheetArea>& area, size_t row, size_t column) {
    return !area || (row >= area->top && row <= area->bottom && column >= area->left && column <= area->right);
  }

  // The rows in ascending order, each as its cells from column 0 (from the area's, within a named range, and
  // numbered from its top), handed on once the next row starts; false, and the walk cut short, where the rows come
  // out of order.
  bool WalkRows(const std::string& partName, const std::optional<SheetArea>& area,
                const std::function<void(size_t row, const std::vector<SheetCell>& cells)>& onRow) {
    struct OutOfOrder {};
    std::vector<SheetCell> cells;
    bool started = false;
    size_t current = 0;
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
    RefuseSheetLaidOutWhole(m_path, rows, columns);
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
  StringTable m_strings;
  // the shape of each table measured, by its part and area
  std::map<std::string, std::optional<SheetLayout>> m_measured;
  std::vector<bool> m_dateStyles;
};

XlsbWorkbook::CellStream::Event XlsbWorkbook::CellStream::Next(size_t& row, size_t& column, SheetCell& cell) {
  while (m_records->Next()) {
    const uint32_t type = m_records->Type();
    XlsbBody body = m_records->Body();
    if (type == kXlsbRowHdr) {
      m_row = body.U32();
      if (m_row >= kSheetMaxRows) throw CComError(kHrFail, "A worksheet row lies beyond the last one a sheet has.");
      row = m_row;
      return kRow;
    }
    if (type == kXlsbEndSheetData) break;
    if (type > kXlsbFmlaError && type != kXlsbCellRString) continue;
    column = body.U32();
    if (column >= kSheetMaxColumns) throw CComError(kHrFail, "A worksheet cell lies beyond the last column.");
    const uint32_t style = body.U32() & 0xFFFFFF;
    cell = SheetCell{};
    switch (type) {
      case kXlsbCellRk:
        m_book.SetNumber(cell, XlsbRkNumber(body.U32()), style);
        break;
      case kXlsbCellReal:
      case kXlsbFmlaNum:
        m_book.SetNumber(cell, body.F64(), style);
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
        m_book.SetText(cell, body.WideString());
        break;
      case kXlsbCellRString:
        body.U8();
        cell.kind = SheetCell::kText, cell.text = body.WideString();
        break;
      case kXlsbCellIsst: {
        uint32_t i = body.U32();
        if (i < m_book.m_strings.Size()) cell.kind = SheetCell::kText, cell.text = m_book.m_strings.Get(i);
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
    row = m_row;
    return kCell;
  }
  return kEnd;
}

}  // namespace

std::unique_ptr<FileTableSource> OpenXlsbWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsbWorkbook>(path, header);
}

}  // namespace zt
