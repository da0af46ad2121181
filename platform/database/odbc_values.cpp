#include "platform/database/odbc_values.h"

#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include <pthread.h>
#include <signal.h>

#include "platform/core/stop_signals.h"
#include "platform/core/text.h"

namespace zt {

// An empty value's buffer may be null.
std::string WideText(const SQLWCHAR* text, long length) {
  static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
  if (!text || length <= 0) return {};
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length)));
}

std::string OdbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, std::string* state) {
  std::string out;
  for (SQLSMALLINT i = 1;; ++i) {
    SQLWCHAR sqlState[6] = {};
    SQLWCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, sqlState, &native, message, 1024, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    if (state && i == 1) *state = WideText(sqlState, 5);
    if (!out.empty()) out += "\n";
    out += WideText(message, std::min<long>(length, 1023));
  }
  return out;
}

[[noreturn]] void ThrowOdbc(SQLSMALLINT handleType, SQLHANDLE handle, int32_t code) {
  // a call the watch cancelled fails with the driver's words for it
  ThrowWhenStopAsked();
  std::string state;
  std::string text = OdbcDiagnostics(handleType, handle, &state);
  if (state == "42S02") code = kHrNoSuchTable;
  else if (code == kHrFail && state.rfind("42", 0) == 0) code = kHrStatementError;
  throw CComError(code, text.empty() ? "ODBC error" : text);
}

namespace {

int16_t OdbcAdoType(SQLSMALLINT sqlType) {
  switch (sqlType) {
    case SQL_CHAR: return adChar;
    case SQL_VARCHAR: return adVarChar;
    case SQL_LONGVARCHAR: return adLongVarChar;
    case SQL_WCHAR: return adWChar;
    case SQL_WVARCHAR: return adVarWChar;
    case SQL_WLONGVARCHAR: return adLongVarWChar;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return adNumeric;
    case SQL_SMALLINT: return adSmallInt;
    case SQL_INTEGER: return adInteger;
    case SQL_TINYINT: return adUnsignedTinyInt;
    case SQL_BIGINT: return adBigInt;
    case SQL_REAL: return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE: return adDouble;
    case SQL_BIT: return adBoolean;
    case SQL_TYPE_DATE:
    case SQL_DATE: return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME: return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return adDBTimeStamp;
    case SQL_BINARY: return adBinary;
    case SQL_VARBINARY: return adVarBinary;
    case SQL_LONGVARBINARY: return adLongVarBinary;
    case SQL_GUID: return adGUID;
    default: return adVarWChar;
  }
}

bool GetOdbcData(SQLHSTMT st, SQLUSMALLINT col, SQLSMALLINT cType, std::vector<char>& out, bool& isNull) {
  out.clear();
  isNull = false;
  char buffer[8192];
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(st, col, cType, buffer, sizeof buffer, &indicator);
    if (rc == SQL_NO_DATA) return true;
    if (!SQL_SUCCEEDED(rc)) return false;
    if (indicator == SQL_NULL_DATA) {
      isNull = true;
      return true;
    }
    size_t terminator = cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : (cType == SQL_C_CHAR ? 1 : 0);
    size_t room = sizeof buffer - terminator;
    size_t got = (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > room) ? room
                                                                                        : static_cast<size_t>(indicator);
    if (cType == SQL_C_WCHAR) got -= got % sizeof(SQLWCHAR);
    out.insert(out.end(), buffer, buffer + got);
    if (rc == SQL_SUCCESS) return true;
  }
}

// A number column's value from the text the driver gives: typed as the column where it is such a number, else as
// what it is (a number of another kind, or the text itself), as the engines behind the drivers keep values of
// other types than their columns'.
AdoVariant OdbcNumber(const std::string& raw, int16_t type) {
  const std::string text = Trim(raw);
  const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  int64_t whole = 0;
  if (auto [end, ec] = std::from_chars(first, last, whole); ec == std::errc() && end == last && first != last) {
    switch (type) {
      case adSmallInt:
        if (whole >= INT16_MIN && whole <= INT16_MAX) return AdoVariant::Int(VT_I2, whole);
        break;
      case adUnsignedTinyInt:
        if (whole >= 0 && whole <= UINT8_MAX) return AdoVariant::Int(VT_UI1, whole);
        break;
      case adInteger:
        if (whole >= INT32_MIN && whole <= INT32_MAX) return AdoVariant::Int(VT_I4, whole);
        break;
      case adBigInt:
        return AdoVariant::Int(VT_I8, whole);
      default:
        break;
    }
    if (type != adSingle && type != adDouble)
      return whole >= INT32_MIN && whole <= INT32_MAX ? AdoVariant::Int(VT_I4, whole) : AdoVariant::Int(VT_I8, whole);
  }
  double real = 0;
  if (auto [end, ec] = std::from_chars(first, last, real); ec == std::errc() && end == last && first != last) {
    if (type == adSingle && static_cast<double>(static_cast<float>(real)) == real)
      return AdoVariant::Real(VT_R4, real);
    return AdoVariant::Real(VT_R8, real);
  }
  return AdoVariant::Text(raw);
}

