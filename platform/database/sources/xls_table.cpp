// Excel 97-2003 and 5.0/95 workbooks (.xls): libgsf opens the compound file, its workbook stream's records are
// read here (biff_records.h).
// A damaged compound file must not reach the program, so the reading is done in a child process
// (platform/core/isolated_call.h) that hands back the sheets and names, or one sheet's cells.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/core/isolated_call.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/biff_records.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/sheet_table.h"

namespace zt {

namespace {

// What the child hands back: a tag ('N' sheet names, 'G' a grid, 'E' an error), then the values in order.
class Writer {
 public:
  explicit Writer(char tag) { m_bytes.push_back(tag); }
  void U32(uint32_t v) { Raw(&v, sizeof v); }
  void F64(double v) { Raw(&v, sizeof v); }
  void Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    m_bytes += s;
  }
  std::string Take() { return std::move(m_bytes); }

 private:
  void Raw(const void* p, size_t n) { m_bytes.append(static_cast<const char*>(p), n); }
  std::string m_bytes;
};

class Reader {
 public:
  explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
  char Tag() { return m_at < m_bytes.size() ? m_bytes[m_at++] : '\0'; }
  bool AtEnd() const { return m_at == m_bytes.size(); }
  uint32_t U32() {
    uint32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  double F64() {
    double v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::string Text() {
    const uint32_t n = U32();
    if (m_bytes.size() - m_at < n) throw CComError(kHrFail, "The workbook's reader handed back too little.");
    std::string s = m_bytes.substr(m_at, n);
    m_at += n;
    return s;
  }

 private:
  void Raw(void* p, size_t n) {
    if (m_bytes.size() - m_at < n) throw CComError(kHrFail, "The workbook's reader handed back too little.");
    std::memcpy(p, m_bytes.data() + m_at, n);
    m_at += n;
  }
  const std::string& m_bytes;
  size_t m_at = 0;
};

std::string ErrorResult(const CComError& e) {
  Writer w('E');
  w.U32(static_cast<uint32_t>(e.Error()));
  w.Text(e.Description());
  return w.Take();
}

template <class T>
struct GObjectRef {
  T* p = nullptr;
  ~GObjectRef() {
    if (p) g_object_unref(p);
  }
};

// In the child: the workbook's Workbook stream, whole; it cannot be longer than the file.
std::string WorkbookStream(const std::string& path) {
  // libgsf's complaints about a damaged file would stand beside the one line that says what is wrong with it
  g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  const std::string unreadable = "is not an Excel 97-2003 workbook that can be read";
  GError* error = nullptr;
  GObjectRef<GsfInput> file{gsf_input_stdio_new(path.c_str(), &error)};
  if (error) g_error_free(error), error = nullptr;
  if (!file.p) throw CComError(kHrFail, unreadable);
  GObjectRef<GsfInfile> compound{gsf_infile_msole_new(file.p, &error)};
  if (error) g_error_free(error), error = nullptr;
  if (!compound.p) throw CComError(kHrFail, unreadable);
  // Excel 97-2003 keeps its records in "Workbook", Excel 5.0/95 in "Book"
  GObjectRef<GsfInput> stream;
  for (const char* wanted : {"Workbook", "Book"}) {
    for (int i = 0; !stream.p && i < gsf_infile_num_children(compound.p); ++i) {
      const char* name = gsf_infile_name_by_index(compound.p, i);
      if (name && EqualsNoCase(name, wanted)) stream.p = gsf_infile_child_by_index(compound.p, i);
    }
  }
  if (!stream.p) throw CComError(kHrFail, unreadable);
  const gsf_off_t size = gsf_input_size(stream.p);
  if (size < 0 || size > gsf_input_size(file.p))
    throw CComError(kHrFail, "is damaged: its workbook is longer than the file");
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size > 0 && !gsf_input_read(stream.p, bytes.size(), reinterpret_cast<guint8*>(bytes.data())))
    throw CComError(kHrFail, "is damaged: its workbook cannot be read whole");
  return bytes;
}

std::string ReadSheetNames(const std::string& path) {
  const std::string stream = WorkbookStream(path);
  const BiffGlobals globals = ReadBiffGlobals(stream);
  Writer w('N');
  uint32_t worksheets = 0;
  for (const auto& s : globals.sheets) worksheets += s.worksheet;
  w.U32(worksheets);
  for (uint32_t i = 0; i < globals.sheets.size(); ++i)
    if (globals.sheets[i].worksheet) {
      w.U32(i);
      w.Text(globals.sheets[i].name);
    }
  w.U32(static_cast<uint32_t>(globals.ranges.size()));
  for (const auto& r : globals.ranges) {
    w.Text(r.name);
    w.Text(r.area.sheet);
    w.U32(static_cast<uint32_t>(r.area.top));
    w.U32(static_cast<uint32_t>(r.area.left));
    w.U32(static_cast<uint32_t>(r.area.bottom));
    w.U32(static_cast<uint32_t>(r.area.right));
  }
  return w.Take();
}

// The strings, then each cell that holds something: row, column, kind and its number or string.
std::string ReadSheetCells(const std::string& path, size_t index) {
  const std::string stream = WorkbookStream(path);
  BiffGlobals globals = ReadBiffGlobals(stream);
  const BiffCells sheet = ReadBiffSheet(stream, globals, index);
  Writer w('G');
  w.U32(static_cast<uint32_t>(sheet.strings.size()));
  for (const auto& s : sheet.strings) w.Text(s);
  for (const auto& c : sheet.cells) {
    w.U32(c.row);
    w.U32(c.column);
    w.U32(static_cast<uint32_t>(c.kind));
    if (c.kind == SheetCell::kText)
      w.U32(c.text);
    else
      w.F64(c.number);
  }
  return w.Take();
}

class XlsWorkbook : public FileTableSource {
 public:
  XlsWorkbook(std::string path, bool header) : m_path(std::move(path)), m_header(header) {
    const std::string bytes = Isolated([this] { return ReadSheetNames(m_path); });
    Reader in(bytes);
    if (in.Tag() != 'N') Unreadable("it handed back nothing");
    const uint32_t sheets = in.U32();
    for (uint32_t i = 0; i < sheets; ++i) {
      Sheet s;
      s.index = in.U32();
      s.name = in.Text();
      m_sheets.push_back(std::move(s));
    }
    const uint32_t ranges = in.U32();
    for (uint32_t i = 0; i < ranges; ++i) {
      NamedRange r;
      r.name = in.Text();
      r.area.sheet = in.Text();
      r.area.top = in.U32(), r.area.left = in.U32(), r.area.bottom = in.U32(), r.area.right = in.U32();
      m_ranges.push_back(std::move(r));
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

  // The cells are held as the sheet gives them and laid out a row at a time, so that a table costs what its
  // cells cost, however far apart they lie or whatever size the sheet claims.
  void StreamTable(const std::string& name, TableSink& sink) override {
    const auto [sheet, area] = Find(name);
    Cells cells = Read(sheet, area ? &*area : nullptr);
    SheetLayout layout(m_header);
    WalkRows(cells, [&](size_t row, const std::vector<SheetCell>& values) { layout.Measure(row, values); });
    layout.Begin(sink);
    WalkRows(cells, [&](size_t row, const std::vector<SheetCell>& values) { layout.Hand(row, values, sink); });
  }

 private:
  struct Sheet {
    uint32_t index = 0;  // among all sheets of the workbook
    std::string name;
  };
  struct NamedRange {
    std::string name;
    SheetArea area;
  };
  // A sheet's cells in order of rows, then columns, placed relative to the table's corner.
  struct Cells {
    std::vector<BiffCell> cells;
    std::vector<std::string> strings;
  };

  std::pair<uint32_t, std::optional<SheetArea>> Find(const std::string& name) const {
    for (const auto& s : m_sheets)
      if (EqualsNoCase(s.name + "$", name)) return {s.index, std::nullopt};
    for (const auto& r : m_ranges)
      if (EqualsNoCase(r.name, name))
        for (const auto& s : m_sheets)
          if (EqualsNoCase(s.name, r.area.sheet)) return {s.index, r.area};
    for (const auto& s : m_sheets)
      if (EqualsNoCase(s.name, name)) return {s.index, std::nullopt};
    throw CComError(kHrNoSuchTable, "The workbook has no worksheet '" + FromUtf8(name) + "'.");
  }

  [[noreturn]] void Unreadable(const std::string& why) const {
    throw CComError(kHrFail, "'" + FromUtf8(m_path) + "' cannot be read: " + why + ".");
  }

  // The child's result, or its error thrown here as it was thrown there, said of the file.
  std::string Isolated(const std::function<std::string()>& work) const {
    std::string why;
    std::optional<std::string> bytes = RunIsolated(
        [&] {
          try {
            return work();
          } catch (const CComError& e) {
            return ErrorResult(e);
          }
        },
        IsolationLimits{}, &why);
    if (!bytes) Unreadable(why);
    if (!bytes->empty() && (*bytes)[0] == 'E') {
      Reader in(*bytes);
      in.Tag();
      const auto code = static_cast<int32_t>(in.U32());
      throw CComError(code, "'" + FromUtf8(m_path) + "' " + in.Text() + ".");
    }
    return std::move(*bytes);
  }

  Cells Read(uint32_t index, const SheetArea* area) const {
    const std::string bytes = Isolated([this, index] { return ReadSheetCells(m_path, index); });
    Reader in(bytes);
    if (in.Tag() != 'G') Unreadable("it handed back nothing");
    Cells out;
    const uint32_t strings = in.U32();
    for (uint32_t i = 0; i < strings; ++i) out.strings.push_back(in.Text());
    while (!in.AtEnd()) {
      BiffCell c;
      c.row = in.U32(), c.column = in.U32();
      const uint32_t kind = in.U32();
      if (kind == SheetCell::kEmpty || kind > SheetCell::kError) Unreadable("it handed back a cell of no kind");
      c.kind = static_cast<SheetCell::Kind>(kind);
      if (c.kind == SheetCell::kText) {
        c.text = in.U32();
        if (c.text >= out.strings.size()) Unreadable("it handed back a cell without its text");
      } else {
        c.number = in.F64();
      }
      if (c.row >= kSheetMaxRows || c.column >= kSheetMaxColumns) Unreadable("it handed back a cell off the sheet");
      if (area) {
        if (c.row < area->top || c.row > area->bottom || c.column < area->left || c.column > area->right) continue;
        c.row -= static_cast<uint32_t>(area->top), c.column -= static_cast<uint32_t>(area->left);
      }
      out.cells.push_back(c);
    }
    // the table starts at its leftmost cell, so that a row costs what the table's width costs
    uint32_t left = UINT32_MAX;
    for (const auto& c : out.cells) left = std::min(left, c.column);
    for (auto& c : out.cells) c.column -= left;
    // a cell written twice keeps what the later record gave it
    auto before = [](const BiffCell& a, const BiffCell& b) {
      return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    if (!std::is_sorted(out.cells.begin(), out.cells.end(), before))
      std::stable_sort(out.cells.begin(), out.cells.end(), before);
    return out;
  }

  // Each row that holds cells, as its cells from column 0.
  template <class OnRow>
  static void WalkRows(const Cells& sheet, OnRow onRow) {
    std::vector<SheetCell> row;
    for (size_t i = 0; i < sheet.cells.size();) {
      const uint32_t r = sheet.cells[i].row;
      row.clear();
      for (; i < sheet.cells.size() && sheet.cells[i].row == r; ++i) {
        const BiffCell& c = sheet.cells[i];
        if (row.size() <= c.column) row.resize(c.column + 1);
        SheetCell& cell = row[c.column];
        cell.kind = c.kind;
        cell.number = c.number;
        if (c.kind == SheetCell::kText) cell.text = sheet.strings[c.text];
      }
      onRow(r, row);
    }
  }

  std::string m_path;
  bool m_header;
  std::vector<Sheet> m_sheets;
  std::vector<NamedRange> m_ranges;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenXlsWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsWorkbook>(path, header);
}

}  // namespace zt
