// One open data source shared by a database wrapper and the recordsets built on it: an SQLite file opened
// natively or an ODBC connection through unixODBC. Every failure is thrown as a CComError.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/database/ado_variant.h"

struct sqlite3;

namespace zt {

// ADO data type numbers, as the callers test them.
enum AdoDataType : int16_t {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adBoolean = 11,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adGUID = 72,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

inline constexpr int32_t adFldFixed = 0x10;
inline constexpr int32_t adFldIsNullable = 0x20;
inline constexpr int32_t adFldMayBeNull = 0x40;
inline constexpr int32_t adFldLong = 0x80;

struct AdoField {
  std::string name;  // UTF-8
  int16_t type = adEmpty;
  int32_t definedSize = 0;
  int32_t attributes = 0;
  // Of a decimal number whose source declares its digits after the point (dBASE's N(10,2)): how many.
  int32_t numericScale = 0;
};

// Rows read in full, as a static client-side cursor holds them.
struct AdoRows {
  std::vector<AdoField> fields;
  std::vector<std::vector<AdoVariant>> rows;
};

// A statement whose "?" markers take the values in order; maxRows above 0 keeps only that many records.
struct RecordQuery {
  std::string sql;
  std::vector<std::string> values;
  uint32_t maxRows = 0;
};

// A forward walk over the records of a statement, one at a time, that can start again from the first.
class AdoRowCursor {
 public:
  virtual ~AdoRowCursor() = default;
  // Typed as AdoRows' fields are once Count has run: an expression's type is that of its first value.
  const std::vector<AdoField>& Fields() const { return m_fields; }
  // The next record into row (its values replaced); false after the last. Skip moves past it unread.
  virtual bool Next(std::vector<AdoVariant>& row) = 0;
  virtual bool Skip() = 0;
  virtual void Rewind() = 0;
  // Walks every record once, then starts again: the number of records.
  virtual size_t Count() = 0;

 protected:
  std::vector<AdoField> m_fields;
};

// Whether a source may be changed through the connection. A label's data sources are read: their files, and the
// journals of the programs that keep them open, stay byte for byte as they were found.
enum class SourceAccess { kRead, kReadWrite };

class CAdoConnection {
 public:
  CAdoConnection();
  ~CAdoConnection();
  CAdoConnection(const CAdoConnection&) = delete;
  CAdoConnection& operator=(const CAdoConnection&) = delete;

  void Open(const std::string& connectionString, const std::string& user, const std::string& password,
            SourceAccess access = SourceAccess::kRead);
  void Close();
  bool IsOpen() const;
  bool IsNative() const;
  // A text, spreadsheet or dBASE source copied into a temporary database: changes to it are never written back.
  bool IsFileSource() const;
  // The character that quotes names in statements: '"' for SQLite, the driver's own for ODBC.
  char IdentifierQuote() const;
  // The SQLite handle of a native source (null otherwise), for registering the program's own SQL functions.
  sqlite3* NativeHandle() const;

  // The program's own statements; markers "?" take the values in order.
  void Execute(const std::string& sql, const std::vector<std::string>& values = {});
  // A statement that may only read: one statement, refused when it could change anything.
  AdoRows Query(const std::string& sql, const std::vector<std::string>& values = {}, uint32_t maxRows = 0);
  // As Execute and Query, each value bound as what it holds (null, number, date, text, bytes); ExecuteValues
  // answers how many rows the statement changed.
  long ExecuteValues(const std::string& sql, const std::vector<AdoVariant>& values);
  AdoRows QueryValues(const std::string& sql, const std::vector<AdoVariant>& values);
  AdoRows Table(const std::string& name);
  // The records of Query and Table walked rather than read whole, on an SQLite source (text, workbook and dBASE
  // sources are); null where the source only reads whole (ODBC). The connection stays open while one walks.
  std::unique_ptr<AdoRowCursor> QueryCursor(const std::string& sql, const std::vector<std::string>& values = {});
  // read: where given, only the table's columns it names are read from the source; the others walk as null.
  std::unique_ptr<AdoRowCursor> TableCursor(const std::string& name, const std::vector<std::string>* read = nullptr);
  // The records of a stored procedure called without parameters, read as a statement is (nothing it changes
  // is kept). Database files have none.
  AdoRows Procedure(const std::string& name);
  // The names of the table's primary key columns in key order; empty when it has none.
  std::vector<std::string> PrimaryKey(const std::string& table);
  // The tables schema: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE, DESCRIPTION.
  AdoRows Tables();
  // Writes a compacted copy of a native source to the path (UTF-8).
  void CompactInto(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

// True when the string names a database file that is opened directly, where a login means nothing.
bool OpensAsDatabaseFile(const std::string& connectionString);

// True when the file starts with the SQLite header; path in UTF-8.
bool IsSqliteFile(const std::string& path);

}  // namespace zt
