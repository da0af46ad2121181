/*
 * Moves the login between the page's controls and the object's connection record, and completes
 * the connection strings on leaving. SetObject must come first, as the handlers use the object
 * directly.
 */
#include "database/database_auth_page.h"

#include "database/connection_credentials.h"
#include "database/source_probe.h"
#include "database/view_data.h"
#include "model/label_object.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/system_version.h"

namespace zt {

int CDatabseAuthPS::SetObject(CLabelObject* object, const std::vector<std::string>* fontNames) {
  m_object = object;
  m_fontNames = fontNames;
  return 0;
}

int CDatabseAuthPS::SaveFields() {
  CConnectionRecord& r = m_object->connection;
  r.userId = Ctl(kIdcAuthUserId).text;
  r.userPassword = Ctl(kIdcAuthPassword).text;
  r.readOnly = Ctl(kIdcAuthReadOnly).checked ? 1 : 0;
  return 0;
}

void CDatabseAuthPS::OnInitDialog() {
  CConnectionRecord& r = m_object->connection;
  if (m_object->textKindOption != 0 && GetWindowsMajorVersion() < 5) {
    // The record is changed along with the box, because OnSetActive sets the box from the record
    // again.
    r.readOnly = 1;
    Ctl(kIdcAuthReadOnly).checked = true;
    Ctl(kIdcAuthReadOnly).enabled = false;
  }
  Ctl(kIdcAuthUserId).text = r.userId;
  Ctl(kIdcAuthPassword).text = r.userPassword;
}

void CDatabseAuthPS::OnSetActive() { Ctl(kIdcAuthReadOnly).checked = m_object->connection.readOnly != 0; }

bool CDatabseAuthPS::OnKillActive() {
  SaveFields();
  CConnectionRecord& r = m_object->connection;
  // An empty result means nothing was completed. The connection text is tried only after the
  // connection string was completed. Note the argument order: password first here, user first in
  // the file data source call, which works on the string this step leaves.
  std::string completed = InsertOracleCredentials(r.connectionString, r.userPassword, r.userId);
  if (!completed.empty()) {
    r.connectionString = EmptyAppendedSecrets(r.connectionString, completed);
    completed = InsertOracleCredentials(r.connectionText, r.userPassword, r.userId);
    if (!completed.empty()) r.connectionText = EmptyAppendedSecrets(r.connectionText, completed);
  }
  completed = InsertFileDsnCredentials(r.connectionString, r.userId, r.userPassword, r.kind);
  if (!completed.empty()) r.connectionString = EmptyAppendedSecrets(r.connectionString, completed);
  return true;
}

void CDatabseAuthPS::OnViewData() {
  // Saving first lets the probe use the login as typed, which stays in the record even if the
  // probe fails.
  SaveFields();
  CConnectionRecord& r = m_object->connection;
  if (!ProbeSource(r, r.connectionString)) return;
  CViewData viewer;
  viewer.SetSource(&r, m_object->textKindOption, r.connectionString, r.impliedTable, m_fontNames);
  RunDialog(viewer);
}

}  // namespace zt
