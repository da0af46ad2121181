/*
 * Builds the controls that the password dialogs have in common and returns pointers to the ones
 * their callers need; wxWidgets' parent windows own them, so the pointers hold only while the
 * dialog lives.
 */
#include "ui/password_fields.h"

#include <wx/wx.h>

namespace zt {
namespace {

constexpr int kUserEditId = 1376;
constexpr int kPasswordEditId = 1100;

}  // namespace

PasswordFields AddPasswordFields(wxDialog* dialog, const wxString& frameText) {
  PasswordFields fields;
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, dialog, frameText);
  fields.frame = frame->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  grid->AddGrowableCol(1);
  // Both edits are children of the frame, not of the dialog, so code walking the dialog's direct
  // children does not meet them.
  fields.user = new wxTextCtrl(fields.frame, kUserEditId, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
  fields.password = new wxTextCtrl(fields.frame, kPasswordEditId, wxEmptyString, wxDefaultPosition, wxSize(180, -1),
                                   wxTE_PASSWORD);
  grid->Add(new wxStaticText(fields.frame, wxID_ANY, "User"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(fields.user, 1, wxEXPAND);
  grid->Add(new wxStaticText(fields.frame, wxID_ANY, "Password"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(fields.password, 1, wxEXPAND);
  frame->Add(grid, 1, wxALL | wxEXPAND, 8);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame, 1, wxALL | wxEXPAND, 8);
  sizer->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  // Sized for the fonts in use now; a caller that changes them must fit again.
  dialog->SetSizerAndFit(sizer);
  return fields;
}

}  // namespace zt
