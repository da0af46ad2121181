#include "platform/database/sources/biff_records.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "platform/core/code_pages.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/xlsb_records.h"

namespace zt {

namespace {

// record types
constexpr uint16_t kCodePage = 0x0042, kFormula = 0x0006, kEof = 0x000A, kExternSheet = 0x0017, kName = 0x0018,
                   kDateMode = 0x0022,
                   kFilePass = 0x002F, kContinue = 0x003C, kBoundSheet = 0x0085, kMulRk = 0x00BD,
                   kRString = 0x00D6, kXf = 0x00E0, kSst = 0x00FC, kLabelSst = 0x00FD, kSupBook = 0x01AE,
                   kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205, kString = 0x0207, kRk = 0x027E,
                   kFormat = 0x041E, kBof = 0x0809;
// BOF: the version of BIFF8, the kinds of substream
constexpr uint16_t kBiff8 = 0x0600, kBiff5 = 0x0500, kGlobalsStream = 0x0005, kWorksheetStream = 0x0010;
// NAME flags: hidden, function, procedure, built-in (print areas, filters)
constexpr uint16_t kNameSkipped = 0x0001 | 0x0002 | 0x0008 | 0x0020;
// SUPBOOK: the count that marks the workbook itself
constexpr uint16_t kSupBookSelf = 0x0401;

[[noreturn]] void Damaged(const std::string& why) { throw CComError(kHrFail, "is damaged: " + why); }

class BiffRecords;

// One record's body and the CONTINUE records that carry it on, read as one run of bytes; characters of a
// string that cross into a CONTINUE are preceded there by a new flags byte. The CONTINUEs are read as the body
// reaches them, so that a long run (the shared strings) is never held whole.
class BiffBody {
 public:
  // bytes given whole
  explicit BiffBody(std::vector<std::string_view> parts) : m_parts(std::move(parts)) {
    for (auto p : m_parts) m_left += p.size();
    if (!m_parts.empty()) m_current = m_parts[0];
  }
  // the record records stands on: its first part, then continued bytes in its CONTINUEs
  BiffBody(std::string_view first, BiffRecords* records, uint64_t continued)
      : m_current(first), m_records(records), m_left(first.size() + continued) {}

  uint64_t Left() const { return m_left; }
  uint8_t U8() {
    uint8_t v;
    Raw(&v, 1);
    return v;
  }
  uint16_t U16() {
    uint8_t b[2];
    Raw(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  uint32_t U32() {
    uint8_t b[4];
    Raw(b, 4);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }
  double F64() {
    uint8_t b[8];
    Raw(b, 8);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  void Skip(uint64_t n) {
    while (n) {
      NextPartIfDone();
      const size_t step = static_cast<size_t>(std::min<uint64_t>(n, m_current.size() - m_at));
      m_at += step, n -= step, m_left -= step;
    }
  }
  // count characters, one byte each (the low bytes of UTF-16) or two, as UTF-8
  std::string Chars(size_t count, bool wide) {
    std::string units;  // UTF-16 little-endian
    while (count) {
      if (m_at == m_current.size()) {
        NextPartIfDone();
        wide = (U8() & 0x01) != 0;
      }
      const size_t width = wide ? 2 : 1;
      const size_t n = std::min(count, (m_current.size() - m_at) / width);
      if (n == 0) Damaged("a string breaks inside a character");
      const char* p = m_current.data() + m_at;
      for (size_t i = 0; i < n; ++i) {
        units.push_back(p[i * width]);
        units.push_back(wide ? p[i * width + 1] : '\0');
      }
      m_at += n * width, count -= n, m_left -= n * width;
    }
    return zt::Utf16LeToUtf8(units);
  }
  // A string with a 16-bit count and a flags byte (XLUnicodeString).
  std::string String16() {
    const uint16_t count = U16();
    return Chars(count, (U8() & 0x01) != 0);
  }
  // count bytes of an Excel 5.0/95 string in the workbook's code page, as UTF-8
  std::string Bytes8(size_t count, uint16_t codepage) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(U8()));
    return CodePageText(bytes, codepage);
  }

  // The CODEPAGE record's number (none: Windows-1252; 0x8001 is Excel's own number for it); text that the code
  // page cannot give is refused, never read in another one.
  static std::string CodePageText(const std::string& bytes, uint16_t codepage) {
    const int page = codepage == 0 || codepage == 0x8001 ? 1252 : codepage;
    if (std::optional<std::string> text = CodePageToUtf8(bytes, page)) return *text;
    throw CComError(kHrFail, "holds text in code page " + std::to_string(codepage) + ", which cannot be read");
  }

 private:
  void NextPartIfDone();
  // A run at a time: a value that crosses into a CONTINUE is rare, a row of numbers is millions of values.
  void Raw(uint8_t* out, size_t n) {
    while (n) {
      NextPartIfDone();
      const size_t step = std::min(n, m_current.size() - m_at);
      std::memcpy(out, m_current.data() + m_at, step);
      out += step, n -= step, m_at += step, m_left -= step;
    }
  }
  std::vector<std::string_view> m_parts;  // given whole
  size_t m_part = 0;
  std::string_view m_current;
  size_t m_at = 0;
  BiffRecords* m_records = nullptr;  // or pulled from there
  uint64_t m_left = 0;  // bytes not yet read, in all parts
};

// The records of the stream from an offset on, read through a window of the stream.
class BiffRecords {
 public:
  BiffRecords(BiffInput& stream, uint64_t at) : m_stream(stream), m_next(at) {}

