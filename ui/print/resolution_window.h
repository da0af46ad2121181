// The export dialog's window ("Export Label As Images") and the Save As dialog of its Browse button.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <map>

#include "print/resolution_dialog.h"

class wxChoice;
class wxComboBox;

namespace zt {

class CResolutionWindow : public wxDialog {
 public:
  CResolutionWindow(wxWindow* parent, CResolutionDlg& logic);
  // The logic's state onto the controls, and back.
  void Put();
  void Take();

 private:
  CResolutionDlg& m_logic;
  std::map<int, wxWindow*> m_controls;
  wxComboBox* m_type = nullptr;
  wxChoice* m_field = nullptr;
  wxFont m_font;
};

bool RunResolutionDialog(CResolutionDlg& logic);
bool RunExportSaveAsDialog(CExportSaveAsDlg& logic);

}  // namespace zt
