// The "Insert Special Character" window over CInsertSpecialCharDlg: the control characters in a report list,
// the chosen row goes to the logic on Insert, Enter or a double click.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

class wxListCtrl;

namespace zt {

class CInsertSpecialCharDlg;

class CInsertSpecialCharWindow : public wxDialog {
 public:
  CInsertSpecialCharWindow(wxWindow* parent, CInsertSpecialCharDlg& logic);
  wxListCtrl* List() const { return m_list; }

 private:
  void OnInsert();

  CInsertSpecialCharDlg& m_logic;
  wxFont m_font;
  wxListCtrl* m_list = nullptr;
};

bool RunInsertSpecialCharDialog(CInsertSpecialCharDlg& logic);

}  // namespace zt
