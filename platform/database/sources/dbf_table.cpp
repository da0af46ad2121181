// dBASE and FoxPro tables (.dbf) of a folder, read through shapelib and decoded from the record bytes, so that
// FoxPro's binary types (I, Y, T, B, V, Q) come out as values; memo, blob and picture fields from the memo file
// beside them. dBASE 7 tables, whose header shapelib does not know, are laid out here.
#include <glib.h>
#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/code_pages.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/dbf_memo.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

namespace fs = std::filesystem;

constexpr double kJulianDayOfVariantZero = 2415019;  // 30 Dec 1899

// The character set of the table: the language driver byte of the header, or the .cpg file beside it.
std::string CharsetOf(const char* codePage) {
  std::string cp = codePage ? codePage : "";
  if (cp.rfind("LDID/", 0) == 0) {
    switch (Atoi(cp.substr(5))) {
      case 0x01:
        return "CP437";
      case 0x02:
        return "CP850";
      case 0x03:
        return "CP1252";
      case 0x13:
      case 0x7B:
        return "CP932";
      case 0x4D:
      case 0x7A:
        return "CP936";
      case 0x4E:
      case 0x79:
        return "CP949";
      case 0x4F:
      case 0x78:
        return "CP950";
      case 0x26:
      case 0x65:
        return "CP866";
      case 0x64:
        return "CP852";
      case 0x57:
        return "CP1252";
      case 0x7D:
        return "CP1255";
      case 0x7E:
        return "CP1256";
      case 0x7C:
        return "CP874";
      case 0xC8:
        return "CP1250";
      case 0xC9:
        return "CP1251";
      case 0xCA:
        return "CP1254";
      case 0xCB:
        return "CP1253";
      case 0xCC:
        return "CP1257";
      default:
        return "CP1252";
    }
  }
  std::string t = Trim(cp);
  if (t.empty()) return "CP1252";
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
  Decoder(std::string charset, std::string path) : m_path(std::move(path)), m_decoder(charset), m_charset(charset) {
    if (!m_decoder.Known())
      throw CComError(kHrFail, "'" + m_path + "' is in the character set " + m_charset + ", which cannot be read.");
  }
  std::string operator()(std::string_view bytes) const {
    if (m_charset == "CP1252") return Cp1252ToUtf8(bytes);
    std::string out;
    if (!m_decoder.Decode(bytes, out) || !m_decoder.Finish())
      throw CComError(kHrFail, "'" + m_path + "' holds text that is not valid in its character set " + m_charset + ".");
    return out;
  }

 private:
  std::string m_path;
  mutable TextDecoder m_decoder;
  std::string m_charset;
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

AdoVariant DecodeMemo(const DbfColumn& c, const char* p, const Decoder& decode, DbfMemoFile* memo) {
  uint64_t block = MemoBlockOf(c, p);
  if (!block || !memo) return AdoVariant::Null();
  auto bytes = memo->Read(block);
  if (!bytes || bytes->empty()) return AdoVariant::Null();
  if (c.type == 'M') return AdoVariant::Text(decode(*bytes));
  AdoVariant v{VT_ARRAY | VT_UI1};
  v.bytes.assign(bytes->begin(), bytes->end());
  return v;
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
    case '@': {
      // milliseconds counted in Julian days, as FoxPro's T counts its days
      if (c.width != 8 || BigEndian64At(p) == 0) return AdoVariant::Null();
      double days = Dbase7Double(p) / 86400000.0 - kJulianDayOfVariantZero;
      if (!std::isfinite(days) || days < -657434 || days > 2958465) return AdoVariant::Null();  // years 100-9999
      return AdoVariant::Real(VT_DATE, days);
    }
    case 'C': {
      std::string text = TrimRight(raw);
      return text.empty() ? AdoVariant::Null() : AdoVariant::Text(decode(text));
    }
    case 'N':
    case 'F': {
      std::string text = Trim(raw);
      double v = 0;
      // "inf", "nan" and 1e999 fit in a narrow field too: no number is read from them.
      if (text.empty() || !ScanDouble(text, v) || !std::isfinite(v)) return AdoVariant::Null();
      if (c.decimals == 0 && c.width < 10) {
        // An integer column holds what its digits can: "9e99" in one is no value of it.
        if (v <= -2147483649.0 || v >= 2147483648.0) return AdoVariant::Null();
        return AdoVariant::Int(VT_I4, static_cast<int64_t>(v));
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
      if (c.width != 8) return AdoVariant::Null();
      int32_t day = Int32At(p), ms = Int32At(p + 4);
      if (day == 0 && ms == 0) return AdoVariant::Null();
      return AdoVariant::Real(VT_DATE, day - kJulianDayOfVariantZero + ms / 86400000.0);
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

struct DbfFile {
  DBFHandle h = nullptr;
  ~DbfFile() {
    if (h) DBFClose(h);
  }
};

// The version byte: FoxPro tables keep memos in .fpt files, dBASE tables in .dbt files, whose blocks carry a
// length from dBASE IV on.
struct DbfMemoKind {
  bool foxPro = false;
  bool dbaseIV = false;
};

DbfMemoKind MemoKindOf(const std::string& path) {
  char version = 0;
  std::ifstream(path, std::ios::binary).read(&version, 1);
  auto v = static_cast<unsigned char>(version);
  return {v == 0x30 || v == 0x31 || v == 0x32 || v == 0xF5 || v == 0xFB, (v & 0x08) != 0};
}

// The memo file of the table, found as the table was: by name without regard to case; null when there is none.
std::unique_ptr<DbfMemoFile> OpenMemoFile(const std::string& folder, const std::string& table) {
  DbfMemoKind kind = MemoKindOf(folder + "/" + table);
  std::string stem = table.substr(0, table.size() - 4);
  std::string found, foundExtension;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() != stem.size() + 4 || !EqualsNoCase(name.substr(0, stem.size()), stem)) continue;
    std::string extension = MakeUpper(name.substr(stem.size()));
    if ((extension != ".FPT" && extension != ".DBT") || !entry.is_regular_file(ec)) continue;
    // the kind the table names wins where both are there; the first name in order among equals
    bool named = (extension == ".FPT") == kind.foxPro, foundNamed = (foundExtension == ".FPT") == kind.foxPro;
    if (found.empty() || (named && !foundNamed) || (named == foundNamed && name < found))
      found = name, foundExtension = extension;
  }
  if (found.empty()) return nullptr;
  DbfMemoFile::Kind memoKind = foundExtension == ".FPT" ? DbfMemoFile::Kind::kFoxPro
                               : kind.dbaseIV           ? DbfMemoFile::Kind::kDbaseIV
                                                        : DbfMemoFile::Kind::kDbaseIII;
  auto memo = std::make_unique<DbfMemoFile>(folder + "/" + found, memoKind);
  return memo->IsOpen() ? std::move(memo) : nullptr;
}

bool HasMemo(const std::vector<DbfColumn>& columns) {
  return std::any_of(columns.begin(), columns.end(), [](const DbfColumn& c) { return c.type == 'M' || IsBinaryMemo(c); });
}

// One record's values; nullFlags is Visual FoxPro's hidden field, when the table has one.
std::vector<AdoVariant> DecodeRecord(const char* record, const std::vector<DbfColumn>& columns,
                                     const std::optional<DbfColumn>& nullFlags, const Decoder& decode,
                                     DbfMemoFile* memo) {
  auto flag = [&](int bit) {
    if (bit < 0 || !nullFlags || bit / 8 >= nullFlags->width) return false;
    return ((static_cast<unsigned char>(record[nullFlags->offset + bit / 8]) >> (bit % 8)) & 1) != 0;
  };
  std::vector<AdoVariant> row;
  row.reserve(columns.size());
  for (const auto& c : columns)
    row.push_back(flag(c.nullBit) ? AdoVariant::Null()
                                  : DecodeValue(c, record + c.offset, decode, memo, flag(c.varLengthBit)));
  return row;
}

uint32_t LittleEndianAt(const char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

bool IsDbase7(unsigned char version) { return (version & 0x07) == 4; }

// dBASE 7: a longer header (the language driver's name after the first 32 bytes) and 48-byte field descriptors.
AdoRows ReadDbase7(const std::string& folder, const std::string& table) {
  const std::string path = folder + "/" + table;
  auto damaged = [&](const char* why) {
    return CComError(kHrFail, "'" + path + "' is a dBASE 7 table that cannot be read: " + why + ".");
  };
  constexpr size_t kHeader = 68, kDescriptor = 48;
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  const uint64_t size = fs::file_size(path, ec);
  char header[kHeader];
  if (ec || !in.read(header, kHeader)) throw damaged("its header is cut short");
  const uint32_t count = LittleEndianAt(header + 4, 4);
  const size_t headerLength = LittleEndianAt(header + 8, 2), recordLength = LittleEndianAt(header + 10, 2);
  if (headerLength <= kHeader || headerLength > size || recordLength < 1) throw damaged("its header is damaged");
  std::string descriptors(headerLength - kHeader, '\0');
  if (!in.read(descriptors.data(), static_cast<std::streamsize>(descriptors.size())))
    throw damaged("its header is cut short");
  Decoder decode(CharsetOf(("LDID/" + std::to_string(static_cast<unsigned char>(header[29]))).c_str()), path);
  std::vector<DbfColumn> columns;
  AdoRows rows;
  int offset = 1;  // after the deletion flag
  for (size_t at = 0; at + kDescriptor <= descriptors.size() && descriptors[at] != '\x0D'; at += kDescriptor) {
    const char* d = descriptors.data() + at;
    std::string name(d, strnlen(d, 32));
    char type = d[32] == 'I' ? kDbase7Long : d[32];
    DbfColumn c{static_cast<int>(columns.size()), type, offset, static_cast<unsigned char>(d[33]),
                static_cast<unsigned char>(d[34])};
    offset += c.width;
    if (static_cast<size_t>(offset) > recordLength) throw damaged("its fields are wider than its records");
    columns.push_back(c);
    rows.fields.push_back(FieldOf(c, decode(name)));
  }
  std::unique_ptr<DbfMemoFile> memo = HasMemo(columns) ? OpenMemoFile(folder, table) : nullptr;
  std::string record(recordLength, '\0');
  for (uint32_t r = 0; r < count; ++r) {
    if (!in.read(record.data(), static_cast<std::streamsize>(recordLength)))
      throw CComError(kHrFail, "'" + path + "' ends before its last record.");
    if (record[0] == '*') continue;
    rows.rows.push_back(DecodeRecord(record.data(), columns, std::nullopt, decode, memo.get()));
  }
  return rows;
}

AdoRows ReadDbf(const std::string& folder, const std::string& table) {
  std::string path = folder + "/" + table;
  char version = 0;
  std::ifstream(path, std::ios::binary).read(&version, 1);
  if (IsDbase7(static_cast<unsigned char>(version))) return ReadDbase7(folder, table);
  DbfFile file;
  file.h = DBFOpen(path.c_str(), "rb");
  if (!file.h) throw CComError(kHrFail, "'" + path + "' is not a dBASE table that can be read.");
  Decoder decode(CharsetOf(DBFGetCodePage(file.h)), path);
  int fields = DBFGetFieldCount(file.h);
  std::vector<DbfColumn> columns;
  std::optional<DbfColumn> nullFlags;
  AdoRows rows;
  // Visual FoxPro's hidden _NullFlags field holds a bit for each Varchar and Varbinary field (set when the value
  // is shorter than the field) and then one for each nullable field, in the order of the fields.
  int flagBit = 0;
  for (int i = 0; i < fields; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(file.h, i, name, &width, &decimals);
    char type = DBFGetNativeFieldType(file.h, i);
    DbfColumn c{i, type, file.h->panFieldOffset[i], file.h->panFieldSize[i], decimals};
    if (c.offset < 1 || c.width < 0 || c.offset + c.width > file.h->nRecordLength)
      throw CComError(kHrFail, "'" + path + "' has a damaged field list.");
    if (type == '0') {
      nullFlags = c;
      continue;
    }
    const auto flags = static_cast<unsigned char>(file.h->pszHeader[i * XBASE_FLDHDR_SZ + 18]);
    if (type == 'V' || type == 'Q') c.varLengthBit = flagBit++;
    if (flags & 0x02) c.nullBit = flagBit++;
    columns.push_back(c);
    rows.fields.push_back(FieldOf(c, decode(name)));
  }
  std::unique_ptr<DbfMemoFile> memo = HasMemo(columns) ? OpenMemoFile(folder, table) : nullptr;
  int count = DBFGetRecordCount(file.h);
  for (int r = 0; r < count; ++r) {
    if (DBFIsRecordDeleted(file.h, r)) continue;
    const char* record = DBFReadTuple(file.h, r);
    if (!record) throw CComError(kHrFail, "'" + path + "' ends before its last record.");
    rows.rows.push_back(DecodeRecord(record, columns, nullFlags, decode, memo.get()));
  }
  return rows;
}

class DbfFolderSource : public FileTableSource {
 public:
  explicit DbfFolderSource(std::string folder) : m_folder(std::move(folder)) {
    std::error_code ec;
    if (!fs::is_directory(m_folder, ec))
      throw CComError(kHrFail, "'" + m_folder + "' is not a folder that can be read.");
    for (const auto& entry : fs::directory_iterator(m_folder, ec)) {
      std::string name = entry.path().filename().string();
      if (entry.is_regular_file(ec) && name.size() > 4 && MakeUpper(name.substr(name.size() - 4)) == ".DBF")
        m_files.push_back(name);
    }
    std::sort(m_files.begin(), m_files.end());
  }

  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    for (const auto& f : m_files) names.push_back(f.substr(0, f.size() - 4));
    return names;
  }

  AdoRows ReadTable(const std::string& name) override {
    for (const auto& f : m_files)
      if (EqualsNoCase(f.substr(0, f.size() - 4), name)) return ReadDbf(m_folder, f);
    throw CComError(kHrNoSuchTable, "The table '" + name + "' cannot be found.");
  }

 private:
  std::string m_folder;
  std::vector<std::string> m_files;
};

}  // namespace

AdoRows ReadDbfTable(const std::string& folder, const std::string& file) { return ReadDbf(folder, file); }

std::unique_ptr<FileTableSource> OpenDbfFolder(const std::string& folder) {
  return std::make_unique<DbfFolderSource>(folder);
}

}  // namespace zt
