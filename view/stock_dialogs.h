// Logic of the dialogs the label stock commands run: the template picker, the user stock manager (stock/) and
// the tip of the day. Their windows come later; until a window is registered RunDialog answers Cancel.
#pragma once

#include <cstdint>
#include <string>

#include "model/label_stock_template.h"
#include "stock/manage_dlg.h"
#include "view/tip_dialog.h"

namespace zt {

// The template picker: handed the unit and the last selection, it gives back the chosen stock.
struct CTemplateDlg {
  int32_t unit = 0;
  int32_t selection[3] = {0, 0, 0};
  CLabelStockTemplate stock;
  int32_t backgroundImage = 0;
  // The printer chosen in the picker's printer list; empty for none.
  std::string printerName;
};

}  // namespace zt
