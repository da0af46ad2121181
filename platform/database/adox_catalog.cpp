/*
 * Carries out catalog calls as SQLite statements on the connection that Connection() picks: the
 * catalog's own from CreateDatabase, or the program-wide one from Open. Tables and views are
 * looked up in sqlite_master afresh at each call, so a position holds only until the next table or
 * view is made or dropped. A new table gathers its columns in memory until AddTable writes them in
 * one statement, while an opened one sends each change to the file at once. An index gathers in
 * the same way and needs an opened table to be written.
 */
#include "platform/database/adox_catalog.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/text.h"
#include "platform/database/ado_connection.h"
#include "platform/database/ado_errors.h"
#include "platform/database/connection_string.h"
#include "platform/database/sources/file_source.h"

namespace zt {

namespace {

// Open replaces it and Close clears it for all catalogs that use it; after a Close their
// Connection() is null.
sqlite3* g_catalogConnection = nullptr;  // one connection shared by every catalog

// Doubling the inner quotes keeps a name one identifier: a"b becomes "a""b".
std::string Quote(const std::string& name) { return "\"" + Replace(name, "\"", "\"\"") + "\""; }

// An empty Data Source counts as absent, so Dbq is tried then too.
std::string PathOf(const std::string& connectionString) {
  ConnectionAttributes attrs = ParseConnectionString(connectionString);
  std::string path = FindConnectionValue(attrs, "Data Source");
  if (path.empty()) path = FindConnectionValue(attrs, "Dbq");
  return Trim(path);
}

// A null db answers false, so callers may pass Connection() unchecked.
bool Exec(sqlite3* db, const std::string& sql) {
  return db && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Names of sqlite_master entries of the type, in the order they were made.
std::vector<std::string> Names(sqlite3* db, const char* type) {
  std::vector<std::string> names;
  if (!db) return names;
  sqlite3_stmt* st = nullptr;
  // An underscore in LIKE matches any character; escaped it stands for itself, so
  // "sqlite_sequence" is left out but a table named "sqliteX" is listed.
  if (sqlite3_prepare_v2(db,
                         "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                         "ORDER BY rowid",
                         -1, &st, nullptr) != SQLITE_OK)
    return names;
  // SQLITE_STATIC makes no copy: type must stay valid until the finalize below.
  sqlite3_bind_text(st, 1, type, -1, SQLITE_STATIC);
  while (sqlite3_step(st) == SQLITE_ROW)
    names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return names;
}

// Positions count from 0. Without a connection the list is empty, so every position fails; name is
// then left as it was.
bool NameAt(sqlite3* db, const char* type, int position, std::string& name) {
  auto names = Names(db, type);
  if (position < 0 || static_cast<size_t>(position) >= names.size()) return false;
  name = names[static_cast<size_t>(position)];
  return true;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return EqualsNoCase(n, name); });
}

// Being noreturn, it lets functions with a bool result end in this call without a return
// statement.
[[noreturn]] void NotSupported(const char* what) {
  throw CComError(kHrFail, std::string("Database files have no ") + what + ".");
}

// Exec passes SQL as a C string, so a NUL within a name would cut the statement short.
bool UsableName(const std::string& name) { return !Trim(name).empty() && name.find('\0') == std::string::npos; }

}  // namespace

// A length below 1 is raised to 1: adVarWChar with size 0 gives VARCHAR(1).
std::string CatalogDeclaredType(int type, int definedSize) {
  if (type == adWChar) return Format("NCHAR(%d)", std::max(1, definedSize));
  if (type == adVarWChar) return Format("VARCHAR(%d)", std::max(1, definedSize));
  return DeclaredTypeFor(static_cast<int16_t>(type), definedSize);
}

CAdoxCatalog::CAdoxCatalog() = default;

// The shared connection is left open, since other catalogs may be using it; only Close or a later
// Open ends it.
CAdoxCatalog::~CAdoxCatalog() {
  if (m_created) sqlite3_close_v2(m_created);
}

sqlite3* CAdoxCatalog::Connection() const { return m_usesShared ? g_catalogConnection : m_created; }

// On failure the catalog keeps the connection it had, because its members change only after the
// new file has opened and taken a write.
bool CAdoxCatalog::CreateDatabase(const std::string& connectionString) {
  std::string path = SystemPath(PathOf(connectionString));
  std::error_code ec;
  // A file there is never written over; an empty one made for the database (the side file of a replacement,
  // durable_file.h) holds nothing to lose.
  if (path.empty() ||
      (std::filesystem::exists(path, ec) &&
       !(std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0)))
    return false;
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own locking, so two threads must not use this connection at the
  // same time.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK ||
      !Exec(db, "PRAGMA user_version = 0")) {  // a write, so that the file has its header from the start
    // SQLite usually hands back a handle even when opening fails, and it has to be closed; a null
    // one is accepted.
    sqlite3_close_v2(db);
    std::filesystem::remove(path, ec);
    return false;
  }
  if (m_created) sqlite3_close_v2(m_created);
  m_created = db;
  m_usesShared = false;
  return true;
}

