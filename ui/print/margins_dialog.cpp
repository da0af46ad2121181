/*
 * Lets the user edit four margins as whole numbers and writes them back through a MarginsDialog
 * owned by the caller. The constructor fills the edits from logic.values, typing sets logic.typed
 * for that side, and OK parses the texts back into logic.values. The logic object is held by
 * reference, so it must outlive the window.
 */
#include "ui/print/margins_dialog.h"

#include <wx/valtext.h>
#include <wx/wx.h>

#include <cstdio>

#include "platform/core/user_messages.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CMarginsWindow::CMarginsWindow(wxWindow* parent, MarginsDialog& logic)
    : wxDialog(parent, wxID_ANY, "Margins"), m_logic(logic) {
  auto* fixed = new wxStaticBoxSizer(wxVERTICAL, this, "Printer");
  wxWindow* box = fixed->GetStaticBox();
  auto* facts = new wxFlexGridSizer(2, 4, 12);
  auto fact = [&](const char* label, const std::string& value) {
    facts->Add(new wxStaticText(box, wxID_ANY, label));
    facts->Add(new wxStaticText(box, wxID_ANY, value.empty() ? wxString("-") : ToWx(value)));
  };
  fact("Name:", logic.printer);
  fact("Orientation:", logic.orientation);
  fact("Paper:", logic.paper);
  fixed->Add(facts, 0, wxALL, 8);

  auto* margins = new wxStaticBoxSizer(wxVERTICAL, this, "Margins (thousandths of an inch)");
  wxWindow* m = margins->GetStaticBox();
  auto* grid = new wxFlexGridSizer(4, 6, 8);
  const char* labels[4] = {"&Left:", "&Top:", "&Right:", "&Bottom:"};
  const int ids[4] = {kLeftId, kTopId, kRightId, kBottomId};
  for (int side = 0; side < 4; ++side) {
    wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
    // The filter looks at single characters, not at the form of the number, so a lone "-" still
    // reaches OnOK, which refuses it.
    digits.SetCharIncludes("0123456789-");
    // The first text goes in before the handler below is bound, so filling the edit does not count
    // as typing.
    m_edits[side] =
        new wxTextCtrl(m, ids[side], std::to_string(logic.values[side]), wxDefaultPosition, wxSize(80, -1), 0, digits);
    grid->Add(new wxStaticText(m, wxID_ANY, labels[side]), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_edits[side]);
    // Only what the user types marks a margin as changed.
    m_edits[side]->Bind(wxEVT_TEXT, [this, side](wxCommandEvent&) { m_logic.typed[side] = true; });
  }
  margins->Add(grid, 0, wxALL, 8);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(margins, 0, wxEXPAND | wxALL, 8);
  sizer->Add(fixed, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  ApplyDialogFont(box, m_font, 13);
  ApplyDialogFont(m, m_font, 13);
  sizer->Fit(this);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// Reads the sides in order and stops at the first text that holds no number, keeping the dialog
// open with the focus there.
void CMarginsWindow::OnOK() {
  for (int side = 0; side < 4; ++side) {
    int value = 0;
    if (std::sscanf(m_edits[side]->GetValue().utf8_string().c_str(), "%d", &value) != 1) {
      ShowUserMessage("Please enter a whole number of thousandths of an inch.", "Margins", MB_OK | MB_ICONEXCLAMATION);
      m_edits[side]->SetFocus();
      return;
    }
    m_logic.values[side] = value;
  }
  EndModal(wxID_OK);
}

bool RunMarginsDialog(MarginsDialog& logic) {
  CMarginsWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace zt
