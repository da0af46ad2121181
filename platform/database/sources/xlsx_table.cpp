// Excel 2007 workbooks (.xlsx, .xlsm): the parts of the zip package read with libzip, their XML with libxml2: the
// small parts with its reader, the sheets and shared strings with its push parser, as far as the records read need.
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/c_callback.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/package_sax.h"
#include "platform/database/sources/sheet_table.h"
#include "platform/database/sources/string_table.h"
#include "platform/database/sources/workbook_parts.h"

namespace zt {

namespace {

namespace fs = std::filesystem;

// A pull reader over one small XML part (the workbook, its relationships, its styles), read from the package as the parser asks for it.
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
  // Elements of other namespaces (extensions) are passed by with all they hold, as SaxPartReader does.
  bool Next() {
    for (;;) {
      int rc = m_skip ? xmlTextReaderNext(m_reader) : xmlTextReaderRead(m_reader);
      m_skip = false;
      if (rc == 0 && !m_part.ReadToEnd()) rc = -1;
      if (rc < 0) {
        m_fault.Rethrow();
        // damage to the package's data says more than the error of the XML it garbles
        if (!m_part.Failure().empty()) throw CComError(kHrFail, m_part.Failure());
        throw CComError(kHrFail, "The workbook part " + m_what + " is damaged.");
      }
      if (rc == 0) return false;
      const int type = Type();
      if (type != XML_READER_TYPE_ELEMENT && type != XML_READER_TYPE_END_ELEMENT) return true;
      const xmlChar* uri = xmlTextReaderConstNamespaceUri(m_reader);
      const ElementRole role = RoleOfElement(PartVocabulary::spreadsheet, View(uri), Name());
      if (role == ElementRole::own) return true;
      m_skip = role == ElementRole::foreign && type == XML_READER_TYPE_ELEMENT && !IsEmpty();
    }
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
  // The attribute of that name and no namespace, as the vocabulary writes its own.
  std::string Attribute(const char* localName) { return AttributeIn(localName, [](std::string_view uri) { return uri.empty(); }); }
  // The relationship id (r:id) of the element.
  std::string RelationshipId() { return AttributeIn("id", IsRelationshipIdNamespace); }

 private:
  static int ReadPart(void* context, char* buffer, int size) {
    auto* xml = static_cast<Xml*>(context);
    return RunCallback(xml->m_fault, -1,
                       [&] { return static_cast<int>(xml->m_part.Read(buffer, static_cast<size_t>(size))); });
  }

  static std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
  }
  template <typename InNamespace>
  std::string AttributeIn(std::string_view localName, InNamespace inNamespace) {
    std::string out;
    if (xmlTextReaderMoveToFirstAttribute(m_reader) == 1) {
      do {
        if (View(xmlTextReaderConstLocalName(m_reader)) == localName &&
            inNamespace(View(xmlTextReaderConstNamespaceUri(m_reader)))) {
          out = Value();
          break;
        }
      } while (xmlTextReaderMoveToNextAttribute(m_reader) == 1);
      xmlTextReaderMoveToElement(m_reader);
    }
    return out;
  }

  PackagePart& m_part;
  CallbackFault m_fault;
  xmlTextReaderPtr m_reader = nullptr;
  std::string m_what;
  bool m_skip = false;  // at a foreign element whose content the next step passes by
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

// A row's cells as the file wrote them, (column, cell), laid out by column: a cell written twice keeps what the
// later writing gave it. The row is as wide as its last written cell.
using WrittenCells = std::vector<std::pair<size_t, SheetCell>>;
std::vector<SheetCell> CellsByColumn(WrittenCells&& written) {
  size_t width = 0;
  for (const auto& [column, cell] : written) width = std::max(width, column + 1);
  std::vector<SheetCell> row(width);
  for (auto& [column, cell] : written) row[column] = std::move(cell);
  written.clear();
  return row;
}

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
  // The rows laid out; path: the workbook's, which a refusal names.
  SheetGrid Grid(const std::string& path) {
    size_t rows = m_rows.size(), widest = 0;
    while (rows > 0 && m_rows[rows - 1].filled == 0) --rows;
    for (size_t r = 0; r < rows; ++r) widest = std::max(widest, m_rows[r].filled);
    RefuseSheetLaidOutWhole(path, rows, widest);
    SheetGrid grid(rows);
    for (size_t r = 0; r < rows; ++r) {
      grid[r] = CellsByColumn(std::move(m_rows[r].cells));
      m_rows[r].cells = {};
    }
    return grid;
  }

