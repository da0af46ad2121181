/*
 * Adds a letter case choice to the date and time field panel, with offsets in years, months and
 * days. A click runs its logic handler through Changed; ToLogic and ShowOwnControls carry the
 * buttons' state to the logic and back.
 */
#include "ui/pages/fields/child_date_panel.h"

#include <wx/wx.h>

#include "pages/fields/child_date_dlg.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CChildDatePanel::CChildDatePanel(CChildDateDlg& logic)
    : CDateTimeFieldPanel(logic, "Date Offset From Today", {"Years", "Months", "Days"}), m_date(logic) {}

void CChildDatePanel::AddOwnControls(wxBoxSizer* sizer) {
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Letter Case");
  const char* names[3] = {"Normal", "Make Upper Case", "Make Lower Case"};
  // Same order as the names: index i picks caption, button and handler together.
  void (CChildDateDlg::*handlers[3])() = {&CChildDateDlg::OnNormalCase, &CChildDateDlg::OnUpperCase,
                                          &CChildDateDlg::OnLowerCase};
  for (int i = 0; i < 3; ++i) {
    // wxRB_GROUP on the first button alone makes the three one exclusive group.
    m_case[i] = new wxRadioButton(group->GetStaticBox(), wxID_ANY, names[i], wxDefaultPosition, wxDefaultSize,
                                  i == 0 ? wxRB_GROUP : 0);
    group->Add(m_case[i], 0, wxALL, 4);
    m_case[i]->Bind(wxEVT_RADIOBUTTON, [this, handler = handlers[i]](wxCommandEvent&) {
      Changed([this, handler] { (m_date.*handler)(); });
    });
  }
  ApplyDialogFont(group->GetStaticBox(), m_font, 13);
  sizer->Add(group, 0, wxEXPAND | wxALL, 4);
}

void CChildDatePanel::ToLogic() {
  CDateTimeFieldPanel::ToLogic();
  for (int i = 0; i < 3; ++i) m_date.m_case[i].checked = m_case[i]->GetValue();
}

void CChildDatePanel::ShowOwnControls() {
  // Setting one button clears the others; if none is checked, the buttons stay as they are.
  for (int i = 0; i < 3; ++i)
    if (m_date.m_case[i].checked) m_case[i]->SetValue(true);
}

}  // namespace zt
