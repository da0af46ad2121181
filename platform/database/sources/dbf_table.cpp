// dBASE and FoxPro tables (.dbf) of a folder: the header laid out here (dBASE III to 7, FoxPro and Visual
// FoxPro), each record read from the file as it is walked and decoded from its bytes, so that FoxPro's binary
// types (I, Y, T, B, V, Q) come out as values; memo, blob and picture fields from the memo file beside them.
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/code_pages.h"
#include "platform/core/regular_file.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/dbf_memo.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

namespace fs = std::filesystem;

// The code pages of dBASE's and FoxPro's language drivers, by the driver's byte in the table's header.
struct LanguageDriver {
  unsigned char id;
  int codePage;
};
constexpr LanguageDriver kLanguageDrivers[] = {
    {0x01, 437},   {0x02, 850},   {0x03, 1252},  {0x04, 10000}, {0x08, 865},   {0x09, 437},   {0x0A, 850},
    {0x0B, 437},   {0x0D, 437},   {0x0E, 850},   {0x0F, 437},   {0x10, 850},   {0x11, 437},   {0x12, 850},
    {0x13, 932},   {0x14, 850},   {0x15, 437},   {0x16, 850},   {0x17, 865},   {0x18, 437},   {0x19, 437},
    {0x1A, 850},   {0x1B, 437},   {0x1C, 863},   {0x1D, 850},   {0x1F, 852},   {0x22, 852},   {0x23, 852},
    {0x24, 860},   {0x25, 850},   {0x26, 866},   {0x37, 850},   {0x40, 852},   {0x4D, 936},   {0x4E, 949},
    {0x4F, 950},   {0x50, 874},   {0x57, 1252},  {0x58, 1252},  {0x59, 1252},  {0x64, 852},   {0x65, 866},
    {0x66, 865},   {0x67, 861},   {0x6A, 737},   {0x6B, 857},   {0x6C, 863},   {0x78, 950},   {0x79, 949},
    {0x7A, 936},   {0x7B, 932},   {0x7C, 874},   {0x7D, 1255},  {0x7E, 1256},  {0x86, 737},   {0x87, 852},
    {0x88, 857},   {0x96, 10007}, {0x97, 10029}, {0xC8, 1250},  {0xC9, 1251},  {0xCA, 1254},  {0xCB, 1253},
    {0xCC, 1257},
};

// The character set of the table: the language driver byte of the header, or the .cpg file beside it. Empty
// for a language driver whose code page is not known: its text is not read as another's.
std::string CharsetOf(const char* codePage) {
  std::string cp = codePage ? codePage : "";
  if (cp.rfind("LDID/", 0) == 0) {
    const int id = Atoi(cp.substr(5));
    // No driver named (dBASE III, and the tables office programs write): the user's ANSI code page, as the
    // writer's own system read it.
    if (id == 0) return AnsiCharset();
    for (const LanguageDriver& driver : kLanguageDrivers)
      if (driver.id == id) {
        const char* charset = CharsetOfCodePage(driver.codePage);
        return charset ? charset : std::string();
      }
    return {};
  }
  std::string t = Trim(cp);
  if (t.empty()) return AnsiCharset();
  if (std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const char* charset = CharsetOfCodePage(Atoi(t));
    return charset ? charset : "CP" + t;
  }
  return t;
}

// The table's texts in its character set: one it cannot read, or bytes not valid in it, refuse the table
// rather than read as other letters.
class Decoder {
 public:
  // No charset: the table's language driver names no code page known here. Its ASCII reads the same in every
  // code page; a letter beyond it is refused, the character set named `asciiOnly`.
  Decoder(const std::string& charset, std::string path, std::string asciiOnly = {})
      : m_path(std::move(path)),
        m_decoder(charset.empty() ? "UTF-8" : charset),
        m_charset(charset),
        m_asciiOnly(std::move(asciiOnly)) {
    if (!m_decoder.Known())
      throw CComError(kHrFail, "'" + m_path + "' is in the character set " + m_charset + ", which cannot be read.");
  }
  // Each value on its own: nothing of the value before (a shift state, a cut letter) carries into it.
  std::string operator()(std::string_view bytes) const {
    if (!m_asciiOnly.empty()) {
      if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        throw InvalidText(m_path, m_asciiOnly);
      return std::string(bytes);
    }
    if (m_charset == "CP1252") return Cp1252ToUtf8(bytes);
    std::string out;
    m_decoder.Reset();
    if (!m_decoder.Decode(BytesViewOf(bytes), out) || !m_decoder.Finish(out)) throw InvalidText(m_path, m_charset);
    return out;
  }

