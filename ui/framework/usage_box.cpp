#include "ui/framework/usage_box.h"

#include <wx/dcclient.h>
#include <wx/wx.h>

#include <memory>

#include "ui/core/text.h"
#include "ui/framework/work_area.h"

namespace zt {

wxDialog* CreateUsageBox(wxWindow* parent, std::string_view text, std::string_view title) {
  auto* dialog = new wxDialog(parent, wxID_ANY, ToWx(title), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  // Text that can be selected and copied, as a message box's can; it takes no typing.
  auto* shown = new wxTextCtrl(dialog, wxID_ANY, ToWx(text), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxBORDER_NONE);
  shown->SetBackgroundColour(dialog->GetBackgroundColour());
  wxClientDC dc(shown);
  dc.SetFont(shown->GetFont());
  const wxSize extent = dc.GetMultiLineTextExtent(shown->GetValue());
  // Room for the view's own margins and for a scroll bar: the whole text shows without one.
  const int spare = 2 * wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, shown);
  shown->SetMinSize(wxSize(extent.x + spare, extent.y + spare));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(shown, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 24);
  sizer->Add(dialog->CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 12);
  dialog->SetSizerAndFit(sizer);
  dialog->FindWindow(wxID_OK)->SetFocus();
  FitIntoWorkArea(*dialog, *shown);
  KeepFittingAsItGrows(*dialog, *shown);
  return dialog;
}

void RunUsageBox(wxWindow* parent, std::string_view text, std::string_view title) {
  std::unique_ptr<wxDialog> dialog(CreateUsageBox(parent, text, title));
  dialog->CentreOnScreen();
  MoveIntoWorkArea(*dialog);
  dialog->ShowModal();
}

}  // namespace zt
