// Excel 97-2003 and 5.0/95 workbooks (.xls): libgsf opens the compound file, its workbook stream's records are
// read here (biff_records.h).
// A damaged compound file must not reach the program, so the reading is done in a child process
// (platform/core/isolated_call.h) that hands back the sheets and names, or one sheet's cells.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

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
  void Text(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    m_bytes += s;
  }
  size_t Size() const { return m_bytes.size(); }
  void Reserve(size_t n) { m_bytes.reserve(n); }
  void Bytes(const void* p, size_t n) { Raw(p, n); }
  void Patch32(size_t at, uint32_t v) { std::memcpy(m_bytes.data() + at, &v, sizeof v); }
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
  size_t At() const { return m_at; }
  void Skip(size_t n) {
    if (m_bytes.size() - m_at < n) throw CComError(kHrFail, "The workbook's reader handed back too little.");
    m_at += n;
  }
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

// A workbook's compound file holds a few streams; libgsf takes time that grows faster than the count of its
// directory's entries, so a directory of more is refused before libgsf reads it.
constexpr uint64_t kMaxDirectoryEntries = 8192;

// The entries of a compound file's directory, counted from the length of its sector chain (read through the
// file allocation table a sector at a time, each sector at most once); nothing when the file's header or chain
// cannot be read, which libgsf then says in its own way.
std::optional<uint64_t> CompoundDirectoryEntries(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::unique_ptr<FILE, int (*)(FILE*)> closer(f, fclose);
  unsigned char header[512];
  if (fread(header, 1, sizeof header, f) != sizeof header) return std::nullopt;
  const auto u32 = [](const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  };
  const unsigned shift = header[30] | header[31] << 8;
  if (shift != 9 && shift != 12) return std::nullopt;
  const uint64_t sectorSize = uint64_t(1) << shift;
  if (fseeko(f, 0, SEEK_END) != 0) return std::nullopt;
  const uint64_t sectors = uint64_t(ftello(f)) / sectorSize;  // beyond the header's
  const auto readSector = [&](uint32_t sector, std::vector<unsigned char>& out) {
    out.resize(sectorSize);
    return sector < sectors && fseeko(f, off_t((uint64_t(sector) + 1) * sectorSize), SEEK_SET) == 0 &&
           fread(out.data(), 1, out.size(), f) == out.size();
  };
  // where the allocation table's sectors lie: 109 in the header, the rest in a chain of its own
  std::vector<uint32_t> fat;
  for (int i = 0; i < 109; ++i) {
    const uint32_t sector = u32(header + 76 + 4 * i);
    if (sector >= 0xFFFFFFFA) break;
    fat.push_back(sector);
  }
  std::vector<unsigned char> block;
  uint32_t difat = u32(header + 68);
  for (uint64_t n = 0; difat < 0xFFFFFFFA && n < sectors; ++n) {
    if (!readSector(difat, block)) return std::nullopt;
    for (uint64_t i = 0; i + 1 < sectorSize / 4; ++i) {
      const uint32_t sector = u32(block.data() + 4 * i);
      if (sector < 0xFFFFFFFA) fat.push_back(sector);
    }
    difat = u32(block.data() + sectorSize - 4);
  }
  const uint64_t perSector = sectorSize / 4;
  uint64_t chain = 0;
  for (uint32_t sector = u32(header + 48); sector < 0xFFFFFFFA; ++chain) {
    if (chain >= sectors) return std::nullopt;  // a chain that loops
    if (sector / perSector >= fat.size() || !readSector(fat[sector / perSector], block)) return std::nullopt;
    sector = u32(block.data() + 4 * (sector % perSector));
  }
  return chain * (sectorSize / 128);
}

// Refuses a compound file whose directory is too large to hand to libgsf.
void CheckCompoundDirectory(const std::string& path) {
  const std::optional<uint64_t> entries = CompoundDirectoryEntries(path);
  if (entries && *entries > kMaxDirectoryEntries)
    throw CComError(kHrFail, "is a compound file whose directory has room for " + std::to_string(*entries) +
                                 " entries, more than a workbook's " + std::to_string(kMaxDirectoryEntries));
}