bool CAdoxCatalog::Open(const std::string& connectionString) {
  std::string path = SystemPath(PathOf(connectionString));
  // Checked first because SQLite opens a file of another kind without complaint and fails only
  // when it first reads it.
  if (path.empty() || !IsSqliteFile(path)) return false;
  sqlite3* db = nullptr;
  // Without the CREATE flag a missing file is an error and not a new, empty database.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return false;
  }
  // This moves every catalog that uses the shared connection to the new file, not just this one.
  if (g_catalogConnection) sqlite3_close_v2(g_catalogConnection);
  g_catalogConnection = db;
  m_usesShared = true;
  return true;
}

// Ends the shared connection whichever catalog calls it, and is true even if none was open. A
// connection from CreateDatabase stays open.
bool CAdoxCatalog::Close() {
  if (g_catalogConnection) sqlite3_close_v2(g_catalogConnection);
  g_catalogConnection = nullptr;
  return true;
}

// The table object is not changed: it goes on gathering columns in memory until its Open finds the
// table in the file.
bool CAdoxCatalog::AddTable(CAdoxTable& table) {
  sqlite3* db = Connection();
  if (!db || table.m_exists || !UsableName(table.m_name) || table.m_columns.empty()) return false;
  std::string sql = "CREATE TABLE " + Quote(table.m_name) + " (";
  // Names are quoted, but the declared type goes in as it is, being text from CatalogDeclaredType:
  // "T" ("name" VARCHAR(20)).
  for (size_t i = 0; i < table.m_columns.size(); ++i)
    sql += (i ? ", " : "") + Quote(table.m_columns[i].name) + " " + table.m_columns[i].declared;
  return Exec(db, sql + ")");
}

bool CAdoxCatalog::AddUser(CAdoxUser&, const std::string&) { return false; }

// The list check refuses SQLite's internal tables and unknown names before any SQL runs. It
// ignores case, as SQLite does when it drops the table.
bool CAdoxCatalog::DeleteTable(const std::string& name) {
  return Has(Names(Connection(), "table"), name) && Exec(Connection(), "DROP TABLE " + Quote(name));
}

bool CAdoxCatalog::DeleteTable(int position) {
  std::string name;
  return NameAt(Connection(), "table", position, name) && DeleteTable(name);
}

bool CAdoxCatalog::DeleteProcedure(const std::string&) { return false; }
bool CAdoxCatalog::DeleteProcedure(int) { return false; }

bool CAdoxCatalog::DeleteView(const std::string& name) {
  return Has(Names(Connection(), "view"), name) && Exec(Connection(), "DROP VIEW " + Quote(name));
}

bool CAdoxCatalog::DeleteView(int position) {
  std::string name;
  return NameAt(Connection(), "view", position, name) && DeleteView(name);
}

bool CAdoxCatalog::DeleteGroup(const std::string&) { return false; }
bool CAdoxCatalog::DeleteGroup(int) { return false; }
bool CAdoxCatalog::DeleteUser(const std::string&) { return false; }
bool CAdoxCatalog::DeleteUser(int) { return false; }

// -1 means no connection, which keeps it apart from a database with 0 views.
long CAdoxCatalog::GetViewCount() {
  if (!Connection()) return -1;
  return static_cast<long>(Names(Connection(), "view").size());
}

// A missing connection gives the same error as a position out of range; name is then unchanged.
void CAdoxCatalog::GetTableName(int position, std::string& name) {
  if (!NameAt(Connection(), "table", position, name)) throw CComError(kHrFail, "There is no table at that position.");
}

void CAdoxCatalog::GetViewName(int position, std::string& name) {
  if (!NameAt(Connection(), "view", position, name)) throw CComError(kHrFail, "There is no view at that position.");
}

void CAdoxCatalog::GetProcedureName(int, std::string&) { NotSupported("procedures"); }
void CAdoxCatalog::GetGroupName(int, std::string&) { NotSupported("groups"); }
void CAdoxCatalog::GetUserName(int, std::string&) { NotSupported("users"); }

// Only stores the name; nothing reaches the database before CAdoxTable::AddIndex.
bool CAdoxIndex::Create(const std::string& name) {
  if (!UsableName(name)) return false;
  m_name = name;
  return true;
}

// Type and size are ignored, as SQLite takes them from the table's column. The order of the calls
// becomes the order of the columns in the index.
bool CAdoxIndex::AddField(const std::string& name, int, int) {
  if (!UsableName(name)) return false;
  m_columns.push_back(name);
  return true;
}

// The result of Open is dropped: after a name that is not found the table is unnamed, and GetName
// gives an empty string.
CAdoxTable::CAdoxTable(CAdoxCatalog& catalog, const std::string& name) : m_catalog(catalog) {
  if (!name.empty()) Open(name);
}

CAdoxTable::CAdoxTable(CAdoxCatalog& catalog, int position) : m_catalog(catalog) {
  if (position >= 0) Open(position);
}

