// Excel 97-2003 and 5.0/95 workbooks (.xls): the compound file (compound_file.h) and its workbook stream's records
// (biff_records.h) are read here, a piece at a time.
// A damaged compound file must not reach the program, so the reading is done in a child process
// (platform/core/isolated_call.h) that hands back the sheets and names, or writes one sheet's cells and texts to
// files of the program's own that the walk then reads, so that no process holds a sheet whole.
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
#include "platform/database/sources/compound_file.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/scratch_file.h"
#include "platform/database/sources/sheet_table.h"
#include "platform/database/sources/string_table.h"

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
  uint64_t U64() {
    uint64_t v = 0;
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

// In the child: the workbook's Workbook stream (Excel 97-2003) or Book stream (Excel 5.0/95), read as asked.
class WorkbookStream : public BiffInput {
 public:
  explicit WorkbookStream(const std::string& path) : m_file(path) {
    for (const char* name : {"Workbook", "Book"})
      if ((m_stream = m_file.Open(name))) return;
    throw CComError(kHrFail, "is not an Excel 97-2003 workbook that can be read");
  }
  uint64_t Size() const override { return m_stream->Size(); }
  void Read(uint64_t offset, size_t size, char* out) override { m_stream->Read(offset, size, out); }

 private:
  CompoundFile m_file;
  std::unique_ptr<CompoundFile::Stream> m_stream;
};

std::string ReadSheetNames(const std::string& path) {
  WorkbookStream stream(path);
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

// Each cell that holds something, as it is read, in kWireCell bytes: row, column, kind and its number or the index
// of its text.
constexpr size_t kWireCell = 16;

// Bytes appended to a file a large piece at a time.
class Appender {
 public:
  explicit Appender(ScratchFile& file) : m_file(file) {}
  void Add(const char* bytes, size_t size) {
    m_pending.append(bytes, size);
    if (m_pending.size() >= (size_t(1) << 20)) Flush();
  }
  void Flush() {
    m_file.Append(m_pending.data(), m_pending.size());
    m_pending.clear();
  }

 private:
  ScratchFile& m_file;
  std::string m_pending;
};

// In the child: the sheet's cells into cells, its texts (the shared strings, then those of the sheet), each its
// length and bytes, into texts; handed back: how many cells and texts, and the stream's size.
std::string ReadSheetCells(const std::string& path, size_t index, ScratchFile& cellsFile, ScratchFile& textsFile) {
  WorkbookStream stream(path);
  Appender cells(cellsFile), texts(textsFile);
  uint32_t textCount = 0;
  const BiffStringSink sink = [&](std::string_view text) {
    if (textCount == UINT32_MAX) throw CComError(kHrFail, "is damaged: it holds more texts than a workbook may");
    ++textCount;
    const uint32_t size = static_cast<uint32_t>(text.size());
    texts.Add(reinterpret_cast<const char*>(&size), sizeof size);
    texts.Add(text.data(), text.size());
  };
  const BiffGlobals globals = ReadBiffGlobals(stream, &sink);
  uint32_t count = 0;
  ReadBiffSheet(stream, globals, index, sink, [&](const BiffCell& c) {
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
    cells.Add(cell, kWireCell);
  });
  cells.Flush();
  texts.Flush();
  Writer w('G');
  w.U32(count);
  w.U32(textCount);
  const uint64_t size = stream.Size();
  w.Bytes(&size, sizeof size);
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
    // the walk holds the table, and its cursor over the table's cells
    auto cursor = std::make_shared<RowCursor>(table->cells);
    auto rows = std::make_unique<SheetRecords>(table->layout,
                                               [table, cursor](size_t& row, std::vector<SheetCell>& cells) {
                                                 uint32_t at = 0;
                                                 const bool more = cursor->Next(at, cells);
                                                 row = at;
                                                 return more;
                                               });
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
  // A sheet's cells as the child wrote them, in a file read a piece at a time (or held, where they come out of
  // order), those of the table placed relative to its corner; its texts by number.
  struct Cells {
    std::unique_ptr<ScratchFile> file;
    uint32_t count = 0;
    std::string held;  // the cells, where they are read out of order
    std::unique_ptr<StringTable> texts;
    std::optional<SheetArea> area;  // the table's rectangle of the sheet, when it is a named range
    uint32_t left = 0;  // the table's first column (of the area, when there is one)
    std::vector<uint32_t> order;  // the cells of the table in order of rows, then columns, when the file's is not

    static BiffCell Decode(const char* p) {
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
    bool Inside(const BiffCell& c) const {
      return !area || (c.row >= area->top && c.row <= area->bottom && c.column >= area->left &&
                       c.column <= area->right);
    }
  };

  // The cells of a file from the first, a large piece at a time.
  class CellReader {
   public:
    explicit CellReader(const Cells& sheet) : m_sheet(sheet) {}
    BiffCell At(uint32_t i) {
      if (!m_sheet.held.empty()) return Cells::Decode(m_sheet.held.data() + size_t(i) * kWireCell);
      const uint64_t offset = uint64_t(i) * kWireCell;
      if (offset < m_at || offset + kWireCell > m_at + m_piece.size()) {
        m_at = offset;
        m_piece.resize(static_cast<size_t>(std::min<uint64_t>(kPiece, uint64_t(m_sheet.count) * kWireCell - offset)));
        m_sheet.file->Read(m_at, m_piece.size(), m_piece.data());
      }
      return Cells::Decode(m_piece.data() + (offset - m_at));
    }

   private:
    static constexpr size_t kPiece = kWireCell << 12;
    const Cells& m_sheet;
    std::string m_piece;
    uint64_t m_at = 0;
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
    out.file = std::make_unique<ScratchFile>("the cells of a worksheet");
    ScratchFile texts("the texts of a worksheet");
    const std::string bytes = Isolated([&] { return ReadSheetCells(m_path, index, *out.file, texts); });
    out.area = area;
    Reader in(bytes);
    if (in.Tag() != 'G') Unreadable("it handed back nothing");
    out.count = in.U32();
    const uint32_t textCount = in.U32();
    const uint64_t streamBytes = in.U64();
    out.file->TakeWritten();
    texts.TakeWritten();
    if (out.file->Size() != uint64_t(out.count) * kWireCell) Unreadable("it handed back too little");
    // the texts into a table of bounded memory, read a large piece at a time
    out.texts = std::make_unique<StringTable>();
    std::string piece;
    uint64_t pieceAt = 0, at = 0;
    const auto take = [&](size_t n) {
      if (texts.Size() - at < n) Unreadable("it handed back too little");
      if (at + n > pieceAt + piece.size()) {
        pieceAt = at;
        piece.resize(static_cast<size_t>(std::max<uint64_t>(n, std::min<uint64_t>(1 << 20, texts.Size() - at))));
        texts.Read(at, piece.size(), piece.data());
      }
      const std::string_view taken(piece.data() + (at - pieceAt), n);
      at += n;
      return taken;
    };
    for (uint32_t i = 0; i < textCount; ++i) {
      uint32_t length = 0;
      std::memcpy(&length, take(4).data(), 4);
      out.texts->Add(take(length));
    }
    // the rectangle the table's cells span, and whether they come in order of rows, then columns
    uint32_t top = UINT32_MAX, bottom = 0, left = UINT32_MAX, right = 0;
    bool ordered = true;
    BiffCell previous;
    size_t inside = 0;
    CellReader cells(out);
    for (uint32_t i = 0; i < out.count; ++i) {
      const BiffCell c = cells.At(i);
      if (c.kind == SheetCell::kEmpty || c.kind > SheetCell::kError) Unreadable("it handed back a cell of no kind");
      if (c.kind == SheetCell::kText && c.text >= textCount) Unreadable("it handed back a cell without its text");
      if (c.row >= kSheetMaxRows || c.column >= kSheetMaxColumns) Unreadable("it handed back a cell off the sheet");
      if (!out.Inside(c)) continue;
      if (inside++ > 0 && (c.row < previous.row || (c.row == previous.row && c.column < previous.column)))
        ordered = false;
      previous = c;
      top = std::min(top, c.row), bottom = std::max(bottom, c.row);
      left = std::min(left, c.column), right = std::max(right, c.column);
    }
    if (inside == 0) return out;
    // the table starts at its leftmost cell, so that a row costs what the table's width costs
    RefuseSheetBeyondItsBytes(m_path, bottom - top + 1, right - left + 1, streamBytes);
    out.left = left;
    if (!ordered) {
      // not as a spreadsheet program writes them: laid out whole; a cell written twice keeps what the later
      // record gave it
      RefuseSheetLaidOutWhole(m_path, bottom - top + 1, right - left + 1);
      out.held.resize(size_t(out.count) * kWireCell);
      out.file->Read(0, out.held.size(), out.held.data());
      out.order.reserve(inside);
      for (uint32_t i = 0; i < out.count; ++i)
        if (out.Inside(cells.At(i))) out.order.push_back(i);
      std::stable_sort(out.order.begin(), out.order.end(), [&](uint32_t a, uint32_t b) {
        const BiffCell x = cells.At(a), y = cells.At(b);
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
          m_cells(sheet),
          m_sorted(!sheet.order.empty()),
          m_total(m_sorted ? sheet.order.size() : sheet.count),
          m_top(sheet.area ? static_cast<uint32_t>(sheet.area->top) : 0) {}

    bool Next(uint32_t& row, std::vector<SheetCell>& cells) {
      cells.clear();
      bool started = false;
      uint32_t current = 0;
      for (; m_at < m_total; ++m_at) {
        const BiffCell c = m_cells.At(m_sorted ? m_sheet.order[m_at] : static_cast<uint32_t>(m_at));
        if (!m_sorted && !m_sheet.Inside(c)) continue;
        if (started && c.row != current) break;
        started = true;
        current = c.row;
        const uint32_t column = c.column - m_sheet.left;
        if (cells.size() <= column) cells.resize(column + 1);
        SheetCell& cell = cells[column];
        cell.kind = c.kind;
        cell.number = c.number;
        if (c.kind == SheetCell::kText) cell.text = m_sheet.texts->Get(c.text);
      }
      row = current - m_top;
      return started;
    }

   private:
    const Cells& m_sheet;
    CellReader m_cells;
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


  std::string m_path;
  bool m_header;
  std::vector<Sheet> m_sheets;
  std::vector<NamedRange> m_ranges;
  std::map<std::string, std::shared_ptr<const Table>> m_tables;  // by name in capitals
};

}  // namespace

bool IsEncryptedPackage(const std::string& path) {
  // only a compound file is worth a look inside
  if (!CompoundFile::HasSignature(path)) return false;
  std::string why;
  const std::optional<std::string> answer = RunIsolated(
      [&]() -> std::string {
        try {
          const std::vector<std::string> names = CompoundFile(path).Names();
          return std::find(names.begin(), names.end(), "EncryptedPackage") != names.end() ? "y" : "n";
        } catch (const CComError&) {
          return "n";
        }
      },
      IsolationLimits{}, &why);
  return answer && *answer == "y";
}

std::unique_ptr<FileTableSource> OpenXlsWorkbook(const std::string& path, bool header) {
  return std::make_unique<XlsWorkbook>(path, header);
}

}  // namespace zt
