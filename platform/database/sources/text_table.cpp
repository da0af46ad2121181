// Text files of a folder as tables, described by the folder's schema.ini: delimited files parsed by libcsv,
// fixed-width files cut by the widths of their columns.
#include <csv.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/core/c_callback.h"
#include "platform/core/bytes.h"
#include "platform/core/private_profile.h"
#include "platform/core/regular_file.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/text_schema.h"

namespace zt {

namespace {

namespace fs = std::filesystem;


// How a file is read: the encoding its text decodes from, and the bytes of its mark to pass over.
struct FileEncoding {
  std::string charset;
  size_t skip = 0;
  bool operator==(const FileEncoding&) const = default;
};

// Files are read a piece at a time; a small file in one piece of its size.
size_t PieceSizeOf(const std::string& path) {
  constexpr uintmax_t kLargestPiece = 1 << 20;
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  return static_cast<size_t>(ec ? kLargestPiece : std::clamp<uintmax_t>(size, 1, kLargestPiece));
}

// What the bytes of a file that declares no encoding are, found in one pass in pieces. The scans of the last
// few files are kept as they were: the statements of one job open the same file several times.
struct FileScan {
  FoundEncoding found = FoundEncoding::utf8;
  uint64_t bad = 0;
};

FileScan ScanFile(const std::string& path) {
  const size_t kPiece = PieceSizeOf(path);
  TextEncodingScan scan;
  RequireRegularFile(path);
  std::ifstream in(path, std::ios::binary);
  Bytes piece;
  while (ReadPiece(in, kPiece, piece)) {
    ThrowWhenStopAsked();
    scan.Feed(piece);
  }
  FileScan out;
  out.found = scan.Finish(AnsiCodePage());
  out.bad = scan.BadOffset();
  return out;
}

struct ScanKey {
  std::string path;
  uintmax_t size = 0;
  int64_t modified = 0;
  bool operator==(const ScanKey&) const = default;
};
std::mutex g_scansLock;
std::deque<std::pair<ScanKey, FileScan>> g_scans;

FileScan ScanFileOnce(const std::string& path) {
  std::error_code ec;
  ScanKey key{path, fs::file_size(path, ec), 0};
  if (!ec) key.modified = fs::last_write_time(path, ec).time_since_epoch().count();
  if (ec) return ScanFile(path);
  {
    std::lock_guard lock(g_scansLock);
    for (const auto& [kept, scan] : g_scans)
      if (kept == key) return scan;
  }
  const FileScan scan = ScanFile(path);
  std::lock_guard lock(g_scansLock);
  g_scans.emplace_front(key, scan);
  if (g_scans.size() > 8) g_scans.pop_back();
  return scan;
}

// A byte-order mark says it first, then schema.ini's CharacterSet, then the file's own bytes (text_file.h).
// A file whose bytes cannot be told is refused here, before any of its records is read.
FileEncoding EncodingOf(const std::string& path, const TextFormatSchema& format, const std::string& section) {
  char mark[4] = {};
  RequireRegularFile(path);
  std::ifstream(path, std::ios::binary).read(mark, 4);
  const std::string_view head(mark, 4);
  // UTF-32's marks first: the little-endian one begins as UTF-16's does
  if (head == std::string_view("\xFF\xFE\0\0", 4)) return {"UTF-32LE", 4};
  if (head == std::string_view("\0\0\xFE\xFF", 4)) return {"UTF-32BE", 4};
  if (head.substr(0, 3) == "\xEF\xBB\xBF") return {"UTF-8", 3};
  if (head.substr(0, 2) == "\xFF\xFE") return {"UTF-16LE", 2};
  if (head.substr(0, 2) == "\xFE\xFF") return {"UTF-16BE", 2};
  if (!format.charset.empty()) {
    if (!TextDecoder(format.charset).Known())
      throw CComError(kHrFail, "schema.ini gives '" + section + "' the character set '" + format.characterSetText +
                                   "', which cannot be read.");
    return {format.charset, 0};
  }
  const FileScan scan = ScanFileOnce(path);
  switch (scan.found) {
    case FoundEncoding::ansi:
      if (AnsiCodePage() == 0)
        throw CComError(kHrFail, "'" + path + "' is neither marked nor UTF-8, and the setting AnsiCodePage of "
                                 "settings.ini names no ANSI code page to read it in: it is not read.");
      return {AnsiCharset(), 0};
    case FoundEncoding::utf16le:
      return {"UTF-16LE", 0};
    case FoundEncoding::utf16be:
      return {"UTF-16BE", 0};
    case FoundEncoding::mixed:
      throw CComError(kHrFail, MixedEncodingMessage(path, scan.bad));
    default:
      return {"UTF-8", 0};
  }
}

[[noreturn]] void NotText(const std::string& path, const FileEncoding& encoding, uint64_t offset) {
  throw CComError(kHrFail, "'" + path + "' is not valid text in its character set " + encoding.charset +
                               " (byte " + std::to_string(offset + encoding.skip) + ").");
}

using RecordCallback = std::function<void(const std::vector<std::string>& fields, size_t count)>;

struct CsvContext {
  std::vector<std::string> row;  // reused: fields beyond count are left over from longer records
  size_t count = 0;
  const RecordCallback* onRecord = nullptr;
  CallbackFault fault;  // exceptions do not travel through the parser's C frames
};

int IsBlank(unsigned char c) { return c == ' '; }
int IsNothing(unsigned char) { return 0; }

// Calls back once per record, in order, as the text arrives piece by piece.
class RecordCutter {
 public:
  virtual ~RecordCutter() = default;
  virtual void Feed(std::string_view text) = 0;
  // The text's end: the last record is handed over.
  virtual void Finish() = 0;
  // Nothing more is read: the rest of the text holds no records.
  virtual bool Ended() const { return false; }
};

class DelimitedParser : public RecordCutter {
 public:
  DelimitedParser(char delimiter, int quote, const RecordCallback& onRecord) {
    csv_init(&m_parser, 0);
    csv_set_delim(&m_parser, static_cast<unsigned char>(delimiter));
    csv_set_quote(&m_parser, static_cast<unsigned char>(quote));
    csv_set_space_func(&m_parser, delimiter == ' ' ? IsNothing : IsBlank);
    m_context.onRecord = &onRecord;
  }
  ~DelimitedParser() { csv_free(&m_parser); }
  DelimitedParser(const DelimitedParser&) = delete;
  DelimitedParser& operator=(const DelimitedParser&) = delete;