  // Text that is not valid in the table's character set; where the value stands is added by who knows it.
  struct InvalidText : CComError {
    InvalidText(const std::string& path, const std::string& charset)
        : CComError(kHrFail, "'" + path + "' holds text that is not valid in its character set " + charset + "."),
          path(path),
          charset(charset) {}
    std::string path, charset;
  };

 private:
  std::string m_path;
  mutable TextDecoder m_decoder;
  std::string m_charset;
  std::string m_asciiOnly;
};

int32_t Int32At(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<int32_t>(v);
}

int64_t Int64At(const char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<int64_t>(v);
}

int32_t BigEndian32At(const char* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<int32_t>(v);
}

uint64_t BigEndian64At(const char* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

// dBASE 7 keeps its binary numbers so that their bytes sort as the numbers do: big-endian, the sign bit inverted,
// and a negative double's other bits inverted too.
double Dbase7Double(const char* p) {
  uint64_t bits = BigEndian64At(p);
  bits = (bits & 0x8000000000000000ull) ? bits & 0x7FFFFFFFFFFFFFFFull : ~bits;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
// The types this reader gives its own letters: dBASE 7's long integer (its 'I', and '+' for an autoincrement),
// its double ('O') and its timestamp ('@').
constexpr char kDbase7Long = '+';

struct DbfColumn {
  int index;
  char type;
  int offset;
  int width;
  int decimals;
  int varLengthBit = -1;  // Visual FoxPro: where _NullFlags says that a Varchar or Varbinary value is short
  int nullBit = -1;       // and where it says that a nullable field holds null
  bool dbase7 = false;    // of a dBASE 7 table, whose timestamps are the Borland engine's
};

// dBASE's binary memo is 'B' ten digits wide; Visual FoxPro's 'B' is a double, its blob 'W' a memo of bytes.
bool IsBinaryMemo(const DbfColumn& c) {
  return c.type == 'G' || c.type == 'P' || c.type == 'W' || (c.type == 'B' && c.width == 10);
}

// The memo's block: ten digits (blank for none), or Visual FoxPro's four-byte integer; 0 when empty or unreadable.
uint64_t MemoBlockOf(const DbfColumn& c, const char* p) {
  if (c.width == 4) return static_cast<uint32_t>(Int32At(p));
  std::string digits = Trim(std::string_view(p, static_cast<size_t>(c.width)));
  if (digits.empty() || digits.size() > 10 ||
      !std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; }))
    return 0;
  return std::stoull(digits);
}

// A memo field that points at a block its memo file does not hold (past its end, or damaged): the memo is lost,
// and the record is not printed as if it had none.
struct MemoNotThere : CComError {
  explicit MemoNotThere(uint64_t block)
      : CComError(kHrFail, "a memo field points at block " + std::to_string(block) + ", which its memo file does not hold."),
        block(block) {}
  uint64_t block;
};

AdoVariant DecodeMemo(const DbfColumn& c, const char* p, const Decoder& decode, DbfMemoFile* memo) {
  uint64_t block = MemoBlockOf(c, p);
  if (!block || !memo) return AdoVariant::Null();
  auto bytes = memo->Read(block);
  if (!bytes) throw MemoNotThere(block);
  if (bytes->empty()) return AdoVariant::Null();
  if (c.type == 'M') return AdoVariant::Text(decode(*bytes));
  AdoVariant v{VT_ARRAY | VT_UI1};
  v.bytes.assign(bytes->begin(), bytes->end());
  return v;
}

// 30 Dec 1899 as FoxPro counts days (Julian days) and as the Borland database engine does (1 Jan 0001 is day 1).
constexpr int64_t kJulianDayOfVariantZero = 2415019;
constexpr int64_t kEngineDayOfVariantZero = 693594;
constexpr int64_t kMsPerDay = 86400000;

