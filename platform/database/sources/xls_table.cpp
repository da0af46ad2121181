// Excel 97-2003 workbooks (.xls) through FreeXL. The library is not safe from hostile files, so it reads in a
// child process (platform/core/isolated_call.h) that hands back the sheet names or one sheet's cells.
#include <freexl.h>

#include <cstring>
#include <functional>
#include <optional>

#include "platform/core/isolated_call.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/sheet_table.h"

namespace zt {

namespace {

struct XlsHandle {
  const void* h = nullptr;
  ~XlsHandle() {
    if (h) freexl_close(h);
  }
};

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

// In the child: the workbook opened, refused when it is protected.
void OpenWorkbook(const std::string& path, XlsHandle& file) {
  if (freexl_open(path.c_str(), &file.h) != FREEXL_OK)
    throw CComError(kHrFail, "'" + FromUtf8(path) + "' is not an Excel 97-2003 workbook that can be read.");
  unsigned int password = 0;
  if (freexl_get_info(file.h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
    throw CComError(kHrFail, "'" + FromUtf8(path) + "' is protected by a password.");
}

std::string ReadSheetNames(const std::string& path) {
  XlsHandle file;
  OpenWorkbook(path, file);
  unsigned int count = 0;
  freexl_get_info(file.h, FREEXL_BIFF_SHEET_COUNT, &count);
  std::vector<std::string> names;
  for (unsigned int i = 0; i < count && i < 65535; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(file.h, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
      names.push_back(name);
  }
  Writer w('N');
  w.U32(static_cast<uint32_t>(names.size()));
  for (const auto& n : names) w.Text(n);
  return w.Take();
}

// The sheet's size, then each cell that holds something: row, column, kind and its number or text.
std::string ReadSheetCells(const std::string& path, size_t index) {
  XlsHandle file;
  OpenWorkbook(path, file);
  if (freexl_select_active_worksheet(file.h, static_cast<unsigned short>(index)) != FREEXL_OK)
    throw CComError(kHrFail, "A worksheet of '" + FromUtf8(path) + "' cannot be read.");
  unsigned int rows = 0;
  unsigned short columns = 0;
  freexl_worksheet_dimensions(file.h, &rows, &columns);
  if (rows > kSheetMaxRows || columns > kSheetMaxColumns || size_t{rows} * columns > kSheetMaxCells)
    throw CComError(kHrFail, "A worksheet of '" + FromUtf8(path) + "' claims more cells than a sheet holds.");
  Writer w('G');
  w.U32(rows);
  w.U32(columns);
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(file.h, r, c, &v) != FREEXL_OK) continue;
      SheetCell cell;
      switch (v.type) {
        case FREEXL_CELL_INT:
          cell.kind = SheetCell::kNumber, cell.number = v.value.int_value;
          break;
        case FREEXL_CELL_DOUBLE:
          cell.kind = SheetCell::kNumber, cell.number = v.value.double_value;
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          if (v.value.text_value && *v.value.text_value) cell.kind = SheetCell::kText, cell.text = v.value.text_value;
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          if (auto d = ParseVariantDate(v.value.text_value ? v.value.text_value : ""))
            cell.kind = SheetCell::kDate, cell.number = *d;
          break;
        default:
          break;
      }
      if (cell.kind == SheetCell::kEmpty) continue;
      w.U32(r);
      w.U32(c);
      w.U32(static_cast<uint32_t>(cell.kind));
      if (cell.kind == SheetCell::kText)
        w.Text(cell.text);
      else
        w.F64(cell.number);
    }
  return w.Take();
}

class XlsWorkbook : public FileTableSource {
 public:
  XlsWorkbook(std::string path, bool header) : m_path(std::move(path)), m_header(header) {
    const std::string bytes = Isolated([this] { return ReadSheetNames(m_path); });
    Reader in(bytes);
    if (in.Tag() != 'N') Unreadable("it handed back nothing");
    const uint32_t count = in.U32();
    for (uint32_t i = 0; i < count; ++i) m_sheets.push_back(in.Text());
  }

  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    for (const auto& s : m_sheets) names.push_back(s + "$");
    return names;
  }

  AdoRows ReadTable(const std::string& name) override { return SheetToRows(Grid(name), m_header); }

  // Rows handed over one by one, so that the workbook's values are not held twice.
  void StreamTable(const std::string& name, TableSink& sink) override { StreamSheet(Grid(name), m_header, sink); }

 private:
  SheetGrid Grid(const std::string& name) {
    for (size_t i = 0; i < m_sheets.size(); ++i)
      if (EqualsNoCase(m_sheets[i] + "$", name) || EqualsNoCase(m_sheets[i], name)) return Read(i);
    throw CComError(kHrNoSuchTable, "The workbook has no worksheet '" + FromUtf8(name) + "'.");
  }

  [[noreturn]] void Unreadable(const std::string& why) const {
    throw CComError(kHrFail, "'" + FromUtf8(m_path) + "' cannot be read: " + why + ".");
  }

  // The child's result, or its error thrown here as it was thrown there.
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
      throw CComError(code, in.Text());
    }
    return std::move(*bytes);
  }

  SheetGrid Read(size_t index) {
    const std::string bytes = Isolated([this, index] { return ReadSheetCells(m_path, index); });
    Reader in(bytes);
    if (in.Tag() != 'G') Unreadable("it handed back nothing");
    const uint32_t rows = in.U32(), columns = in.U32();
    if (rows > kSheetMaxRows || columns > kSheetMaxColumns || size_t{rows} * columns > kSheetMaxCells)
      Unreadable("it handed back more cells than a sheet holds");
    SheetGrid grid(rows, std::vector<SheetCell>(columns));
    while (!in.AtEnd()) {
      const uint32_t r = in.U32(), c = in.U32(), kind = in.U32();
      if (r >= rows || c >= columns || kind > SheetCell::kText) Unreadable("it handed back a cell off the sheet");
      SheetCell& cell = grid[r][c];
      cell.kind = static_cast<SheetCell::Kind>(kind);
      if (cell.kind == SheetCell::kText)
        cell.text = in.Text();
      else
        cell.number = in.F64();
    }
    return grid;
  }

  std::string m_path;
  bool m_header;
  std::vector<std::string> m_sheets;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenXlsWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsWorkbook>(path, header);
}

}  // namespace zt
