#include "print/page_setup.h"

#include "model/label_file.h"
#include "print/thermal_wizard_printer.h"
#include "stock/customize_fields.h"
#include "stock/stock_conversion.h"

namespace zt {
namespace {

constexpr std::pair<int32_t, float CLabelStockTemplate::*> kLengths[] = {
    {CCustomizeDlg::kPageWidth, &CLabelStockTemplate::PaperWidth},
    {CCustomizeDlg::kPageHeight, &CLabelStockTemplate::PaperHeight},
    {CCustomizeDlg::kLeftMargin, &CLabelStockTemplate::LeftMarginSpacing},
    {CCustomizeDlg::kTopMargin, &CLabelStockTemplate::TopMarginSpacing},
    {CCustomizeDlg::kLabelWidth, &CLabelStockTemplate::ShapeWidth},
    {CCustomizeDlg::kLabelHeight, &CLabelStockTemplate::ShapeHeight},
    {CCustomizeDlg::kCornerWidth, &CLabelStockTemplate::CornerWidth},
    {CCustomizeDlg::kCornerHeight, &CLabelStockTemplate::CornerHeight},
    {CCustomizeDlg::kColumnGap, &CLabelStockTemplate::ColumnSpacing},
    {CCustomizeDlg::kRowGap, &CLabelStockTemplate::RowSpacing},
};

}  // namespace

bool CPageSetupDlg::OnInitDialog() {
  if (!CCustomizeDlg::OnInitDialog()) return false;
  m_controls->Show(kProductName, false);
  m_controls->Show(kCopyDataFrom, false);
  m_controls->Show(kAddChoice, false);
  return true;
}

bool CPageSetupDlg::OnOkClicked() {
  // A length shown and left alone keeps its full precision rather than the three decimals of its box, so that
  // opening Page Setup and pressing OK never moves the sheet.
  for (auto [id, field] : kLengths)
    if (m_controls->GetText(id) == FormatLength(m_SourceTemplate.*field))
      m_ResultTemplate.*field = m_SourceTemplate.*field;
  return CCustomizeDlg::OnOkClicked();
}

void CPageSetupDlg::OnThermalPrinterWizard() {
  ThermalWizardResult result;
  const bool finished = m_runWizard ? m_runWizard(m_Unit, &result)
                                    : RunThermalPrinterWizard(m_Unit, ApplicationPrinterForWizard(), &result);
  if (finished) ApplyThermalWizardResult(result);
}

void CPageSetupDlg::ApplyThermalWizardResult(const ThermalWizardResult& result) {
  m_SourceTemplate = ConvertStockTemplateUnits(result.stock, 0, m_Unit);
  m_ResultTemplate = m_SourceTemplate;
  UpgradeRegionOperations(m_SourceTemplate);
  FillLabelControls();
  m_controls->SetSelection(kAddChoice, 0);
  // The background boxes show the new sheet's, so that OK does not mix the old background into it.
  ShowBackground();
  ShowRegionControls();
  if (result.saveTemplate) SaveTemplateToUserDatabase(result.templateName, result.stock);
  m_PrinterName = result.printerName;
  m_controls->RedrawPreview();
}

bool CPageSetupDlg::SaveTemplateToUserDatabase(const std::string& name, const CLabelStockTemplate& inches) {
  // A stock of that name is replaced in place; the wizard has already asked before overwriting it.
  return StoreTemplateAsStock(name, inches) == StoreStockResult::stored;
}

}  // namespace zt
