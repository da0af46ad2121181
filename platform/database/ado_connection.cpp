#include "platform/database/ado_connection.h"

#include <fcntl.h>
#include <glib.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>

#include "platform/core/regular_file.h"
#include "platform/core/stop_signals.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/connection_string.h"
#include "platform/database/field_names.h"
#include "platform/database/odbc_profile.h"
#include "platform/database/odbc_values.h"
#include "platform/database/odbc_walk.h"
#include "platform/database/sqlite_read.h"
#include "platform/database/sources/file_table_module.h"
#include "platform/database/sources/source_routes.h"
#include "platform/database/sql_text.h"

namespace zt {

namespace {

// A file data source holds a few lines of connection keys.
constexpr uint64_t kMaxFileDsnBytes = 1 << 20;

// The records psqlODBC fetches at a time as a walk goes: what it holds of a result.
constexpr int kPostgresFetchRows = 1000;

constexpr int32_t kLongSize = 536870910;

std::string NativePath(const std::string& programPath) {
  std::string path = programPath;
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// --- SQLite ---------------------------------------------------------------------------------------------

struct SqliteType {
  int16_t type;
  int32_t size;
  int32_t scale = 0;  // the digits after the point that NUMERIC(p,s) declares
};

// The s of "NUMERIC(p,s)"; 0 where none is declared.
int32_t DeclaredScale(const std::string& declared) {
  const size_t open = declared.find('('), comma = declared.find(',', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || comma == std::string::npos) return 0;
  return std::clamp(Atoi(declared.substr(comma + 1)), 0, 28);
}

SqliteType TypeFromDeclared(const char* declared) {
  std::string d = MakeUpper(declared ? declared : "");
  auto has = [&](const char* w) { return d.find(w) != std::string::npos; };
  auto sizeInParens = [&](int32_t fallback) {
    size_t p = d.find('(');
    return p == std::string::npos ? fallback : static_cast<int32_t>(std::max(1, Atoi(d.substr(p + 1))));
  };
  if (d.empty()) return {adEmpty, 0};
  if (has("BIGINT")) return {adBigInt, 8};
  if (has("SMALLINT") || has("SHORT")) return {adSmallInt, 2};
  if (has("TINYINT") || d == "BYTE") return {adUnsignedTinyInt, 1};
  if (has("BOOL") || d == "BIT" || has("YESNO") || has("LOGICAL")) return {adBoolean, 2};
  if (has("CURRENCY") || has("MONEY")) return {adCurrency, 8};
  if (has("DATE") || has("TIME")) return {adDate, 8};
  if (has("DECIMAL") || has("NUMERIC")) return {adNumeric, 19, DeclaredScale(d)};
  if (has("INT") || has("COUNTER") || d == "LONG") return {adInteger, 4};
  if (has("SINGLE")) return {adSingle, 4};
  if (has("REAL") || has("FLOA") || has("DOUB")) return {adDouble, 8};
  if (has("BLOB") || has("BINARY") || has("IMAGE") || has("OLEOBJECT")) return {adLongVarBinary, kLongSize};
  if (d.rfind("NCHAR", 0) == 0) return {adWChar, sizeInParens(255)};
  if (has("CHAR") || (has("TEXT") && d.find('(') != std::string::npos)) return {adVarWChar, sizeInParens(255)};
  return {adLongVarWChar, kLongSize};
}

// A value as SQLite stores it, typed by its column where it is what the column declares (an integer that fits,
// a number, a date); any other value keeps its own type, as SQLite keeps it: 2.5 in an INTEGER column is 2.5, a
// GTIN in an INTEGER column all its digits, text in a number column the text.
// scale: the digits after the point a decimal column declares, which its numbers print with (the program's own
// tables of a file keep a dBASE field's decimals so; SQLite itself keeps none).
AdoVariant SqliteValue(sqlite3_stmt* st, int col, int16_t type, int32_t scale = 0) {
  int storage = sqlite3_column_type(st, col);
  if (storage == SQLITE_NULL) return AdoVariant::Null();
  auto text = [&] {
    const unsigned char* t = sqlite3_column_text(st, col);
    return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, col)));
  };
  auto asDecimalText = [&] {
    if (storage == SQLITE_FLOAT) {
      char buffer[64];
      auto r = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(st, col));
      return std::string(buffer, r.ptr);
    }
    return text();
  };
  const bool integer = storage == SQLITE_INTEGER, numeric = integer || storage == SQLITE_FLOAT;
  const int64_t whole = integer ? sqlite3_column_int64(st, col) : 0;
  switch (type) {
    case adSmallInt:
      if (integer && whole >= INT16_MIN && whole <= INT16_MAX) return AdoVariant::Int(VT_I2, whole);
      break;
    case adUnsignedTinyInt:
      if (integer && whole >= 0 && whole <= UINT8_MAX) return AdoVariant::Int(VT_UI1, whole);
      break;
    case adInteger:
      if (integer && whole >= INT32_MIN && whole <= INT32_MAX) return AdoVariant::Int(VT_I4, whole);
      break;
    case adBigInt:
      if (integer) return AdoVariant::Int(VT_I8, whole);
      break;
    case adSingle:
      // a single's digits where the value is one; a double keeps its own
      if (storage == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(st, col);
        if (static_cast<double>(static_cast<float>(v)) == v) return AdoVariant::Real(VT_R4, v);
      }
      break;
    case adDouble:
      if (storage == SQLITE_FLOAT) return AdoVariant::Real(VT_R8, sqlite3_column_double(st, col));
      break;
    case adBoolean:
      if (integer) return AdoVariant::Int(VT_BOOL, whole != 0 ? VARIANT_TRUE : VARIANT_FALSE);
      break;
    case adCurrency:
      if (numeric || storage == SQLITE_TEXT)
        if (auto d = AdoDecimal::FromText(asDecimalText())) {
          double v = d->ToDouble() * 10000.0;
          if (std::fabs(v) < 9.2e18) return AdoVariant::Int(VT_CY, std::llround(v));
        }
      break;
    case adNumeric:
      if (numeric || storage == SQLITE_TEXT)
        if (auto d = AdoDecimal::FromText(asDecimalText())) {
          AdoVariant v{VT_DECIMAL};
          v.decimal = numeric ? d->WithScaleAtLeast(scale) : *d;
          return v;
        }
      break;
    case adDate:
      if (storage == SQLITE_TEXT) {
        if (auto d = ParseVariantDate(text())) return AdoVariant::Real(VT_DATE, *d);
      } else if (numeric) {
        return AdoVariant::Real(VT_DATE, sqlite3_column_double(st, col));
      }
      break;
    case adLongVarBinary:
      if (storage == SQLITE_BLOB) {
        AdoVariant v{VT_ARRAY | VT_UI1};
        auto p = static_cast<const uint8_t*>(sqlite3_column_blob(st, col));
        v.bytes.assign(p, p + sqlite3_column_bytes(st, col));
        return v;
      }
      break;
    case adVarWChar:
    case adLongVarWChar:
      if (storage != SQLITE_BLOB) return AdoVariant::Text(text());
      break;
    default:
      break;
  }
  // no declared type, or a value its column does not expect: by what is stored
  switch (storage) {
    case SQLITE_INTEGER: {
      if (whole >= INT32_MIN && whole <= INT32_MAX) return AdoVariant::Int(VT_I4, whole);
      return AdoVariant::Int(VT_I8, whole);
    }
    case SQLITE_FLOAT:
      return AdoVariant::Real(VT_R8, sqlite3_column_double(st, col));
    case SQLITE_BLOB: {
      AdoVariant v{VT_ARRAY | VT_UI1};
      auto p = static_cast<const uint8_t*>(sqlite3_column_blob(st, col));
      v.bytes.assign(p, p + sqlite3_column_bytes(st, col));
      return v;
    }
    default:
      return AdoVariant::Text(text());
  }
}

