/*
 * Fills a grid with the field names of an object's data source and hands back the one selected.
 * Opening the dialog re-reads the names from the source, while a finished wizard run lists what
 * the wizard stored in the object's connection record. SetObject has to come before the dialog
 * opens, and the object is borrowed, so it must outlive the dialog.
 */
#include "database/insert_db_fields_dialog.h"

#include <memory>

#include "database/database_wizard.h"
#include "database/object_field_names.h"
#include "model/label_object.h"
#include "platform/framework/dialog_runner.h"
#include "resources/strings.h"

namespace zt {

CInsertDBFieldsDlg::CInsertDBFieldsDlg() : m_runWizard(RunDatabaseSetupWizard) {}

int32_t CInsertDBFieldsDlg::SetObject(CLabelObject* object, const FieldNameSource* view) {
  m_object = object;
  m_view = view;
  return 0;
}

bool CInsertDBFieldsDlg::DoModal() { return RunDialog(*this); }

bool CInsertDBFieldsDlg::OnInitDialog() {
  m_initialising = true;
  m_grid.header = LoadProgramString(312);
  m_grid.Fill({});
  if (m_object && !m_object->connection.connectionString.empty())
    FillFieldList(true);
  else
    m_message = LoadProgramString(285);
  m_initialising = false;
  return true;
}

int32_t CInsertDBFieldsDlg::FillFieldList(bool refresh) {
  if (refresh && m_object) RefreshObjectFieldNames(*m_object, UnopenedFields::kept);
  m_grid.Fill(m_object ? m_object->connection.fieldNames : std::vector<std::string>{});
  m_message = m_grid.rows.empty() ? LoadProgramString(297) : std::string();
  return 0;
}

void CInsertDBFieldsDlg::OnDatabaseSettings() {
  if (!m_object) return;
  // The wizard edits the object's own record, so a copy is taken first and put back on cancel.
  std::unique_ptr<CConnectionRecord> kept = m_object->connection.Clone();
  if (m_runWizard && m_runWizard(*m_object, LoadProgramString(266), 0, m_view))
    FillFieldList(false);
  else
    m_object->connection.CopyFrom(*kept);
}

bool CInsertDBFieldsDlg::OnOK() {
  m_chosenName = m_grid.SelectedName();
  return true;
}

}  // namespace zt
