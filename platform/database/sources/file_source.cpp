/*
 * Copies tables out of file data sources into a SQLite database. A source pushes its fields and
 * then its rows into a TableSink; the sink here turns the fields into a CREATE TABLE and one
 * prepared INSERT, which it runs once per row. A source that walks its records passes them on one
 * at a time, while the default path reads the whole table first. The sink needs Begin, then the
 * rows, then Finish: if it is destroyed before Finish succeeds, the savepoint is rolled back and
 * no partial table stays. The remaining functions read or check source files and turn failures
 * into CComError.
 */
#include "platform/database/sources/file_source.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_set>

#include "platform/core/regular_file.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"

namespace zt {

namespace {

// Doubling the inner quotes lets a name from a file hold any punctuation: a"b becomes "a""b".
std::string QuoteName(const std::string& name) { return "\"" + Replace(name, "\"", "\"\"") + "\""; }

// Owns its statement, so it must not be copied. Finalizing null does nothing, which covers a
// statement that was never prepared.
struct Statement {
  sqlite3_stmt* st = nullptr;
  ~Statement() { sqlite3_finalize(st); }
};

// SQLite's message belongs to the latest call on the connection, so call this before any other use
// of db.
[[noreturn]] void Fail(sqlite3* db) { throw CComError(kHrFail, sqlite3_errmsg(db)); }

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db);
}

// Parameter indexes start at 1. Text in the default case is bound by pointer, so v must stay alive
// and unchanged until the statement has been stepped.
void Bind(sqlite3_stmt* st, int index, const AdoVariant& v) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
      sqlite3_bind_null(st, index);
      break;
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
      sqlite3_bind_int64(st, index, v.integer);
      break;
    case VT_BOOL:
      // A variant's true is usually -1; it is stored as 1.
      sqlite3_bind_int64(st, index, v.integer != 0 ? 1 : 0);
      break;
    case VT_R4:
    case VT_R8:
      sqlite3_bind_double(st, index, v.real);
      break;
    case VT_CY:
      // Currency is an integer count of ten-thousandths: 125000 is bound as 12.5.
      sqlite3_bind_double(st, index, static_cast<double>(v.integer) / 10000.0);
      break;
    case VT_DECIMAL:
      sqlite3_bind_double(st, index, v.decimal.ToDouble());
      break;
    case VT_DATE: {
      // ISO text: it reads back as a date and compares with the literals statements hold
      std::string text = FormatVariantDate(v.real, "%Y-%m-%d %H:%M:%S");
      // The string dies at the end of this case, so SQLite has to take its own copy.
      sqlite3_bind_text(st, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case VT_ARRAY | VT_UI1:
      sqlite3_bind_blob(st, index, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_text(st, index, v.text.c_str(), static_cast<int>(v.text.size()), SQLITE_STATIC);
      break;
  }
}

}  // namespace

std::string DeclaredTypeFor(int16_t type, int32_t size, int32_t scale) {
  switch (type) {
    case adBoolean:
      return "BOOLEAN";
    case adSmallInt:
      return "SMALLINT";
    case adInteger:
      return "INTEGER";
    case adTinyInt:
    case adUnsignedTinyInt:
      return "BYTE";
    case adBigInt:
      return "BIGINT";
    case adSingle:
      return "SINGLE";
    case adDouble:
      return "DOUBLE";
    case adCurrency:
      return "CURRENCY";
    case adDecimal:
    case adNumeric:
      // the digits after the point go with the type, so that they print as the source holds them
      return scale > 0 && size > 0 ? Format("NUMERIC(%d,%d)", static_cast<int>(size), static_cast<int>(scale))
                                   : "NUMERIC";
    case adDate:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp:
      return "DATETIME";
    case adChar:
    case adWChar:
      // Only lengths from 1 to 255 are declared: 50 gives NCHAR(50), while 0 or 256 gives TEXT.
      return size > 0 && size <= 255 ? Format("NCHAR(%d)", static_cast<int>(size)) : "TEXT";
    case adVarChar:
    case adVarWChar:
      return size > 0 && size <= 255 ? Format("VARCHAR(%d)", static_cast<int>(size)) : "TEXT";
    case adBinary:
    case adVarBinary:
    case adLongVarBinary:
      return "BLOB";
    default:
      return "TEXT";
  }
}

