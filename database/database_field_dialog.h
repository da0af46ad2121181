// The database field child dialog of the barcode Data page and the image page: the field that supplies the
// barcode data (or image path), or a text with "[[field]]" references; the set-up wizard; the barcode text
// function. The window (ui/database/database_field_panel.h) lays it over the page's placeholder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/database_wizard_runner.h"
#include "database/dialog_controls.h"
#include "model/connection_record.h"
#include "platform/controls/format_edit.h"

namespace zt {

class CLabelObject;
class FieldNameSource;

class CDatabaseDlg {
 public:
  static constexpr int32_t kTemplate = 228;
  enum Control : int32_t {
    kSingleField = 1181,
    kCombinedText = 1182,
    kModeGroup = 1239,
    kFieldList = 1000,
    kFieldText = 1099,
    kDatabaseSettings = 1089,
    kInsertFields = 1090,
    kSpecialChar = 1523,
    kFunctionGroup = 1418,
    kFunctionLabel = 1417,
    kFunctionText = 1393,
    kApply = 1059,
    kMultipleAis = 1612,
  };
  enum Mode : int32_t { kBarcodeData = 0, kImagePath = 1 };

  CDatabaseDlg();
  CDatabaseDlg(const CDatabaseDlg&) = delete;
  CDatabaseDlg& operator=(const CDatabaseDlg&) = delete;

  int32_t SetObject(CLabelObject* object, int32_t mode, int32_t context);
  // The view whose objects the wizard's record page offers as label variables; none on the image page.
  const FieldNameSource* m_view = nullptr;
  // Starts the set-up wizard (tests answer it).
  DatabaseWizardRunner m_runWizard;

  bool OnInitDialog();
  void OnSingleField();
  void OnCombinedText();
  void OnDatabaseSettings();
  void OnInsertFields();
  void OnSpecialChar();
  void OnApply();
  // The host page's OK.
  int32_t SaveToObject();

  DlgControl& Ctl(int32_t id) { return m_controls[id]; }
  const std::vector<std::string>& FieldRows() const { return m_rows; }
  int32_t SelectedRow() const { return m_selectedRow; }
  void SelectRow(int32_t row) { m_selectedRow = row >= 0 && row < int32_t(m_rows.size()) ? row : -1; }
  // Edit 1099: the window loads its text and selection before a handler and shows it after.
  CFormatEdit& FieldText() { return m_fieldText; }
  // The control that a handler asked to receive the focus, 0 for none; the window takes it.
  int32_t TakeFocusRequest();
  int32_t Mode() const { return m_mode; }
  bool Initialising() const { return m_initialising; }

 private:
  void FillFieldList(bool openSource);
  void ShowSingleField(bool single);

  CLabelObject* m_object = nullptr;
  int32_t m_mode = kBarcodeData;
  int32_t m_context = 0;
  bool m_initialising = false;
  std::map<int32_t, DlgControl> m_controls;
  std::vector<std::string> m_rows;
  int32_t m_selectedRow = -1;
  CFormatEdit m_fieldText;
  int32_t m_focus = 0;
  // The object's connection before the page looked at its source (which refreshes the field names), and what the
  // page showed of it: SaveToObject writes only what the user changed.
  CConnectionRecord m_storedConnection;
  int32_t m_shownRow = -1;
  bool m_shownSingle = true;
  std::string m_shownText;
  bool m_sourceChosen = false;
};

}  // namespace zt
