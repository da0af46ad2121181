// An ODBC source whose driver binds no parameters (MDBTools for Access files): its tables are read whole through
// the driver and answered from memory.
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

class CopiedOdbcSource : public FileTableSource {
 public:
  CopiedOdbcSource(const std::string& connect, const std::string& user, const std::string& password) {
    m_connection.Open(connect + (EndsWithSemicolon(connect) ? "" : ";") + "Mode=Read;", user, password);
    AdoRows tables = m_connection.Tables();
    // a driver that cannot read the file may still connect, and then lists nothing, not even its system tables
    if (tables.rows.empty()) throw CComError(kHrFail, "The driver finds no tables in the source.");
    for (const auto& row : tables.rows) {
      if (row.size() < 4 || row[2].vt != VT_BSTR) continue;
      std::string type = row[3].vt == VT_BSTR ? row[3].text : "";
      if (type == "TABLE" || type == "VIEW") m_tables.push_back(row[2].text);
    }
  }

  std::vector<std::string> TableNames() override { return m_tables; }

  AdoRows ReadTable(const std::string& name) override {
    for (const auto& t : m_tables)
      if (EqualsNoCase(t, name)) return m_connection.Table(t);
    throw CComError(kHrNoSuchTable, "The table '" + name + "' cannot be found.");
  }

 private:
  static bool EndsWithSemicolon(const std::string& s) { return !s.empty() && s.back() == ';'; }

  CAdoConnection m_connection;
  std::vector<std::string> m_tables;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenCopiedOdbcSource(const std::string& connect, const std::string& user,
                                                      const std::string& password) {
  return std::make_unique<CopiedOdbcSource>(connect, user, password);
}

}  // namespace zt
