// The "Number to Words" window over CNumberWordsDlg: the words in a read-only multi-line edit, Copy and Close.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

class wxTextCtrl;

namespace zt {

class CNumberWordsDlg;

class CNumberWordsWindow : public wxDialog {
 public:
  CNumberWordsWindow(wxWindow* parent, CNumberWordsDlg& logic);

 private:
  CNumberWordsDlg& m_logic;
  wxFont m_font;
  wxTextCtrl* m_edit = nullptr;
};

bool RunNumberWordsDialog(CNumberWordsDlg& logic);

}  // namespace zt
