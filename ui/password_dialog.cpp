#include "ui/password_dialog.h"

#include <wx/wx.h>

#include "ui/wx_text.h"

namespace zt {
namespace {

constexpr int kUserEditId = 1376;
constexpr int kPasswordEditId = 1100;

}  // namespace

CPasswordDialog::CPasswordDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Password") {
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, "Password Required");
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  grid->AddGrowableCol(1);
  m_user = new wxTextCtrl(frame->GetStaticBox(), kUserEditId, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
  m_password = new wxTextCtrl(frame->GetStaticBox(), kPasswordEditId, wxEmptyString, wxDefaultPosition,
                              wxSize(180, -1), wxTE_PASSWORD);
  grid->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY, "User"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_user, 1, wxEXPAND);
  grid->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY, "Password"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_password, 1, wxEXPAND);
  frame->Add(grid, 1, wxALL | wxEXPAND, 8);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame, 1, wxALL | wxEXPAND, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(sizer);
  m_user->SetFocus();
}

std::string CPasswordDialog::GetUser() const { return FromWx(m_user->GetValue()); }
std::string CPasswordDialog::GetPassword() const { return FromWx(m_password->GetValue()); }

bool CWxPasswordPrompt::Ask(std::string& user, std::string& password) {
  CPasswordDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  if (dialog.ShowModal() != wxID_OK) return false;
  user = dialog.GetUser();
  password = dialog.GetPassword();
  return true;
}

}  // namespace zt
