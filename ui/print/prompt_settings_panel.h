// The prompt settings child window over CPromptDlg, laid over a placeholder of the barcode data, text and image
// pages when their data source is Prompt.
#pragma once

#include <wx/font.h>

#include "ui/framework/resizable_child.h"

namespace zt {

class CPromptDlg;

class CPromptSettingsPanel : public CResizableDlgBase {
 public:
  // The host then creates it over its placeholder (CreateAtPlaceholder), which runs the logic's OnInitDialog.
  explicit CPromptSettingsPanel(CPromptDlg& logic) : m_logic(logic) {}
  // The controls' state back into the logic (before ValidateVariableName or SaveSettings).
  void ToLogic();

 protected:
  void BuildControls() override;

 private:
  void ShowLogic();

  CPromptDlg& m_logic;
  wxFont m_font;
  bool m_showing = false;
};

}  // namespace zt