std::string DefaultColumnName(size_t index) { return "F" + std::to_string(index + 1); }

// Gives one unique, non-empty name per field, in field order, so that a column's position still
// matches its value's position in a row.
std::vector<std::string> TableColumnNames(sqlite3* db, const std::vector<AdoField>& fields) {
  // SQLite would refuse the table only after its statement was built; a wide file is told so at once.
  const int maxColumns = sqlite3_limit(db, SQLITE_LIMIT_COLUMN, -1);
  if (fields.size() > static_cast<size_t>(maxColumns))
    throw CComError(kHrFail, "The table has " + std::to_string(fields.size()) + " columns, more than the " +
                                 std::to_string(maxColumns) + " that can be read.");
  // Names as they compare, without case: each lookup is one hash.
  std::unordered_set<std::string> taken;
  const auto key = [](const std::string& name) { return MakeLower(name); };
  std::vector<std::string> columns;
  columns.reserve(fields.size());
  for (size_t c = 0; c < fields.size(); ++c) {
    const std::string base = fields[c].name.empty() ? DefaultColumnName(c) : fields[c].name;
    std::string column = base;
    // The number is always added to the base name, not to the last attempt: A, a, A become A, a1,
    // A2. Default names go through the same test, so an unnamed third field after one called F3
    // becomes F31.
    for (int n = 1; taken.count(key(column)); ++n) column = base + std::to_string(n);
    taken.insert(key(column));
    columns.push_back(std::move(column));
  }
  return columns;
}

namespace {

// Writes the table into the database as it arrives, inside one savepoint that a failure rolls back.
class SqliteTableWriter : public TableSink {
 public:
  SqliteTableWriter(sqlite3* db, std::string name) : m_db(db), m_name(std::move(name)) {}
  ~SqliteTableWriter() override {
    // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE. Exec is not
    // used because it throws, and this may run while another exception unwinds.
    if (m_started && !m_done)
      sqlite3_exec(m_db, "ROLLBACK TO load_table; RELEASE load_table", nullptr, nullptr, nullptr);
  }

  void Begin(const std::vector<AdoField>& fields) override {
    std::string create = "CREATE TABLE " + QuoteName(m_name) + " (";
    std::string insert = "INSERT INTO " + QuoteName(m_name) + " VALUES (";
    // Too many columns throw here, before the savepoint exists, so there is nothing to undo.
    const std::vector<std::string> columns = TableColumnNames(m_db, fields);
    for (size_t c = 0; c < fields.size(); ++c) {
      create += (c ? ", " : "") + QuoteName(columns[c]) + " " +
                DeclaredTypeFor(fields[c].type, fields[c].definedSize, fields[c].numericScale);
      insert += c ? ", ?" : "?";
    }
    if (fields.empty()) {
      // an empty sheet or file still is a table, of one column
      create += QuoteName(DefaultColumnName(0)) + " TEXT";
      // With no fields the INSERT has no parameters and m_columns is 0, so each row given adds a
      // single NULL.
      insert += "NULL";
    }
    m_columns = fields.size();
    Exec(m_db, "SAVEPOINT load_table");
    // Set only once the savepoint is open; otherwise the destructor would roll back one that was
    // never made.
    m_started = true;
    Exec(m_db, create + ")");
    // The table must exist by now, since SQLite resolves its name while preparing.
    if (sqlite3_prepare_v2(m_db, (insert + ")").c_str(), -1, &m_insert.st, nullptr) != SQLITE_OK) Fail(m_db);
  }