int16_t TypeOfValue(const AdoVariant& v) {
  switch (v.vt) {
    case VT_I4: return adInteger;
    case VT_I8: return adBigInt;
    case VT_R8: return adDouble;
    case VT_ARRAY | VT_UI1: return adLongVarBinary;
    default: return adVarWChar;
  }
}

// A typed value as text for the engines that take it so: numbers in C form, dates as ISO text.
std::string BoundText(const AdoVariant& v) {
  char buffer[64];
  switch (v.vt) {
    case VT_BSTR: return v.text;
    case VT_BOOL: return v.integer ? "1" : "0";
    case VT_R4:
    case VT_R8: return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v.real).ptr);
    case VT_DECIMAL: {
      double d = v.decimal.ToDouble();
      return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, d).ptr);
    }
    case VT_CY: {
      // exact: ten-thousandths
      uint64_t magnitude = v.integer < 0 ? 0 - static_cast<uint64_t>(v.integer) : static_cast<uint64_t>(v.integer);
      std::string text = (v.integer < 0 ? "-" : "") + std::to_string(magnitude / 10000);
      std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
      while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
      return fraction.empty() ? text : text + "." + fraction;
    }
    case VT_DATE: return FormatVariantDate(v.real, "");
    default: return std::to_string(v.integer);
  }
}

void BindSqliteValue(sqlite3_stmt* st, int at, const AdoVariant& v) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: sqlite3_bind_null(st, at); break;
    case VT_ARRAY | VT_UI1:
      sqlite3_bind_blob(st, at, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
      break;
    case VT_R4:
    case VT_R8: sqlite3_bind_double(st, at, v.real); break;
    case VT_CY: sqlite3_bind_double(st, at, static_cast<double>(v.integer) / 10000.0); break;
    case VT_DECIMAL: sqlite3_bind_double(st, at, v.decimal.ToDouble()); break;
    case VT_BSTR:
    case VT_DATE: {
      std::string text = BoundText(v);
      sqlite3_bind_text(st, at, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case VT_BOOL: sqlite3_bind_int64(st, at, v.integer ? 1 : 0); break;
    default: sqlite3_bind_int64(st, at, static_cast<sqlite3_int64>(v.integer)); break;
  }
}

}  // namespace

bool IsSqliteFile(const std::string& path) {
  const int fd = OpenRegularFile(path, O_RDONLY);
  if (fd < 0) return false;
  char header[16] = {};
  ssize_t got = 0;
  do got = ::read(fd, header, sizeof header);
  while (got < 0 && errno == EINTR);
  ::close(fd);
  return got == 16 && std::memcmp(header, "SQLite format 3\0", 16) == 0;
}

bool OpensAsDatabaseFile(const std::string& connectionString) {
  ConnectionAttributes attrs = ParseConnectionString(connectionString);
  if (HasConnectionKey(attrs, "DSN") || HasConnectionKey(attrs, "FILEDSN")) return false;
  std::string driver = FindConnectionValue(attrs, "Driver");
  return driver.empty() || driver.find("Microsoft Access Driver") != std::string::npos;
}

namespace {

// A statement's records stepped through as they are asked for.
class SqliteRowCursor : public AdoRowCursor {
 public:
  // sql: the statement's text, values its markers' values (UTF-8): a count of its records asks them of SQLite.
  // known: the number of records where the source says it without a walk, else -1. shape: where given, the
  // statement whose columns name and type the fields (st walks the same columns, some of them null), finalized.
  // scales: whether the columns' declared decimals are the values' own (a file source's tables).
  SqliteRowCursor(sqlite3_stmt* st, std::string sql, std::vector<std::string> values, bool scales,
                  int64_t known = -1, sqlite3_stmt* shape = nullptr)
      : m_st(st), m_sql(std::move(sql)), m_values(std::move(values)), m_known(known) {
    sqlite3_stmt* named = shape ? shape : st;
    const int columns = sqlite3_column_count(named);
    for (int c = 0; c < columns; ++c) {
      SqliteType t = TypeFromDeclared(sqlite3_column_decltype(named, c));
      AdoField f;
      f.name = sqlite3_column_name(named, c);
      f.type = t.type;
      f.definedSize = t.size;
      f.attributes = adFldIsNullable | adFldMayBeNull | (t.size == kLongSize ? adFldLong : adFldFixed);
      m_declared.push_back(t.type);
      m_scales.push_back(scales ? t.scale : 0);
      m_fields.push_back(f);
    }
    sqlite3_finalize(shape);
  }
  ~SqliteRowCursor() override { sqlite3_finalize(m_st); }