  // The next record, past the CONTINUEs of the one before; false at the end of the stream.
  bool Next() {
    m_at = m_next;
    if (m_at >= m_stream.Size()) return false;
    m_type = Header(m_at, m_size);
    Bytes(m_at + 4, m_size, m_first);
    uint64_t at = m_at + 4 + m_size;
    m_continues.clear();
    m_continued = 0;
    m_continueAt = 0;
    uint16_t size;
    while (m_stream.Size() - at >= 4 && Header(at, size) == kContinue) {
      m_continues.emplace_back(at + 4, size);
      m_continued += size;
      at += 4 + size;
    }
    m_next = at;
    return true;
  }
  uint16_t Type() const { return m_type; }
  uint16_t Size() const { return m_size; }
  BiffBody Body() { return BiffBody(m_first, this, m_continued); }

  // The next CONTINUE's bytes, valid until the next call; false after the last.
  bool NextContinue(std::string_view& part) {
    if (m_continueAt >= m_continues.size()) return false;
    const auto [at, size] = m_continues[m_continueAt++];
    Bytes(at, size, m_part);
    part = m_part;
    return true;
  }

 private:
  uint16_t Header(uint64_t at, uint16_t& size) {
    if (m_stream.Size() - at < 4) Damaged("it ends inside a record");
    std::string head;
    Bytes(at, 4, head);
    const auto u16 = [&](size_t i) {
      return static_cast<uint16_t>(static_cast<uint8_t>(head[i]) | static_cast<uint8_t>(head[i + 1]) << 8);
    };
    size = u16(2);
    if (m_stream.Size() - at - 4 < size) Damaged("it ends inside a record");
    return u16(0);
  }
  // The bytes of the stream from an offset, through the window.
  void Bytes(uint64_t at, size_t size, std::string& out) {
    constexpr size_t kWindow = 64 << 10;
    if (at < m_windowAt || at + size > m_windowAt + m_window.size()) {
      const uint64_t take = std::max<uint64_t>(size, std::min<uint64_t>(kWindow, m_stream.Size() - at));
      m_window.resize(static_cast<size_t>(take));
      m_stream.Read(at, m_window.size(), m_window.data());
      m_windowAt = at;
    }
    out.assign(m_window, static_cast<size_t>(at - m_windowAt), size);
  }

