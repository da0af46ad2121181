// Data definition over database files, in the shape of the ADOX objects: a catalog creates or opens a database
// file, tables gather their columns and are appended to it. The files are SQLite; what SQLite lacks (users,
// groups, procedures) answers false, -1 or, where the caller is given the failure, a CComError.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace zt {

class CAdoxTable;
class CAdoxIndex;
class CAdoxUser;

class CAdoxCatalog {
 public:
  CAdoxCatalog();
  ~CAdoxCatalog();
  CAdoxCatalog(const CAdoxCatalog&) = delete;
  CAdoxCatalog& operator=(const CAdoxCatalog&) = delete;

  // A new database file at the string's Data Source; false when the file exists or cannot be made.
  bool CreateDatabase(const std::string& connectionString);
  // Opens the program-wide catalog connection on an existing database file and makes it this catalog's.
  bool Open(const std::string& connectionString);
  bool Close();

  bool AddTable(CAdoxTable& table);
  bool AddUser(CAdoxUser& user, const std::string& password);
  bool DeleteTable(const std::string& name);
  bool DeleteTable(int position);
  bool DeleteProcedure(const std::string& name);
  bool DeleteProcedure(int position);
  bool DeleteView(const std::string& name);
  bool DeleteView(int position);
  bool DeleteGroup(const std::string& name);
  bool DeleteGroup(int position);
  bool DeleteUser(const std::string& name);
  bool DeleteUser(int position);
  long GetViewCount();
  // These give their failure to the caller (CComError).
  void GetTableName(int position, std::string& name);
  void GetProcedureName(int position, std::string& name);
  void GetViewName(int position, std::string& name);
  void GetGroupName(int position, std::string& name);
  void GetUserName(int position, std::string& name);

  // The active connection; null when there is none.
  sqlite3* Connection() const;

 private:
  sqlite3* m_created = nullptr;  // the file CreateDatabase made, until Open or the end
  bool m_usesShared = false;
};

class CAdoxIndex {
 public:
  bool Create(const std::string& name);
  bool AddField(const std::string& name, int type, int definedSize);
  void SetPrimaryKey(bool flag) { m_unique = flag; }

 private:
  friend class CAdoxTable;
  std::string m_name;
  std::vector<std::string> m_columns;
  bool m_unique = false;
};

class CAdoxTable {
 public:
  // A non-empty name opens that table; an empty one gives a new, unnamed table.
  CAdoxTable(CAdoxCatalog& catalog, const std::string& name = {});
  // A position of 0 or more opens the table there.
  CAdoxTable(CAdoxCatalog& catalog, int position);

  bool Open(const std::string& name);
  bool Open(int position);
  bool Create(const std::string& name);
  bool AddField(const std::string& name, int type, int definedSize);
  bool DeleteField(const std::string& name);
  bool AddIndex(CAdoxIndex& index);
  void GetName(std::string& name) const;

 private:
  friend class CAdoxCatalog;
  struct Column {
    std::string name;
    std::string declared;
  };
  CAdoxCatalog& m_catalog;
  std::string m_name;
  bool m_exists = false;  // opened from the database: changes go to it at once
  std::vector<Column> m_columns;
};

class CAdoxUser {
 public:
  explicit CAdoxUser(CAdoxCatalog& catalog) : m_catalog(catalog) {}
  bool Open(const std::string& name);
  bool Create(const std::string& name);
  void GetName(std::string& name) const;
  bool ChangePassword(const std::string& oldPassword, const std::string& newPassword);

 private:
  CAdoxCatalog& m_catalog;
};

class CAdoxView {
 public:
  explicit CAdoxView(CAdoxCatalog& catalog) : m_catalog(catalog) {}
  bool Open(const std::string& name);
  bool Create(const std::string& name, const std::string& command);
  void GetName(std::string& name) const;
  void GetCommand(std::string& command) const;

 private:
  CAdoxCatalog& m_catalog;
  std::string m_name;
};

class CAdoxProcedure {
 public:
  explicit CAdoxProcedure(CAdoxCatalog& catalog) : m_catalog(catalog) {}
  bool Open(const std::string& name);
  bool Create(const std::string& name, const std::string& command);
  void GetName(std::string& name) const;
  void GetCommand(std::string& command) const;

 private:
  CAdoxCatalog& m_catalog;
};

// The declared type that a column of the ADO type and size reads back as (adWChar as NCHAR(n)).
std::string CatalogDeclaredType(int type, int definedSize);

}  // namespace zt
