#include "ui/framework/about_dialog.h"

#include <wx/wx.h>

#include "ui/framework/dialog_font.h"
#include "ui/core/text.h"

namespace zt {

void RunAboutDialog(wxWindow* parent, std::string_view title, std::string_view text) {
  wxDialog dialog(parent, wxID_ANY, ToWx(title));
  wxFont font;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, ToWx(text)), 0, wxALL, 16);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 8);
  ApplyDialogFont(&dialog, font, 13);
  dialog.SetSizerAndFit(sizer);
  dialog.ShowModal();
}

}  // namespace zt