// The type to read a value as, given SQLite's typeof of it and its column's type: a BLOB as bytes, whatever the
// column's first value made the driver call the column, and a value of another kind in a column of bytes as
// what it is.
int16_t TypeOfStored(const std::string& storage, int16_t column) {
  const bool bytes = column == adBinary || column == adVarBinary || column == adLongVarBinary;
  if (storage == "blob") return bytes ? column : int16_t{adLongVarBinary};
  if (!bytes) return column;
  if (storage == "integer") return adBigInt;
  if (storage == "real") return adDouble;
  return adVarWChar;
}

// A date column's text that spells month or day 0, a day no calendar has: what a driver gives for a stored date
// it could not convert (MDB Tools, for a year past its range or one before 1900, gives 1900-01-00 00:00:00).
bool UnconvertedDate(const AdoVariant& value) {
  if (value.vt != VT_BSTR) return false;
  const std::string text = Trim(value.text);
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return text.compare(5, 2, "00") == 0 || text.compare(8, 2, "00") == 0;
}

// scale: the decimal digits the driver gives a decimal column, which its numbers print with.
AdoVariant OdbcValue(SQLHSTMT st, SQLUSMALLINT col, int16_t type, int32_t scale = 0) {
  bool isNull = false;
  std::vector<char> data;
  auto fail = [&] { ThrowOdbc(SQL_HANDLE_STMT, st); };
  auto wideText = [&] {
    return WideText(reinterpret_cast<const SQLWCHAR*>(data.data()), static_cast<long>(data.size() / sizeof(SQLWCHAR)));
  };
  switch (type) {
    // A boolean comes as the driver's text as well: a number is the boolean, other text (TRUE, yes, T, as an
    // import keeps them in a BOOLEAN column) prints as the source holds it.
    case adBoolean: {
      if (!GetOdbcData(st, col, SQL_C_WCHAR, data, isNull)) fail();
      if (isNull) return AdoVariant::Null();
      const std::string text = wideText();
      int64_t whole = 0;
      const std::string digits = Trim(text);
      const char* first = digits.data() + (!digits.empty() && digits[0] == '+' ? 1 : 0);
      const char* last = digits.data() + digits.size();
      if (auto [end, ec] = std::from_chars(first, last, whole); ec == std::errc() && end == last && first != last)
        return AdoVariant::Int(VT_BOOL, whole ? VARIANT_TRUE : VARIANT_FALSE);
      return AdoVariant::Text(text);
    }
    // Numbers come as the driver's text: a driver that is asked for a number where its engine holds other text
    // answers null, and an integer column may hold more than its type's digits.
    case adSmallInt:
    case adInteger:
    case adUnsignedTinyInt:
    case adBigInt:
    case adSingle:
    case adDouble: {
      if (!GetOdbcData(st, col, SQL_C_WCHAR, data, isNull)) fail();
      if (isNull) return AdoVariant::Null();
      return OdbcNumber(wideText(), type);
    }
    case adNumeric: {
      if (!GetOdbcData(st, col, SQL_C_WCHAR, data, isNull)) fail();
      if (isNull) return AdoVariant::Null();
      const std::string text = wideText();
      if (auto d = AdoDecimal::FromText(text)) {
        AdoVariant v{VT_DECIMAL};
        v.decimal = d->WithScaleAtLeast(scale);
        return v;
      }
      return AdoVariant::Text(text);
    }
    // Dates come as the driver's text too, read as a native source reads its text: a driver's own conversion
    // moves a time with a zone offset into another zone, and one the text does not spell as a date prints as
    // it is held.
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp: {
      if (!GetOdbcData(st, col, SQL_C_WCHAR, data, isNull)) fail();
      if (isNull) return AdoVariant::Null();
      const std::string text = wideText();
      if (auto d = ParseVariantDate(text)) return AdoVariant::Real(VT_DATE, *d);
      return AdoVariant::Text(text);
    }
    case adBinary:
    case adVarBinary:
    case adLongVarBinary: {
      if (!GetOdbcData(st, col, SQL_C_BINARY, data, isNull)) fail();
      if (isNull) return AdoVariant::Null();
      AdoVariant v{VT_ARRAY | VT_UI1};
      v.bytes.assign(data.begin(), data.end());
      return v;
    }
    default: {
      if (!GetOdbcData(st, col, SQL_C_WCHAR, data, isNull)) fail();
      if (isNull) return AdoVariant::Null();
      return AdoVariant::Text(wideText());
    }
  }
}

}  // namespace