  bool Next(std::vector<AdoVariant>& row) override {
    if (!Step()) return false;
    row.resize(m_declared.size());
    for (size_t c = 0; c < m_declared.size(); ++c)
      row[c] = SqliteValue(m_st, static_cast<int>(c), m_declared[c], m_scales[c]);
    return true;
  }

  bool Skip() override { return Step(); }

  void Rewind() override { sqlite3_reset(m_st); }

  size_t Count() override {
    Rewind();
    size_t count = 0;
    // expressions carry no declared type: the first value that is not null names it
    std::vector<size_t> untyped;
    for (size_t c = 0; c < m_fields.size(); ++c)
      if (m_fields[c].type == adEmpty) untyped.push_back(c);
    if (untyped.empty() && m_known >= 0) return static_cast<size_t>(m_known);
    if (untyped.empty())
      if (auto counted = CountStatement()) return *counted;
    while (Step()) {
      ++count;
      for (auto it = untyped.begin(); it != untyped.end();) {
        const int c = static_cast<int>(*it);
        if (sqlite3_column_type(m_st, c) == SQLITE_NULL) {
          ++it;
          continue;
        }
        AdoField& f = m_fields[*it];
        f.type = TypeOfValue(SqliteValue(m_st, c, m_declared[*it]));
        f.definedSize = f.type == adVarWChar ? 255 : 8;
        it = untyped.erase(it);
      }
    }
    for (size_t c : untyped) {
      m_fields[c].type = adVarWChar;
      m_fields[c].definedSize = 255;
    }
    Rewind();
    return count;
  }

 private:
  bool Step() {
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw CComError(kHrFail, sqlite3_errmsg(sqlite3_db_handle(m_st)));
  }

  // The records counted by SQLite, no value read; nothing where the statement cannot be wrapped so.
  std::optional<size_t> CountStatement() {
    std::string inner = m_sql;
    while (!inner.empty() && (std::isspace(static_cast<unsigned char>(inner.back())) || inner.back() == ';'))
      inner.pop_back();
    // the closing parenthesis on a line of its own, out of reach of a comment that ends the statement
    const std::string sql = "SELECT count(*) FROM (" + inner + "\n)";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(sqlite3_db_handle(m_st), sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) !=
            SQLITE_OK ||
        !st || sqlite3_bind_parameter_count(st) != sqlite3_bind_parameter_count(m_st)) {
      sqlite3_finalize(st);
      return std::nullopt;
    }
    for (size_t i = 0; i < m_values.size(); ++i)
      sqlite3_bind_text(st, static_cast<int>(i + 1), m_values[i].c_str(), static_cast<int>(m_values[i].size()),
                        SQLITE_STATIC);
    // a failure is left to the walk itself to report
    std::optional<size_t> count;
    if (sqlite3_step(st) == SQLITE_ROW) count = static_cast<size_t>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return count;
  }

  sqlite3_stmt* m_st;
  std::string m_sql;
  std::vector<std::string> m_values;
  int64_t m_known;
  std::vector<int16_t> m_declared;
  std::vector<int32_t> m_scales;
};

}  // namespace

struct CAdoConnection::Impl {
  sqlite3* db = nullptr;
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool odbcReadOnly = false;
  // The driver is the SQLite 3 ODBC driver, which hands a BLOB as the text X'...'.
  bool sqliteDriver = false;
  // How the walks of the source reach it, each on a connection of its own.
  OdbcWalkSource walk;
  char identifierQuote = '"';
  // A file source: its tables are made known to the temporary db when first named, read from their files where
  // the source can walk them and only read, else copied.
  enum FileTableState { kNotLoaded, kWalked, kCopied };
  std::shared_ptr<FileTableSource> files;
  std::unique_ptr<FileTableModule> fileModule;
  std::vector<std::string> fileTables;
  std::vector<FileTableState> fileTableLoaded;

  ~Impl() { Close(); }