// Takes the spelling the database holds, so Open("t") on a table T gives the name "T". Columns
// gathered before are discarded; a failed Open changes nothing.
bool CAdoxTable::Open(const std::string& name) {
  auto tables = Names(m_catalog.Connection(), "table");
  for (const auto& t : tables)
    if (EqualsNoCase(t, name)) {
      m_name = t;
      m_exists = true;
      m_columns.clear();
      return true;
    }
  return false;
}

bool CAdoxTable::Open(int position) {
  std::string name;
  return NameAt(m_catalog.Connection(), "table", position, name) && Open(name);
}

// Columns gathered earlier stay, so naming the table and adding fields may come in either order.
bool CAdoxTable::Create(const std::string& name) {
  if (m_exists || !UsableName(name)) return false;
  m_name = name;
  return true;
}

bool CAdoxTable::AddField(const std::string& name, int type, int definedSize) {
  if (!UsableName(name)) return false;
  std::string declared = CatalogDeclaredType(type, definedSize);
  // SQLite itself refuses a column name that the table already has, so the check below is needed
  // only for gathered columns.
  if (m_exists)
    return Exec(m_catalog.Connection(), "ALTER TABLE " + Quote(m_name) + " ADD COLUMN " + Quote(name) + " " + declared);
  for (const auto& c : m_columns)
    if (EqualsNoCase(c.name, name)) return false;  // a table holds each column name once
  m_columns.push_back({name, declared});
  return true;
}

bool CAdoxTable::DeleteField(const std::string& name) {
  // SQLite refuses to drop a column that an index or the primary key uses; that comes back as
  // false.
  if (m_exists) return Exec(m_catalog.Connection(), "ALTER TABLE " + Quote(m_name) + " DROP COLUMN " + Quote(name));
  auto it =
      std::find_if(m_columns.begin(), m_columns.end(), [&](const Column& c) { return EqualsNoCase(c.name, name); });
  if (it == m_columns.end()) return false;
  m_columns.erase(it);
  return true;
}

// For a unique index "by_id" on column id of T this runs CREATE UNIQUE INDEX "by_id" ON "T"
// ("id"). It fails when existing rows already hold the same id twice.
bool CAdoxTable::AddIndex(CAdoxIndex& index) {
  if (!m_exists || index.m_name.empty() || index.m_columns.empty()) return false;
  std::string sql = std::string("CREATE ") + (index.m_unique ? "UNIQUE " : "") + "INDEX " + Quote(index.m_name) +
                    " ON " + Quote(m_name) + " (";
  for (size_t i = 0; i < index.m_columns.size(); ++i) sql += (i ? ", " : "") + Quote(index.m_columns[i]);
  return Exec(m_catalog.Connection(), sql + ")");
}

void CAdoxTable::GetName(std::string& name) const { name = m_name; }

bool CAdoxUser::Open(const std::string&) { NotSupported("users"); }
bool CAdoxUser::Create(const std::string&) { return false; }
void CAdoxUser::GetName(std::string&) const { NotSupported("users"); }
bool CAdoxUser::ChangePassword(const std::string&, const std::string&) { NotSupported("users"); }

bool CAdoxView::Open(const std::string& name) {
  for (const auto& v : Names(m_catalog.Connection(), "view"))
    if (EqualsNoCase(v, name)) {
      m_name = v;
      return true;
    }
  return false;
}

// The command is SQL itself and so goes in unquoted. Open then reads the name back from the
// database, which GetCommand relies on.
bool CAdoxView::Create(const std::string& name, const std::string& command) {
  if (!UsableName(name) || !Exec(m_catalog.Connection(), "CREATE VIEW " + Quote(name) + " AS " + command))
    return false;
  return Open(name);
}

void CAdoxView::GetName(std::string& name) const { name = m_name; }

void CAdoxView::GetCommand(std::string& command) const {
  sqlite3* db = m_catalog.Connection();
  sqlite3_stmt* st = nullptr;
  if (!db || sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?", -1, &st,
                                nullptr) != SQLITE_OK)
    throw CComError(kHrFail, "The view cannot be read.");
  std::string name = m_name;
  // This comparison heeds case; it matches because Open stored the name as the database spells it.
  sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  std::string sql;
  if (sqlite3_step(st) == SQLITE_ROW) sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  // A view that was never opened has an empty name, finds no row and ends here, as does one
  // dropped since.
  if (sql.empty()) throw CComError(kHrFail, "The view cannot be found.");
  // the statement after "CREATE VIEW name AS"
  size_t as = MakeUpper(sql).find(" AS ");
  // The upper-case copy only gives the position; the text is cut from the original. In CREATE VIEW
  // "V" AS SELECT id FROM T the match is at 15, so the command starts at 19.
  command = as == std::string::npos ? sql : Trim(sql.substr(as + 4));
}

bool CAdoxProcedure::Open(const std::string&) { return false; }
bool CAdoxProcedure::Create(const std::string&, const std::string&) { return false; }
void CAdoxProcedure::GetName(std::string&) const { NotSupported("procedures"); }
void CAdoxProcedure::GetCommand(std::string&) const { NotSupported("procedures"); }

}  // namespace zt
