// Excel 2007 workbooks (.xlsx, .xlsm): the parts of the zip package read with libzip, their XML with libxml2's
// reader.
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/c_callback.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/sheet_table.h"
#include "platform/database/sources/workbook_parts.h"

namespace zt {

namespace {

// A pull reader over one XML part, read from the package as the parser asks for it.
class Xml {
 public:
  Xml(PackagePart& part, const std::string& what) : m_part(part), m_what(what) {
    m_reader = xmlReaderForIO(ReadPart, nullptr, this, nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!m_reader) throw CComError(kHrFail, "The workbook part " + what + " cannot be read.");
  }
  ~Xml() { xmlFreeTextReader(m_reader); }
  Xml(const Xml&) = delete;
  Xml& operator=(const Xml&) = delete;

  // At the end the rest of the part is read too: a part whose checksum fails is damaged however it parses.
  bool Next() {
    int rc = xmlTextReaderRead(m_reader);
    if (rc == 0 && !m_part.ReadToEnd()) rc = -1;
    if (rc < 0) {
      m_fault.Rethrow();
      // damage to the package's data says more than the error of the XML it garbles
      if (!m_part.Failure().empty()) throw CComError(kHrFail, m_part.Failure());
      throw CComError(kHrFail, "The workbook part " + m_what + " is damaged.");
    }
    return rc == 1;
  }
  int Type() const { return xmlTextReaderNodeType(m_reader); }
  bool IsStart(const char* name) const { return Type() == XML_READER_TYPE_ELEMENT && Name() == name; }
  bool IsEnd(const char* name) const { return Type() == XML_READER_TYPE_END_ELEMENT && Name() == name; }
  bool IsEmpty() const { return xmlTextReaderIsEmptyElement(m_reader) == 1; }
  std::string Name() const {
    const xmlChar* n = xmlTextReaderConstLocalName(m_reader);
    return n ? reinterpret_cast<const char*>(n) : "";
  }
  bool IsText() const {
    int t = Type();
    return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA || t == XML_READER_TYPE_WHITESPACE ||
           t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
  }
  std::string Value() const {
    const xmlChar* v = xmlTextReaderConstValue(m_reader);
    return v ? reinterpret_cast<const char*>(v) : "";
  }
  // The attribute by its local name, whatever its prefix.
  std::string Attribute(const char* localName) {
    std::string out;
    if (xmlTextReaderMoveToFirstAttribute(m_reader) == 1) {
      do {
        const xmlChar* n = xmlTextReaderConstLocalName(m_reader);
        if (n && std::string_view(reinterpret_cast<const char*>(n)) == localName) {
          out = Value();
          break;
        }
      } while (xmlTextReaderMoveToNextAttribute(m_reader) == 1);
      xmlTextReaderMoveToElement(m_reader);
    }
    return out;
  }

 private:
  static int ReadPart(void* context, char* buffer, int size) {
    auto* xml = static_cast<Xml*>(context);
    return RunCallback(xml->m_fault, -1,
                       [&] { return static_cast<int>(xml->m_part.Read(buffer, static_cast<size_t>(size))); });
  }