  void Feed(std::string_view text) override {
    csv_parse(&m_parser, text.data(), text.size(), Field, EndRow, &m_context);
    m_context.fault.Rethrow();
  }
  void Finish() override {
    csv_fini(&m_parser, Field, EndRow, &m_context);
    m_context.fault.Rethrow();
  }

 private:
  static void Field(void* data, size_t length, void* ctx) {
    auto* c = static_cast<CsvContext*>(ctx);
    if (c->fault.Failed()) return;
    RunCallback(c->fault, 0, [&] {
      const char* bytes = data ? static_cast<const char*>(data) : "";
      if (c->count < c->row.size())
        c->row[c->count].assign(bytes, length);
      else
        c->row.emplace_back(bytes, length);
      ++c->count;
      return 0;
    });
  }
  static void EndRow(int, void* ctx) {
    auto* c = static_cast<CsvContext*>(ctx);
    if (c->fault.Failed()) return;
    RunCallback(c->fault, 0, [&] {
      (*c->onRecord)(c->row, c->count);
      return 0;
    });
    c->count = 0;
  }

  csv_parser m_parser;
  CsvContext m_context;
};

// The file's text, handed over a piece at a time as it is decoded (the last piece holds what the decoder kept back
// to the end, as a code page that composes letters does): a large file is never held whole. `more` stops it early.
void ReadTextPieces(const std::string& path, const FileEncoding& encoding,
                    const std::function<void(const std::string& text)>& onText,
                    const std::function<bool()>& more = [] { return true; }) {
  RequireRegularFile(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CComError(kHrFail, "'" + path + "' cannot be opened.");
  const size_t pieceSize = PieceSizeOf(path);
  TextDecoder decoder(encoding.charset);
  Bytes piece;
  std::string text;
  bool first = true;
  while (more() && ReadPiece(in, pieceSize, piece)) {
    ThrowWhenStopAsked();
    BytesView bytes = piece;
    if (first) bytes = bytes.subspan(std::min(encoding.skip, bytes.size()));
    first = false;
    text.clear();
    if (!decoder.Decode(bytes, text)) NotText(path, encoding, decoder.BadOffset());
    onText(text);
  }
  if (!more()) return;
  text.clear();
  if (!decoder.Finish(text)) NotText(path, encoding, decoder.BadOffset());
  onText(text);
}

// The records of a fixed-width file, cut as its text arrives piece by piece. Ragged rows end at a line end; other
// records are the widths' sum long, up to a record of line ends only, after which nothing is read.
class FixedCutter : public RecordCutter {
 public:
  FixedCutter(std::vector<size_t> widths, bool ragged, const RecordCallback& onRecord)
      : m_widths(std::move(widths)), m_ragged(ragged), m_onRecord(onRecord) {
    for (size_t w : m_widths) m_total += w;
    m_ended = !m_ragged && m_total == 0;
  }
  void Feed(std::string_view text) override {
    if (m_ended) return;
    AppendCodePoints(text);
    Cut(false);
  }
  void Finish() override {
    if (!m_ended) Cut(true);
  }
  bool Ended() const override { return m_ended; }

 private:
  void AppendCodePoints(std::string_view text) {
    // what was cut already goes first, once a piece, so that keeping the rest costs what the rest is
    m_pending.erase(0, m_start);
    m_start = 0;
    m_pending += ToCodePoints(text);
  }
  void Hand(std::u32string_view record) {
    size_t at = 0;
    for (size_t f = 0; f < m_widths.size(); ++f) {
      const std::u32string_view part = at < record.size() ? record.substr(at, m_widths[f]) : std::u32string_view();
      if (f < m_fields.size())
        m_fields[f] = TrimRight(FromCodePoints(part));
      else
        m_fields.push_back(TrimRight(FromCodePoints(part)));
      at += m_widths[f];
    }
    m_onRecord(m_fields, m_widths.size());
  }
  void Cut(bool last) {
    const std::u32string_view pending(m_pending);
    size_t& start = m_start;
    if (m_ragged) {
      for (;;) {
        size_t end = pending.find_first_of(U"\r\n", start);
        if (end == std::u32string::npos) {
          if (!last || start == pending.size()) break;
          end = pending.size();
        }
        if (end > start) Hand(pending.substr(start, end - start));
        start = std::min(end + 1, pending.size());
        if (end == pending.size()) break;
      }
      return;
    }
    while (!m_ended && start < pending.size() && (last || pending.size() - start >= m_total)) {
      const std::u32string_view record = pending.substr(start, m_total);
      if (record.find_first_not_of(U"\r\n") == std::u32string_view::npos) {
        m_ended = true;
        break;
      }
      Hand(record);
      start += record.size();
    }
  }

  std::vector<size_t> m_widths;
  bool m_ragged;
  const RecordCallback& m_onRecord;
  size_t m_total = 0;
  bool m_ended = false;     // a record of line ends only: nothing after it is read
  std::u32string m_pending;  // letters not yet cut into records, from m_start
  size_t m_start = 0;
  std::vector<std::string> m_fields;  // reused from record to record
};

// The file's records, read a piece at a time as they are cut.
void ParseFile(const std::string& path, const FileEncoding& encoding, RecordCutter& cutter) {
  ReadTextPieces(path, encoding, [&](const std::string& text) { cutter.Feed(text); }, [&] { return !cutter.Ended(); });
  cutter.Finish();
}

struct ColumnKind {
  int16_t type = adVarWChar;
  int32_t size = 255;
};

ColumnKind KindOfSchemaType(const TextColumnSchema& c) {
  std::string t = MakeUpper(c.type);
  int width = Atoi(c.width);
  if (t == "BIT") return {adBoolean, 2};
  if (t == "BYTE") return {adUnsignedTinyInt, 1};
  if (t == "SHORT") return {adSmallInt, 2};
  if (t == "LONG" || t == "INTEGER") return {adInteger, 4};
  if (t == "CURRENCY") return {adCurrency, 8};
  if (t == "SINGLE") return {adSingle, 4};
  if (t == "DOUBLE" || t == "FLOAT") return {adDouble, 8};
  if (t == "DATETIME" || t == "DATE") return {adDate, 8};
  if (t == "MEMO" || t == "LONGCHAR") return {adLongVarWChar, 0};
  return {adVarWChar, width > 0 && width <= 255 ? width : 255};
}

struct Conventions {
  std::string decimal = ".";
  std::string currencySymbol = "$";
  std::string currencyDecimal = ".";
  std::string currencyThousand = ",";
  std::string datePattern;  // empty: ISO or M/d/yyyy
};

std::optional<double> ParseNumber(std::string text, const std::string& decimal) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (!decimal.empty() && decimal != ".") text = Replace(text, decimal, ".");
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseCurrency(std::string text, const Conventions& c) {
  text = Trim(text);
  bool negative = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = text.substr(1, text.size() - 2);
  }
  if (!c.currencySymbol.empty()) text = Replace(text, c.currencySymbol, "");
  if (!c.currencyThousand.empty() && c.currencyThousand != c.currencyDecimal)
    text = Replace(text, c.currencyThousand, "");
  text = Remove(Trim(text), ' ');
  if (!text.empty() && text.back() == '-') {
    negative = !negative;
    text.pop_back();
  }
  if (!text.empty() && text.front() == '-') {
    negative = !negative;
    text.erase(0, 1);
  }
  auto v = ParseNumber(text, c.currencyDecimal);
  if (!v) return std::nullopt;
  return negative ? -*v : *v;
}

const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// The date by a schema.ini pattern: d dd M MM MMM MMMM yy yyyy h hh H HH n nn (m mm) s ss; day names skipped.
std::optional<double> ParsePatternDate(const std::string& text, const std::string& pattern) {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  bool pm = false, am = false;
  size_t at = 0;
  auto digits = [&](size_t most, int& out) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t start = at;
    int v = 0;
    while (at < text.size() && at - start < most && std::isdigit(static_cast<unsigned char>(text[at])))
      v = v * 10 + (text[at++] - '0');
    if (at == start) return false;
    out = v;
    return true;
  };
  auto word = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t start = at;
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
    return MakeUpper(text.substr(start, at - start));
  };
  for (size_t p = 0; p < pattern.size();) {
    char c = pattern[p];
    size_t n = 1;
    while (p + n < pattern.size() && pattern[p + n] == c) ++n;
    p += n;
    switch (c) {
      case 'd':
        if (n >= 3) {
          word();
        } else if (!digits(2, day)) {
          return std::nullopt;
        }
        break;
      case 'M':
        if (n >= 3) {
          std::string w = word();
          month = 0;
          for (int i = 0; i < 12 && w.size() >= 3; ++i)
            if (std::string_view(kMonths[i]).substr(0, w.size()) == w) month = i + 1;
          if (!month) return std::nullopt;
        } else if (!digits(2, month)) {
          return std::nullopt;
        }
        break;
      case 'y':
        if (!digits(n <= 2 ? 2 : 4, year)) return std::nullopt;
        if (n <= 2) year += year < 30 ? 2000 : 1900;
        break;
      case 'h':
      case 'H':
        if (!digits(2, hour)) return std::nullopt;
        break;
      case 'n':
      case 'm':
        if (!digits(2, minute)) return std::nullopt;
        break;
      case 's':
        if (!digits(2, second)) return std::nullopt;
        break;
      case 't':
      case 'A': {
        std::string w = word();
        pm = w.rfind("P", 0) == 0;
        am = w.rfind("A", 0) == 0;
        while (p < pattern.size() && std::isalpha(static_cast<unsigned char>(pattern[p]))) ++p;
        break;
      }
      default:
        // a separator of the pattern: the value's own separator is passed over, whatever it is
        if (at < text.size() && !std::isalnum(static_cast<unsigned char>(text[at]))) ++at;
        break;
    }
  }
  if (Trim(text.substr(std::min(at, text.size()))).size() > 0) return std::nullopt;
  if (pm && hour < 12) hour += 12;
  if (am && hour == 12) hour = 0;
  return MakeVariantDate(year, month, day, hour, minute, second);
}