// A day counted from 30 Dec 1899 and milliseconds from its start, which may run into other days.
double DateOfDayAndMs(int64_t day, int64_t ms) {
  int64_t carry = ms / kMsPerDay, rest = ms % kMsPerDay;
  if (rest < 0) rest += kMsPerDay, --carry;
  return VariantDate(day + carry, static_cast<double>(rest) / kMsPerDay);
}

bool InDateRange(double date) { return date >= -657434 && date < 2958466; }  // the years 100 to 9999

// FoxPro's datetime: a Julian day and the milliseconds of the day, little-endian. Writers that give dBASE 7's
// timestamp the same bytes exist too.
double JulianTimestamp(const char* p) { return DateOfDayAndMs(Int32At(p) - kJulianDayOfVariantZero, Int32At(p + 4)); }

bool IsJulianTimestamp(const char* p) {
  const int32_t ms = Int32At(p + 4);
  return ms >= 0 && ms < kMsPerDay && InDateRange(JulianTimestamp(p));
}

// dBASE 7's timestamp as the Borland engine keeps it: whole milliseconds from the start of day 1, a double stored
// as dBASE 7 stores its doubles (the sign bit set on a positive value; a plain big-endian one reads the same).
std::optional<double> EngineTimestamp(const char* p) {
  const uint64_t bits = BigEndian64At(p) & 0x7FFFFFFFFFFFFFFFull;
  double ms;
  std::memcpy(&ms, &bits, sizeof ms);
  if (!(ms < 1e15) || ms != std::floor(ms)) return std::nullopt;  // past the year 9999, or not the engine's
  const double date = DateOfDayAndMs(-kEngineDayOfVariantZero, static_cast<int64_t>(ms));
  return InDateRange(date) ? std::optional<double>(date) : std::nullopt;
}

// A dBASE 7 table's timestamp the engine's way, another table's the Julian way; where a value is no date of its
// table's way, the other is tried.
AdoVariant Timestamp(const DbfColumn& c, const char* p) {
  if (c.width != 8 || BigEndian64At(p) == 0) return AdoVariant::Null();
  const std::optional<double> engine = EngineTimestamp(p);
  const bool julian = IsJulianTimestamp(p);
  if (engine && (c.dbase7 || !julian)) return AdoVariant::Real(VT_DATE, *engine);
  if (julian) return AdoVariant::Real(VT_DATE, JulianTimestamp(p));
  return AdoVariant::Null();
}