  // A row shorter than the field list is filled with nulls, and values beyond it are ignored.
  void Row(const std::vector<AdoVariant>& values) override {
    ThrowWhenStopAsked();
    // texts are bound without a copy: each value outlives its step
    for (size_t c = 0; c < m_columns; ++c)
      Bind(m_insert.st, static_cast<int>(c + 1), c < values.size() ? values[c] : m_null);
    if (sqlite3_step(m_insert.st) != SQLITE_DONE) Fail(m_db);
    // Without the reset, SQLite would refuse to bind the next row's values.
    sqlite3_reset(m_insert.st);
  }

  // A source that never called Begin still yields an empty table with the column F1. If the
  // release fails, m_done stays false and the destructor rolls back.
  void Finish() {
    if (!m_started) Begin({});
    Exec(m_db, "RELEASE load_table");
    m_done = true;
  }

 private:
  sqlite3* m_db;
  std::string m_name;
  Statement m_insert;
  size_t m_columns = 0;
  // A member rather than a temporary, so that the choice in Row yields a reference; a copied value
  // would die before the step that reads its text.
  const AdoVariant m_null = AdoVariant::Null();
  bool m_started = false;
  bool m_done = false;
};

// Leaves Finish to the caller, as TableSink users other than the writer may have none.
void Feed(const AdoRows& rows, TableSink& sink) {
  sink.Begin(rows.fields);
  for (const auto& row : rows.rows) sink.Row(row);
}

}  // namespace

void FileTableSource::StreamTable(const std::string& name, TableSink& sink) { Feed(ReadTable(name), sink); }

AdoRows WalkedTableSource::ReadTable(const std::string& name) {
  std::vector<AdoField> fields;
  const std::unique_ptr<TableRowReader> rows = OpenRows(name, fields);
  AdoRows out;
  out.fields = fields;
  while (rows->Next()) {
    std::vector<AdoVariant>& values = out.rows.emplace_back(fields.size());
    for (size_t c = 0; c < values.size(); ++c) values[c] = rows->Value(c);
  }
  return out;
}

// One buffer serves all rows, so a sink must be done with the values when Row returns; the writer
// is, because it steps the INSERT there.
void WalkedTableSource::StreamTable(const std::string& name, TableSink& sink) {
  std::vector<AdoField> fields;
  const std::unique_ptr<TableRowReader> rows = OpenRows(name, fields);
  sink.Begin(fields);
  std::vector<AdoVariant> values(fields.size());
  while (rows->Next()) {
    for (size_t c = 0; c < values.size(); ++c) values[c] = rows->Value(c);
    sink.Row(values);
  }
}

void CopyRowsIntoSqlite(sqlite3* db, const std::string& name, const AdoRows& rows) {
  SqliteTableWriter writer(db, name);
  Feed(rows, writer);
  writer.Finish();
}

void CopyTableIntoSqlite(sqlite3* db, const std::string& name, FileTableSource& source) {
  SqliteTableWriter writer(db, name);
  source.StreamTable(name, writer);
  writer.Finish();
}

namespace {

[[noreturn]] void ThrowUnread(const std::string& path, RegularFileError error, uint64_t maxBytes) {
  if (error == RegularFileError::notFound) throw CComError(kHrFail, "'" + path + "' cannot be opened.");
  throw CComError(kHrFail, "'" + path + "' cannot be read: " + DescribeReadError(error, maxBytes, path) + ".");
}

}  // namespace

Bytes ReadSourceFile(const std::string& path, uint64_t maxBytes) {
  Bytes bytes;
  if (const RegularFileError error = ReadRegularFile(path, maxBytes, bytes); error != RegularFileError::none)
    ThrowUnread(path, error, maxBytes);
  return bytes;
}

void RequireRegularFile(const std::string& path) {
  if (const RegularFileError error = CheckRegularFile(path); error != RegularFileError::none)
    ThrowUnread(path, error, 0);
}

// Replacing single bytes is sound in UTF-8, where a backslash byte never forms part of a longer
// character: data\in.csv becomes data/in.csv.
std::string SystemPath(const std::string& programPath) {
  std::string path = programPath;
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace zt
