// The login of a data source when it is opened: the password comes from the kept credentials, not the label.
#pragma once

#include <string>

#include "model/connection_record.h"
#include "platform/database/ado_database.h"

namespace zt {

// Asks for the password of a source whose login has none kept; the answer is kept for the next time.
class CSourcePasswordDlg {
 public:
  std::string m_source;  // as shown: passwords in a connect string are masked
  std::string m_userId;
  std::string m_password;
};

// Opens the record's source on the connection string with the record's user and its password: one typed into
// the record, else the kept one. When none is kept and the source does not open without one, the password is
// asked for; when it cannot be (no display) or the question is cancelled, false with one line in error that
// names the source. Other failures are reported as the connection reports them.
bool OpenSourceConnection(CAdoDatabase& database, const CConnectionRecord& record, const std::string& connectionString,
                          std::string* error = nullptr);

}  // namespace zt