// shortValue: a Varchar or Varbinary value shorter than its field, its length in the field's last byte.
AdoVariant DecodeValue(const DbfColumn& c, const char* p, const Decoder& decode, DbfMemoFile* memo,
                       bool shortValue = false) {
  std::string_view raw(p, static_cast<size_t>(c.width));
  if (c.type == 'M' || IsBinaryMemo(c)) return DecodeMemo(c, p, decode, memo);
  switch (c.type) {
    case 'V':
    case 'Q': {
      std::string_view value = raw;
      if (shortValue && !raw.empty())
        value = raw.substr(0, std::min<size_t>(static_cast<unsigned char>(raw.back()), raw.size() - 1));
      if (value.empty()) return AdoVariant::Null();
      if (c.type == 'V') return AdoVariant::Text(decode(value));
      AdoVariant v{VT_ARRAY | VT_UI1};
      v.bytes.assign(value.begin(), value.end());
      return v;
    }
    case kDbase7Long:
      return c.width == 4 ? AdoVariant::Int(VT_I4, static_cast<int32_t>(BigEndian32At(p) ^ 0x80000000u))
                          : AdoVariant::Null();
    case 'O': {
      if (c.width != 8) return AdoVariant::Null();
      double v = Dbase7Double(p);
      return std::isfinite(v) ? AdoVariant::Real(VT_R8, v) : AdoVariant::Null();
    }
    case '@':
      return Timestamp(c, p);
    case 'C': {
      std::string text = TrimRight(raw);
      return text.empty() ? AdoVariant::Null() : AdoVariant::Text(decode(text));
    }
    case 'N':
    case 'F': {
      std::string text = Trim(raw);
      // a field of stars (and a point) holds no number: shapelib's null, dBASE's mark of a value that outgrew its field
      if (text.find_first_not_of("*.") == std::string::npos) return AdoVariant::Null();
      // What is no number of its column ("inf", 1e999, a fraction or "9e99" in an integer column) prints as the
      // field holds it.
      double v = 0;
      if (!ScanDouble(text, v) || !std::isfinite(v)) return AdoVariant::Text(decode(text));
      if (c.decimals == 0 && c.width < 10) {
        if (v < -2147483648.0 || v > 2147483647.0 || v != std::floor(v)) return AdoVariant::Text(decode(text));
        return AdoVariant::Int(VT_I4, static_cast<int64_t>(v));
      }
      // A number of declared decimals is the field's digits, those after the point kept: 12.50 stays 12.50.
      if (c.decimals > 0 && text.find_first_not_of("+-.0123456789") == std::string::npos)
        if (auto d = AdoDecimal::FromText(text)) {
          AdoVariant decimal{VT_DECIMAL};
          decimal.decimal = d->WithScaleAtLeast(c.decimals);
          return decimal;
        }
      return AdoVariant::Real(VT_R8, v);
    }
    case 'L': {
      char v = raw.empty() ? ' ' : raw[0];
      if (std::strchr("TtYy", v)) return AdoVariant::Int(VT_BOOL, VARIANT_TRUE);
      if (std::strchr("FfNn", v)) return AdoVariant::Int(VT_BOOL, VARIANT_FALSE);
      return AdoVariant::Null();
    }
    case 'D': {
      std::string text = Trim(raw);
      if (text.size() != 8) return AdoVariant::Null();
      auto d = MakeVariantDate(Atoi(text.substr(0, 4)), Atoi(text.substr(4, 2)), Atoi(text.substr(6, 2)), 0, 0, 0);
      return d ? AdoVariant::Real(VT_DATE, *d) : AdoVariant::Null();
    }
    case 'I':
      return c.width == 4 ? AdoVariant::Int(VT_I4, Int32At(p)) : AdoVariant::Null();
    case 'Y':
      return c.width == 8 ? AdoVariant::Int(VT_CY, Int64At(p)) : AdoVariant::Null();
    case 'T': {
      if (c.width != 8 || BigEndian64At(p) == 0) return AdoVariant::Null();
      return AdoVariant::Real(VT_DATE, JulianTimestamp(p));
    }
    case 'B': {
      if (c.width != 8) return AdoVariant::Null();
      int64_t bits = Int64At(p);
      double v;
      std::memcpy(&v, &bits, sizeof v);
      return AdoVariant::Real(VT_R8, v);
    }
    default:
      return AdoVariant::Null();
  }
}

AdoField FieldOf(const DbfColumn& c, std::string name) {
  AdoField f;
  f.name = std::move(name);
  f.attributes = adFldIsNullable | adFldMayBeNull;
  if (IsBinaryMemo(c)) {
    f.type = adLongVarBinary, f.definedSize = 0;
    return f;
  }
  switch (c.type) {
    case 'C':
    case 'V':
      f.type = adVarWChar, f.definedSize = c.width;
      break;
    case 'Q':
      f.type = adVarBinary, f.definedSize = c.width;
      break;
    case kDbase7Long:
      f.type = adInteger, f.definedSize = 4;
      break;
    case 'O':
      f.type = adDouble, f.definedSize = 8;
      break;
    case '@':
      f.type = adDate, f.definedSize = 8;
      break;
    case 'N':
    case 'F':
      if (c.decimals == 0 && c.width < 10)
        f.type = adInteger, f.definedSize = 4;
      else if (c.decimals > 0)
        f.type = adNumeric, f.definedSize = c.width, f.numericScale = c.decimals;
      else
        f.type = adDouble, f.definedSize = 8;
      break;
    case 'L':
      f.type = adBoolean, f.definedSize = 2;
      break;
    case 'D':
    case 'T':
      f.type = adDate, f.definedSize = 8;
      break;
    case 'I':
      f.type = adInteger, f.definedSize = 4;
      break;
    case 'Y':
      f.type = adCurrency, f.definedSize = 8;
      break;
    case 'B':
      f.type = adDouble, f.definedSize = 8;
      break;
    default:
      f.type = adLongVarWChar, f.definedSize = 0;
      break;
  }
  return f;
}

