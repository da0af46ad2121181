/*
 * Wraps one connection and turns the CComError thrown by its operations into a false result plus a
 * report. Open closes what was open before, then connects with the kept string and access mode,
 * and Execute runs on that same connection. Both pass a failure to ReportError, which shows it
 * unless it is held back. Compacting works apart from this, on a connection of its own, and
 * reports nothing.
 */
#include "platform/database/ado_database.h"

#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/connection_string.h"

namespace zt {

CAdoDatabase::CAdoDatabase() : m_connection(std::make_shared<CAdoConnection>()) {}

CAdoDatabase::~CAdoDatabase() { Close(); }

bool CAdoDatabase::IsOpen() const { return m_connection && m_connection->IsOpen(); }

void CAdoDatabase::Close() {
  if (IsOpen()) m_connection->Close();
}

void CAdoDatabase::ReportError(const CComError& error) {
  // An error held back here leaves m_lastErrorText and m_lastErrorCode as they were; only the
  // program-wide copies change.
  if (KeptQuietDatabaseError(error)) return;
  // the password never reaches a box or the kept text
  m_lastErrorText = "Connection String = " + MaskConnectionString(m_connectionString) + "\n" + error.Description();
  m_lastErrorCode = error.Error();
  ShowUserMessage(Format("DataBase Error\n\nCode =%ld\n%s\n", static_cast<long>(error.Error()),
                         error.Description().c_str()),
                  "Zentagra", MB_OK | MB_ICONERROR);
}

bool CAdoDatabase::Open(const std::string& connectionString, const std::string& userId, const std::string& password) {
  Close();
  // The string is kept even when the open below fails, so a later Open without arguments tries it
  // again.
  if (!connectionString.empty()) m_connectionString = connectionString;
  try {
    m_connection->Open(m_connectionString, userId, password, m_access);
    return true;
  } catch (const CComError& e) {
    ReportError(e);
    return false;
  }
}

bool CAdoDatabase::Execute(const std::string& sql, const std::vector<std::string>& values) {
  try {
    m_connection->Execute(sql, values);
    return true;
  } catch (const CComError& e) {
    ReportError(e);
    return false;
  }
}

bool CompactJetDatabase(const std::string& source, const std::string& destination) {
  try {
    CAdoConnection connection;
    connection.Open(source, {}, {});
    if (!connection.IsNative()) return false;
    ConnectionAttributes to = ParseConnectionString(destination);
    std::string path = FindConnectionValue(to, "Data Source");
    if (path.empty()) path = FindConnectionValue(to, "Dbq");
    if (path.empty()) return false;
    // The path goes on with forward slashes: C:\data\a.db becomes C:/data/a.db.
    connection.CompactInto(Replace(path, "\\", "/"));
    return true;
  } catch (const CComError&) {
    return false;
  }
}

}  // namespace zt
