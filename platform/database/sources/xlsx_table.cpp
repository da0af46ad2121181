// Excel 2007 workbooks (.xlsx, .xlsm): the parts of the zip package read with libzip, their XML with libxml2's
// reader.
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/sheet_table.h"
#include "platform/database/sources/workbook_parts.h"

namespace zt {

namespace {

// A pull reader over one XML part.
class Xml {
 public:
  Xml(const std::string& bytes, const std::string& what) : m_what(what) {
    m_reader = xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!m_reader) throw CComError(kHrFail, "The workbook part " + what + " cannot be read.");
  }
  ~Xml() { xmlFreeTextReader(m_reader); }
  Xml(const Xml&) = delete;
  Xml& operator=(const Xml&) = delete;

  bool Next() {
    int rc = xmlTextReaderRead(m_reader);
    if (rc < 0) throw CComError(kHrFail, "The workbook part " + m_what + " is damaged.");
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
  xmlTextReaderPtr m_reader = nullptr;
  std::string m_what;
};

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
    col = col * 26 + static_cast<size_t>(ToUpper(ref[i]) - 'A' + 1);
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
    col = col * 26 + static_cast<size_t>(ToUpper(text[i++]) - 'A' + 1), ++letters;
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

class XlsxWorkbook : public FileTableSource {
 public:
  XlsxWorkbook(std::string path, bool header) : m_path(std::move(path)), m_header(header), m_package(m_path) {
    auto workbook = m_package.Part("xl/workbook.xml");
    if (!workbook) throw CComError(kHrFail, "'" + FromUtf8(m_path) + "' is not an Excel workbook.");
    std::map<std::string, std::string> targets;
    if (auto rels = m_package.Part("xl/_rels/workbook.xml.rels")) {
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

  AdoRows ReadTable(const std::string& name) override { return SheetToRows(Grid(name), m_header); }

  // Rows handed over one by one, so that the workbook's values are not held twice.
  void StreamTable(const std::string& name, TableSink& sink) override { StreamSheet(Grid(name), m_header, sink); }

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
    if (auto strings = m_package.Part("xl/sharedStrings.xml")) {
      Xml xml(*strings, "sharedStrings.xml");
      while (xml.Next())
        if (xml.IsStart("si")) m_strings.push_back(ElementText(xml, "si"));
    }
    if (auto styles = m_package.Part("xl/styles.xml")) {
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

  SheetGrid Grid(const std::string& name) {
    for (const auto& s : m_sheets)
      if (EqualsNoCase(s.name + "$", name)) return ReadGrid(s.part);
    for (const auto& r : m_ranges)
      if (EqualsNoCase(r.name, name))
        for (const auto& s : m_sheets)
          if (EqualsNoCase(s.name, r.area.sheet)) return CropGrid(ReadGrid(s.part), r.area);
    for (const auto& s : m_sheets)
      if (EqualsNoCase(s.name, name)) return ReadGrid(s.part);
    throw CComError(kHrNoSuchTable, "The workbook has no worksheet '" + FromUtf8(name) + "'.");
  }

  SheetGrid ReadGrid(const std::string& partName) {
    LoadShared();
    auto part = m_package.Part(partName);
    if (!part) throw CComError(kHrFail, "'" + FromUtf8(m_path) + "' lacks its worksheet " + partName + ".");
    Xml xml(*part, partName);
    // The cells as the file writes them, and each row's width: a far cell costs one entry until the table is
    // laid out, and the table gets every row as wide as the widest, so the cells counted are rows by widest row.
    struct Row {
      size_t width = 0;
      std::vector<std::pair<size_t, SheetCell>> cells;
    };
    std::vector<Row> rows;
    size_t rowIndex = 0;
    size_t widest = 0;
    const auto checkCells = [&](size_t height, size_t columns) {
      if (columns != 0 && height > kSheetMaxCells / columns)
        throw CComError(kHrFail, "A worksheet of '" + FromUtf8(m_path) + "' spans " + std::to_string(height) +
                                     " rows by " + std::to_string(columns) + " columns, more than the " +
                                     std::to_string(kSheetMaxCells) + " cells that can be read.");
    };
    while (xml.Next()) {
      if (xml.IsStart("row")) {
        std::string r = xml.Attribute("r");
        rowIndex = r.empty() ? rows.size() : static_cast<size_t>(std::max(1L, std::atol(r.c_str()))) - 1;
        if (rowIndex >= kSheetMaxRows)
          throw CComError(kHrFail, "A worksheet row lies beyond the last one a sheet has.");
        checkCells(std::max(rows.size(), rowIndex + 1), widest);
        if (rows.size() <= rowIndex) rows.resize(rowIndex + 1);
        continue;
      }
      if (!xml.IsStart("c")) continue;
      if (rows.empty()) rows.resize(1), rowIndex = 0;
      Row& row = rows[rowIndex];
      size_t column = ColumnOfReference(xml.Attribute("r"), row.width);
      if (column >= kSheetMaxColumns) throw CComError(kHrFail, "A worksheet cell lies beyond the last column.");
      widest = std::max(widest, column + 1);
      checkCells(rows.size(), widest);
      std::string type = xml.Attribute("t");
      int style = Atoi(xml.Attribute("s"));
      std::string value, inline_;
      bool empty = xml.IsEmpty();
      while (!empty && xml.Next()) {
        if (xml.IsEnd("c")) break;
        if (xml.IsStart("v"))
          value = PlainText(xml, "v");
        else if (xml.IsStart("is"))
          inline_ = ElementTextOfInline(xml);
      }
      row.width = std::max(row.width, column + 1);
      SheetCell cell;
      if (type == "s") {
        size_t i = static_cast<size_t>(Atoi(value));
        if (!value.empty() && i < m_strings.size() && !m_strings[i].empty())
          cell.kind = SheetCell::kText, cell.text = m_strings[i];
      } else if (type == "inlineStr") {
        if (!inline_.empty()) cell.kind = SheetCell::kText, cell.text = inline_;
      } else if (type == "str") {
        if (!value.empty()) cell.kind = SheetCell::kText, cell.text = value;
      } else if (type == "b") {
        if (!value.empty()) cell.kind = SheetCell::kBool, cell.number = Atoi(value) != 0;
      } else if (type == "d") {
        if (auto d = ParseVariantDate(value)) cell.kind = SheetCell::kDate, cell.number = *d;
      } else if (type != "e" && !value.empty()) {
        double v = 0;
        if (ScanDouble(value, v) && std::isfinite(v)) {
          bool date = style >= 0 && static_cast<size_t>(style) < m_dateStyles.size() && m_dateStyles[style];
          cell.kind = date ? SheetCell::kDate : SheetCell::kNumber;
          cell.number = date ? VariantDateOf(v) : v;
        }
      }
      if (cell.kind != SheetCell::kEmpty) row.cells.emplace_back(column, std::move(cell));
    }
    SheetGrid grid(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      grid[r].resize(rows[r].width);
      // A cell written twice keeps what the later writing gave it.
      for (auto& [column, cell] : rows[r].cells) {
        SheetCell& target = grid[r][column];
        target.kind = cell.kind;
        if (cell.kind == SheetCell::kText)
          target.text = std::move(cell.text);
        else
          target.number = cell.number;
      }
      rows[r].cells = {};
    }
    return grid;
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
  std::vector<std::string> m_strings;
  std::vector<bool> m_dateStyles;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenXlsxWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsxWorkbook>(path, header);
}

}  // namespace zt
