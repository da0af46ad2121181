/*
 * Runs the two-page database setup on a label object: first the data source, then the records. The
 * pages edit the object directly while the sheet is open, and the wizard puts the old connection
 * back if it is not finished. The object and the field name source must outlive the wizard, which
 * keeps references to them.
 */
#include "database/database_wizard.h"

#include <memory>

#include "model/connection_record.h"
#include "model/field_name_source.h"
#include "model/insert_variables_dlg.h"
#include "model/label_object.h"

namespace zt {

bool CDatabaseSettingsSheetPage::OnInitDialog() {
  // A set m_initialise replaces the page's own initialisation and does not add to it.
  if (m_initialise)
    m_initialise();
  else
    m_logic.OnInitDialog();
  return true;
}

bool CDatabaseSettingsSheetPage::OnSetActive() {
  m_logic.OnSetActive();
  return true;
}

bool CDatabaseRecordsSheetPage::OnInitDialog() {
  if (m_initialise)
    m_initialise();
  else
    m_logic.OnInitDialog();
  return true;
}

CDatabaseWizard::CDatabaseWizard(CLabelObject& object, const std::string& caption, const FieldNameSource* view,
                                 bool multiTable)
    : m_object(object), m_sheet(caption) {
  m_sheet.m_mode = CBarcodePropertySheet::wizardSheet;
  m_sheet.m_checks = this;
  // The wizard is started without a parent window.
  m_sheet.SetHasParentWindow(false);
  m_settings.SetObject(&object.connection, &m_excelHeader, object.textKindOption, nullptr);
  VariableChooser chooser;
  // Without a view the chooser stays empty. A cancelled dialog leaves the name untouched.
  if (view)
    chooser = [&object, view](std::string& name) {
      CInsertVariablesDlg dialog;
      dialog.SetSource(&object, view);
      if (!dialog.DoModal()) return false;
      name = dialog.m_chosenName;
      return true;
    };
  m_records.SetObject(&object, std::string(), std::string(), chooser);
  m_records.m_multiTable = multiTable ? 1 : 0;
  m_sheet.AddPage(std::make_unique<CDatabaseSettingsSheetPage>(m_settings));
  m_sheet.AddPage(std::make_unique<CDatabaseRecordsSheetPage>(m_records));
  m_sheet.SetWizardMode(true);
}

CDatabaseWizard::~CDatabaseWizard() { m_records.OnClose(); }

// Other modes pass unchecked. The tables are checked first, and the record source is validated
// only if they are present.
bool CDatabaseWizard::Passes(int32_t mode) {
  if (mode != CBarcodePropertySheet::wizardSheet) return true;
  return m_records.CheckTablesPresent() && m_records.ValidateRecordSource();
}

bool CDatabaseWizard::DoModal() {
  // Copies taken before the sheet opens, because the pages write into the object as they go.
  const CConnectionRecord kept = m_object.connection;
  const int32_t keptOption = m_object.databaseOption;
  const int32_t result = m_sheet.DoModal();
  if (result == kSheetOk || result == kSheetWizardFinish) return true;
  m_object.connection = kept;
  m_object.databaseOption = keptOption;
  return false;
}

bool RunDatabaseSetupWizard(CLabelObject& object, const std::string& caption, int32_t /*context*/,
                            const FieldNameSource* view) {
  CDatabaseWizard wizard(object, caption, view, false);
  return wizard.DoModal();
}

}  // namespace zt
