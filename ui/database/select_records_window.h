// The Select Records dialog over its logic: the record grid, the selection edit, Filter and Sort, Refresh and
// the quick search.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include "database/select_records.h"

class wxChoice;
class wxTextCtrl;

namespace zt {

class CMaskedEdit;
class CRecordGridWindow;

class CSelectRecordsWindow : public wxDialog {
 public:
  CSelectRecordsWindow(wxWindow* parent, CSelectRecordsDlg& logic);
  ~CSelectRecordsWindow() override;
  CRecordGridWindow* RecordGrid() const { return m_grid; }
  CMaskedEdit* SelectionEdit() const { return m_edit; }
  wxChoice* SearchColumn() const { return m_column; }
  wxTextCtrl* SearchValue() const { return m_value; }
  // Shows the logic's state in the controls.
  void ShowState();

 private:
  void ReadControls();
  void Act(void (CSelectRecordsDlg::*handler)());

  CSelectRecordsDlg& m_logic;
  CRecordGridWindow* m_grid = nullptr;
  CMaskedEdit* m_edit = nullptr;
  wxChoice* m_column = nullptr;
  wxTextCtrl* m_value = nullptr;
  wxFont m_font;
};

bool RunSelectRecordsDialog(CSelectRecordsDlg& logic);

}  // namespace zt