void ConnectOdbc(const std::string& connect, bool readOnly, bool autocommit, SQLHENV& env, SQLHDBC& dbc,
                 char& quote) {
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
    env = SQL_NULL_HENV;
    throw CComError(kHrFail, "The ODBC driver manager could not start.");
  }
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
  if (readOnly)
    SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
  std::u16string wide = Utf8ToUtf16(connect);
  SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(wide.data()),
                                   static_cast<SQLSMALLINT>(wide.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    std::string text = OdbcDiagnostics(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    dbc = SQL_NULL_HDBC;
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    env = SQL_NULL_HENV;
    throw CComError(kHrFail, text.empty() ? "The data source could not be opened." : text);
  }
  if (!autocommit) SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
  SQLWCHAR text[8] = {};
  SQLSMALLINT length = 0;
  if (SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_IDENTIFIER_QUOTE_CHAR, text, sizeof text, &length)) && length > 0)
    quote = static_cast<char>(text[0]);
}

void DisconnectOdbc(SQLHENV& env, SQLHDBC& dbc) {
  if (dbc) {
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  }
  dbc = SQL_NULL_HDBC;
  if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
  env = SQL_NULL_HENV;
}

OdbcColumns DescribeOdbcColumns(SQLHSTMT st, SQLSMALLINT typed) {
  OdbcColumns out;
  out.typed = typed;
  SQLSMALLINT columns = 0;
  SQLNumResultCols(st, &columns);
  for (SQLUSMALLINT c = static_cast<SQLUSMALLINT>(typed + 1); c <= columns; ++c) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLDescribeColW(st, c, name, 256, &nameLength, &sqlType, &size, &digits, &nullable);
    AdoField f;
    f.name = WideText(name, std::min<long>(nameLength, 255));
    f.type = OdbcAdoType(sqlType);
    f.definedSize = static_cast<int32_t>(std::min<SQLULEN>(size, INT32_MAX));
    f.attributes = nullable != SQL_NO_NULLS ? adFldIsNullable | adFldMayBeNull : 0;
    out.types.push_back(f.type);
    out.scales.push_back(f.type == adNumeric ? std::clamp<int32_t>(digits, 0, 28) : 0);
    out.fields.push_back(f);
  }
  return out;
}

void ReadOdbcRecord(SQLHSTMT st, const OdbcColumns& columns, size_t record, std::vector<AdoVariant>& row) {
  const SQLSMALLINT typed = columns.typed;
  std::vector<std::string> storage;
  for (SQLUSMALLINT c = 1; c <= typed; ++c) storage.push_back(MakeLower(Trim(OdbcValue(st, c, adVarWChar).text)));
  row.resize(columns.fields.size());
  for (size_t at = 0; at < columns.fields.size(); ++at) {
    const auto c = static_cast<SQLUSMALLINT>(typed + 1 + at);
    const int16_t type = columns.types[at];
    row[at] = OdbcValue(st, c, typed ? TypeOfStored(storage[at], type) : type, columns.scales[at]);
    const bool date = type == adDBDate || type == adDBTime || type == adDBTimeStamp;
    if (date && UnconvertedDate(row[at]))
      throw CComError(kHrFail, "in record " + std::to_string(record) + ", field \"" + columns.fields[at].name +
                                   "\" holds a date its driver could not convert (it gives \"" + row[at].text + "\").");
  }
}

void TypeOdbcColumnsByFirstRecord(SQLHSTMT st, OdbcColumns& columns) {
  for (size_t at = 0; at < columns.fields.size() && at < static_cast<size_t>(columns.typed); ++at) {
    AdoField& field = columns.fields[at];
    const int16_t type = field.type;
    if (type != adVarWChar && type != adWChar && type != adLongVarWChar && type != adVarChar && type != adChar &&
        type != adLongVarChar)
      continue;
    const std::string storage = MakeLower(Trim(OdbcValue(st, static_cast<SQLUSMALLINT>(at + 1), adVarWChar).text));
    if (storage == "integer") field.type = adInteger, field.definedSize = 4;
    else if (storage == "real") field.type = adDouble, field.definedSize = 8;
    columns.types[at] = field.type;
  }
}