std::optional<double> ParseDate(const std::string& text, const Conventions& c) {
  std::string t = Trim(text);
  if (!c.datePattern.empty())
    if (auto d = ParsePatternDate(t, c.datePattern)) return d;
  if (auto d = ParseVariantDate(t)) return d;
  if (auto d = ParsePatternDate(t, "M/d/yyyy H:n:s")) return d;
  if (auto d = ParsePatternDate(t, "M/d/yyyy H:n")) return d;
  return ParsePatternDate(t, "M/d/yyyy");
}

// A whole number as the file writes it, where it is one; else its text.
AdoVariant WholeNumberAsWritten(const std::string& text) {
  const std::string t = Trim(text);
  const char* first = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
  const char* last = t.data() + t.size();
  int64_t v = 0;
  if (auto [end, ec] = std::from_chars(first, last, v); ec != std::errc() || end != last || first == last)
    return AdoVariant::Text(text);
  return AdoVariant::Int(v >= INT32_MIN && v <= INT32_MAX ? VT_I4 : VT_I8, v);
}

// A value by its column's type; one that does not read as that type (a number in other conventions than the
// file's, a date in another pattern, a number too large for its column) is the text the file holds, as SQLite
// keeps a value of another type than its column's: it prints as its maker wrote it.
AdoVariant Convert(const std::string& text, int16_t type, const Conventions& c) {
  if (text.empty()) return AdoVariant::Null();
  switch (type) {
    case adBoolean: {
      std::string t = MakeUpper(Trim(text));
      if (t == "TRUE" || t == "YES" || t == "ON" || t == "1" || t == "-1")
        return AdoVariant::Int(VT_BOOL, VARIANT_TRUE);
      if (t == "FALSE" || t == "NO" || t == "OFF" || t == "0") return AdoVariant::Int(VT_BOOL, VARIANT_FALSE);
      return AdoVariant::Text(text);
    }
    case adUnsignedTinyInt:
    case adSmallInt:
    case adInteger: {
      auto v = ParseNumber(text, c.decimal);
      if (!v) return AdoVariant::Text(text);
      double low = type == adUnsignedTinyInt ? 0 : type == adSmallInt ? -32768 : -2147483648.0;
      double high = type == adUnsignedTinyInt ? 255 : type == adSmallInt ? 32767 : 2147483647.0;
      if (std::round(*v) < low || std::round(*v) > high) return WholeNumberAsWritten(text);
      uint16_t vt = type == adUnsignedTinyInt ? VT_UI1 : type == adSmallInt ? VT_I2 : VT_I4;
      return AdoVariant::Int(vt, std::llround(*v));
    }
    case adSingle:
    case adDouble: {
      auto v = ParseNumber(text, c.decimal);
      if (!v) return AdoVariant::Text(text);
      return AdoVariant::Real(type == adSingle ? VT_R4 : VT_R8, *v);
    }
    case adCurrency: {
      auto v = ParseCurrency(text, c);
      if (!v || std::fabs(*v) > 9.2e14) return AdoVariant::Text(text);
      return AdoVariant::Int(VT_CY, std::llround(*v * 10000.0));
    }
    case adDate: {
      auto d = ParseDate(text, c);
      return d ? AdoVariant::Real(VT_DATE, *d) : AdoVariant::Text(text);
    }
    default:
      return AdoVariant::Text(text);
  }
}