  void Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    fileModule.reset();
    files.reset();
    fileTables.clear();
    fileTableLoaded.clear();
    sqliteDriver = false;
    walk = OdbcWalkSource{};
    DisconnectOdbc(env, dbc);
  }

  [[noreturn]] void ThrowSqlite(int32_t code) {
    std::string text = db ? sqlite3_errmsg(db) : "unable to open the database";
    if (text.rfind("no such table", 0) == 0) {
      code = kHrNoSuchTable;
      // A folder of text files names a table by its file ("products#csv"): one missing is a file not there.
      constexpr std::string_view kNoTable = "no such table: ";
      const std::string name = text.substr(std::min(text.size(), kNoTable.size()));
      if (files && text.rfind(kNoTable, 0) == 0 && name.find('#') != std::string::npos)
        text = Replace(name, "#", ".") + " is not there";
    }
    throw CComError(code, text);
  }

  void OpenNative(const std::string& path, bool readOnly) {
    if (!IsSqliteFile(path)) {
      throw CComError(kHrFail, "'" + path + "' is not a valid database file or cannot be found.");
    }
    const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const std::string name = readOnly ? SqliteReadUri(path) : path;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) ThrowSqlite(kHrFail);
    sqlite3_busy_timeout(db, 2000);
  }

  void OpenFiles(std::unique_ptr<FileTableSource> source) {
    std::vector<std::string> names = source->TableNames();
    // A private temporary database: its pages beyond a small cache go to a file that is gone with it, so a large
    // source is not held in memory.
    if (sqlite3_open_v2("", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db);
      db = nullptr;
      throw CComError(kHrFail, "No memory for the data source.");
    }
    fileTables = std::move(names);
    fileTableLoaded.assign(fileTables.size(), kNotLoaded);
    files = std::move(source);
    fileModule = std::make_unique<FileTableModule>(db, files);
  }

  // A statement that may change a table needs the copy.
  void LoadFileTable(size_t i, bool change) {
    FileTableState& state = fileTableLoaded[i];
    if (state == kCopied || (state == kWalked && !change)) return;
    if (state == kNotLoaded && !change && fileModule->Create(fileTables[i])) {
      state = kWalked;
      return;
    }
    if (state == kWalked) {
      std::string drop = "DROP TABLE \"" + Replace(fileTables[i], "\"", "\"\"") + "\"";
      if (sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ThrowSqlite(kHrFail);
      state = kNotLoaded;
    }
    CopyTableIntoSqlite(db, fileTables[i], *files);
    state = kCopied;
  }

  // The records of a table read from its file, where its source knows how many without a walk; else -1.
  int64_t KnownRecordCount(const std::string& name) {
    std::string bare = MakeUpper(name);
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    for (size_t i = 0; i < fileTables.size(); ++i)
      if (fileTableLoaded[i] == kWalked && MakeUpper(fileTables[i]) == bare)
        return files->KnownRecordCount(fileTables[i]);
    return -1;
  }

  // Every file table whose name the statement holds as a whole word; one named only in a literal is loaded
  // too, at no harm.
  void LoadFileTablesNamedIn(const std::string& sql, bool change = false) {
    if (!files) return;
    std::string text = MakeUpper(sql);
    auto partOfName = [&](size_t at) {
      unsigned char c = static_cast<unsigned char>(text[at]);
      return std::isalnum(c) || c >= 0x80 || c == '_' || c == '#' || c == '$';
    };
    // how often the statement names each table
    std::vector<size_t> named(fileTables.size(), 0);
    size_t names = 0;
    for (size_t i = 0; i < fileTables.size(); ++i) {
      std::string name = MakeUpper(fileTables[i]);
      for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        size_t end = at + name.size();
        if ((at == 0 || !partOfName(at - 1)) && (end >= text.size() || !partOfName(end))) ++named[i];
      }
      names += named[i];
    }
    // a table read from its file offers SQLite no index: a statement that joins tables gets their copies
    if (names > 1) change = true;
    for (size_t i = 0; i < fileTables.size(); ++i)
      if (named[i] > 0) LoadFileTable(i, change);
  }


  void OpenOdbc(const std::string& connect, bool readOnly) {
    odbcReadOnly = readOnly;
    ConnectOdbc(connect, readOnly, false, env, dbc, identifierQuote);
  }

  // --- statements ---

  sqlite3_stmt* PrepareSqlite(const std::string& sql, bool readOnly, const std::vector<std::string>& values) {
    std::string utf8 = sql;
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.c_str(), static_cast<int>(utf8.size()), &st, &tail) != SQLITE_OK)
      ThrowSqlite(kHrStatementError);
    if (!st) throw CComError(kHrStatementError, "The statement is empty.");
    std::string rest = tail ? Trim(tail) : "";
    if (readOnly && (!rest.empty() || !sqlite3_stmt_readonly(st))) {
      sqlite3_finalize(st);
      throw CComError(kHrStatementError, rest.empty() ? "Only statements that read records can be opened."
                                                      : "Only one statement can be opened at a time.");
    }
    if (!readOnly && !rest.empty()) {
      sqlite3_finalize(st);
      throw CComError(kHrStatementError, "Only one statement can be run at a time.");
    }
    for (size_t i = 0; i < values.size(); ++i) {
      std::string v = values[i];
      sqlite3_bind_text(st, static_cast<int>(i + 1), v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    return st;
  }

  AdoRows RunSqlite(sqlite3_stmt* st) {
    AdoRows rows;
    int columns = sqlite3_column_count(st);
    std::vector<SqliteType> declared(static_cast<size_t>(columns), SqliteType{adEmpty, 0});
    for (int c = 0; c < columns; ++c) {
      SqliteType t = TypeFromDeclared(sqlite3_column_decltype(st, c));
      if (!files) t.scale = 0;
      AdoField f;
      f.name = sqlite3_column_name(st, c);
      f.type = t.type;
      f.definedSize = t.size;
      f.attributes = adFldIsNullable | adFldMayBeNull | (t.size == kLongSize ? adFldLong : adFldFixed);
      declared[static_cast<size_t>(c)] = t;
      rows.fields.push_back(f);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::vector<AdoVariant> row;
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        const SqliteType& t = declared[static_cast<size_t>(c)];
        row.push_back(SqliteValue(st, c, t.type, t.scale));
      }
      rows.rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) ThrowSqlite(kHrFail);
    // expressions carry no declared type: the first value that is not null names it
    for (size_t c = 0; c < rows.fields.size(); ++c) {
      if (rows.fields[c].type != adEmpty) continue;
      rows.fields[c].type = adVarWChar;
      rows.fields[c].definedSize = 255;
      for (const auto& row : rows.rows)
        if (row[c].vt != VT_NULL) {
          rows.fields[c].type = TypeOfValue(row[c]);
          rows.fields[c].definedSize = rows.fields[c].type == adVarWChar ? 255 : 8;
          break;
        }
    }
    return rows;
  }

  struct OdbcStatement {
    SQLHSTMT st = SQL_NULL_HSTMT;
    std::vector<std::u16string> buffers;
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<SQLLEN> lengths;
    OdbcTextParameters texts;
    ~OdbcStatement() {
      if (st) SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
  };

  void RunOdbc(OdbcStatement& s, const std::string& sql, const std::vector<std::string>& values,
               uint32_t maxRows = 0) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &s.st))) ThrowOdbc(SQL_HANDLE_DBC, dbc);
    if (maxRows > 0)
      SQLSetStmtAttr(s.st, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(maxRows)), 0);
    if (!PrepareOdbc(s.st, sql)) ThrowOdbc(SQL_HANDLE_STMT, s.st, kHrStatementError);
    BindOdbcTexts(s.st, values, s.texts);
    SQLRETURN rc;
    {
      OdbcCallWatch watch(s.st);
      rc = SQLExecute(s.st);
    }
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) ThrowOdbc(SQL_HANDLE_STMT, s.st);
  }

  void RunOdbcValues(OdbcStatement& s, const std::string& sql, const std::vector<AdoVariant>& values) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &s.st))) ThrowOdbc(SQL_HANDLE_DBC, dbc);
    if (!PrepareOdbc(s.st, sql)) ThrowOdbc(SQL_HANDLE_STMT, s.st, kHrStatementError);
    // the bound buffers must not move until the statement ran
    s.buffers.resize(values.size());
    s.bytes.resize(values.size());
    s.lengths.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      const AdoVariant& v = values[i];
      const auto at = static_cast<SQLUSMALLINT>(i + 1);
      SQLRETURN rc;
      if (v.vt == (VT_ARRAY | VT_UI1)) {
        s.bytes[i] = v.bytes;
        s.bytes[i].reserve(1);
        s.lengths[i] = static_cast<SQLLEN>(s.bytes[i].size());
        rc = SQLBindParameter(s.st, at, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                              std::max<SQLULEN>(1, s.bytes[i].size()), 0, s.bytes[i].data(), s.lengths[i],
                              &s.lengths[i]);
      } else {
        bool null = v.vt == VT_NULL || v.vt == VT_EMPTY;
        if (!null) {
          std::string text = BoundText(v);
          glong length = 0;
          gunichar2* utf16 = g_utf8_to_utf16(text.c_str(), static_cast<glong>(text.size()), nullptr, &length, nullptr);
          if (!utf16) throw CComError(kHrFail, "A value is not valid text.");
          s.buffers[i].assign(reinterpret_cast<const char16_t*>(utf16), static_cast<size_t>(length));
          g_free(utf16);
        }
        s.buffers[i].reserve(1);
        s.lengths[i] = null ? SQL_NULL_DATA : static_cast<SQLLEN>(s.buffers[i].size() * sizeof(char16_t));
        rc = SQLBindParameter(s.st, at, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                              std::max<SQLULEN>(1, s.buffers[i].size()), 0, s.buffers[i].data(),
                              static_cast<SQLLEN>(s.buffers[i].size() * sizeof(char16_t)), &s.lengths[i]);
      }
      if (!SQL_SUCCEEDED(rc)) ThrowOdbc(SQL_HANDLE_STMT, s.st);
    }
    SQLRETURN rc = SQLExecute(s.st);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) ThrowOdbc(SQL_HANDLE_STMT, s.st);
  }

  // typed: how many columns ahead of the values give SQLite's typeof of each (ValueTypesStatement).
  AdoRows FetchOdbc(SQLHSTMT st, uint32_t maxRows = 0, SQLSMALLINT typed = 0) {
    const OdbcColumns columns = DescribeOdbcColumns(st, typed);
    AdoRows rows;
    rows.fields = columns.fields;
    // a driver may ignore the statement's row limit
    while (maxRows == 0 || rows.rows.size() < maxRows) {
      ThrowWhenStopAsked();
      SQLRETURN rc;
      {
        OdbcCallWatch watch(st);
        rc = SQLFetch(st);
      }
      if (rc == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(rc)) ThrowOdbc(SQL_HANDLE_STMT, st);
      std::vector<AdoVariant> row;
      ReadOdbcRecord(st, columns, rows.rows.size() + 1, row);
      rows.rows.push_back(std::move(row));
    }
    return rows;
  }

  // A statement's records; through the SQLite ODBC driver each value typed as SQLite stores it.
  template <typename Run>
  AdoRows FetchTyped(const std::string& sql, uint32_t maxRows, Run run) {
    SQLSMALLINT typed = 0;
    const std::string withTypes = sqliteDriver ? ValueTypesStatement(dbc, sql, typed) : std::string();
    if (!withTypes.empty()) {
      OdbcStatement s;
      bool ran = true;
      try {
        run(s, withTypes);
      } catch (const CComError& error) {
        if (error.Error() == kHrAborted) throw;  // told to stop: not a statement to run again as it stands
        ran = false;  // as the statement stands, which reports its own faults
      }
      if (ran) return FetchOdbc(s.st, maxRows, typed);
    }
    OdbcStatement s;
    run(s, sql);
    return FetchOdbc(s.st, maxRows);
  }

  void SetReadOnly(bool readOnly) {
    readOnly = readOnly || odbcReadOnly;
    SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE,
                      reinterpret_cast<SQLPOINTER>(readOnly ? SQL_MODE_READ_ONLY : SQL_MODE_READ_WRITE), 0);
  }

  // Reads in a transaction that is always rolled back, so a statement that slipped past the check changes nothing.
  template <typename F>
  AdoRows ReadOdbc(F run) {
    SetReadOnly(true);
    try {
      AdoRows rows = run();
      SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
      SetReadOnly(false);
      return rows;
    } catch (...) {
      SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
      SetReadOnly(false);
      throw;
    }
  }
};

