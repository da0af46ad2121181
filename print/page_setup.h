// File > Page Setup: the Customize Template dialog over the whole sheet (page size, margins, columns and rows
// as well as the label), with the thermal printer wizard, whose sheet replaces the dialog's and may be kept as
// a user stock. The caller sets m_Unit, calls SetTemplate (inches) and after IDOK reads m_ResultTemplate
// (inches), m_Unit and m_BackgroundChanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/label_stock_template.h"
#include "stock/customize_dlg.h"
#include "stock/thermal_wizard.h"

namespace zt {

class CPageSetupDlg : public CCustomizeDlg {
 public:
  static constexpr int32_t kThermalWizard = 1089;
  static constexpr const char* kCaption = "Page Setup";

  bool OnInitDialog() override;
  bool OnOkClicked() override;

  // The Thermal Printer Wizard button.
  void OnThermalPrinterWizard();
  // A finished wizard: its sheet becomes the dialog's, and is stored as a user stock when the user asked.
  void ApplyThermalWizardResult(const ThermalWizardResult& result);
  // Stores the sheet (inches) as the user stock of that name; an empty name stores nothing.
  static bool SaveTemplateToUserDatabase(const std::string& name, const CLabelStockTemplate& inches);

  // The printer of the last finished wizard.
  std::string m_PrinterName;
  // Runs the wizard in the dialog's unit; tests put a finished wizard of their own here.
  std::function<bool(int32_t unit, ThermalWizardResult*)> m_runWizard;

 protected:
  bool ForcesOneLabelPage() const override { return false; }
  bool HidesPageSizeGroup() const override { return false; }
};

}  // namespace zt
