#include "platform/database/odbc_walk.h"

#include <sql.h>
#include <sqlext.h>

#include <cctype>
#include <optional>

#include "platform/core/stop_signals.h"
#include "platform/core/text.h"
#include "platform/database/field_names.h"
#include "platform/database/odbc_values.h"
#include "platform/database/sql_text.h"

namespace zt {

namespace {

// A statement without the ";" and blanks that end it, to go inside another; the closing parenthesis after it goes
// on a line of its own, out of reach of a comment that ends it.
std::string Inner(const std::string& sql) {
  std::string inner = sql;
  while (!inner.empty() && (std::isspace(static_cast<unsigned char>(inner.back())) || inner.back() == ';'))
    inner.pop_back();
  return inner;
}

// One walk, on a connection of its own: the drivers that stream a result (psqlODBC's declared cursors, the SQLite
// driver's steps) stream one statement of a connection at a time, and a walk lives beside the statements of its
// recordset's connection. The statement runs at the first record asked for, and again at each rewind.
class OdbcWalk : public AdoRowCursor {
 public:
  explicit OdbcWalk(const OdbcWalkSource& source) : m_sqlite(source.sqliteDriver) {
    ConnectOdbc(source.connect, true, source.autocommit, m_env, m_dbc, m_quote);
  }
  ~OdbcWalk() override {
    FreeStatement();
    DisconnectOdbc(m_env, m_dbc);
  }
  OdbcWalk(const OdbcWalk&) = delete;
  OdbcWalk& operator=(const OdbcWalk&) = delete;

  void Query(const std::string& sql, const std::vector<std::string>& values) {
    m_values = values;
    m_countSql = "SELECT COUNT(*) FROM (" + Inner(sql) + "\n) zt_count";
    Prepare(sql);
    m_fields = m_columns.fields;
    for (size_t i = 0; i < m_fields.size(); ++i) m_places.push_back(i);
  }

  void Table(const std::string& table, const std::vector<std::string>* read) {
    const std::string from = " FROM " + QuoteTableName(table, m_quote);
    m_countSql = "SELECT COUNT(*)" + from;
    if (!read) {
      Query("SELECT *" + from, {});
      m_countSql = "SELECT COUNT(*)" + from;
      return;
    }
    // the table's columns as a walk of all of them would give them
    Prepare("SELECT *" + from);
    m_fields = m_columns.fields;
    std::string columns;
    for (size_t i = 0; i < m_fields.size(); ++i)
      if (FindFieldName(*read, m_fields[i].name) >= 0) {
        const std::string quote(1, m_quote);
        columns += (columns.empty() ? "" : ", ") + quote + Replace(m_fields[i].name, quote, quote + quote) + quote;
        m_places.push_back(i);
      }
    // nothing read: the records are only counted and stepped past
    if (!columns.empty()) Prepare("SELECT " + columns + from);
  }

  bool Next(std::vector<AdoVariant>& row) override {
    if (!Fetch()) return false;
    row.assign(m_fields.size(), AdoVariant::Null());
    if (m_places.empty()) return true;
    ReadOdbcRecord(m_st, m_columns, m_record, m_read);
    for (size_t i = 0; i < m_places.size() && i < m_read.size(); ++i) row[m_places[i]] = std::move(m_read[i]);
    return true;
  }

  bool Skip() override { return Fetch(); }

  // The statement is prepared again: the SQLite driver runs a statement whose cursor was closed on from where it
  // stood.
  void Rewind() override {
    if (m_running && !PrepareStatement(m_prepared)) ThrowOdbc(SQL_HANDLE_STMT, m_st);
    m_running = false;
    m_record = 0;
  }

  size_t Count() override {
    if (!m_count) {
      m_count = CountOfSource();
      if (!m_count) {
        Rewind();
        size_t count = 0;
        while (Fetch()) ++count;
        m_count = count;
      }
      Rewind();
    }
    return *m_count;
  }

 private:
  void FreeStatement() {
    if (m_st) SQLFreeHandle(SQL_HANDLE_STMT, m_st);
    m_st = SQL_NULL_HSTMT;
    m_running = false;
  }

  // The statement prepared with its values bound; false, its diagnostics kept on it, when the driver refuses it.
  bool PrepareStatement(const std::string& text) {
    FreeStatement();
    m_prepared = text;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_st))) {
      m_st = SQL_NULL_HSTMT;
      ThrowOdbc(SQL_HANDLE_DBC, m_dbc);
    }
    SQLSetStmtAttr(m_st, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
    if (!PrepareOdbc(m_st, text)) return false;
    BindOdbcTexts(m_st, m_values, m_parameters);
    return true;
  }