CAdoConnection::CAdoConnection() : m(std::make_unique<Impl>()) {}
CAdoConnection::~CAdoConnection() = default;

bool CAdoConnection::IsOpen() const { return m->db || m->dbc; }
bool CAdoConnection::IsNative() const { return m->db != nullptr; }

bool CAdoConnection::IsFileSource() const { return m->files != nullptr; }
char CAdoConnection::IdentifierQuote() const { return m->db ? '"' : m->identifierQuote; }
sqlite3* CAdoConnection::NativeHandle() const { return m->db; }
void CAdoConnection::Close() { m->Close(); }

namespace {

// Every SQLite connection of the process, the SQLite ODBC driver's too (it shares the library), ends its statement
// within some thousands of steps once the job was told to stop: that driver reads a whole result inside one
// SQLExecute, and a count of a large table is one long step. An interrupted step is an error its caller reports.
void StopSqliteStatementsWhenStopAsked() {
  static std::once_flag once;
  std::call_once(once, [] {
    using Entry = int (*)(sqlite3*, const char**, const sqlite3_api_routines*);
    const Entry entry = [](sqlite3* db, const char**, const sqlite3_api_routines*) {
      sqlite3_progress_handler(db, 4096, [](void*) { return StopAsked() ? 1 : 0; }, nullptr);
      return SQLITE_OK;
    };
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(entry));
  });
}

}  // namespace

