/*
 * Wraps a CSpacingDlg in a modal window: the constructor reads the title, unit and starting text
 * from the logic, and the OK handler passes the edited number back through OnOK. The window holds
 * only a reference, so the logic must outlive it; RunSpacingDialog ensures this by keeping the
 * window on its own stack. On Cancel this code does not call OnOK.
 */
#include "ui/view/spacing_dialog_window.h"

#include <wx/wx.h>

#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"
#include "view/spacing_dialog.h"

namespace zt {

CSpacingWindow::CSpacingWindow(wxWindow* parent, CSpacingDlg& logic)
    : wxDialog(parent, wxID_ANY, "Spacing"), m_logic(logic) {
  const std::string title = logic.Title(), unit = logic.UnitLabel();
  auto* group = new wxStaticBoxSizer(new wxStaticBox(this, kGroupId, title.empty() ? "Vertical Spacing" : ToWx(title)),
                                     wxHORIZONTAL);
  wxWindow* box = group->GetStaticBox();
  m_distance = new CNumericEdit(box, kDistanceId, 9, 4);
  CNumericBehavior& behavior = m_distance->Behavior();
  behavior.SetDecimalPlaces(5);
  behavior.SetWholeDigits(8);
  // After the digits: setting a positive count of whole digits allows a minus sign again.
  behavior.SetNegativeAllowed(false);
  m_distance->ChangeValue(ToWx(logic.SpacingText()));
  group->Add(m_distance, 1, wxALL | wxALIGN_CENTER_VERTICAL, 8);
  group->Add(new wxStaticText(box, kUnitId, unit.empty() ? "Inches" : ToWx(unit)), 0, wxALL | wxALIGN_CENTER_VERTICAL,
             8);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(group, 0, wxEXPAND | wxALL, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  // Comes before Fit, so the window is sized with the dialog font already applied.
  ApplyDialogFont(box, m_font, 13);
  sizer->Fit(this);
  // The value is what the dialog asks for: typing replaces it at once.
  m_distance->SetFocus();
  m_distance->SelectAll();
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The logic gets the number before EndModal, so it is already stored when ShowModal
        // returns to RunSpacingDialog.
        m_logic.OnOK(m_distance->Behavior().GetDouble());
        EndModal(wxID_OK);
      },
      wxID_OK);
}

bool RunSpacingDialog(CSpacingDlg& logic) {
  CSpacingWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace zt
