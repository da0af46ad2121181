// The Page Setup window: the Customize Template window over CPageSetupDlg, with the Thermal Printer Wizard
// button and without the product name, Copy Data From and the add-to-user-stocks choice.
#pragma once

#include "print/page_setup.h"
#include "ui/stock/customize_window.h"

namespace zt {

class CPageSetupWindow : public CCustomizeWindow {
 public:
  CPageSetupWindow(wxWindow* parent, CPageSetupDlg& logic);
};

bool RunPageSetupDialog(CPageSetupDlg& logic);

}  // namespace zt
