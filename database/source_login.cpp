/*
 * Opens a data source with the password from the record or the kept credentials, and asks the user
 * only after a quiet try without one has failed.
 */
#include "database/source_login.h"

#include "platform/core/credentials.h"
#include "platform/database/ado_errors.h"
#include "platform/database/connection_string.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

bool OpenSourceConnection(CAdoDatabase& database, const CConnectionRecord& record, const std::string& connectionString,
                          std::string* error) {
  std::optional<std::string> password;
  if (!record.userPassword.empty()) password = record.userPassword;
  if (!password) password = record.FindPassword();
  if (password || record.userId.empty() || OpensAsDatabaseFile(connectionString))
    return database.Open(connectionString, record.userId, password.value_or(""));

  // A source that takes the user without a password needs no question.
  {
    // Quiet only within this block: a refusal here is expected, while the open with the typed
    // password below may report its failure.
    QuietDatabaseErrors quiet;
    if (database.Open(connectionString, record.userId, {})) return true;
  }
  CSourcePasswordDlg dlg;
  dlg.m_source = MaskConnectionString(record.CredentialSource());
  dlg.m_userId = record.userId;
  if (!RunDialog(dlg)) {
    if (error)
      *error = "No password is kept for the user \"" + record.userId + "\" of the data source \"" + dlg.m_source +
               "\", and the source does not open without one.";
    return false;
  }
  // The password is stored only after it has opened the source, so a mistyped one is not kept and
  // the next open asks again.
  if (!database.Open(connectionString, record.userId, dlg.m_password)) return false;
  StoreCredential(record.kind, record.CredentialSource(), record.userId, dlg.m_password);
  return true;
}

}  // namespace zt