// In the child: the workbook's Workbook stream, whole; it cannot be longer than the file.
std::string WorkbookStream(const std::string& path) {
  // libgsf's complaints about a damaged file would stand beside the one line that says what is wrong with it
  g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  const std::string unreadable = "is not an Excel 97-2003 workbook that can be read";
  struct stat st;
  if (stat(path.c_str(), &st) != 0)
    throw CComError(kHrFail, errno == ENOENT || errno == ENOTDIR ? "does not exist"
                                                                 : std::string("cannot be opened: ") + strerror(errno));
  if (!S_ISREG(st.st_mode)) throw CComError(kHrFail, "is no regular file");
  CheckCompoundDirectory(path);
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
  const BiffGlobals globals = ReadBiffGlobals(stream, false);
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

// Each cell that holds something, as it is read, in kWireCell bytes: row, column, kind and its number or the index
// of its string; then the strings.
constexpr size_t kWireCell = 16;

std::string ReadSheetCells(const std::string& path, size_t index) {
  const std::string stream = WorkbookStream(path);
  BiffGlobals globals = ReadBiffGlobals(stream);
  Writer w('G');
  // room for as many cells as the stream can hold (six bytes each in MULRK records) up front, so that a dense
  // sheet's cells are not copied as they grow; pages that stay unused cost no memory
  w.Reserve(std::min<size_t>(stream.size() / 6 * kWireCell, size_t(256) << 20));
  w.U32(0);  // the count of cells, known at the end
  uint32_t count = 0;
  ReadBiffSheet(stream, globals, index, [&](const BiffCell& c) {
    if (count == UINT32_MAX) throw CComError(kHrFail, "is damaged: a worksheet holds more cells than a sheet has");
    ++count;
    // laid out as Cells::At reads it, in one piece
    char cell[kWireCell] = {};
    const uint16_t column = static_cast<uint16_t>(c.column), kind = static_cast<uint16_t>(c.kind);
    std::memcpy(cell, &c.row, 4);
    std::memcpy(cell + 4, &column, 2);
    std::memcpy(cell + 6, &kind, 2);
    if (c.kind == SheetCell::kText)
      std::memcpy(cell + 8, &c.text, 4);
    else
      std::memcpy(cell + 8, &c.number, 8);
    w.Bytes(cell, kWireCell);
  });
  w.Patch32(1, count);
  w.U32(static_cast<uint32_t>(globals.strings.Size()));
  for (size_t i = 0; i < globals.strings.Size(); ++i) w.Text(globals.strings[i]);
  return w.Take();
}

class XlsWorkbook : public WalkedTableSource {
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

  // The cells are held once, as the child hands them back, and laid out a record at a time as the walk asks, so
  // that a table costs what its cells cost, however far apart they lie or whatever size the sheet claims. A
  // table's cells are read once while the workbook is open: a statement walks its records more than once.
  std::unique_ptr<TableRowReader> OpenRows(const std::string& name, std::vector<AdoField>& fields) override {
    const auto [sheet, area] = Find(name);
    std::shared_ptr<const Table>& table = m_tables[MakeUpper(name)];
    if (!table) {
      auto loaded = std::make_shared<Table>(Read(sheet, area), m_header);
      RowCursor cursor(loaded->cells);
      uint32_t row = 0;
      std::vector<SheetCell> cells;
      while (cursor.Next(row, cells)) loaded->layout.Measure(row, cells);
      table = std::move(loaded);
    }
    auto rows = std::make_unique<Rows>(table);
    fields = rows->Fields();
    return rows;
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
  // A sheet's cells as the child handed them back, those of the table placed relative to its corner.
  struct Cells {
    std::string bytes;
    size_t first = 0, count = 0;  // where the cells start, and how many there are
    std::vector<uint32_t> strings;  // where each string starts, at its length
    std::optional<SheetArea> area;  // the table's rectangle of the sheet, when it is a named range
    uint32_t left = 0;  // the table's first column (of the area, when there is one)
    std::vector<uint32_t> order;  // the cells of the table in order of rows, then columns, when the file's is not

    BiffCell At(size_t i) const {
      const char* p = bytes.data() + first + i * kWireCell;
      BiffCell c;
      uint16_t column, kind;
      std::memcpy(&c.row, p, 4);
      std::memcpy(&column, p + 4, 2);
      std::memcpy(&kind, p + 6, 2);
      c.column = column;
      c.kind = static_cast<SheetCell::Kind>(kind);
      if (c.kind == SheetCell::kText)
        std::memcpy(&c.text, p + 8, 4);
      else
        std::memcpy(&c.number, p + 8, 8);
      return c;
    }
    std::string_view Text(uint32_t i) const {
      uint32_t size;
      std::memcpy(&size, bytes.data() + strings[i], 4);
      return std::string_view(bytes).substr(strings[i] + 4, size);
    }
    bool Inside(const BiffCell& c) const {
      return !area || (c.row >= area->top && c.row <= area->bottom && c.column >= area->left &&
                       c.column <= area->right);
    }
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
    throw CComError(kHrNoSuchTable, "The workbook has no worksheet '" + name + "'.");
  }

  [[noreturn]] void Unreadable(const std::string& why) const {
    throw CComError(kHrFail, "'" + m_path + "' cannot be read: " + why + ".");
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
      throw CComError(code, "'" + m_path + "' " + in.Text() + ".");
    }
    return std::move(*bytes);
  }

  Cells Read(uint32_t index, const std::optional<SheetArea>& area) const {
    Cells out;
    out.bytes = Isolated([this, index] { return ReadSheetCells(m_path, index); });
    out.area = area;
    Reader in(out.bytes);
    if (in.Tag() != 'G') Unreadable("it handed back nothing");
    out.count = in.U32();
    out.first = in.At();
    if (out.count > (out.bytes.size() - out.first) / kWireCell) Unreadable("it handed back too little");
    in.Skip(out.count * kWireCell);
    const uint32_t strings = in.U32();
    if (strings > (out.bytes.size() - in.At()) / 4) Unreadable("it handed back too little");
    out.strings.reserve(strings);
    for (uint32_t i = 0; i < strings; ++i) {
      out.strings.push_back(static_cast<uint32_t>(in.At()));
      in.Skip(in.U32());
    }
    // the rectangle the table's cells span, and whether they come in order of rows, then columns
    uint32_t top = UINT32_MAX, bottom = 0, left = UINT32_MAX, right = 0;
    bool ordered = true;
    BiffCell previous;
    size_t inside = 0;
    for (size_t i = 0; i < out.count; ++i) {
      const BiffCell c = out.At(i);
      if (c.kind == SheetCell::kEmpty || c.kind > SheetCell::kError) Unreadable("it handed back a cell of no kind");
      if (c.kind == SheetCell::kText && c.text >= strings) Unreadable("it handed back a cell without its text");
      if (c.row >= kSheetMaxRows || c.column >= kSheetMaxColumns) Unreadable("it handed back a cell off the sheet");
      if (!out.Inside(c)) continue;
      if (inside++ > 0 && (c.row < previous.row || (c.row == previous.row && c.column < previous.column)))
        ordered = false;
      previous = c;
      top = std::min(top, c.row), bottom = std::max(bottom, c.row);
      left = std::min(left, c.column), right = std::max(right, c.column);
    }
    if (inside == 0) return out;
    const size_t rows = bottom - top + 1, columns = right - left + 1;
    if (rows > kSheetMaxCells / columns)
      throw CComError(kHrFail, "A worksheet of '" + m_path + "' spans " + std::to_string(rows) +
                                   " rows by " + std::to_string(columns) + " columns, more than the " +
                                   std::to_string(kSheetMaxCells) + " cells that can be read.");
    // the table starts at its leftmost cell, so that a row costs what the table's width costs
    out.left = left;
    if (!ordered) {
      // a cell written twice keeps what the later record gave it
      out.order.reserve(inside);
      for (size_t i = 0; i < out.count; ++i)
        if (out.Inside(out.At(i))) out.order.push_back(static_cast<uint32_t>(i));
      std::stable_sort(out.order.begin(), out.order.end(), [&](uint32_t a, uint32_t b) {
        const BiffCell x = out.At(a), y = out.At(b);
        return x.row != y.row ? x.row < y.row : x.column < y.column;
      });
    }
    return out;
  }

  // The rows of the table that hold cells in order, each as its cells from column 0.
  class RowCursor {
   public:
    explicit RowCursor(const Cells& sheet)
        : m_sheet(sheet),
          m_sorted(!sheet.order.empty()),
          m_total(m_sorted ? sheet.order.size() : sheet.count),
          m_top(sheet.area ? static_cast<uint32_t>(sheet.area->top) : 0) {}

    bool Next(uint32_t& row, std::vector<SheetCell>& cells) {
      cells.clear();
      bool started = false;
      uint32_t current = 0;
      for (; m_at < m_total; ++m_at) {
        const BiffCell c = m_sheet.At(m_sorted ? m_sheet.order[m_at] : m_at);
        if (!m_sorted && !m_sheet.Inside(c)) continue;
        if (started && c.row != current) break;
        started = true;
        current = c.row;
        const uint32_t column = c.column - m_sheet.left;
        if (cells.size() <= column) cells.resize(column + 1);
        SheetCell& cell = cells[column];
        cell.kind = c.kind;
        cell.number = c.number;
        if (c.kind == SheetCell::kText) cell.text = m_sheet.Text(c.text);
      }
      row = current - m_top;
      return started;
    }

   private:
    const Cells& m_sheet;
    const bool m_sorted;
    const size_t m_total;
    const uint32_t m_top;
    size_t m_at = 0;
  };

  // A table's cells and the layout their first reading measured.
  struct Table {
    Table(Cells read, bool header) : cells(std::move(read)), layout(header) {}
    Cells cells;
    SheetLayout layout;
  };

  // The records of a table laid out from its cells as they are asked for.
  class Rows : public TableRowReader {
   public:
    explicit Rows(std::shared_ptr<const Table> table)
        : m_table(std::move(table)), m_cursor(m_table->cells), m_layout(m_table->layout) {
      CollectedRows none;
      m_layout.Begin(none);
    }
    const std::vector<AdoField>& Fields() const { return m_layout.Fields(); }

    bool Next() override {
      m_values = nullptr;
      if (!m_layout.HasRecord()) return false;
      // the row of the sheet the record is: a row that holds cells, or one the file leaves out
      while (m_rowsLeft && (!m_held || m_row < m_layout.RecordRow())) {
        m_held = m_cursor.Next(m_row, m_cells);
        m_rowsLeft = m_held;
      }
      const bool own = m_held && m_row == m_layout.RecordRow();
      m_values = &m_layout.TakeRecord(own ? &m_cells : nullptr);
      if (own) m_held = false;
      return true;
    }

    AdoVariant Value(size_t field) override {
      return m_values && field < m_values->size() ? (*m_values)[field] : AdoVariant::Null();
    }

   private:
    std::shared_ptr<const Table> m_table;
    RowCursor m_cursor;
    SheetLayout m_layout;
    std::vector<SheetCell> m_cells;
    uint32_t m_row = 0;
    bool m_held = false, m_rowsLeft = true;
    const std::vector<AdoVariant>* m_values = nullptr;
  };

  std::string m_path;
  bool m_header;
  std::vector<Sheet> m_sheets;
  std::vector<NamedRange> m_ranges;
  std::map<std::string, std::shared_ptr<const Table>> m_tables;  // by name in capitals
};

}  // namespace