  // Through the SQLite driver each value is typed as SQLite stores it; a statement that cannot be so wrapped runs as
  // it stands, which reports its own faults.
  void Prepare(const std::string& sql) {
    m_sql = sql;
    SQLSMALLINT typed = 0;
    m_typedSql = m_sqlite ? ValueTypesStatement(m_dbc, sql, typed) : std::string();
    if (!m_typedSql.empty() && PrepareStatement(m_typedSql)) {
      m_columns = DescribeOdbcColumns(m_st, typed);
      // the driver steps through the result: it types no column by a value as it does when it reads one whole
      if (Fetch()) TypeOdbcColumnsByFirstRecord(m_st, m_columns);
      Rewind();
      return;
    }
    PreparePlain();
  }

  void PreparePlain() {
    m_typedSql.clear();
    if (!PrepareStatement(m_sql)) ThrowOdbc(SQL_HANDLE_STMT, m_st, kHrStatementError);
    m_columns = DescribeOdbcColumns(m_st, 0);
    // a driver that describes a statement only once it ran
    if (m_columns.fields.empty()) {
      Execute();
      m_columns = DescribeOdbcColumns(m_st, 0);
    }
  }

  void Execute() {
    SQLRETURN rc;
    {
      OdbcCallWatch watch(m_st);
      rc = SQLExecute(m_st);
    }
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
      if (m_typedSql.empty() || StopAsked()) ThrowOdbc(SQL_HANDLE_STMT, m_st);
      PreparePlain();
      if (m_running) return;
      OdbcCallWatch watch(m_st);
      rc = SQLExecute(m_st);
      if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) ThrowOdbc(SQL_HANDLE_STMT, m_st);
    }
    m_running = true;
  }

  bool Fetch() {
    ThrowWhenStopAsked();
    if (!m_running) Execute();
    SQLRETURN rc;
    {
      OdbcCallWatch watch(m_st);
      rc = SQLFetch(m_st);
    }
    if (rc == SQL_NO_DATA) return false;
    if (!SQL_SUCCEEDED(rc)) ThrowOdbc(SQL_HANDLE_STMT, m_st);
    ++m_record;
    return true;
  }

  // The count the source gives for the same records; nothing where it cannot give one, which a walk then counts.
  std::optional<size_t> CountOfSource() {
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st))) return std::nullopt;
    struct Free {
      SQLHSTMT st;
      ~Free() { SQLFreeHandle(SQL_HANDLE_STMT, st); }
    } free{st};
    OdbcTextParameters parameters;
    if (!PrepareOdbc(st, m_countSql)) return std::nullopt;
    BindOdbcTexts(st, m_values, parameters);
    SQLRETURN rc;
    {
      OdbcCallWatch watch(st);
      rc = SQLExecute(st);
      if (SQL_SUCCEEDED(rc)) rc = SQLFetch(st);
    }
    SQLBIGINT count = -1;
    SQLLEN indicator = 0;
    if (SQL_SUCCEEDED(rc)) rc = SQLGetData(st, 1, SQL_C_SBIGINT, &count, sizeof count, &indicator);
    ThrowWhenStopAsked();
    if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA || count < 0) return std::nullopt;
    return static_cast<size_t>(count);
  }

  const bool m_sqlite;
  SQLHENV m_env = SQL_NULL_HENV;
  SQLHDBC m_dbc = SQL_NULL_HDBC;
  char m_quote = '"';
  SQLHSTMT m_st = SQL_NULL_HSTMT;
  bool m_running = false;  // the statement ran and its cursor is open
  std::string m_sql, m_typedSql, m_countSql;
  std::string m_prepared;  // the text of m_st
  std::vector<std::string> m_values;
  OdbcTextParameters m_parameters;
  OdbcColumns m_columns;  // of the statement walked
  std::vector<size_t> m_places;  // the field each of its columns is
  std::vector<AdoVariant> m_read;
  size_t m_record = 0;  // the records fetched since the statement ran
  std::optional<size_t> m_count;
};

}  // namespace

std::unique_ptr<AdoRowCursor> OpenOdbcQueryWalk(const OdbcWalkSource& source, const std::string& sql,
                                                const std::vector<std::string>& values) {
  auto walk = std::make_unique<OdbcWalk>(source);
  walk->Query(sql, values);
  return walk;
}

std::unique_ptr<AdoRowCursor> OpenOdbcTableWalk(const OdbcWalkSource& source, const std::string& table,
                                                const std::vector<std::string>* read) {
  auto walk = std::make_unique<OdbcWalk>(source);
  walk->Table(table, read);
  return walk;
}

}  // namespace zt
