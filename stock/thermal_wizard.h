// The thermal printer label wizard: a roll stock laid out on a paper that a printer offers. Three pages share
// the caller's printer settings and template; each page's logic is here, the window only shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/label_stock_template.h"
#include "platform/printing/printer_list.h"
#include "platform/printing/printer_media_choices.h"
#include "platform/printing/printer_settings.h"

namespace zt {

// The application's current printer as the wizard uses it.
struct WizardApplicationPrinter {
  // The current printer's name, "Failed" when there is none.
  std::function<std::string()> defaultPrinterName;
  std::function<PrinterSettings()> defaultDevMode;
  // Makes printer index of the list the application's printer.
  std::function<void(int32_t index, CPrinterList* list)> selectPrinter;
};

// Page "Select Printer and Paper".
class CThermalWizPrinterPS {
 public:
  // Enumerates the installed printers.
  CThermalWizPrinterPS();

  PrinterSettings* m_DevMode = nullptr;
  CLabelStockTemplate* m_Template = nullptr;
  const WizardApplicationPrinter* m_application = nullptr;
  // Asks what a printer offers; tests put a printer of their own making here.
  std::function<bool(const std::string& printer, PrinterMediaChoices*)> m_queryMedia = QueryPrinterMediaChoices;

  CPrinterList m_Printers;
  // The current printer's papers in the driver's order, sizes in tenths of a millimetre.
  std::vector<MediaChoice> m_PaperSizes;
  // Written when the page is left.
  std::string m_PrinterName, m_PrinterLocation, m_PrinterPort;

  // What the controls show.
  std::vector<std::string> m_printerEntries;
  int32_t m_printerSelection = -1;
  std::string m_location, m_port;
  std::vector<std::string> m_paperEntries, m_sourceEntries;
  int32_t m_paperSelection = -1, m_sourceSelection = -1;
  bool m_portrait = true, m_landscape = false, m_landscapeEnabled = true;

  void OnInitDialog();
  void OnSelChangePrinter(int32_t index);
  void OnPortrait();
  void OnLandscape();
  // Next or Back.
  void OnKillActive();

  void FillPaperLists(const std::string& printerName, const std::string& port);
  void StoreSelection();
};

// Page "Specify Label Size and Layout". Lengths of the edits and the template are in m_Unit while the page is
// active.
class CThermalLabelPS {
 public:
  const PrinterSettings* m_DevMode = nullptr;
  CLabelStockTemplate* m_Template = nullptr;
  int32_t m_Unit = 0;

  // What the controls show; the window writes the edits' values before it calls a handler.
  double m_labelWidth = 0, m_labelHeight = 0;
  int32_t m_columns = 1, m_rows = 1;
  int32_t m_columnsMax = 1, m_rowsMax = 1;
  std::string m_unitName, m_pageWidthText, m_pageHeightText, m_leftMarginText, m_topMarginText;
  // Set when the preview has to be drawn again.
  bool m_repaint = false;

  void OnInitDialog();
  void OnSetActive();
  void OnKillFocusLabelWidth();
  void OnKillFocusLabelHeight();
  void OnChangeColumns(int32_t columns);
  void OnChangeRows(int32_t rows);
  // Next or Back: the template goes back to inches.
  void OnKillActive();
  void OnWizardFinish();

  void UpdateTemplate();
  double PaperWidthInUnit() const;
  double PaperLengthInUnit() const;

 private:
  void ShowMargins();
};

// Page "Save Template".
class CThermalSavePS {
 public:
  const PrinterSettings* m_DevMode = nullptr;
  CLabelStockTemplate* m_Template = nullptr;
  int32_t m_Unit = 0;

  int32_t m_SaveTemplate = 0;
  int32_t m_Overwrite = 0;
  std::string m_TemplateName;

  bool m_saveChecked = false;
  std::string m_nameText;

  // Proposes the name the first time only.
  void OnInitDialog();
  // True when the wizard may finish; false keeps the page.
  bool OnWizardFinish();
  static bool StockNameExists(const std::string& name);

 private:
  bool m_initialised = false;
};

// The sheet that runs the three pages as a wizard; the window half is registered with the dialog runner.
class CThermalWizSheet {
 public:
  std::string m_caption;
  CThermalWizPrinterPS* m_printerPage = nullptr;
  CThermalLabelPS* m_labelPage = nullptr;
  CThermalSavePS* m_savePage = nullptr;
};

// What a finished wizard hands its caller.
struct ThermalWizardResult {
  CLabelStockTemplate stock;  // inches
  int32_t saveTemplate = 0;
  int32_t overwrite = 0;
  std::string templateName;
  std::string printerName;
};

// The calling sequence of both callers: no printer gives "No Printer Detected !" and no wizard. True with the
// result when the wizard finished.
bool RunThermalPrinterWizard(int32_t unit, const WizardApplicationPrinter& application, ThermalWizardResult* result);

}  // namespace zt