 private:
  // the cells as the file writes them: a far cell costs one entry until the grid is laid out
  struct Line {
    size_t width = 0;   // where a cell without a reference goes
    size_t filled = 0;  // one past the last cell that holds a value
    WrittenCells cells;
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
    m_written.emplace_back(column, std::move(cell));
  }
  // After the walk: the last row handed on.
  void Finish() { Flush(); }
  bool Ordered() const { return m_ordered; }

 private:
  void Flush() {
    m_cells = CellsByColumn(std::move(m_written));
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
  WrittenCells m_written;
  std::vector<SheetCell> m_cells;
};

// The shared strings read from their part only as far as the cells read so far need them.
class LazyStrings : public SaxHandler {
 public:
  LazyStrings(std::shared_ptr<const WorkbookPackage> package) : m_package(std::move(package)) {
    m_part = m_package->Open("xl/sharedStrings.xml");
    if (m_part) m_reader = std::make_unique<SaxPartReader>(*m_part, "sharedStrings.xml", *this);
  }
  // The string by its index, or nothing when the workbook does not hold it.
  std::optional<std::string> Get(size_t i) {
    while (m_strings.Size() <= i && More()) {
    }
    if (i >= m_strings.Size()) return std::nullopt;
    return m_strings.Get(i);
  }
  // How many the workbook holds: all of them read.
  size_t Size() {
    while (More()) {
    }
    return m_strings.Size();
  }

  void Start(std::string_view name, const SaxAttributes&) override {
    if (name == "si") {
      m_inSi = true, m_phonetic = 0, m_inT = 0;
      m_text.clear();
    } else if (m_inSi && name == "rPh") {
      ++m_phonetic;
    } else if (m_inSi && name == "t") {
      ++m_inT;
    }
  }
  void End(std::string_view name) override {
    if (name == "si" && m_inSi) {
      m_inSi = false;
      m_strings.Add(DecodeOoxmlEscapes(m_text));
    } else if (m_inSi && name == "rPh") {
      if (m_phonetic > 0) --m_phonetic;
    } else if (m_inSi && name == "t") {
      if (m_inT > 0) --m_inT;
    }
  }
  void Text(std::string_view text) override {
    if (m_inSi && m_inT > 0 && m_phonetic == 0) m_text += text;
  }

 private:
  bool More() {
    if (!m_reader) return false;
    if (m_reader->Step()) return true;
    m_reader.reset();
    m_part.reset();
    return false;
  }

  std::shared_ptr<const WorkbookPackage> m_package;
  std::unique_ptr<PackagePart> m_part;
  std::unique_ptr<SaxPartReader> m_reader;
  StringTable m_strings;
  bool m_inSi = false;
  int m_phonetic = 0, m_inT = 0;
  std::string m_text;
};

// What reading cells takes besides the sheet: the workbook's path (which refusals name), its strings and which
// styles show dates.
struct CellContext {
  std::string path;
  std::shared_ptr<LazyStrings> strings;
  std::shared_ptr<const std::vector<bool>> dateStyles;
  bool date1904 = false;
};

// A worksheet part's cells to a visitor, as the parser hands over its elements. The table gets every row as wide
// as the widest, so the cells it would have, rows by widest row, are counted as the walk goes; cells without a
// value (styled ones that some programs write to the sheet's far corner) do not make it bigger.
class SheetWalker : public SaxHandler {
 public:
  SheetWalker(const CellContext& context, CellVisitor& visitor) : m_context(context), m_visitor(visitor) {}
  // Which cells' shared strings are read (by row and column of the sheet); all where not given. A cell whose
  // string is not read holds a text that stands for it, and the string's index is checked when it is read.
  void ReadStringsWhere(std::function<bool(size_t row, size_t column)> needed) { m_needed = std::move(needed); }

