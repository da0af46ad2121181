// The database set-up wizard: the common object property sheet in its database mode with the data source
// settings page and the record source page, run on one label object's connection record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "database/database_records_page.h"
#include "database/database_settings.h"
#include "database/database_wizard_runner.h"
#include "platform/framework/property_page.h"
#include "platform/framework/property_sheet.h"

namespace zt {

class CLabelObject;
class FieldNameSource;

// The settings page in a sheet. At its first showing the logic is initialised, or, when a window has set
// m_initialise, the window builds its panel there, which initialises the logic.
class CDatabaseSettingsSheetPage : public CPropertyPage {
 public:
  explicit CDatabaseSettingsSheetPage(DatabaseSettingsPS& logic) : CPropertyPage("Database Settings"), m_logic(logic) {}
  DatabaseSettingsPS& Logic() { return m_logic; }
  std::function<void()> m_initialise;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override { return m_logic.OnKillActive(); }
  void OnOK() override { m_logic.OnOK(); }

 private:
  DatabaseSettingsPS& m_logic;
};

// The record source page in a sheet, initialised as the settings page; a source that does not open sends the
// wizard back to the page before.
class CDatabaseRecordsSheetPage : public CPropertyPage {
 public:
  explicit CDatabaseRecordsSheetPage(CDatabaseRecordsPS& logic) : CPropertyPage("Record Source"), m_logic(logic) {}
  CDatabaseRecordsPS& Logic() { return m_logic; }
  std::function<void()> m_initialise;

  bool OnInitDialog() override;
  bool OnSetActive() override { return m_logic.OnSetActive(); }
  bool OnKillActive() override { return m_logic.OnKillActive(); }
  void OnOK() override { m_logic.OnOK(); }
  bool OnWizardFinish() override { return m_logic.OnWizardFinish(); }

 private:
  CDatabaseRecordsPS& m_logic;
};

class CDatabaseWizard : private ISheetChecks {
 public:
  // multiTable: the record page keeps the chosen tables, their fields and each field's table in its link.
  // view null: the record page offers no label variables.
  CDatabaseWizard(CLabelObject& object, const std::string& caption, const FieldNameSource* view, bool multiTable);
  ~CDatabaseWizard() override;
  CDatabaseWizard(const CDatabaseWizard&) = delete;
  CDatabaseWizard& operator=(const CDatabaseWizard&) = delete;

  CBarcodePropertySheet& Sheet() { return m_sheet; }
  DatabaseSettingsPS& Settings() { return m_settings; }
  CDatabaseRecordsPS& Records() { return m_records; }

  // Runs the wizard modally; true when it ended with OK or Finish. Otherwise the object's connection record and
  // its query-variables flag are as they were before.
  bool DoModal();

 private:
  // Finish in database mode: the record page must have tables and a source that opens.
  bool Passes(int32_t mode) override;

  CLabelObject& m_object;
  int32_t m_excelHeader = 0;
  DatabaseSettingsPS m_settings;
  CDatabaseRecordsPS m_records;
  CBarcodePropertySheet m_sheet;
};

// The wizard as the field dialogs start it on their object (see DatabaseWizardRunner); context is not used.
bool RunDatabaseSetupWizard(CLabelObject& object, const std::string& caption, int32_t context,
                            const FieldNameSource* view);

}  // namespace zt