  PackagePart& m_part;
  CallbackFault m_fault;
  xmlTextReaderPtr m_reader = nullptr;
  std::string m_what;
};

// Office Open XML writes a UTF-16 unit that XML cannot carry (a carriage return, a control character) as
// _xHHHH_, and an underscore that would read as the start of one as _x005F_.
std::string DecodeOoxmlEscapes(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::u16string units;
  std::string out;
  const auto flush = [&] {
    out += Utf16ToUtf8(units);
    units.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' &&
        std::all_of(text.begin() + static_cast<long>(i) + 2, text.begin() + static_cast<long>(i) + 6,
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
      units += static_cast<char16_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
      i += 7;
      continue;
    }
    flush();
    out += text[i++];
  }
  flush();
  return out;
}

// The text inside the current element up to its end (runs joined; phonetic runs left out).
std::string ElementText(Xml& xml, const char* element) {
  std::string text;
  if (xml.IsEmpty()) return text;
  int phonetic = 0;
  bool inT = false;
  while (xml.Next()) {
    if (xml.IsEnd(element)) break;
    if (xml.IsStart("rPh") && !xml.IsEmpty())
      ++phonetic;
    else if (xml.IsEnd("rPh"))
      --phonetic;
    else if (xml.IsStart("t") && !xml.IsEmpty())
      inT = true;
    else if (xml.IsEnd("t"))
      inT = false;
    else if (inT && phonetic == 0 && xml.IsText())
      text += xml.Value();
  }
  return text;
}

// The text nodes inside the current element up to its end.
std::string PlainText(Xml& xml, const char* element) {
  std::string text;
  if (xml.IsEmpty()) return text;
  while (xml.Next()) {
    if (xml.IsEnd(element)) break;
    if (xml.IsText()) text += xml.Value();
  }
  return text;
}

size_t ColumnOfReference(const std::string& ref, size_t fallback) {
  size_t col = 0, i = 0;
  while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) {
    col = col * 26 + static_cast<size_t>(AsciiToUpper(ref[i]) - 'A' + 1);
    if (col > kSheetMaxColumns) return SIZE_MAX;
    ++i;
  }
  return i == 0 ? fallback : col - 1;
}

// "$B$2", "B2", "$B" or "$2": the part of a cell reference that is there; false when it is neither.
bool ParseCellPart(std::string_view text, std::optional<size_t>& column, std::optional<size_t>& row) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  size_t col = 0, letters = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) && letters < 3)
    col = col * 26 + static_cast<size_t>(AsciiToUpper(text[i++]) - 'A' + 1), ++letters;
  if (letters) {
    if (col > kSheetMaxColumns) return false;
    column = col - 1;
  }
  bool rowDollar = false;
  if (i < text.size() && text[i] == '$') {
    if (!letters && i > 0) return false;
    rowDollar = true;
    ++i;
  }
  size_t number = 0, digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 8)
    number = number * 10 + static_cast<size_t>(text[i++] - '0'), ++digits;
  if (digits) {
    if (number == 0 || number > kSheetMaxRows) return false;
    row = number - 1;
  }
  return i == text.size() && (letters || digits) && (digits || !rowDollar);
}

// A defined name's value when it is one rectangle of one sheet: Sheet1!$A$1:$C$10, 'My Sheet'!$B$2, Sheet1!$A:$B,
// Sheet1!$2:$5. Formulas, constants, unions, 3-D references and #REF! are not.
std::optional<SheetArea> ParseSheetArea(std::string_view text) {
  if (!text.empty() && text[0] == '=') text.remove_prefix(1);
  SheetArea area;
  size_t i = 0;
  if (!text.empty() && text[0] == '\'') {
    for (i = 1;; ++i) {
      if (i >= text.size()) return std::nullopt;
      if (text[i] == '\'') {
        if (i + 1 < text.size() && text[i + 1] == '\'') {
          area.sheet += '\'';
          ++i;
          continue;
        }
        ++i;
        break;
      }
      area.sheet += text[i];
    }
  } else {
    while (i < text.size() && text[i] != '!') {
      if (std::string_view(":,()[]'\"&+-*/^ <>=#").find(text[i]) != std::string_view::npos) return std::nullopt;
      area.sheet += text[i++];
    }
  }
  if (area.sheet.empty() || i >= text.size() || text[i] != '!') return std::nullopt;
  std::string_view refs = text.substr(i + 1);
  size_t colon = refs.find(':');
  std::optional<size_t> c1, r1, c2, r2;
  if (!ParseCellPart(refs.substr(0, colon), c1, r1)) return std::nullopt;
  if (colon == std::string_view::npos) {
    c2 = c1, r2 = r1;
  } else if (!ParseCellPart(refs.substr(colon + 1), c2, r2)) {
    return std::nullopt;
  }
  // both ends name the same kind of thing: cells, whole columns or whole rows
  if (c1.has_value() != c2.has_value() || r1.has_value() != r2.has_value()) return std::nullopt;
  if (colon == std::string_view::npos && !(c1 && r1)) return std::nullopt;
  area.left = c1 ? std::min(*c1, *c2) : 0;
  area.right = c1 ? std::max(*c1, *c2) : kSheetMaxColumns - 1;
  area.top = r1 ? std::min(*r1, *r2) : 0;
  area.bottom = r1 ? std::max(*r1, *r2) : kSheetMaxRows - 1;
  return area;
}