bool IsTextFileName(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = MakeUpper(name.substr(dot));
  return ext == ".TXT" || ext == ".CSV" || ext == ".TAB";
}

// The shape of a delimited file (its first record and the most fields a record has), kept for the file as it
// is: the statements of one job read the same file several times, and a walk needs its shape before its records.
struct ShapeKey {
  std::string path;
  uintmax_t size = 0;
  int64_t modified = 0;
  FileEncoding encoding;
  char delimiter = 0;
  int quote = 0;
  bool fixed = false;
  std::vector<size_t> widths;
  bool ragged = false;
  bool operator==(const ShapeKey&) const = default;
};

struct Shape {
  ShapeKey key;
  std::vector<std::string> firstRecord;
  size_t widest = 0;
  size_t records = 0;  // the first one included
};

std::mutex g_shapesLock;
std::deque<Shape> g_shapes;  // the last few files read

const Shape* FindShape(const ShapeKey& key) {
  if (key.path.empty()) return nullptr;
  for (const Shape& shape : g_shapes)
    if (shape.key == key) return &shape;
  return nullptr;
}

void KeepShape(Shape shape) {
  if (shape.key.path.empty()) return;
  g_shapes.push_front(std::move(shape));
  if (g_shapes.size() > 8) g_shapes.pop_back();
}