  BiffInput& m_stream;
  uint64_t m_at = 0, m_next;
  uint16_t m_type = 0, m_size = 0;
  std::string m_first, m_part;
  std::vector<std::pair<uint64_t, uint16_t>> m_continues;  // where each CONTINUE's bytes lie, and how many
  uint64_t m_continued = 0;
  size_t m_continueAt = 0;
  std::string m_window;
  uint64_t m_windowAt = 0;
};

void BiffBody::NextPartIfDone() {
  while (m_at == m_current.size()) {
    if (m_records) {
      if (!m_records->NextContinue(m_current)) Damaged("a record ends before its values do");
    } else {
      if (m_part + 1 >= m_parts.size()) Damaged("a record ends before its values do");
      m_current = m_parts[++m_part];
    }
    m_at = 0;
  }
}

struct Xti {
  uint16_t supBook, first, last;
};

struct PendingName {
  std::string name;
  std::string formula;
};

// Of a name's formula: whether it is one 3-D area or one 3-D cell reference, each token of the size given.
enum class Reference3d { none, area, cell };
Reference3d Reference3dOf(const std::string& f, size_t areaSize, size_t cellSize) {
  if (f.empty()) return Reference3d::none;
  const uint8_t ptg = static_cast<uint8_t>(f[0]);
  if ((ptg == 0x3B || ptg == 0x5B || ptg == 0x7B) && f.size() == areaSize) return Reference3d::area;
  if ((ptg == 0x3A || ptg == 0x5A || ptg == 0x7A) && f.size() == cellSize) return Reference3d::cell;
  return Reference3d::none;
}

uint16_t U16At(const std::string& f, size_t i) {
  return static_cast<uint16_t>(static_cast<uint8_t>(f[i]) | static_cast<uint8_t>(f[i + 1]) << 8);
}

SheetArea Rectangle(const std::string& sheet, size_t top, size_t bottom, size_t left, size_t right) {
  SheetArea out;
  out.sheet = sheet;
  out.top = std::min(top, bottom), out.bottom = std::max(top, bottom);
  out.left = std::min(left, right), out.right = std::max(left, right);
  return out;
}

// A name's formula when it is one rectangle (or cell) of one worksheet of this workbook.
std::optional<SheetArea> AreaOf(const std::string& f, const std::vector<bool>& selfBooks,
                                const std::vector<Xti>& xtis, const std::vector<BiffSheet>& sheets) {
  const Reference3d kind = Reference3dOf(f, 11, 7);
  if (kind == Reference3d::none) return std::nullopt;
  const uint16_t xti = U16At(f, 1);
  if (xti >= xtis.size()) return std::nullopt;
  const Xti& x = xtis[xti];
  if (x.supBook >= selfBooks.size() || !selfBooks[x.supBook]) return std::nullopt;
  if (x.first != x.last || x.first >= sheets.size() || !sheets[x.first].worksheet) return std::nullopt;
  size_t top = U16At(f, 3), bottom = top, left = U16At(f, 5) & 0x3FFFu, right = left;
  if (kind == Reference3d::area) bottom = U16At(f, 5), left = U16At(f, 7) & 0x3FFFu, right = U16At(f, 9) & 0x3FFFu;
  if (std::max(left, right) > 0xFF) return std::nullopt;
  return Rectangle(sheets[x.first].name, top, bottom, left, right);
}

// An Excel 5.0/95 name's formula when it is one rectangle (or cell) of one worksheet of this workbook: a 3-D
// reference whose EXTERNSHEET index is negative, a reference into the workbook itself, holds the sheets' indexes.
std::optional<SheetArea> AreaOfBiff5(const std::string& f, const std::vector<BiffSheet>& sheets) {
  const Reference3d kind = Reference3dOf(f, 21, 18);
  if (kind == Reference3d::none) return std::nullopt;
  if (static_cast<int16_t>(U16At(f, 1)) >= 0) return std::nullopt;  // another workbook's
  const uint16_t first = U16At(f, 11), last = U16At(f, 13);
  if (first != last || first >= sheets.size() || !sheets[first].worksheet) return std::nullopt;
  // rows carry their relative flags in their two high bits
  size_t top = U16At(f, 15) & 0x3FFFu, bottom = top, left = static_cast<uint8_t>(f[17]), right = left;
  if (kind == Reference3d::area)
    bottom = U16At(f, 17) & 0x3FFFu, left = static_cast<uint8_t>(f[19]), right = static_cast<uint8_t>(f[20]);
  return Rectangle(sheets[first].name, top, bottom, left, right);
}

// The shared strings to the sink, read as they come.
uint32_t ReadSst(BiffBody body, const BiffStringSink& strings) {
  body.U32();  // references to strings in the workbook
  const uint32_t unique = body.U32();
  uint32_t read = 0;
  for (; read < unique && body.Left() > 0; ++read) {
    const uint16_t count = body.U16();
    const uint8_t flags = body.U8();
    const uint16_t runs = flags & 0x08 ? body.U16() : 0;
    const uint32_t extra = flags & 0x04 ? body.U32() : 0;
    strings(count == 0 ? std::string() : body.Chars(count, flags & 0x01));
    body.Skip(size_t{runs} * 4);
    body.Skip(extra);
  }
  return read;
}

void Check(bool ok, const char* why) {
  if (!ok) Damaged(why);
}

// The first record: a BOF of the kind given; its version.
uint16_t ReadBof(BiffRecords& records, uint16_t kind, const char* where) {
  if (!records.Next() || records.Type() != kBof || records.Size() < 4) {
    if (kind == kGlobalsStream) throw CComError(kHrFail, "is not an Excel 97-2003 workbook that can be read");
    Damaged(std::string(where) + " does not start where the workbook says");
  }
  BiffBody body = records.Body();
  const uint16_t version = body.U16(), type = body.U16();
  if ((version != kBiff8 && version != kBiff5) || type != kind) {
    if (kind == kGlobalsStream) throw CComError(kHrFail, "is not an Excel 97-2003 workbook that can be read");
    Damaged(std::string(where) + " does not start where the workbook says");
  }
  return version;
}

}  // namespace

void MemoryBiffInput::Read(uint64_t offset, size_t size, char* out) {
  if (offset > m_bytes.size() || size > m_bytes.size() - offset) Damaged("it ends inside a record");
  std::memcpy(out, m_bytes.data() + offset, size);
}

BiffGlobals ReadBiffGlobals(BiffInput& stream, const BiffStringSink* strings) {
  BiffGlobals g;
  // a stream that does not start with a BOF record is no workbook, rather than a damaged one
  char head[2] = {};
  if (stream.Size() >= 8) stream.Read(0, 2, head);
  if (stream.Size() < 8 || head[0] != '\x09' || head[1] != '\x08')
    throw CComError(kHrFail, "is not an Excel 97-2003 workbook that can be read");
  BiffRecords records(stream, 0);
  g.biff5 = ReadBof(records, kGlobalsStream, "the workbook") == kBiff5;
  std::vector<uint16_t> xfFormats;
  std::map<uint16_t, bool> customDates;
  std::vector<bool> selfBooks;
  std::vector<Xti> xtis;
  std::vector<PendingName> names;
  bool ended = false;
  while (!ended && records.Next()) {
    BiffBody body = records.Body();
    switch (records.Type()) {
      case kEof:
        ended = true;
        break;
      case kFilePass:
        throw CComError(kHrFail, "is protected by a password");
      case kCodePage:
        g.codepage = body.U16();
        break;
      case kDateMode:
        g.date1904 = body.U16() != 0;
        break;
      case kBoundSheet: {
        BiffSheet s;
        s.offset = body.U32();
        body.U8();  // visibility
        s.worksheet = body.U8() == 0;
        const uint8_t count = body.U8();
        s.name = g.biff5 ? body.Bytes8(count, g.codepage) : body.Chars(count, body.U8() & 0x01);
        g.sheets.push_back(std::move(s));
        break;
      }
      case kSst:
        if (strings && !g.biff5) g.sharedStrings += ReadSst(std::move(body), *strings);
        break;
      case kFormat: {
        const uint16_t id = body.U16();
        customDates[id] = IsDateFormatCode(g.biff5 ? body.Bytes8(body.U8(), g.codepage) : body.String16());
        break;
      }
      case kXf:
        body.U16();  // font
        xfFormats.push_back(body.U16());
        break;
      case kSupBook:
        if (g.biff5) break;
        body.U16();  // sheets
        selfBooks.push_back(body.U16() == kSupBookSelf);
        break;
      case kExternSheet: {
        if (g.biff5) break;  // an Excel 5.0/95 reference into the workbook names its sheets itself
        const uint16_t count = body.U16();
        Check(size_t{count} * 6 <= body.Left(), "its sheet references run past their record");
        xtis.clear();
        for (uint16_t i = 0; i < count; ++i) {
          Xti x;
          x.supBook = body.U16(), x.first = body.U16(), x.last = body.U16();
          xtis.push_back(x);
        }
        break;
      }
      case kName: {
        const uint16_t flags = body.U16();
        body.U8();  // shortcut key
        const uint8_t count = body.U8();
        const uint16_t size = body.U16();
        body.U16();
        const uint16_t sheet = body.U16();
        body.U32();  // menu, description, help and status texts: their lengths
        std::string name = g.biff5 ? body.Bytes8(count, g.codepage) : body.Chars(count, body.U8() & 0x01);
        Check(size <= body.Left(), "a name's formula runs past its record");
        std::string formula;
        for (uint16_t i = 0; i < size; ++i) formula.push_back(static_cast<char>(body.U8()));
        // hidden, sheet-local, built-in and function names are no tables
        if ((flags & kNameSkipped) || sheet != 0 || name.empty()) break;
        if (EqualsNoCase(std::string_view(name).substr(0, 6), "_xlnm.")) break;
        names.push_back({std::move(name), std::move(formula)});
        break;
      }
      default:
        break;
    }
  }
  for (uint16_t f : xfFormats) {
    auto c = customDates.find(f);
    g.dateStyles.push_back(c != customDates.end() ? c->second : IsBuiltInDateFormat(f));
  }
  for (auto& n : names)
    if (auto area = g.biff5 ? AreaOfBiff5(n.formula, g.sheets) : AreaOf(n.formula, selfBooks, xtis, g.sheets))
      g.ranges.push_back({std::move(n.name), *area});
  return g;
}

void ReadBiffSheet(BiffInput& stream, const BiffGlobals& globals, size_t index, const BiffStringSink& strings,
                   const std::function<void(const BiffCell&)>& onCell) {
  const uint32_t shared = globals.sharedStrings;
  uint32_t own = 0;  // the texts the sheet holds itself so far
  if (index >= globals.sheets.size()) return;
  const uint64_t offset = globals.sheets[index].offset;
  if (offset >= stream.Size()) Damaged("a worksheet starts past its end");
  BiffRecords records(stream, offset);
  // Some writers mark an Excel 5.0/95 workbook's sheets as of Excel 97: a sheet is read in the workbook's version.
  ReadBof(records, kWorksheetStream, "a worksheet");
  auto string16 = [&](BiffBody& body) {
    return globals.biff5 ? body.Bytes8(body.U16(), globals.codepage) : body.String16();
  };

  auto number = [&](uint32_t row, uint32_t column, uint16_t style, double v) {
    if (!std::isfinite(v)) return;
    BiffCell c;
    c.row = row, c.column = column;
    const bool date = style < globals.dateStyles.size() && globals.dateStyles[style];
    c.kind = date ? SheetCell::kDate : SheetCell::kNumber;
    c.number = date ? WorkbookSerialToVariantDate(v, globals.date1904) : v;
    onCell(c);
  };
  // a cell that holds the empty string is a cell of the sheet (a row of them is a record); a formula whose result
  // is the empty string is not
  auto text = [&](uint32_t row, uint32_t column, const std::string& s, bool formula) {
    if (formula && s.empty()) return;
    if (uint64_t(shared) + own >= UINT32_MAX) Damaged("a worksheet holds more texts than a workbook may");
    strings(s);
    onCell({row, column, SheetCell::kText, 0, shared + own++});
  };

  // a formula whose result is text has it in the STRING record after it
  bool pendingString = false;
  uint32_t pendingRow = 0, pendingColumn = 0;
  int depth = 1;  // charts embedded in the sheet bring their own BOF and EOF
  while (depth > 0 && records.Next()) {
    const uint16_t type = records.Type();
    if (type == kBof) {
      ++depth;
      continue;
    }
    if (type == kEof) {
      --depth;
      continue;
    }
    if (depth > 1) continue;
    BiffBody body = records.Body();
    if (type == kString) {
      if (pendingString) text(pendingRow, pendingColumn, string16(body), true);
      pendingString = false;
      continue;
    }
    if (type != kNumber && type != kRk && type != kMulRk && type != kLabelSst && type != kLabel &&
        type != kRString && type != kBoolErr && type != kFormula)
      continue;
    pendingString = false;
    const uint16_t row = body.U16(), column = body.U16();
    Check(column < kSheetMaxColumns, "a cell lies beyond the last column");
    if (type == kMulRk) {
      Check(body.Left() >= 2, "a row of numbers is shorter than its record says");
      const size_t count = (body.Left() - 2) / 6;
      Check(column + count <= kSheetMaxColumns, "a cell lies beyond the last column");
      for (size_t i = 0; i < count; ++i) {
        const uint16_t style = body.U16();
        number(row, column + i, style, XlsbRkNumber(body.U32()));
      }
      continue;
    }
    const uint16_t style = body.U16();
    switch (type) {
      case kNumber:
        number(row, column, style, body.F64());
        break;
      case kRk:
        number(row, column, style, XlsbRkNumber(body.U32()));
        break;
      case kLabelSst: {
        const uint32_t i = body.U32();
        if (i < shared) onCell({row, column, SheetCell::kText, 0, i});
        break;
      }
      case kLabel:
      case kRString:
        text(row, column, string16(body), false);
        break;
      case kBoolErr: {
        const uint8_t value = body.U8();
        // An error value holds its place in the used range, with no value of its own.
        if (body.U8() == 0)
          onCell(BiffCell{row, column, SheetCell::kBool, value != 0 ? 1.0 : 0.0, 0});
        else
          onCell(BiffCell{row, column, SheetCell::kError, 0, 0});
        break;
      }
      case kFormula: {
        uint8_t value[8];
        for (auto& b : value) b = body.U8();
        if (value[6] != 0xFF || value[7] != 0xFF) {
          BiffBody v({std::string_view(reinterpret_cast<const char*>(value), 8)});
          number(row, column, style, v.F64());
        } else if (value[0] == 0) {
          pendingString = true, pendingRow = row, pendingColumn = column;
        } else if (value[0] == 1) {
          onCell(BiffCell{row, column, SheetCell::kBool, value[2] != 0 ? 1.0 : 0.0, 0});
        } else if (value[0] == 2) {
          onCell(BiffCell{row, column, SheetCell::kError, 0, 0});
        }  // 3 the empty string: an empty cell
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace zt
