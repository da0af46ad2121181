// The text page's "Select Fields" dialog: the field names of the text object's source, refreshed from the
// source when it opens, with the set-up wizard behind Database Settings. The caller inserts "[[name]]".
#pragma once

#include <cstdint>
#include <string>

#include "database/database_wizard_runner.h"
#include "database/select_fields_dialog.h"

namespace zt {

class CLabelObject;
class FieldNameSource;

class CInsertDBFieldsDlg {
 public:
  static constexpr int32_t kTemplate = 1560;
  static constexpr int32_t kGridId = 1164;
  static constexpr int32_t kDatabaseSettingsId = 1089;
  static constexpr int32_t kMessageId = 1266;

  CInsertDBFieldsDlg();
  CInsertDBFieldsDlg(const CInsertDBFieldsDlg&) = delete;
  CInsertDBFieldsDlg& operator=(const CInsertDBFieldsDlg&) = delete;

  int32_t SetObject(CLabelObject* object, const FieldNameSource* view);
  // Starts the set-up wizard (tests answer it).
  DatabaseWizardRunner m_runWizard;

  bool OnInitDialog();
  int32_t FillFieldList(bool refresh);
  void OnDatabaseSettings();
  // Insert: the selected name; the dialog ends with OK.
  bool OnOK();

  FieldNameGrid& Grid() { return m_grid; }
  // Static 1266.
  const std::string& Message() const { return m_message; }
  // Read by the caller after OK.
  std::string m_chosenName;

  bool DoModal();

 private:
  CLabelObject* m_object = nullptr;
  const FieldNameSource* m_view = nullptr;
  bool m_initialising = false;
  FieldNameGrid m_grid;
  std::string m_message;
};

}  // namespace zt