void CAdoConnection::Open(const std::string& connectionString, const std::string& user, const std::string& password,
                          SourceAccess access) {
  Close();
  StopSqliteStatementsWhenStopAsked();
  ConnectionAttributes attrs = ParseConnectionString(connectionString);
  if (auto route = RouteConnectionString(attrs, user, password)) {
    if (route->files) {
      m->OpenFiles(std::move(route->files));
      return;
    }
    // a data-link file may name itself, or a string that leads back to it
    static thread_local int reopened = 0;
    if (reopened >= 4) throw CComError(kHrFail, "The connection string leads back to itself.");
    ++reopened;
    try {
      Open(route->reopen, user, password, access);
    } catch (...) {
      --reopened;
      throw;
    }
    --reopened;
    return;
  }
  std::string driver = FindConnectionValue(attrs, "Driver");
  std::string provider = FindConnectionValue(attrs, "Provider");
  const bool readOnly =
      access == SourceAccess::kRead || EqualsNoCase(Trim(FindConnectionValue(attrs, "Mode")), "Read");
  if (!HasConnectionKey(attrs, "DSN") && !HasConnectionKey(attrs, "FILEDSN")) {
    if (driver.find("Microsoft Access Driver") != std::string::npos) {
      m->OpenNative(NativePath(FindConnectionValue(attrs, "Dbq")), readOnly);
      return;
    }
    if (driver.empty()) {
      std::string source = FindConnectionValue(attrs, "Data Source");
      bool jet = provider.empty() || provider.rfind("Microsoft.Jet.OLEDB", 0) == 0 ||
                 provider.rfind("Microsoft.ACE.OLEDB", 0) == 0;
      if (jet && !source.empty() && IsSqliteFile(NativePath(source))) {
        m->OpenNative(NativePath(source), readOnly);
        return;
      }
      if (!provider.empty())
        throw CComError(kHrFail, "Provider cannot be found. It may not be properly installed.");
      throw CComError(kHrFail, source.empty() ? "No data source is named in the connection string."
                                              : "'" + source + "' is not a valid database file or cannot be found.");
    }
  }
  // A file data source is read here: the driver manager's own reading of one is not dependable.
  std::string fileDsn = FindConnectionValue(attrs, "FILEDSN");
  if (!fileDsn.empty()) {
    Bytes bytes;
    const RegularFileError read = ReadRegularFile(NativePath(fileDsn), kMaxFileDsnBytes, bytes);
    if (read != RegularFileError::none)
      throw CComError(kHrFail, "The file data source '" + fileDsn + "' cannot be read: " +
                                   DescribeReadError(read, kMaxFileDsnBytes, NativePath(fileDsn)) + ".");
    GKeyFile* file = g_key_file_new();
    gchar** keys = nullptr;
    if (g_key_file_load_from_data(file, reinterpret_cast<const char*>(bytes.data()), bytes.size(), G_KEY_FILE_NONE,
                                  nullptr))
      keys = g_key_file_get_keys(file, "ODBC", nullptr, nullptr);
    if (!keys) {
      g_key_file_free(file);
      throw CComError(kHrFail, "The file data source '" + fileDsn + "' cannot be read.");
    }
    ConnectionAttributes merged;
    for (gchar** k = keys; *k; ++k) {
      gchar* value = g_key_file_get_value(file, "ODBC", *k, nullptr);
      if (!HasConnectionKey(attrs, *k)) merged.emplace_back(*k, value ? value : "");
      g_free(value);
    }
    g_strfreev(keys);
    g_key_file_free(file);
    for (const auto& kv : attrs)
      if (!EqualsNoCase(kv.first, "FILEDSN")) merged.push_back(kv);
    attrs = std::move(merged);
    // one that names a folder of files, as the string itself may
    if (auto files = OpenFileDataSource(attrs)) {
      m->OpenFiles(std::move(files));
      return;
    }
  }
  const std::string library = OdbcDriverLibrary(attrs);
  const bool sqliteDriver = library.find("sqlite3odbc") != std::string::npos;
  std::string database;  // the SQLite driver's file
  if (sqliteDriver) {
    database = FindConnectionValue(attrs, "Database");
    const std::string dsn = FindConnectionValue(attrs, "DSN");
    if (database.empty() && !dsn.empty()) database = OdbcProfileValue(dsn, "Database", false);
  }
  // the driver would wait on a FIFO for good
  RefuseUnreadableDataPath(database);
  // A walk reads the file as SQLite opens it only to read, even where the connection may write it.
  std::string openedDatabase = database, walkedDatabase = database;
  if (!database.empty()) {
    if (readOnly) {
      openedDatabase = walkedDatabase = SqliteReadUri(database);
    } else {
      try {
        walkedDatabase = SqliteReadUri(database);
      } catch (const CComError&) {
        // a log the file cannot be read without: the walk reads it as the connection does
      }
    }
  }
  // psqlODBC reads a whole result before it hands over a row, unless it declares a cursor and fetches it a block at
  // a time; the SQLite driver steps through a result (StepAPI) only where no transaction is held open.
  if (library.find("psqlodbc") != std::string::npos) {
    std::erase_if(attrs, [](const auto& kv) {
      return EqualsNoCase(kv.first, "UseDeclareFetch") || EqualsNoCase(kv.first, "Fetch");
    });
    attrs.emplace_back("UseDeclareFetch", "1");
    attrs.emplace_back("Fetch", std::to_string(kPostgresFetchRows));
  }
  // ODBC: the login given here replaces the one the string holds
  const auto connect = [&](const std::string& file, bool walk) {
    std::string text;
    for (const auto& [key, value] : attrs) {
      if ((EqualsNoCase(key, "UID") || EqualsNoCase(key, "User ID")) && !user.empty()) continue;
      if ((EqualsNoCase(key, "PWD") || EqualsNoCase(key, "Password")) && !password.empty()) continue;
      if (EqualsNoCase(key, "Provider") || EqualsNoCase(key, "Mode")) continue;
      if (sqliteDriver && (EqualsNoCase(key, "Database") || EqualsNoCase(key, "StepAPI"))) continue;
      text += key + "=" + QuoteConnectionValue(value) + ";";
    }
    if (!file.empty()) text += "Database=" + QuoteConnectionValue(file) + ";";
    if (walk && sqliteDriver) text += "StepAPI=1;";
    if (!user.empty()) text += "UID=" + QuoteConnectionValue(user) + ";";
    if (!password.empty()) text += "PWD=" + QuoteConnectionValue(password) + ";";
    return text;
  };
  m->OpenOdbc(connect(openedDatabase, false), readOnly);
  m->sqliteDriver = sqliteDriver;
  m->walk = OdbcWalkSource{connect(walkedDatabase, true), sqliteDriver, sqliteDriver};
}