// The shared strings, every one needed by its index: their texts end to end in one buffer, so that a table of
// many short strings costs little more than its text.
class SharedStrings {
 public:
  void Add(std::string_view text) {
    // a part of no more than the largest part holds no more text than that, unless entities multiply it
    if (m_text.size() + text.size() > kMaxWorkbookPartSize)
      throw CComError(kHrFail, "The workbook's shared strings are more than can be read.");
    m_text += text;
    m_ends.push_back(static_cast<uint32_t>(m_text.size()));
  }
  size_t Size() const { return m_ends.size(); }
  std::string_view operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_text).substr(begin, m_ends[i] - begin);
  }
  void Shrink() {
    m_text.shrink_to_fit();
    m_ends.shrink_to_fit();
  }

 private:
  std::string m_text;
  std::vector<uint32_t> m_ends;
};

// What a walk over a worksheet's cells tells, in the order the file writes them.
class CellVisitor {
 public:
  virtual ~CellVisitor() = default;
  // A row starts; a cell before any row starts row 0.
  virtual void Row(size_t index) = 0;
  // How wide the current row is so far: where a cell without a reference goes.
  virtual size_t Width() const = 0;
  // A cell of the current row, empty ones too.
  virtual void Cell(size_t column, SheetCell cell) = 0;
};

// The whole sheet as a grid, for rows that come out of order.
class GridBuilder : public CellVisitor {
 public:
  void Row(size_t index) override {
    if (m_rows.size() <= index) m_rows.resize(index + 1);
    m_current = index;
  }
  size_t Width() const override { return m_rows[m_current].width; }
  void Cell(size_t column, SheetCell cell) override {
    Line& row = m_rows[m_current];
    row.width = std::max(row.width, column + 1);
    if (cell.kind == SheetCell::kEmpty) return;
    row.filled = std::max(row.filled, column + 1);
    row.cells.emplace_back(column, std::move(cell));
  }
  SheetGrid Grid() {
    size_t rows = m_rows.size();
    while (rows > 0 && m_rows[rows - 1].filled == 0) --rows;
    SheetGrid grid(rows);
    for (size_t r = 0; r < rows; ++r) {
      grid[r].resize(m_rows[r].filled);
      // A cell written twice keeps what the later writing gave it.
      for (auto& [column, cell] : m_rows[r].cells) grid[r][column] = std::move(cell);
      m_rows[r].cells = {};
    }
    return grid;
  }

 private:
  // the cells as the file writes them: a far cell costs one entry until the grid is laid out
  struct Line {
    size_t width = 0;   // where a cell without a reference goes
    size_t filled = 0;  // one past the last cell that holds a value
    std::vector<std::pair<size_t, SheetCell>> cells;
  };
  std::vector<Line> m_rows;
  size_t m_current = 0;
};

// One row at a time, handed on once the next starts (cropped to the area of a named range): enough while the rows
// come in ascending order, as Excel writes them.
class RowAssembler : public CellVisitor {
 public:
  using OnRow = std::function<void(size_t row, const std::vector<SheetCell>& cells)>;
  RowAssembler(const std::optional<SheetArea>& area, OnRow onRow) : m_area(area), m_onRow(std::move(onRow)) {}

  void Row(size_t index) override {
    if (m_started && index <= m_current) m_ordered = false;
    Flush();
    m_started = true;
    m_current = index;
  }
  size_t Width() const override { return m_width; }
  void Cell(size_t column, SheetCell cell) override {
    m_width = std::max(m_width, column + 1);
    if (cell.kind == SheetCell::kEmpty) return;
    if (m_cells.size() <= column) m_cells.resize(column + 1);
    m_cells[column] = std::move(cell);  // a cell written twice keeps what the later writing gave it
  }
  // After the walk: the last row handed on.
  void Finish() { Flush(); }
  bool Ordered() const { return m_ordered; }

