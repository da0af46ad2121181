// The date settings child over CChildDateDlg, laid over a placeholder of the text page.
#pragma once

#include "ui/pages/fields/date_time_field_panel.h"

class wxRadioButton;

namespace zt {

class CChildDateDlg;

class CChildDatePanel : public CDateTimeFieldPanel {
 public:
  explicit CChildDatePanel(CChildDateDlg& logic);

  void ToLogic() override;
  // Normal, Make Upper Case, Make Lower Case.
  wxRadioButton* CaseButton(int letterCase) const { return m_case[letterCase]; }

 protected:
  void AddOwnControls(wxBoxSizer* sizer) override;
  void ShowOwnControls() override;

 private:
  CChildDateDlg& m_date;
  wxRadioButton* m_case[3] = {};
};

}  // namespace zt