void CAdoConnection::Execute(const std::string& sql, const std::vector<std::string>& values) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  if (m->db) {
    m->LoadFileTablesNamedIn(sql, true);
    sqlite3_stmt* st = m->PrepareSqlite(ToSqliteDialect(sql), false, values);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) m->ThrowSqlite(kHrFail);
    return;
  }
  Impl::OdbcStatement s;
  try {
    m->RunOdbc(s, sql, values);
  } catch (...) {
    SQLEndTran(SQL_HANDLE_DBC, m->dbc, SQL_ROLLBACK);
    throw;
  }
  SQLEndTran(SQL_HANDLE_DBC, m->dbc, SQL_COMMIT);
}

AdoRows CAdoConnection::Query(const std::string& sql, const std::vector<std::string>& values, uint32_t maxRows) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  if (m->db) {
    m->LoadFileTablesNamedIn(sql);
    AdoRows rows = m->RunSqlite(m->PrepareSqlite(ToSqliteDialect(sql), true, values));
    if (maxRows > 0 && rows.rows.size() > maxRows) rows.rows.resize(maxRows);
    return rows;
  }
  if (!IsSingleSelectStatement(sql))
    throw CComError(kHrStatementError, "Only one statement that reads records can be opened.");
  return m->ReadOdbc([&] {
    return m->FetchTyped(sql, maxRows, [&](Impl::OdbcStatement& s, const std::string& text) {
      m->RunOdbc(s, text, values, maxRows);
    });
  });
}

long CAdoConnection::ExecuteValues(const std::string& sql, const std::vector<AdoVariant>& values) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  if (m->db) {
    m->LoadFileTablesNamedIn(sql, true);
    sqlite3_stmt* st = m->PrepareSqlite(ToSqliteDialect(sql), false, {});
    for (size_t i = 0; i < values.size(); ++i) BindSqliteValue(st, static_cast<int>(i + 1), values[i]);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) m->ThrowSqlite(kHrFail);
    return sqlite3_changes(m->db);
  }
  Impl::OdbcStatement s;
  SQLLEN changed = 0;
  try {
    m->RunOdbcValues(s, sql, values);
    if (!SQL_SUCCEEDED(SQLRowCount(s.st, &changed))) changed = 0;
  } catch (...) {
    SQLEndTran(SQL_HANDLE_DBC, m->dbc, SQL_ROLLBACK);
    throw;
  }
  SQLEndTran(SQL_HANDLE_DBC, m->dbc, SQL_COMMIT);
  return static_cast<long>(changed);
}

AdoRows CAdoConnection::QueryValues(const std::string& sql, const std::vector<AdoVariant>& values) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  if (m->db) {
    m->LoadFileTablesNamedIn(sql);
    sqlite3_stmt* st = m->PrepareSqlite(ToSqliteDialect(sql), true, {});
    for (size_t i = 0; i < values.size(); ++i) BindSqliteValue(st, static_cast<int>(i + 1), values[i]);
    return m->RunSqlite(st);
  }
  if (!IsSingleSelectStatement(sql))
    throw CComError(kHrStatementError, "Only one statement that reads records can be opened.");
  return m->ReadOdbc([&] {
    return m->FetchTyped(sql, 0, [&](Impl::OdbcStatement& s, const std::string& text) {
      m->RunOdbcValues(s, text, values);
    });
  });
}

AdoRows CAdoConnection::Table(const std::string& name) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  std::string sql = "SELECT * FROM " + QuoteTableName(name, m->db ? '"' : m->identifierQuote);
  m->LoadFileTablesNamedIn(sql);
  if (m->db) return m->RunSqlite(m->PrepareSqlite(sql, true, {}));
  return m->ReadOdbc([&] {
    return m->FetchTyped(sql, 0, [&](Impl::OdbcStatement& s, const std::string& text) { m->RunOdbc(s, text, {}); });
  });
}

std::unique_ptr<AdoRowCursor> CAdoConnection::QueryCursor(const std::string& sql,
                                                          const std::vector<std::string>& values) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  if (!m->db) {
    if (!IsSingleSelectStatement(sql))
      throw CComError(kHrStatementError, "Only one statement that reads records can be opened.");
    return OpenOdbcQueryWalk(m->walk, sql, values);
  }
  m->LoadFileTablesNamedIn(sql);
  const std::string dialect = ToSqliteDialect(sql);
  sqlite3_stmt* st = m->PrepareSqlite(dialect, true, values);
  std::vector<std::string> utf8;
  for (const std::string& v : values) utf8.push_back(v);
  return std::make_unique<SqliteRowCursor>(st, dialect, std::move(utf8), m->files != nullptr);
}