bool IsFoxPro(unsigned char version) {
  return version == 0x30 || version == 0x31 || version == 0x32 || version == 0xF5 || version == 0xFB;
}

bool IsDbase7(unsigned char version) { return (version & 0x07) == 4; }

// The memo file of the table, found as the table was: by name without regard to case; FoxPro tables keep memos
// in .fpt files, dBASE tables in .dbt files, whose blocks carry a length from dBASE IV on. Empty when there is
// none.
std::string FindMemoFile(const std::string& folder, const std::string& table, unsigned char version) {
  const bool foxPro = IsFoxPro(version);
  std::string stem = table.substr(0, table.size() - 4);
  std::string found, foundExtension;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() != stem.size() + 4 || !EqualsNoCase(name.substr(0, stem.size()), stem)) continue;
    std::string extension = MakeUpper(name.substr(stem.size()));
    if ((extension != ".FPT" && extension != ".DBT") || !entry.is_regular_file(ec)) continue;
    // the kind the table names wins where both are there; the first name in order among equals
    bool named = (extension == ".FPT") == foxPro, foundNamed = (foundExtension == ".FPT") == foxPro;
    if (found.empty() || (named && !foundNamed) || (named == foundNamed && name < found))
      found = name, foundExtension = extension;
  }
  return found;
}

DbfMemoFile::Kind MemoKindOf(const std::string& memoFile, unsigned char version) {
  if (MakeUpper(memoFile.substr(memoFile.size() - 4)) == ".FPT") return DbfMemoFile::Kind::kFoxPro;
  return (version & 0x08) != 0 ? DbfMemoFile::Kind::kDbaseIV : DbfMemoFile::Kind::kDbaseIII;
}

bool HasMemo(const std::vector<DbfColumn>& columns) {
  return std::any_of(columns.begin(), columns.end(), [](const DbfColumn& c) { return c.type == 'M' || IsBinaryMemo(c); });
}

