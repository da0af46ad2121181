// The "Insert Variables" window over CInsertVariablesDlg: the field names in a one-column grid under a fixed
// header; Insert, Enter or a double click takes the selected row.
#pragma once

#include <wx/dialog.h>

class wxGrid;
class wxButton;

namespace zt {

class CInsertVariablesDlg;

class CInsertVariablesWindow : public wxDialog {
 public:
  CInsertVariablesWindow(wxWindow* parent, CInsertVariablesDlg& logic);
  wxGrid* Grid() const { return m_grid; }

 private:
  void OnInsert();

  CInsertVariablesDlg& m_logic;
  wxGrid* m_grid = nullptr;
  wxButton* m_insert = nullptr;
};

bool RunInsertVariablesDialog(CInsertVariablesDlg& logic);

}  // namespace zt
