/*
 * Collects field names from a source and hands back the chosen one; SetSource comes before
 * OnInitDialog, which reads both pointers, and OnOK picks from the names stored there.
 */
#include "model/insert_variables_dlg.h"

#include "model/field_name_source.h"
#include "platform/core/text.h"
#include "platform/framework/dialog_runner.h"
#include "resources/strings.h"

namespace zt {

int32_t CInsertVariablesDlg::SetSource(const CLabelObject* editedObject, const FieldNameSource* names) {
  m_editedObject = editedObject;
  m_source = names;
  return 0;
}

bool CInsertVariablesDlg::OnInitDialog() {
  m_header = LoadProgramString(310);
  m_names.clear();
  if (m_source) m_source->GetFieldNames(m_editedObject, &m_names);
  m_insertEnabled = !m_names.empty();
  m_selectedRow = m_insertEnabled ? 0 : -1;
  return true;
}

bool CInsertVariablesDlg::OnOK() {
  // Cleared first, so that a repeated OK without a valid row does not hand back the name chosen
  // earlier.
  m_chosenName.clear();
  if (m_selectedRow >= 0 && m_selectedRow < static_cast<int32_t>(m_names.size()))
    m_chosenName = Trim(m_names[static_cast<size_t>(m_selectedRow)]);
  return true;
}

bool CInsertVariablesDlg::DoModal() { return RunDialog(*this); }

std::string FieldVariableReference(const std::string& name) { return " [[" + name + "]] "; }

}  // namespace zt
