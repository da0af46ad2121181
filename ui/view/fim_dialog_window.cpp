/*
 * Shows the choice of facing marks as a modal window over an FIMDialog, which holds the selection
 * and the description text. The constructor lets the logic initialise first, then copies its
 * selection and text into the controls. A new choice goes back to the logic, whose refreshed
 * description is then shown. OK stores the selection once more and runs the logic's own OnOK
 * before the window closes.
 */
#include "ui/view/fim_dialog_window.h"

#include <wx/wx.h>

#include <algorithm>

#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"
#include "view/fim_dialog.h"

namespace zt {

CFimDialogWindow::CFimDialogWindow(wxWindow* parent, FIMDialog& logic)
    : wxDialog(parent, wxID_ANY, "Facing Identification Mark (FIM) "), m_logic(logic) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "FIM Bars for Reply Mail");
  wxWindow* box = group->GetStaticBox();
  auto* explanation = new wxStaticText(box, wxID_ANY, ToWx(FIMDialog::kExplanation));
  explanation->Wrap(360);
  group->Add(explanation, 0, wxALL, 8);
  m_list = new wxChoice(box, wxID_ANY);
  m_list->SetName("FIM");
  for (const std::string& item : FIMDialog::Items()) m_list->Append(ToWx(item));
  group->Add(m_list, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  m_description = new wxStaticText(box, wxID_ANY, "", wxDefaultPosition, wxSize(kDescriptionWidth, -1));
  group->Add(m_description, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(group, 0, wxEXPAND | wxALL, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);

  m_logic.OnInitDialog();
  m_list->SetSelection(m_logic.m_selection);
  // The font comes before the measuring below, because wrapping and best height depend on it.
  ApplyDialogFont(this, m_font, 13);
  // Room for the longest description in the dialog's font, so that choosing another mark cuts no line off.
  int tallest = 0;
  for (int i = 0; i < static_cast<int>(FIMDialog::Items().size()); ++i) {
    // A scratch logic object is stepped through the items, so m_logic keeps its selection.
    FIMDialog other;
    other.m_selection = i;
    other.OnSelChange();
    ShowDescription(other.m_description);
    tallest = std::max(tallest, m_description->GetBestSize().y);
  }
  m_description->SetMinSize(wxSize(kDescriptionWidth, tallest));
  // The loop left the last item's text in the label; this puts the current one back.
  ShowDescription(m_logic.m_description);
  sizer->Fit(this);

  m_list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    m_logic.m_selection = m_list->GetSelection();
    m_logic.OnSelChange();
    ShowDescription(m_logic.m_description);
  });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_logic.m_selection = m_list->GetSelection();
        m_logic.OnOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
}

void CFimDialogWindow::ShowDescription(const std::string& text) {
  m_description->SetLabel(ToWx(text));
  // Wrap puts line breaks into the label itself, so the unbroken text is set afresh first.
  m_description->Wrap(kDescriptionWidth);
}

bool RunFimDialog(FIMDialog& logic) {
  CFimDialogWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace zt
