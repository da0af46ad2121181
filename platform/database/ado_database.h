// One connection to a data source, shared with the recordsets built on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_errors.h"

namespace zt {

class CAdoDatabase {
 public:
  CAdoDatabase();
  virtual ~CAdoDatabase();
  CAdoDatabase(const CAdoDatabase&) = delete;
  CAdoDatabase& operator=(const CAdoDatabase&) = delete;

  // How the next Open opens the source: read (the default) or, for a writer the user asked for, read and write.
  void SetAccess(SourceAccess access) { m_access = access; }
  SourceAccess GetAccess() const { return m_access; }
  // An empty string reopens the kept one; user and password go to the source as its login.
  bool Open(const std::string& connectionString = {}, const std::string& userId = {}, const std::string& password = {});
  bool IsOpen() const;
  void Close();
  // The program's own statements, never texts that users type; markers "?" take the values.
  bool Execute(const std::string& sql, const std::vector<std::string>& values = {});

  std::shared_ptr<CAdoConnection> GetConnection() const { return m_connection; }
  std::string GetConnectionString() const { return m_connectionString; }
  void SetConnectionString(const std::string& text) { m_connectionString = text; }
  std::string GetLastErrorText() const { return m_lastErrorText; }
  int32_t GetLastErrorCode() const { return m_lastErrorCode; }

 private:
  void ReportError(const CComError& error);

  std::shared_ptr<CAdoConnection> m_connection;
  std::string m_connectionString;
  SourceAccess m_access = SourceAccess::kRead;
  std::string m_lastErrorText;
  int32_t m_lastErrorCode = 0;
};

// Writes a compacted copy of the source database to the destination; both are connection strings naming
// SQLite files. Reports nothing.
bool CompactJetDatabase(const std::string& source, const std::string& destination);

}  // namespace zt