bool IsEncryptedPackage(const std::string& path) {
  // only a compound file is worth a look inside
  char signature[8] = {};
  if (FILE* f = fopen(path.c_str(), "rb")) {
    const size_t got = fread(signature, 1, sizeof signature, f);
    fclose(f);
    if (got != sizeof signature || std::memcmp(signature, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0) return false;
  } else {
    return false;
  }
  // one too large to read is refused as a workbook
  const std::optional<uint64_t> entries = CompoundDirectoryEntries(path);
  if (entries && *entries > kMaxDirectoryEntries) return false;
  std::string why;
  const std::optional<std::string> answer = RunIsolated(
      [&]() -> std::string {
        g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
        GObjectRef<GsfInput> file{gsf_input_stdio_new(path.c_str(), nullptr)};
        if (!file.p) return "n";
        GObjectRef<GsfInfile> compound{gsf_infile_msole_new(file.p, nullptr)};
        if (!compound.p) return "n";
        for (int i = 0; i < gsf_infile_num_children(compound.p); ++i) {
          const char* name = gsf_infile_name_by_index(compound.p, i);
          if (name && std::string_view(name) == "EncryptedPackage") return "y";
        }
        return "n";
      },
      IsolationLimits{}, &why);
  return answer && *answer == "y";
}

std::unique_ptr<FileTableSource> OpenXlsWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsWorkbook>(path, header);
}

}  // namespace zt