std::string ValueTypesStatement(SQLHDBC dbc, const std::string& sql, SQLSMALLINT& columns) {
  SQLHSTMT probe = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &probe))) return {};
  struct Free {
    SQLHSTMT st;
    ~Free() { SQLFreeHandle(SQL_HANDLE_STMT, st); }
  } free{probe};
  if (!PrepareOdbc(probe, sql) || !SQL_SUCCEEDED(SQLNumResultCols(probe, &columns)) || columns <= 0)
    return {};
  std::string places, types, values;
  for (SQLUSMALLINT c = 1; c <= columns; ++c) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0, sqlType = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLDescribeColW(probe, c, name, 256, &length, &sqlType, &size, &digits, &nullable)) ||
        length <= 0 || length >= 256)
      return {};
    const std::string place = "zt_" + std::to_string(c);
    const char* comma = c > 1 ? ", " : "";
    places += comma + place;
    types += comma + ("typeof(" + place + ")");
    values += ", " + place + " AS \"" + Replace(WideText(name, length), "\"", "\"\"") + "\"";
  }
  std::string inner = sql;
  while (!inner.empty() && (std::isspace(static_cast<unsigned char>(inner.back())) || inner.back() == ';'))
    inner.pop_back();
  // the closing parenthesis on a line of its own, out of reach of a comment that ends the statement
  return "WITH zt_values(" + places + ") AS (" + inner + "\n) SELECT " + types + values + " FROM zt_values";
}

bool PrepareOdbc(SQLHSTMT st, const std::string& sql) {
  std::u16string wide = Utf8ToUtf16(sql);
  return SQL_SUCCEEDED(SQLPrepareW(st, reinterpret_cast<SQLWCHAR*>(wide.data()), static_cast<SQLINTEGER>(wide.size())));
}

void BindOdbcTexts(SQLHSTMT st, const std::vector<std::string>& values, OdbcTextParameters& bound) {
  bound.buffers.clear();
  bound.buffers.reserve(values.size());
  bound.lengths.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    bound.buffers.push_back(Utf8ToUtf16(values[i]));
    bound.lengths[i] = static_cast<SQLLEN>(bound.buffers[i].size() * sizeof(char16_t));
    const SQLULEN size = std::max<SQLULEN>(1, bound.buffers[i].size());
    if (!SQL_SUCCEEDED(SQLBindParameter(st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                                        SQL_WVARCHAR, size, 0, bound.buffers[i].data(), bound.lengths[i],
                                        &bound.lengths[i])))
      ThrowOdbc(SQL_HANDLE_STMT, st);
  }
}

namespace {

// The statements whose calls are running, and the one thread that cancels them when a stop is asked. A fork
// (a benchmark's child, an isolated reader) starts without the thread and starts its own when it needs one.
struct CallWatcher {
  std::mutex lock;
  std::condition_variable wake;
  std::multiset<SQLHSTMT> running;
  bool started = false;

  static CallWatcher& Get() {
    static CallWatcher* watcher = [] {
      auto* w = new CallWatcher;
      pthread_atfork([] { Get().lock.lock(); }, [] { Get().lock.unlock(); },
                     [] {
                       CallWatcher& child = Get();
                       child.lock.unlock();
                       child.started = false;
                       child.running.clear();
                     });
      return w;
    }();
    return *watcher;
  }

  void Add(SQLHSTMT st) {
    std::lock_guard guard(lock);
    running.insert(st);
    if (!started) {
      started = true;
      // the job's signals go to the threads that read and print, whose waits they end
      sigset_t all, before;
      sigfillset(&all);
      pthread_sigmask(SIG_BLOCK, &all, &before);
      std::thread([this] { Watch(); }).detach();
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
  }
  void Remove(SQLHSTMT st) {
    std::lock_guard guard(lock);
    running.erase(running.find(st));
  }

  // Asks often enough that a stop ends the call within a tenth of a second, and cancels each call once.
  [[noreturn]] void Watch() {
    std::set<SQLHSTMT> cancelled;
    std::unique_lock guard(lock);
    for (;;) {
      wake.wait_for(guard, std::chrono::milliseconds(50));
      if (!StopAsked()) {
        cancelled.clear();
        continue;
      }
      for (SQLHSTMT st : running)
        if (cancelled.insert(st).second) SQLCancel(st);
    }
  }
};

}  // namespace

OdbcCallWatch::OdbcCallWatch(SQLHSTMT st) : m_st(st) { CallWatcher::Get().Add(st); }
OdbcCallWatch::~OdbcCallWatch() { CallWatcher::Get().Remove(m_st); }

}  // namespace zt