uint32_t LittleEndianAt(const char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

// The code page a table names for its text: the first line of a .cpg file beside it, else its language driver.
std::string CodePageOf(const std::string& path, unsigned char languageDriver) {
  for (const char* extension : {".cpg", ".CPG"}) {
    const fs::path cpg = fs::path(path).replace_extension(extension);
    if (CheckRegularFile(cpg.string()) != RegularFileError::none) continue;
    std::ifstream in(cpg, std::ios::binary);
    if (!in) continue;
    std::string line(499, '\0');
    in.read(line.data(), static_cast<std::streamsize>(line.size()));
    line.resize(static_cast<size_t>(in.gcount()));
    line = line.substr(0, std::min(line.find_first_of("\r\n"), line.find('\0')));
    if (!line.empty()) return line;
    break;
  }
  return languageDriver ? "LDID/" + std::to_string(languageDriver) : std::string();
}

// Where a table's fields lie in its records, how many records it has and where they start; every count checked
// against the file, so that reading it takes time and memory in proportion to its size.
struct DbfLayout {
  std::string path;  // UTF-8
  unsigned char version = 0;
  uint64_t headerLength = 0, recordLength = 0, count = 0;
  std::vector<DbfColumn> columns;
  std::optional<DbfColumn> nullFlags;  // Visual FoxPro's hidden field
  std::vector<AdoField> fields;
  std::string charset;
  std::string unknownDriver;  // what the character set is called where the language driver is not known
  std::string memoPath;  // where the table has memo fields
  DbfMemoFile::Kind memoKind = DbfMemoFile::Kind::kDbaseIII;
};

// The descriptors of a table before dBASE 7 are 32 bytes, dBASE 7's 48 after a longer header (the language
// driver's name after the first 32 bytes).
struct DescriptorShape {
  size_t header, size, nameLength, type, width, decimals;
};
constexpr DescriptorShape kDescriptor{32, 32, 11, 11, 16, 17};
constexpr DescriptorShape kDbase7Descriptor{68, 48, 32, 32, 33, 34};

DbfLayout ReadLayout(const std::string& folder, const std::string& table) {
  DbfLayout layout;
  layout.path = folder + "/" + table;
  const std::string& path = layout.path;
  RequireRegularFile(path);
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  const uint64_t size = fs::file_size(path, ec);
  if (!in || ec) throw CComError(kHrFail, "'" + path + "' cannot be opened.");
  char first = 0;
  in.read(&first, 1);
  layout.version = static_cast<unsigned char>(first);
  const bool dbase7 = IsDbase7(layout.version);
  const DescriptorShape& shape = dbase7 ? kDbase7Descriptor : kDescriptor;
  auto refuse = [&](const std::string& why) {
    return CComError(kHrFail, "'" + path + (dbase7 ? "' is a dBASE 7 table" : "' is a dBASE table") +
                                  " that cannot be read: " + why + ".");
  };
  if (size < shape.header) throw refuse("its header is cut short");
  std::string header(shape.header, '\0');
  in.seekg(0);
  if (!in.read(header.data(), static_cast<std::streamsize>(header.size()))) throw refuse("its header is cut short");
  layout.count = LittleEndianAt(header.data() + 4, 4);
  layout.headerLength = LittleEndianAt(header.data() + 8, 2);
  layout.recordLength = LittleEndianAt(header.data() + 10, 2);
  if (layout.headerLength > size) throw refuse("its header is longer than the file");
  if (layout.headerLength <= shape.header)
    throw refuse("its header gives its own length as " + std::to_string(layout.headerLength) +
                 " bytes, too short for a field list");
  if (layout.recordLength == 0) throw refuse("its header gives its records no length");
  std::string descriptors(layout.headerLength - shape.header, '\0');
  if (!in.read(descriptors.data(), static_cast<std::streamsize>(descriptors.size())))
    throw refuse("its header is cut short");
  const unsigned char languageDriver = static_cast<unsigned char>(header[29]);
  layout.charset = CharsetOf(dbase7 ? ("LDID/" + std::to_string(languageDriver)).c_str()
                                    : CodePageOf(path, languageDriver).c_str());
  if (layout.charset.empty())
    layout.unknownDriver =
        Format("ASCII (its language driver 0x%02X names no code page known here)", unsigned{languageDriver});
  const Decoder decode(layout.charset, path, layout.unknownDriver);

  // The fields, the list ending at its mark (or at a descriptor of nothing, where a writer left the mark out).
  struct Descriptor {
    std::string name;
    char type;
    int width, decimals, longWidth;
    unsigned char flags;
  };
  std::vector<Descriptor> list;
  for (size_t at = 0; at + shape.size <= descriptors.size() && descriptors[at] != '\x0D'; at += shape.size) {
    const char* d = descriptors.data() + at;
    if (d[0] == '\0' && d[shape.type] == '\0') break;
    Descriptor f;
    f.name = TrimRight(std::string_view(d, strnlen(d, shape.nameLength)));
    f.type = d[shape.type];
    f.width = static_cast<unsigned char>(d[shape.width]);
    f.decimals = static_cast<unsigned char>(d[shape.decimals]);
    // FoxPro and Clipper give a character field of more than 255 its width's high byte in place of decimals
    f.longWidth = f.type == 'C' && !dbase7 ? f.width + 256 * f.decimals : f.width;
    f.flags = dbase7 ? 0 : static_cast<unsigned char>(d[18]);
    list.push_back(std::move(f));
  }
  uint64_t used = 1, usedLong = 1;  // after the deletion flag
  for (const Descriptor& f : list) {
    if (f.width == 0 && f.longWidth == 0) throw refuse("its field " + decode(f.name) + " has no width");
    used += static_cast<uint64_t>(f.width);
    usedLong += static_cast<uint64_t>(f.longWidth);
  }
  // the two readings of a character field's width differ only where a field holds a high byte: the one that
  // fills the record as its header gives it is the file's
  const bool longWidths = usedLong != used && usedLong == layout.recordLength;
  if (!longWidths && used > layout.recordLength)
    throw refuse("its header gives records of " + std::to_string(layout.recordLength) + " bytes, and its fields take " +
                 std::to_string(used));
  // Visual FoxPro's hidden _NullFlags field holds a bit for each Varchar and Varbinary field (set when the value
  // is shorter than the field) and then one for each nullable field, in the order of the fields.
  int offset = 1, flagBit = 0;
  for (const Descriptor& f : list) {
    const int width = longWidths ? f.longWidth : f.width;
    DbfColumn c{static_cast<int>(layout.columns.size()),
                dbase7 && f.type == 'I' ? kDbase7Long : f.type,
                offset,
                width,
                longWidths && f.type == 'C' ? 0 : f.decimals};
    c.dbase7 = dbase7;
    offset += width;
    if (width == 0) throw refuse("its field " + decode(f.name) + " has no width");
    if (c.type == '0' && !dbase7) {
      layout.nullFlags = c;
      continue;
    }
    if (c.type == 'V' || c.type == 'Q') c.varLengthBit = flagBit++;
    if (f.flags & 0x02) c.nullBit = flagBit++;
    layout.columns.push_back(c);
    layout.fields.push_back(FieldOf(c, decode(f.name)));
  }
  const uint64_t held = (size - layout.headerLength) / layout.recordLength;
  if (held < layout.count)
    throw refuse("it ends before its last record: its header gives " + std::to_string(layout.count) +
                 " records of " + std::to_string(layout.recordLength) + " bytes, and the file holds " +
                 std::to_string(held));
  if (HasMemo(layout.columns)) {
    const std::string memo = FindMemoFile(folder, table, layout.version);
    if (memo.empty()) {
      const std::string stem = table.substr(0, table.size() - 4);
      const bool upper = table.substr(table.size() - 4) == ".DBF";
      const std::string expected = stem + (IsFoxPro(layout.version) ? (upper ? ".FPT" : ".fpt")
                                                                    : (upper ? ".DBT" : ".dbt"));
      throw refuse("its memo file '" + expected + "' is missing");
    }
    layout.memoPath = folder + "/" + memo;
    layout.memoKind = MemoKindOf(memo, layout.version);
  }
  return layout;
}

// A table's records read from the file one at a time, as the walk asks for them.
class DbfRows : public TableRowReader {
 public:
  explicit DbfRows(DbfLayout layout)
      : m_layout(std::move(layout)),
        m_decode(m_layout.charset, m_layout.path, m_layout.unknownDriver) {
    m_in.open(m_layout.path, std::ios::binary);
    if (!m_in) throw CComError(kHrFail, "'" + m_layout.path + "' cannot be opened.");
    m_in.seekg(static_cast<std::streamoff>(m_layout.headerLength));
    if (!m_layout.memoPath.empty()) {
      m_memo = std::make_unique<DbfMemoFile>(m_layout.memoPath, m_layout.memoKind);
      if (!m_memo->IsOpen())
        throw CComError(kHrFail, "'" + m_layout.path + "' is a dBASE table that cannot be read: its memo file '" +
                                     fs::path(m_layout.memoPath).filename().string() + "' cannot be read.");
    }
    m_record.resize(m_layout.recordLength);
  }

  bool Next() override {
    m_current = false;
    while (m_read < m_layout.count) {
      ThrowWhenStopAsked();
      ++m_read;
      // the file was measured when it was opened: a shorter one now was cut since
      if (!m_in.read(m_record.data(), static_cast<std::streamsize>(m_record.size())))
        throw CComError(kHrFail, "'" + m_layout.path + "' ends before its last record.");
      if (m_record[0] == '*') continue;
      m_current = true;
      return true;
    }
    return false;
  }

  AdoVariant Value(size_t field) override {
    if (!m_current || field >= m_layout.columns.size()) return AdoVariant::Null();
    const DbfColumn& c = m_layout.columns[field];
    if (Flag(c.nullBit)) return AdoVariant::Null();
    try {
      return DecodeValue(c, m_record.data() + c.offset, m_decode, m_memo.get(), Flag(c.varLengthBit));
    } catch (const MemoNotThere& e) {
      throw CComError(kHrFail, "'" + m_layout.path + "' is a dBASE table that cannot be read: in record " +
                                   std::to_string(m_read) + ", field " + m_layout.fields[field].name +
                                   " points at memo block " + std::to_string(e.block) + ", which its memo file '" +
                                   fs::path(m_layout.memoPath).filename().string() + "' does not hold.");
    } catch (const Decoder::InvalidText& e) {
      throw CComError(kHrFail, "'" + e.path + "' holds text that is not valid in its character set " + e.charset +
                                   " in record " + std::to_string(m_read) + ", field " + m_layout.fields[field].name + ".");
    }
  }

 private:
  bool Flag(int bit) const {
    const std::optional<DbfColumn>& flags = m_layout.nullFlags;
    if (bit < 0 || !flags || bit / 8 >= flags->width) return false;
    return ((static_cast<unsigned char>(m_record[static_cast<size_t>(flags->offset + bit / 8)]) >> (bit % 8)) & 1) != 0;
  }

  DbfLayout m_layout;
  Decoder m_decode;
  std::ifstream m_in;
  std::unique_ptr<DbfMemoFile> m_memo;
  std::string m_record;
  uint64_t m_read = 0;
  bool m_current = false;
};

class DbfFolderSource : public WalkedTableSource {
 public:
  explicit DbfFolderSource(std::string folder) : m_folder(std::move(folder)) {
    std::error_code ec;
    if (!fs::is_directory(m_folder, ec))
      throw CComError(kHrFail, "'" + m_folder + "' is not a folder that can be read.");
    for (const auto& entry : fs::directory_iterator(m_folder, ec)) {
      std::string name = entry.path().filename().string();
      // whatever it is: a FIFO or folder named as a table is refused as what it is when it is read
      if (name.size() > 4 && MakeUpper(name.substr(name.size() - 4)) == ".DBF")
        m_files.push_back(name);
    }
    std::sort(m_files.begin(), m_files.end());
  }

  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    for (const auto& f : m_files) names.push_back(f.substr(0, f.size() - 4));
    return names;
  }

  std::unique_ptr<TableRowReader> OpenRows(const std::string& name, std::vector<AdoField>& fields) override {
    return OpenDbfRows(m_folder, FileOf(name), fields);
  }

  int64_t KnownRecordCount(const std::string& name) override { return CountDbfRecords(m_folder, FileOf(name)); }

 private:
  const std::string& FileOf(const std::string& name) const {
    for (const auto& f : m_files)
      if (EqualsNoCase(f.substr(0, f.size() - 4), name)) return f;
    throw CComError(kHrNoSuchTable, "The table '" + name + "' cannot be found.");
  }

  std::string m_folder;
  std::vector<std::string> m_files;
};

}  // namespace