  void Start(std::string_view name, const SaxAttributes& attributes) override {
    if (m_inCell) {
      if (name == "v") {
        ++m_inV;
        m_value.clear();
      } else if (name == "is") {
        ++m_inIs;
        m_hasInline = true;
      } else if (m_inIs && name == "t") {
        ++m_inT;
      }
      return;
    }
    if (name == "row") {
      const std::string r = attributes.Get("r");
      const size_t rowIndex = r.empty() ? m_next : static_cast<size_t>(std::max(1L, std::atol(r.c_str()))) - 1;
      if (rowIndex >= kSheetMaxRows) throw CComError(kHrFail, "A worksheet row lies beyond the last one a sheet has.");
      m_started = true;
      m_current = rowIndex;
      m_next = std::max(m_next, rowIndex + 1);
      m_visitor.Row(rowIndex);
      return;
    }
    if (name != "c") return;
    if (!m_started) {
      m_started = true;
      m_next = 1;
      m_visitor.Row(0);
    }
    m_reference = attributes.Get("r");
    m_column = ColumnOfReference(m_reference, m_visitor.Width());
    if (m_column >= kSheetMaxColumns) throw CComError(kHrFail, "A worksheet cell lies beyond the last column.");
    m_type = attributes.Get("t");
    m_style = Atoi(attributes.Get("s"));
    m_value.clear(), m_inline.clear();
    m_hasInline = false;
    m_inCell = true;
    m_inV = m_inIs = m_inT = 0;
  }

  void End(std::string_view name) override {
    if (!m_inCell) return;
    if (name == "c") {
      m_inCell = false;
      m_visitor.Cell(m_column, Cell());
    } else if (name == "v") {
      if (m_inV > 0) --m_inV;
    } else if (name == "is") {
      if (m_inIs > 0) --m_inIs;
    } else if (name == "t") {
      if (m_inT > 0) --m_inT;
    }
  }

  void Text(std::string_view text) override {
    if (!m_inCell) return;
    if (m_inV > 0)
      m_value += text;
    else if (m_inIs > 0 && m_inT > 0)
      m_inline += text;
  }

 private:
  // The cell just ended; its "r", which a refusal names.
  SheetCell Cell() {
    const std::string& value = m_value;
    // a cell that holds the empty string is a cell of the sheet: a row of them is a record
    SheetCell cell;
    if (m_type == "s") {
      if (value.empty()) return cell;
      if (m_needed && !m_needed(m_current, m_column)) {
        cell.kind = SheetCell::kText, cell.text = "?";
        return cell;
      }
      std::optional<std::string> text;
      if (value.find_first_not_of("0123456789") == std::string::npos) text = m_context.strings->Get(size_t(Atoi(value)));
      // A cell whose string the workbook does not hold would print empty: the workbook is damaged.
      if (!text)
        throw CComError(kHrFail, "The cell " + (m_reference.empty() ? std::string("of a worksheet") : m_reference) +
                                     " of '" + m_context.path + "' names the shared string " + value +
                                     ", which the workbook does not hold (it holds " +
                                     std::to_string(m_context.strings->Size()) + ").");
      cell.kind = SheetCell::kText, cell.text = std::move(*text);
    } else if (m_type == "inlineStr") {
      if (m_hasInline) cell.kind = SheetCell::kText, cell.text = DecodeOoxmlEscapes(m_inline);
    } else if (m_type == "str") {
      if (!value.empty()) cell.kind = SheetCell::kText, cell.text = DecodeOoxmlEscapes(value);
    } else if (m_type == "b") {
      if (!value.empty()) cell.kind = SheetCell::kBool, cell.number = Atoi(value) != 0;
    } else if (m_type == "d") {
      if (auto d = ParseVariantDate(value)) cell.kind = SheetCell::kDate, cell.number = *d;
    } else if (m_type == "e") {
      cell.kind = SheetCell::kError;
    } else if (!value.empty()) {
      double v = 0;
      if (ScanDouble(value, v) && std::isfinite(v)) {
        const std::vector<bool>& dates = *m_context.dateStyles;
        bool date = m_style >= 0 && static_cast<size_t>(m_style) < dates.size() && dates[size_t(m_style)];
        cell.kind = date ? SheetCell::kDate : SheetCell::kNumber;
        cell.number = date ? WorkbookSerialToVariantDate(v, m_context.date1904) : v;
      }
    }
    return cell;
  }

