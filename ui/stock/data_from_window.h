// The Copy Data From dialog's window over CDataFromDlg: the user stocks in a list, their description and the
// sheet preview.
#pragma once

#include <wx/font.h>

#include "stock/data_from_dlg.h"
#include "ui/stock/stock_dialog_window.h"

namespace zt {

class CDataFromWindow : public CStockDialogWindow {
 public:
  CDataFromWindow(wxWindow* parent, CDataFromDlg& logic);
  CDataFromDlg& Logic() { return m_logic; }

 private:
  CDataFromDlg& m_logic;
  wxFont m_font;
};

bool RunDataFromDialog(CDataFromDlg& logic);

}  // namespace zt
