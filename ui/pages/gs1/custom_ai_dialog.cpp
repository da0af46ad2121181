/*
 * Shows the custom identifier dialog and carries its two texts between the edit boxes and a
 * CCustomAIDlg. The constructor builds the window, lets the logic initialise, then takes the
 * filters, texts and title from it. Only the OK handler writes the boxes back, so cancelling
 * discards what was typed.
 */
#include "ui/pages/gs1/custom_ai_dialog.h"

#include <wx/wx.h>

#include "ui/controls/alphanumeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CCustomAIWindow::CCustomAIWindow(wxWindow* parent, CCustomAIDlg& logic)
    : wxDialog(parent, wxID_ANY, "Custom AI for UCC/EAN"), m_logic(logic) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Custom AI");
  wxStaticBox* box = group->GetStaticBox();
  group->Add(new wxStaticText(box, wxID_ANY, "This dialog allows you to add a custom AI/Data into the barcode."), 0,
             wxALL, 6);
  m_ai = new CAlphanumericEdit(box, kAIEditId, 0, logic.AIFilter().GetCharacterFilter());
  m_data = new CAlphanumericEdit(box, kDataEditId, 0, logic.DataFilter().GetCharacterFilter());
  m_ai->SetMinSize(wxSize(70, -1));
  m_data->SetMinSize(wxSize(300, -1));
  auto* edits = new wxFlexGridSizer(2, 6, 10);
  edits->AddGrowableCol(1);
  edits->Add(m_ai);
  edits->Add(m_data, 1, wxEXPAND);
  edits->Add(new wxStaticText(box, wxID_ANY, "AI"));
  edits->Add(new wxStaticText(box, wxID_ANY, "Data"));
  group->Add(edits, 0, wxALL | wxEXPAND, 6);
  auto* legend = new wxFlexGridSizer(2, 2, 10);
  legend->Add(new wxStaticText(box, wxID_ANY, "AI"));
  legend->Add(new wxStaticText(box, wxID_ANY, "Application Identifier"));
  legend->Add(new wxStaticText(box, wxID_ANY, "Data"));
  legend->Add(new wxStaticText(box, wxID_ANY, "Application Data"));
  group->Add(legend, 0, wxALL, 6);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(group, 1, wxALL | wxEXPAND, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  ApplyDialogFont(box, m_font, 13);
  sizer->Fit(this);

  m_logic.OnInitDialog();
  // The boxes got their filters when they were created, but OnInitDialog has run since then and
  // may have changed them, so they are set again before the texts go in.
  m_ai->Behavior().SetCharacterFilter(m_logic.AIFilter().GetCharacterFilter());
  m_data->Behavior().SetCharacterFilter(m_logic.DataFilter().GetCharacterFilter());
  m_ai->ChangeValue(ToWx(m_logic.AIEdit().GetText()));
  m_data->ChangeValue(ToWx(m_logic.DataEdit().GetText()));
  SetTitle(ToWx(m_logic.Title()));
  m_ai->SetFocus();

  // The texts must reach the logic before OnOK works on them. The handler does not skip the event,
  // so it has to end the modal loop itself.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_logic.AIEdit().SetText(FromWx(m_ai->GetValue()));
        m_logic.DataEdit().SetText(FromWx(m_data->GetValue()));
        m_logic.OnOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
}

// Without an application object the window has no parent. The logic is held by reference and must
// outlive the call.
bool RunCustomAIDialog(CCustomAIDlg& logic) {
  CCustomAIWindow window(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