std::unique_ptr<AdoRowCursor> CAdoConnection::TableCursor(const std::string& name,
                                                          const std::vector<std::string>* read) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  if (!m->db) return OpenOdbcTableWalk(m->walk, name, read);
  const std::string from = " FROM " + QuoteTableName(name, '"');
  std::string sql = "SELECT *" + from;
  m->LoadFileTablesNamedIn(sql);
  const int64_t known = m->KnownRecordCount(name);
  sqlite3_stmt* st = m->PrepareSqlite(sql, true, {});
  const bool scales = m->files != nullptr;
  if (!read) return std::make_unique<SqliteRowCursor>(st, sql, std::vector<std::string>{}, scales, known);
  // A column the walk does not read is null in its place, so its values (a memo) are never read from the file.
  std::string walk = "SELECT ";
  for (int c = 0; c < sqlite3_column_count(st); ++c) {
    const std::string column = sqlite3_column_name(st, c);
    walk += (c ? ", " : "") + (FindFieldName(*read, column) >= 0 ? "\"" + Replace(column, "\"", "\"\"") + "\""
                                                                 : std::string("NULL"));
  }
  sqlite3_stmt* step = nullptr;
  try {
    step = m->PrepareSqlite(walk + from, true, {});
  } catch (...) {
    sqlite3_finalize(st);
    throw;
  }
  return std::make_unique<SqliteRowCursor>(step, sql, std::vector<std::string>{}, scales, known, st);
}

AdoRows CAdoConnection::Procedure(const std::string& name) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  if (m->db) throw CComError(kHrFail, "The data source has no stored procedures.");
  // The name goes into the call as it is, so it may hold nothing but a qualified name.
  bool plain = !name.empty();
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || u >= 0x80 || std::string_view("_.$#@").find(c) != std::string_view::npos)) plain = false;
  }
  if (!plain) throw CComError(kHrStatementError, "'" + name + "' is not the name of a stored procedure.");
  return m->ReadOdbc([&] {
    Impl::OdbcStatement s;
    m->RunOdbc(s, "{CALL " + name + "}", {});
    return m->FetchOdbc(s.st);
  });
}

AdoRows CAdoConnection::Tables() {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  if (m->files) {
    // the source's tables, loaded or not
    AdoRows rows;
    for (const char* name : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE", "DESCRIPTION"})
      rows.fields.push_back(AdoField{name, adVarWChar, 255, adFldIsNullable | adFldMayBeNull});
    for (const auto& table : m->fileTables)
      rows.rows.push_back({AdoVariant::Null(), AdoVariant::Null(), AdoVariant::Text(table), AdoVariant::Text("TABLE"),
                           AdoVariant::Null()});
    return rows;
  }
  if (m->db) {
    sqlite3_stmt* st = m->PrepareSqlite(
        "SELECT NULL AS TABLE_CATALOG, NULL AS TABLE_SCHEMA, name AS TABLE_NAME, "
        "CASE WHEN name LIKE 'sqlite\\_%' ESCAPE '\\' THEN 'SYSTEM TABLE' WHEN type = 'view' THEN 'VIEW' "
        "ELSE 'TABLE' END AS TABLE_TYPE, NULL AS DESCRIPTION FROM sqlite_master WHERE type IN ('table', 'view') "
        "ORDER BY name",
        true, {});
    return m->RunSqlite(st);
  }
  return m->ReadOdbc([&] {
    Impl::OdbcStatement s;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m->dbc, &s.st))) ThrowOdbc(SQL_HANDLE_DBC, m->dbc);
    if (!SQL_SUCCEEDED(SQLTablesW(s.st, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)))
      ThrowOdbc(SQL_HANDLE_STMT, s.st);
    AdoRows rows = m->FetchOdbc(s.st);
    rows.fields.resize(std::min<size_t>(rows.fields.size(), 5));
    const char* names[] = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE", "DESCRIPTION"};
    for (size_t i = 0; i < rows.fields.size(); ++i) rows.fields[i].name = names[i];
    for (auto& row : rows.rows) row.resize(rows.fields.size());
    return rows;
  });
}

std::vector<std::string> CAdoConnection::PrimaryKey(const std::string& table) {
  if (!IsOpen()) throw CComError(kHrFail, "The connection is closed.");
  std::vector<std::pair<int, std::string>> columns;
  if (m->db) {
    if (m->files) return {};
    AdoRows rows = m->RunSqlite(m->PrepareSqlite("SELECT pk, name FROM pragma_table_info(?) WHERE pk > 0", true,
                                                 {table}));
    for (const auto& row : rows.rows)
      if (row.size() == 2) {
        double seq = 0;
        VariantToDouble(row[0], seq);
        columns.emplace_back(static_cast<int>(seq), row[1].text);
      }
  } else {
    AdoRows rows = m->ReadOdbc([&] {
      Impl::OdbcStatement s;
      if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m->dbc, &s.st))) ThrowOdbc(SQL_HANDLE_DBC, m->dbc);
      std::u16string name = Utf8ToUtf16(table);
      if (!SQL_SUCCEEDED(SQLPrimaryKeysW(s.st, nullptr, 0, nullptr, 0, reinterpret_cast<SQLWCHAR*>(name.data()),
                                         static_cast<SQLSMALLINT>(name.size()))))
        ThrowOdbc(SQL_HANDLE_STMT, s.st);
      return m->FetchOdbc(s.st);
    });
    // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, KEY_SEQ, PK_NAME
    for (const auto& row : rows.rows)
      if (row.size() >= 5) {
        double seq = 0;
        VariantToDouble(row[4], seq);
        columns.emplace_back(static_cast<int>(seq), row[3].text);
      }
  }
  std::sort(columns.begin(), columns.end());
  std::vector<std::string> names;
  for (auto& c : columns) names.push_back(std::move(c.second));
  return names;
}

void CAdoConnection::CompactInto(const std::string& path) {
  if (!m->db) throw CComError(kHrFail, "Only a database file can be compacted.");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(m->db, "VACUUM INTO ?", -1, &st, nullptr) != SQLITE_OK) m->ThrowSqlite(kHrFail);
  sqlite3_bind_text(st, 1, path.c_str(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) m->ThrowSqlite(kHrFail);
}

}  // namespace zt
