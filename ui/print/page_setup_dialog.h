// The Page Setup window over CPageSetupDlg: the page and label fields, the comments shown fixed, and the unit.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <map>

#include "print/page_setup.h"

class wxChoice;

namespace zt {

class CPageSetupWindow : public wxDialog {
 public:
  CPageSetupWindow(wxWindow* parent, CPageSetupDlg& logic);
  wxWindow* Control(int id) const;

 private:
  void Put();
  void Take();

  CPageSetupDlg& m_logic;
  std::map<int, wxWindow*> m_controls;
  std::map<int, wxChoice*> m_choices;
  wxFont m_font;
};

bool RunPageSetupDialog(CPageSetupDlg& logic);

}  // namespace zt
