#include "database/source_probe.h"

#include "database/source_login.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"

namespace zt {

bool ProbeSource(const CConnectionRecord& record, const std::string& connectionString) {
  QuietDatabaseErrors quiet;
  CAdoDatabase probe;
  bool opened = OpenSourceConnection(probe, record, connectionString);
  const char* failure = !opened                        ? "Invalid Data Source"
                        : g_lastDatabaseErrorCode != 0 ? "Error Connecting To Data Source"
                                                       : nullptr;
  if (failure) ShowUserMessage(failure, "Zentagra", MB_OK);
  probe.Close();
  g_lastDatabaseErrorCode = 0;
  return failure == nullptr;
}

}  // namespace zt
