// The Customize Template dialog's window over CCustomizeDlg: Label, Label Background and Regions tabs, the
// sheet preview beside them, and the name, comments, unit and OK/Cancel around.
#pragma once

#include <wx/font.h>

#include "stock/customize_dlg.h"
#include "ui/stock/stock_dialog_window.h"

namespace zt {

class CCustomizeWindow : public CStockDialogWindow {
 public:
  CCustomizeWindow(wxWindow* parent, CCustomizeDlg& logic);
  CCustomizeDlg& Logic() { return m_logic; }

 private:
  wxWindow* MakeLabelPage(wxWindow* book);
  wxWindow* MakeBackgroundPage(wxWindow* book);
  wxWindow* MakeRegionsPage(wxWindow* book);
  void BindHandlers();
  void OnBrowseImage();

  CCustomizeDlg& m_logic;
  wxFont m_font;
};

bool RunCustomizeDialog(CCustomizeDlg& logic);

}  // namespace zt