  const CellContext& m_context;
  CellVisitor& m_visitor;
  std::function<bool(size_t row, size_t column)> m_needed;
  bool m_started = false;
  size_t m_current = 0, m_next = 0;  // the row the cells go to, and the one a row without a number is
  // the cell being read
  bool m_inCell = false;
  int m_inV = 0, m_inIs = 0, m_inT = 0;
  std::string m_reference, m_type, m_value, m_inline;
  size_t m_column = 0;
  int m_style = 0;
  bool m_hasInline = false;
};

// What the first reading of a table learned: its layout, and whether the file writes its rows in order.
struct MeasuredTable {
  SheetLayout layout;
  bool ordered = true;
};

// The tables measured last, kept for the file as it is: the statements of one job open the same workbook several
// times, and each open needs the table's shape before its first record.
struct MeasureKey {
  std::string path;
  uintmax_t size = 0;
  int64_t modified = 0;
  std::string part;
  bool header = false;
  bool area = false;
  size_t top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const MeasureKey&) const = default;
};

std::mutex g_measuredLock;
std::deque<std::pair<MeasureKey, std::shared_ptr<const MeasuredTable>>> g_measured;

class XlsxWorkbook : public FileTableSource {
 public:
  XlsxWorkbook(std::string path, bool header)
      : m_path(std::move(path)), m_header(header), m_package(std::make_shared<WorkbookPackage>(m_path)) {
    auto workbook = m_package->Open("xl/workbook.xml");
    if (!workbook) throw CComError(kHrFail, "'" + m_path + "' is not an Excel workbook.");
    std::map<std::string, PackageRelationship> targets;
    if (auto rels = m_package->Part("xl/_rels/workbook.xml.rels")) targets = ReadRelationships(*rels, "xl/");
    Xml xml(*workbook, "workbook.xml");
    while (xml.Next()) {
      if (xml.IsStart("workbookPr")) {
        std::string v = xml.Attribute("date1904");
        m_date1904 = v == "1" || v == "true";
      } else if (xml.IsStart("sheet")) {
        auto t = targets.find(xml.RelationshipId());
        if (t != targets.end()) m_sheets.push_back({xml.Attribute("name"), t->second.target});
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

  // The sheet is read twice, a row at a time: once for the table's shape (kept for the file), once for its records.
  void StreamTable(const std::string& name, TableSink& sink) override {
    const auto [part, area] = Find(name);
    const std::shared_ptr<const MeasuredTable> measured = Measure(part, area);
    if (!measured->ordered) {
      SheetGrid grid = ReadGrid(part);
      StreamSheet(area ? CropGrid(std::move(grid), *area) : std::move(grid), m_header, sink);
      return;
    }
    SheetLayout layout = measured->layout;
    layout.Begin(sink);
    RowAssembler hand(area, [&](size_t row, const std::vector<SheetCell>& cells) { layout.Hand(row, cells, sink); });
    WalkSheet(part, hand);
    hand.Finish();
  }

  // The records read from the sheet as they are walked, once its shape is known: a walk of a few records reads
  // only as far into the sheet as they lie. A sheet whose rows come out of order is copied instead.
  std::unique_ptr<TableRowReader> OpenRows(const std::string& name, std::vector<AdoField>& fields) override {
    const auto [part, area] = Find(name);
    const std::shared_ptr<const MeasuredTable> measured = Measure(part, area);
    if (!measured->ordered) return nullptr;
    auto rows = std::make_unique<Rows>(Context(), m_package, part, area, measured->layout);
    fields = rows->Fields();
    return rows;
  }

  int64_t KnownRecordCount(const std::string& name) override {
    const auto [part, area] = Find(name);
    const std::shared_ptr<const MeasuredTable> measured = Measure(part, area);
    if (!measured->ordered) return -1;
    SheetLayout layout = measured->layout;
    CollectedRows none;
    layout.Begin(none);
    return static_cast<int64_t>(layout.RecordsLeft());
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

  // A sheet's records pulled one at a time: the sheet's part is parsed a piece further whenever the rows it gave
  // are used up. Rows wait as the cells they hold, so that a piece of far cells costs what its bytes do.
  class Rows : public TableRowReader, private CellVisitor {
   public:
    Rows(CellContext context, std::shared_ptr<const WorkbookPackage> package, const std::string& partName,
         const std::optional<SheetArea>& area, const SheetLayout& layout)
        : m_context(std::move(context)), m_package(std::move(package)), m_area(area), m_layout(layout) {
      m_part = m_package->Open(partName);
      if (!m_part) throw CComError(kHrFail, "'" + m_context.path + "' lacks its worksheet " + partName + ".");
      m_walker = std::make_unique<SheetWalker>(m_context, static_cast<CellVisitor&>(*this));
      m_reader = std::make_unique<SaxPartReader>(*m_part, partName, *m_walker);
      CollectedRows none;
      m_layout.Begin(none);
    }
    const std::vector<AdoField>& Fields() const { return m_layout.Fields(); }

    bool Next() override {
      m_values = nullptr;
      if (!m_layout.HasRecord()) return false;
      // the row of the sheet the record is: a row that holds cells, or one the file leaves out
      for (;;) {
        while (m_ready.empty() && More()) {
        }
        if (m_ready.empty() || m_ready.front().row >= m_layout.RecordRow()) break;
        m_ready.pop_front();
      }
      const bool own = !m_ready.empty() && m_ready.front().row == m_layout.RecordRow();
      if (own) {
        m_cells = CellsByColumn(std::move(m_ready.front().cells));
        m_ready.pop_front();
      }
      m_values = &m_layout.TakeRecord(own ? &m_cells : nullptr);
      return true;
    }

    AdoVariant Value(size_t field) override {
      return m_values && field < m_values->size() ? (*m_values)[field] : AdoVariant::Null();
    }

   private:
    struct WaitingRow {
      size_t row;
      WrittenCells cells;
    };

    bool More() {
      if (!m_reader) return false;
      if (m_reader->Step()) return true;
      Flush();
      m_reader.reset();
      return false;
    }

    // the rows as the walker gives them, one held until the next starts (cropped to the area of a named range)
    void Row(size_t index) override {
      Flush();
      m_started = true;
      m_current = index;
    }
    size_t Width() const override { return m_width; }
    void Cell(size_t column, SheetCell cell) override {
      m_width = std::max(m_width, column + 1);
      if (cell.kind == SheetCell::kEmpty) return;
      if (m_area && (column < m_area->left || column > m_area->right)) return;
      m_row.emplace_back(m_area ? column - m_area->left : column, std::move(cell));
    }
    void Flush() {
      if (m_started && (!m_area || (m_current >= m_area->top && m_current <= m_area->bottom)))
        m_ready.push_back({m_area ? m_current - m_area->top : m_current, std::move(m_row)});
      m_row.clear();
      m_width = 0;
      m_started = false;
    }

    CellContext m_context;
    std::shared_ptr<const WorkbookPackage> m_package;
    std::optional<SheetArea> m_area;
    SheetLayout m_layout;
    std::unique_ptr<PackagePart> m_part;
    std::unique_ptr<SheetWalker> m_walker;
    std::unique_ptr<SaxPartReader> m_reader;
    bool m_started = false;
    size_t m_current = 0, m_width = 0;
    WrittenCells m_row;  // the row being read, its cells as the file writes them
    std::deque<WaitingRow> m_ready;
    std::vector<SheetCell> m_cells;
    const std::vector<AdoVariant>* m_values = nullptr;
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

  // The shared strings (read as far as cells need them) and the styles, once for the workbook.
  CellContext Context() {
    // both or neither: a damaged part refuses every table alike
    if (!m_strings || !m_dateStyles) {
      auto strings = std::make_shared<LazyStrings>(m_package);
      m_dateStyles = std::make_shared<std::vector<bool>>(ReadDateStyles());
      m_strings = std::move(strings);
    }
    return {m_path, m_strings, m_dateStyles, m_date1904};
  }

  std::vector<bool> ReadDateStyles() {
    std::vector<bool> dates;
    auto styles = m_package->Open("xl/styles.xml");
    if (!styles) return dates;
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
        dates.push_back(c != custom.end() ? c->second : IsBuiltInDateFormat(id));
      }
    }
    return dates;
  }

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

  // The table's shape: the first reading of its rows, kept for the file as it is.
  std::shared_ptr<const MeasuredTable> Measure(const std::string& part, const std::optional<SheetArea>& area) {
    MeasureKey key{m_path, 0, 0, part, m_header, area.has_value()};
    if (area) key.top = area->top, key.left = area->left, key.bottom = area->bottom, key.right = area->right;
    std::error_code ec;
    key.size = fs::file_size(m_path, ec);
    if (!ec) key.modified = fs::last_write_time(m_path, ec).time_since_epoch().count();
    if (!ec) {
      std::lock_guard lock(g_measuredLock);
      for (const auto& [kept, table] : g_measured)
        if (kept == key) return table;
    }
    auto measured = std::make_shared<MeasuredTable>(MeasuredTable{SheetLayout(m_header), true});
    SheetLayout& layout = measured->layout;
    RowAssembler measure(area, [&](size_t row, const std::vector<SheetCell>& cells) { layout.Measure(row, cells); });
    // a string tells the shape only where it may make its column text: the strings of a list's text columns
    // are read as far as their first rows, not to the end
    WalkSheet(part, measure, [&](size_t row, size_t column) {
      if (!area) return !layout.KindSettled(column);
      return row >= area->top && row <= area->bottom && column >= area->left && column <= area->right &&
             !layout.KindSettled(column - area->left);
    });
    measure.Finish();
    measured->ordered = measure.Ordered();
    if (auto sheet = m_package->Open(part)) RefuseSheetBeyondItsBytes(m_path, layout, sheet->Size());
    if (!ec) {
      std::lock_guard lock(g_measuredLock);
      g_measured.emplace_front(key, measured);
      if (g_measured.size() > 8) g_measured.pop_back();
    }
    return measured;
  }

  SheetGrid ReadGrid(const std::string& partName) {
    GridBuilder grid;
    WalkSheet(partName, grid);
    return grid.Grid(m_path);
  }

  // Every cell of the worksheet part to the visitor; stringsNeeded: as SheetWalker::ReadStringsWhere.
  void WalkSheet(const std::string& partName, CellVisitor& visitor,
                 std::function<bool(size_t row, size_t column)> stringsNeeded = {}) {
    const CellContext context = Context();
    auto part = m_package->Open(partName);
    if (!part) throw CComError(kHrFail, "'" + m_path + "' lacks its worksheet " + partName + ".");
    SheetWalker walker(context, visitor);
    walker.ReadStringsWhere(std::move(stringsNeeded));
    SaxPartReader(*part, partName, walker).Finish();
  }

  std::string m_path;
  bool m_header;
  std::shared_ptr<WorkbookPackage> m_package;
  bool m_date1904 = false;
  std::vector<Sheet> m_sheets;
  std::vector<NamedRange> m_ranges;
  std::shared_ptr<LazyStrings> m_strings;
  std::shared_ptr<const std::vector<bool>> m_dateStyles;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenXlsxWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsxWorkbook>(path, header);
}

}  // namespace zt
