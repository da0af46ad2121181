// The prompt settings child window over CPromptDlg, laid over a placeholder of the barcode data, text and image
// pages when their data source is Prompt.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

namespace zt {

class CPromptDlg;

class CPromptSettingsPanel : public wxPanel {
 public:
  // Runs the logic's OnInitDialog and shows its controls.
  CPromptSettingsPanel(wxWindow* parent, CPromptDlg& logic);
  // The controls' state back into the logic (before ValidateVariableName or SaveSettings).
  void ToLogic();

 private:
  void ShowLogic();

  CPromptDlg& m_logic;
  wxFont m_font;
  bool m_showing = false;
};

}  // namespace zt