 private:
  void Flush() {
    if (m_started && m_ordered) {
      if (!m_area) {
        m_onRow(m_current, m_cells);
      } else if (m_current >= m_area->top && m_current <= m_area->bottom) {
        std::vector<SheetCell> cropped;
        for (size_t c = m_area->left; c <= m_area->right && c < m_cells.size(); ++c)
          cropped.push_back(std::move(m_cells[c]));
        m_onRow(m_current - m_area->top, cropped);
      }
    }
    m_cells.clear();
    m_width = 0;
  }

  std::optional<SheetArea> m_area;
  OnRow m_onRow;
  bool m_started = false, m_ordered = true;
  size_t m_current = 0, m_width = 0;
  std::vector<SheetCell> m_cells;
};

class XlsxWorkbook : public FileTableSource {
 public:
  XlsxWorkbook(std::string path, bool header) : m_path(std::move(path)), m_header(header), m_package(m_path) {
    auto workbook = m_package.Open("xl/workbook.xml");
    if (!workbook) throw CComError(kHrFail, "'" + m_path + "' is not an Excel workbook.");
    std::map<std::string, std::string> targets;
    if (auto rels = m_package.Open("xl/_rels/workbook.xml.rels")) {
      Xml xml(*rels, "workbook.xml.rels");
      while (xml.Next())
        if (xml.IsStart("Relationship")) {
          std::string target = xml.Attribute("Target");
          targets[xml.Attribute("Id")] = target.rfind('/', 0) == 0 ? target.substr(1) : "xl/" + target;
        }
    }
    Xml xml(*workbook, "workbook.xml");
    while (xml.Next()) {
      if (xml.IsStart("workbookPr")) {
        std::string v = xml.Attribute("date1904");
        m_date1904 = v == "1" || v == "true";
      } else if (xml.IsStart("sheet")) {
        auto t = targets.find(xml.Attribute("id"));
        if (t != targets.end()) m_sheets.push_back({xml.Attribute("name"), t->second});
      } else if (xml.IsStart("definedName")) {
        ReadDefinedName(xml);
      }
    }
  }

  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    for (const auto& s : m_sheets) names.push_back(s.name + "$");
    for (const auto& r : m_ranges) names.push_back(r.name);
    return names;
  }

  AdoRows ReadTable(const std::string& name) override {
    CollectedRows collect;
    StreamTable(name, collect);
    return std::move(collect.rows);
  }

  // The sheet is read twice, a row at a time: once for the table's shape, once for its records.
  void StreamTable(const std::string& name, TableSink& sink) override {
    const auto [part, area] = Find(name);
    SheetLayout layout(m_header);
    RowAssembler measure(area, [&](size_t row, const std::vector<SheetCell>& cells) { layout.Measure(row, cells); });
    WalkSheet(part, measure);
    measure.Finish();
    if (!measure.Ordered()) {
      SheetGrid grid = ReadGrid(part);
      StreamSheet(area ? CropGrid(std::move(grid), *area) : std::move(grid), m_header, sink);
      return;
    }
    layout.Begin(sink);
    RowAssembler hand(area, [&](size_t row, const std::vector<SheetCell>& cells) { layout.Hand(row, cells, sink); });
    WalkSheet(part, hand);
    hand.Finish();
  }

 private:
  struct Sheet {
    std::string name;
    std::string part;
  };
  struct NamedRange {
    std::string name;
    SheetArea area;
  };

  // Names Excel keeps for itself (print areas, filters) and hidden or sheet-local ones are no tables; nor is a
  // name whose value is not one rectangle of a sheet of the workbook.
  void ReadDefinedName(Xml& xml) {
    std::string name = xml.Attribute("name");
    std::string hidden = xml.Attribute("hidden");
    bool local = !xml.Attribute("localSheetId").empty();
    std::string value = PlainText(xml, "definedName");
    if (name.empty() || local || hidden == "1" || hidden == "true" ||
        EqualsNoCase(std::string_view(name).substr(0, 6), "_xlnm."))
      return;
    auto area = ParseSheetArea(value);
    if (!area) return;
    bool known = std::any_of(m_sheets.begin(), m_sheets.end(),
                             [&](const Sheet& s) { return EqualsNoCase(s.name, area->sheet); });
    if (known) m_ranges.push_back({name, *area});
  }

  void LoadShared() {
    if (m_sharedLoaded) return;
    m_sharedLoaded = true;
    if (auto strings = m_package.Open("xl/sharedStrings.xml")) {
      Xml xml(*strings, "sharedStrings.xml");
      while (xml.Next())
        if (xml.IsStart("si")) m_strings.Add(DecodeOoxmlEscapes(ElementText(xml, "si")));
      m_strings.Shrink();
    }
    if (auto styles = m_package.Open("xl/styles.xml")) {
      Xml xml(*styles, "styles.xml");
      std::map<int, bool> custom;
      bool inXfs = false;
      while (xml.Next()) {
        if (xml.IsStart("numFmt")) {
          custom[Atoi(xml.Attribute("numFmtId"))] = IsDateFormatCode(xml.Attribute("formatCode"));
        } else if (xml.IsStart("cellXfs")) {
          inXfs = !xml.IsEmpty();
        } else if (xml.IsEnd("cellXfs")) {
          inXfs = false;
        } else if (inXfs && xml.IsStart("xf")) {
          int id = Atoi(xml.Attribute("numFmtId"));
          auto c = custom.find(id);
          m_dateStyles.push_back(c != custom.end() ? c->second : IsBuiltInDateFormat(id));
        }
      }
    }
  }

  double VariantDateOf(double serial) const { return WorkbookSerialToVariantDate(serial, m_date1904); }

  // The worksheet part a table reads, and the area of it where the table is a named range.
  std::pair<std::string, std::optional<SheetArea>> Find(const std::string& name) const {
    for (const auto& s : m_sheets)
      if (EqualsNoCase(s.name + "$", name)) return {s.part, std::nullopt};
    for (const auto& r : m_ranges)
      if (EqualsNoCase(r.name, name))
        for (const auto& s : m_sheets)
          if (EqualsNoCase(s.name, r.area.sheet)) return {s.part, r.area};
    for (const auto& s : m_sheets)
      if (EqualsNoCase(s.name, name)) return {s.part, std::nullopt};
    throw CComError(kHrNoSuchTable, "The workbook has no worksheet '" + name + "'.");
  }

  SheetGrid ReadGrid(const std::string& partName) {
    GridBuilder grid;
    WalkSheet(partName, grid);
    return grid.Grid();
  }

  // Every cell of the worksheet part to the visitor. The table gets every row as wide as the widest, so the
  // cells it would have, rows by widest row, are counted as the walk goes; cells without a value (styled ones that
  // some programs write to the sheet's far corner) do not make it bigger.
  void WalkSheet(const std::string& partName, CellVisitor& visitor) {
    LoadShared();
    auto part = m_package.Open(partName);
    if (!part) throw CComError(kHrFail, "'" + m_path + "' lacks its worksheet " + partName + ".");
    Xml xml(*part, partName);
    bool started = false;
    size_t current = 0, next = 0;  // the row the cells go to, and the one a row without a number is
    size_t height = 0, widest = 0;  // one past the furthest row and column that hold values
    const auto checkCells = [&](size_t rows, size_t columns) {
      if (columns != 0 && rows > kSheetMaxCells / columns)
        throw CComError(kHrFail, "A worksheet of '" + m_path + "' spans " + std::to_string(rows) +
                                     " rows by " + std::to_string(columns) + " columns, more than the " +
                                     std::to_string(kSheetMaxCells) + " cells that can be read.");
    };
    while (xml.Next()) {
      if (xml.IsStart("row")) {
        std::string r = xml.Attribute("r");
        size_t rowIndex = r.empty() ? next : static_cast<size_t>(std::max(1L, std::atol(r.c_str()))) - 1;
        if (rowIndex >= kSheetMaxRows)
          throw CComError(kHrFail, "A worksheet row lies beyond the last one a sheet has.");
        started = true;
        current = rowIndex;
        next = std::max(next, rowIndex + 1);
        visitor.Row(rowIndex);
        continue;
      }
      if (!xml.IsStart("c")) continue;
      if (!started) {
        started = true;
        next = 1;
        visitor.Row(0);
      }
      const std::string reference = xml.Attribute("r");
      size_t column = ColumnOfReference(reference, visitor.Width());
      if (column >= kSheetMaxColumns) throw CComError(kHrFail, "A worksheet cell lies beyond the last column.");
      SheetCell cell = ReadCell(xml, reference);
      if (cell.kind != SheetCell::kEmpty) {
        height = std::max(height, current + 1);
        widest = std::max(widest, column + 1);
        checkCells(height, widest);
      }
      visitor.Cell(column, std::move(cell));
    }
  }

  // The <c> element the reader is at, to its end; reference: its "r", which a refusal names.
  SheetCell ReadCell(Xml& xml, const std::string& reference) {
    std::string type = xml.Attribute("t");
    int style = Atoi(xml.Attribute("s"));
    std::string value, inline_;
    bool hasInline = false;
    bool empty = xml.IsEmpty();
    while (!empty && xml.Next()) {
      if (xml.IsEnd("c")) break;
      if (xml.IsStart("v")) {
        value = PlainText(xml, "v");
      } else if (xml.IsStart("is")) {
        inline_ = ElementTextOfInline(xml);
        hasInline = true;
      }
    }
    // a cell that holds the empty string is a cell of the sheet: a row of them is a record
    SheetCell cell;
    if (type == "s") {
      const size_t i = static_cast<size_t>(Atoi(value));
      // A cell whose string the workbook does not hold would print empty: the workbook is damaged.
      if (!value.empty() && (i >= m_strings.Size() || value.find_first_not_of("0123456789") != std::string::npos))
        throw CComError(kHrFail, "The cell " + (reference.empty() ? std::string("of a worksheet") : reference) +
                                     " of '" + m_path + "' names the shared string " + value + ", which the workbook "
                                     "does not hold (it holds " + std::to_string(m_strings.Size()) + ").");
      if (!value.empty()) cell.kind = SheetCell::kText, cell.text = m_strings[i];
    } else if (type == "inlineStr") {
      if (hasInline) cell.kind = SheetCell::kText, cell.text = DecodeOoxmlEscapes(inline_);
    } else if (type == "str") {
      if (!value.empty()) cell.kind = SheetCell::kText, cell.text = DecodeOoxmlEscapes(value);
    } else if (type == "b") {
      if (!value.empty()) cell.kind = SheetCell::kBool, cell.number = Atoi(value) != 0;
    } else if (type == "d") {
      if (auto d = ParseVariantDate(value)) cell.kind = SheetCell::kDate, cell.number = *d;
    } else if (type == "e") {
      cell.kind = SheetCell::kError;
    } else if (!value.empty()) {
      double v = 0;
      if (ScanDouble(value, v) && std::isfinite(v)) {
        bool date = style >= 0 && static_cast<size_t>(style) < m_dateStyles.size() && m_dateStyles[style];
        cell.kind = date ? SheetCell::kDate : SheetCell::kNumber;
        cell.number = date ? VariantDateOf(v) : v;
      }
    }
    return cell;
  }

  // <is> holds <t> directly or rich runs <r><t>.
  static std::string ElementTextOfInline(Xml& xml) {
    std::string text;
    if (xml.IsEmpty()) return text;
    bool inT = false;
    while (xml.Next()) {
      if (xml.IsEnd("is")) break;
      if (xml.IsStart("t") && !xml.IsEmpty())
        inT = true;
      else if (xml.IsEnd("t"))
        inT = false;
      else if (inT && xml.IsText())
        text += xml.Value();
    }
    return text;
  }

  std::string m_path;
  bool m_header;
  WorkbookPackage m_package;
  bool m_date1904 = false;
  std::vector<Sheet> m_sheets;
  std::vector<NamedRange> m_ranges;
  bool m_sharedLoaded = false;
  SharedStrings m_strings;
  std::vector<bool> m_dateStyles;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenXlsxWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsxWorkbook>(path, header);
}

}  // namespace zt
