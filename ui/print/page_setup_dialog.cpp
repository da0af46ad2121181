#include "ui/print/page_setup_dialog.h"

#include <wx/wx.h>

namespace zt {

CPageSetupWindow::CPageSetupWindow(wxWindow* parent, CPageSetupDlg& logic) : CCustomizeWindow(parent, logic) {
  SetTitle(CPageSetupDlg::kCaption);
  if (auto* note = dynamic_cast<wxStaticText*>(Control(CCustomizeDlg::kImagePathNote)))
    note->SetLabel("(Note that the background cannot be exported to a custom template)");
  // The product name's caption shares its row with the hidden box.
  if (wxWindow* name = Control(CCustomizeDlg::kProductName))
    if (wxSizerItem* caption = name->GetContainingSizer()->GetItem(size_t(0))) caption->Show(false);
  // The window's last row holds the units and OK/Cancel; the wizard button goes at its end.
  wxSizer* rows = GetSizer();
  wxSizer* bottom = rows->GetItem(rows->GetItemCount() - 1)->GetSizer();
  auto* wizard =
      Keep(CPageSetupDlg::kThermalWizard, new wxButton(this, CPageSetupDlg::kThermalWizard, "Thermal Printer Wizard"));
  bottom->Add(wizard, 0, wxLEFT, 12);
  Bind(
      wxEVT_BUTTON, [&logic](wxCommandEvent&) { logic.OnThermalPrinterWizard(); }, CPageSetupDlg::kThermalWizard);
  rows->Fit(this);
  Layout();
}

bool RunPageSetupDialog(CPageSetupDlg& logic) {
  CPageSetupWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  const bool ok = dialog.ShowModal() == wxID_OK;
  logic.SetControls(nullptr);
  return ok;
}

}  // namespace zt
