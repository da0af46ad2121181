// The "Insert Symbol" window over CSymbolDlg: a font list, the character grid and a status line.
#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxGrid;
class wxStaticText;

namespace zt {

class CSymbolDlg;

class CSymbolWindow : public wxDialog {
 public:
  CSymbolWindow(wxWindow* parent, CSymbolDlg& logic);
  wxGrid* Grid() const { return m_grid; }

 private:
  void ApplyCellFont();
  void OnInsert();

  CSymbolDlg& m_logic;
  wxChoice* m_fonts = nullptr;
  wxGrid* m_grid = nullptr;
  wxStaticText* m_status = nullptr;
};

bool RunSymbolDialog(CSymbolDlg& logic);

}  // namespace zt