class TextFolderSource : public FileTableSource {
 public:
  TextFolderSource(std::string folder, bool header) : m_folder(std::move(folder)), m_header(header) {
    std::error_code ec;
    if (!fs::is_directory(m_folder, ec))
      throw CComError(kHrFail, "'" + m_folder + "' is not a folder that can be read.");
    std::vector<std::string> files;
    // every entry, whatever it is: a FIFO or folder named as a table is refused as what it is when it is read
    for (const auto& entry : fs::directory_iterator(m_folder, ec)) files.push_back(entry.path().filename().string());
    CPrivateProfile schema(SchemaFilePath(m_folder));
    if (!schema.Error().empty()) throw CComError(kHrFail, schema.Error());
    std::vector<std::string> sections = schema.SectionNames();
    for (const auto& file : files) {
      bool named = std::any_of(sections.begin(), sections.end(),
                               [&](const std::string& s) { return EqualsNoCase(s, file); });
      if (named || IsTextFileName(file)) m_files.push_back(file);
    }
    std::sort(m_files.begin(), m_files.end());
  }

  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    for (const auto& f : m_files) names.push_back(Replace(f, ".", "#"));
    return names;
  }

  AdoRows ReadTable(const std::string& name) override {
    struct Collect : TableSink {
      AdoRows rows;
      void Begin(const std::vector<AdoField>& fields) override { rows.fields = fields; }
      void Row(const std::vector<AdoVariant>& values) override { rows.rows.push_back(values); }
    } collect;
    StreamTable(name, collect);
    return std::move(collect.rows);
  }

  void StreamTable(const std::string& name, TableSink& sink) override { Stream(*FileOf(name), sink); }

 private:
  // What reading a file takes: its format, its fields and how its records are parsed.
  struct Plan {
    std::string path;
    bool header = false;
    Conventions conventions;
    std::vector<AdoField> fields;
    std::vector<int16_t> types;
    FileEncoding encoding;
    bool fixed = false;
    char delimiter = ',';
    int quote = 0;
    std::vector<size_t> widths;  // of a fixed-width file's columns
    bool ragged = false;  // its rows end at line ends
    size_t recordCount = 0;  // without the header
  };

  void MakePlan(const std::string& file, Plan& plan) {
    std::string folder = m_folder, section = file;
    CPrivateProfile profile(SchemaFilePath(folder));
    // the file's section: the first one whose name matches
    for (const auto& s : profile.SectionNames())
      if (EqualsNoCase(s, section)) {
        section = s;
        break;
      }
    TextFormatSchema format = ReadTextFormat(folder, section);
    const bool header = profile.HasKey(section, "ColNameHeader") ? format.header : m_header;
    std::vector<TextColumnSchema> declared;
    if (profile.HasKey(section, "Col1")) declared = ReadTextColumns(folder, section);
    Conventions& conventions = plan.conventions;
    conventions.decimal = ReadTextNumber(folder, section).decimalSymbol;
    TextCurrencySchema currency = ReadTextCurrency(folder, section);
    conventions.currencySymbol = currency.symbol;
    conventions.currencyDecimal = currency.decimalSymbol;
    conventions.currencyThousand = currency.thousandSymbol;
    if (profile.HasKey(section, "DateTimeFormat")) conventions.datePattern = ReadTextDateFormat(folder, section);

    plan.path = m_folder + "/" + file;
    plan.header = header;
    plan.encoding = EncodingOf(plan.path, format, section);
    if (format.format == textFormatFixed) {
      if (declared.empty())
        throw CComError(kHrFail,
                        "The fixed-length file '" + section + "' needs its columns and their widths in schema.ini.");
      std::vector<size_t> widths;
      for (const auto& c : declared) widths.push_back(static_cast<size_t>(std::max(0, Atoi(c.width))));
      plan.fixed = true;
      plan.widths = std::move(widths);
      plan.ragged = format.rowsTerminated;
    } else {
      char delimiter = format.format == textFormatTab ? '\t' : ',';
      if (format.format == textFormatOther) {
        if (format.otherDelimiter.empty())
          throw CComError(kHrFail, "schema.ini names no delimiter for '" + section + "'.");
        delimiter = format.otherDelimiter[0];
      }
      int quote = format.qualifier == textQualifierDouble   ? '"'
                  : format.qualifier == textQualifierSingle ? '\''
                  : format.qualifier == textQualifierOther && !format.otherQualifier.empty()
                      ? static_cast<unsigned char>(format.otherQualifier[0])
                      : 0;
      plan.delimiter = delimiter;
      plan.quote = quote;
    }

    // first the shape: the header's names and the widest record
    std::vector<std::string> headerNames;
    size_t columns = declared.size();
    Shape shape;
    shape.key = ShapeKeyOf(plan);
    {
      std::lock_guard lock(g_shapesLock);
      if (const Shape* kept = FindShape(shape.key)) shape = *kept;
    }
    if (shape.records == 0) {
      ReadRecords(plan, [&](const std::vector<std::string>& fields, size_t count) {
        if (shape.records++ == 0)
          shape.firstRecord.assign(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count));
        shape.widest = std::max(shape.widest, count);
      });
      std::lock_guard lock(g_shapesLock);
      KeepShape(shape);
    }
    if (header) headerNames = shape.firstRecord;
    columns = std::max(columns, shape.widest);
    plan.recordCount = shape.records - (header && shape.records > 0 ? 1 : 0);

    for (size_t c = 0; c < columns; ++c) {
      AdoField f;
      ColumnKind kind;
      if (c < declared.size()) {
        f.name = declared[c].name;
        kind = KindOfSchemaType(declared[c]);
      } else if (c < headerNames.size()) {
        f.name = Trim(headerNames[c]);
      }
      if (f.name.empty()) f.name = DefaultColumnName(c);
      f.type = kind.type;
      f.definedSize = kind.size;
      f.attributes = adFldIsNullable | adFldMayBeNull;
      plan.types.push_back(kind.type);
      plan.fields.push_back(std::move(f));
    }
  }

  // How the file's records are cut, the text handed over as it is decoded.
  static std::unique_ptr<RecordCutter> CutterOf(const Plan& plan, const RecordCallback& onRecord) {
    if (plan.fixed) return std::make_unique<FixedCutter>(plan.widths, plan.ragged, onRecord);
    return std::make_unique<DelimitedParser>(plan.delimiter, plan.quote, onRecord);
  }

  // The file's records, as often as they are asked for: read and cut again each time rather than held.
  static void ReadRecords(const Plan& plan, const RecordCallback& onRecord) {
    ParseFile(plan.path, plan.encoding, *CutterOf(plan, onRecord));
  }

  static ShapeKey ShapeKeyOf(const Plan& plan) {
    ShapeKey key;
    std::error_code ec;
    const auto size = fs::file_size(plan.path, ec);
    const auto modified = fs::last_write_time(plan.path, ec);
    if (ec) return key;
    key.path = plan.path;
    key.size = size;
    key.modified = modified.time_since_epoch().count();
    key.encoding = plan.encoding;
    key.delimiter = plan.delimiter;
    key.quote = plan.quote;
    key.fixed = plan.fixed;
    key.widths = plan.widths;
    key.ragged = plan.ragged;
    return key;
  }

  const std::string* FileOf(const std::string& name) const {
    for (const auto& f : m_files)
      if (EqualsNoCase(Replace(f, ".", "#"), name)) return &f;
    throw CComError(kHrNoSuchTable, "The text file for the table '" + name + "' cannot be found.");
  }

  void Stream(const std::string& file, TableSink& sink) {
    Plan plan;
    MakePlan(file, plan);
    sink.Begin(plan.fields);
    const size_t columns = plan.fields.size();
    std::vector<AdoVariant> values(columns);
    bool first = true;
    ReadRecords(plan, [&](const std::vector<std::string>& record, size_t count) {
      bool skip = first && plan.header;
      first = false;
      if (skip) return;
      for (size_t c = 0; c < columns; ++c)
        values[c] = c < count ? Convert(record[c], plan.types[c], plan.conventions) : AdoVariant::Null();
      sink.Row(values);
    });
  }

  // A file's records pulled one at a time: the cutter is fed a piece of the file whenever the records it gave are
  // used up.
  class FileRows : public TableRowReader {
   public:
    explicit FileRows(std::unique_ptr<Plan> plan) : m_plan(std::move(plan)) {
      RequireRegularFile(m_plan->path);
      m_in.open(m_plan->path, std::ios::binary);
      if (!m_in) throw CComError(kHrFail, "'" + m_plan->path + "' cannot be opened.");
      m_decoder = std::make_unique<TextDecoder>(m_plan->encoding.charset);
      m_parser = CutterOf(*m_plan, m_onRecord);
    }

    bool Next() override {
      while (m_ready.empty() && !m_done) Feed();
      if (m_ready.empty()) return false;
      std::swap(m_current, m_ready.front());
      m_ready.pop_front();
      return true;
    }

    AdoVariant Value(size_t field) override {
      if (field >= m_current.size() || field >= m_plan->types.size()) return AdoVariant::Null();
      return Convert(m_current[field], m_plan->types[field], m_plan->conventions);
    }

   private:
    void Feed() {
      constexpr size_t kPiece = 1 << 16;
      // the rest of a fixed-width file after a record of line ends only is not read
      if (m_parser->Ended()) {
        m_done = true;
        return;
      }
      ThrowWhenStopAsked();
      if (!ReadPiece(m_in, kPiece, m_piece)) {
        m_text.clear();
        if (!m_decoder->Finish(m_text)) NotText(m_plan->path, m_plan->encoding, m_decoder->BadOffset());
        if (!m_text.empty()) m_parser->Feed(m_text);
        m_parser->Finish();
        m_done = true;
        return;
      }
      BytesView bytes = m_piece;
      if (m_start) bytes = bytes.subspan(std::min(m_plan->encoding.skip, bytes.size()));
      m_start = false;
      m_text.clear();
      if (!m_decoder->Decode(bytes, m_text)) NotText(m_plan->path, m_plan->encoding, m_decoder->BadOffset());
      m_parser->Feed(m_text);
    }

    std::unique_ptr<Plan> m_plan;
    std::ifstream m_in;
    Bytes m_piece;
    std::string m_text;
    std::unique_ptr<TextDecoder> m_decoder;
    bool m_start = true, m_done = false, m_first = true;
    // records parsed and not yet handed out, as text; the one handed out last
    std::deque<std::vector<std::string>> m_ready;
    std::vector<std::string> m_current;
    RecordCallback m_onRecord = [this](const std::vector<std::string>& record, size_t count) {
      const bool skip = m_first && m_plan->header;
      m_first = false;
      if (skip) return;
      m_ready.emplace_back(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(count));
    };
    std::unique_ptr<RecordCutter> m_parser;
  };

 public:
  std::unique_ptr<TableRowReader> OpenRows(const std::string& name, std::vector<AdoField>& fields) override {
    const std::string& file = *FileOf(name);
    auto plan = std::make_unique<Plan>();
    MakePlan(file, *plan);
    fields = plan->fields;
    return std::make_unique<FileRows>(std::move(plan));
  }

  int64_t KnownRecordCount(const std::string& name) override {
    Plan plan;
    MakePlan(*FileOf(name), plan);
    return static_cast<int64_t>(plan.recordCount);
  }

 private:
  std::string m_folder;
  bool m_header;
  std::vector<std::string> m_files;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenTextFolder(const std::string& folder, bool header) {
  return std::make_unique<TextFolderSource>(folder, header);
}

}  // namespace zt
