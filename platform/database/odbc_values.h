// Reading the records of an ODBC statement as the program types them: each column's field, each value read as
// the driver's text and converted here (numbers, dates) or as bytes, and the driver's diagnostics as one error.
#pragma once

#include <sql.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_errors.h"

namespace zt {

// An empty value's buffer may be null.
std::string WideText(const SQLWCHAR* text, long length);

std::string OdbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, std::string* state = nullptr);
// The driver's diagnostics as a CComError; a call that failed because the job was told to stop is that stop.
[[noreturn]] void ThrowOdbc(SQLSMALLINT handleType, SQLHANDLE handle, int32_t code = kHrFail);

// Opens an ODBC connection from its string, env and dbc null before; throws CComError with the driver's words and
// leaves both null. readOnly sets the driver's access mode before it connects; without autocommit each read is a
// transaction that DisconnectOdbc rolls back. quote: the driver's identifier quote, where it names one.
void ConnectOdbc(const std::string& connect, bool readOnly, bool autocommit, SQLHENV& env, SQLHDBC& dbc, char& quote);
void DisconnectOdbc(SQLHENV& env, SQLHDBC& dbc);

// The columns of a statement's result. typed: how many columns ahead of them give SQLite's typeof of each value
// (ValueTypesStatement), which are no fields.
struct OdbcColumns {
  std::vector<AdoField> fields;
  std::vector<int16_t> types;
  std::vector<int32_t> scales;  // the digits after the point of a decimal column, which its numbers print with
  SQLSMALLINT typed = 0;
};
OdbcColumns DescribeOdbcColumns(SQLHSTMT st, SQLSMALLINT typed);

// The values of the record the statement stands on, one per field, into row. record: its number from 1, which a
// refusal names.
void ReadOdbcRecord(SQLHSTMT st, const OdbcColumns& columns, size_t record, std::vector<AdoVariant>& row);

// Of a statement of ValueTypesStatement standing on its first record: each column the driver describes as text
// whose value SQLite stores as a number takes that number's type, as the driver types a column SQLite declares no
// type for (an expression, a view's column) when it reads a result whole; a declared text column never holds one.
void TypeOdbcColumnsByFirstRecord(SQLHSTMT st, OdbcColumns& columns);

// The SQLite ODBC driver hands a BLOB as the text X'...' that a text value may hold as well, and types a column
// by its first value. For its statements SQLite's own typeof of each value is asked in the same statement, ahead
// of the values, each column reached by its place (names may repeat) and given back its name; empty where the
// statement cannot be described, columns its number of columns.
std::string ValueTypesStatement(SQLHDBC dbc, const std::string& sql, SQLSMALLINT& columns);

// The statement's text handed to the driver; false, its diagnostics on the statement, where the driver refuses it.
bool PrepareOdbc(SQLHSTMT st, const std::string& sql);

// Texts bound to a statement's "?" markers; the buffers must stay where they are until the statement ran.
struct OdbcTextParameters {
  std::vector<std::u16string> buffers;
  std::vector<SQLLEN> lengths;
};
void BindOdbcTexts(SQLHSTMT st, const std::vector<std::string>& values, OdbcTextParameters& bound);

// While it lives, a stop asked of the job (stop_signals.h) cancels the call running on the statement, from a
// thread that watches for it: a driver that waits on its server (a count of a large table, the first rows of a
// slow query) ends the call at once, and the call's failure is the stop.
class OdbcCallWatch {
 public:
  explicit OdbcCallWatch(SQLHSTMT st);
  ~OdbcCallWatch();
  OdbcCallWatch(const OdbcCallWatch&) = delete;
  OdbcCallWatch& operator=(const OdbcCallWatch&) = delete;

 private:
  SQLHSTMT m_st;
};

}  // namespace zt
