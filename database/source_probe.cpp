/*
 * Tries a source by opening and closing it, and shows one message of its own in place of the
 * database layer's reports when that fails.
 */
#include "database/source_probe.h"

#include "database/source_login.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"

namespace zt {

std::string InvalidSourceMessage(const std::string& why, const char* text) {
  return why.empty() ? std::string(text) : std::string(text) + "\n\n" + why;
}

bool ProbeSource(const CConnectionRecord& record, const std::string& connectionString) {
  QuietDatabaseErrors quiet;
  CAdoDatabase probe;
  std::string loginError;
  bool opened = OpenSourceConnection(probe, record, connectionString, &loginError);
  // A source can open and still leave an error code behind; that counts as a failure too, with a
  // different message.
  const bool failure = !opened || g_lastDatabaseErrorCode != 0;
  if (!opened)
    ShowUserMessage(InvalidSourceMessage(loginError.empty() ? g_lastDatabaseErrorText : loginError), "Zentagra",
                    MB_OK);
  else if (failure)
    ShowUserMessage("Error Connecting To Data Source", "Zentagra", MB_OK);
  probe.Close();
  // Cleared so that this trial's error is not taken for one of a later operation.
  g_lastDatabaseErrorCode = 0;
  return !failure;
}

}  // namespace zt