std::unique_ptr<TableRowReader> OpenDbfRows(const std::string& folder, const std::string& file,
                                            std::vector<AdoField>& fields) {
  DbfLayout layout = ReadLayout(folder, file);
  fields = layout.fields;
  return std::make_unique<DbfRows>(std::move(layout));
}

int64_t CountDbfRecords(const std::string& folder, const std::string& file) {
  const DbfLayout layout = ReadLayout(folder, file);
  std::ifstream in(layout.path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(layout.headerLength));
  // whole records a piece at a time: only their deletion flags are looked at
  const uint64_t perPiece = std::max<uint64_t>(1, (1u << 20) / layout.recordLength);
  std::string piece;
  int64_t count = 0;
  for (uint64_t left = layout.count; left > 0;) {
    const uint64_t records = std::min(left, perPiece);
    piece.resize(records * layout.recordLength);
    if (!in.read(piece.data(), static_cast<std::streamsize>(piece.size())))
      throw CComError(kHrFail, "'" + layout.path + "' ends before its last record.");
    for (uint64_t r = 0; r < records; ++r) count += piece[r * layout.recordLength] != '*';
    left -= records;
  }
  return count;
}

std::unique_ptr<FileTableSource> OpenDbfFolder(const std::string& folder) {
  return std::make_unique<DbfFolderSource>(folder);
}

}  // namespace zt
