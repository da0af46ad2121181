// Excel 97-2003 workbooks (.xls) through FreeXL.
#include <freexl.h>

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

class XlsWorkbook : public FileTableSource {
 public:
  XlsWorkbook(std::string path, bool header) : m_path(std::move(path)), m_header(header) {
    if (freexl_open(m_path.c_str(), &m_file.h) != FREEXL_OK)
      throw CComError(kHrFail, "'" + FromUtf8(m_path) + "' is not an Excel 97-2003 workbook that can be read.");
    unsigned int password = 0;
    if (freexl_get_info(m_file.h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
      throw CComError(kHrFail, "'" + FromUtf8(m_path) + "' is protected by a password.");
    unsigned int count = 0;
    freexl_get_info(m_file.h, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(m_file.h, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
        m_sheets.push_back(name);
    }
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

  SheetGrid Read(size_t index) {
    if (freexl_select_active_worksheet(m_file.h, static_cast<unsigned short>(index)) != FREEXL_OK)
      throw CComError(kHrFail, "A worksheet of '" + FromUtf8(m_path) + "' cannot be read.");
    unsigned int rows = 0;
    unsigned short columns = 0;
    freexl_worksheet_dimensions(m_file.h, &rows, &columns);
    if (rows > kSheetMaxRows || columns > kSheetMaxColumns || size_t{rows} * columns > kSheetMaxCells)
      throw CComError(kHrFail, "A worksheet of '" + FromUtf8(m_path) + "' claims more cells than a sheet holds.");
    SheetGrid grid(rows, std::vector<SheetCell>(columns));
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(m_file.h, r, c, &v) != FREEXL_OK) continue;
        SheetCell& cell = grid[r][c];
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
      }
    return grid;
  }

  std::string m_path;
  bool m_header;
  XlsHandle m_file;
  std::vector<std::string> m_sheets;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenXlsWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsWorkbook>(path, header);
}

}  // namespace zt
