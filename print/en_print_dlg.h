// The print dialog of the design view: the system's print dialog with the number of labels (typed or from a
// database field), the start position, the records, the page range counted in sheets and the reverse order.
// This is its logic; the window binds its controls to Controls() and calls the handlers. Command-line and
// drop-file jobs use it without a window (PrepareDirectPrint, ResetPageRange).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "platform/database/ado_connection.h"
#include "platform/printing/printer_dc.h"
#include "platform/printing/printer_settings.h"

namespace zt {

class CLabelObject;
class PrintJobView;

// Control ids of the dialog template.
enum EnPrintDlgControl : int32_t {
  kIdcNumberOfLabelsRadio = 1181,
  kIdcNumberOfLabels = 1180,
  kIdcFromDatabaseRadio = 1182,
  kIdcQuantityField = 1053,
  kIdcOptions = 1184,
  kIdcStartLabel = 1557,
  kIdcStartPosition = 1183,
  kIdcReverseOrder = 33070,
  kIdcRecordsText = 1186,
  kIdcSelectRecords = 1185,
  kIdcAllPages = 1190,
  kIdcPageRange = 1203,
  kIdcFromPage = 1155,
  kIdcToLabel = 1103,
  kIdcToPage = 1156,
  kIdcPageCountText = 1104,
  kIdcCloseOnly = 1244,
  kIdcAdvanced = 1245,
};

// Flags of the system's print dialog that the job and the window read.
inline constexpr uint32_t PD_NOSELECTION = 0x4;
inline constexpr uint32_t PD_NOPAGENUMS = 0x8;
inline constexpr uint32_t PD_PRINTTOFILE = 0x20;
inline constexpr uint32_t PD_PRINTSETUP = 0x40;
inline constexpr uint32_t PD_USEDEVMODECOPIES = 0x40000;
inline constexpr uint32_t PD_DISABLEPRINTTOFILE = 0x80000;
inline constexpr uint32_t PD_HIDEPRINTTOFILE = 0x100000;

// The number-of-labels sheet and the advanced options sheet that the Options and Advanced buttons open,
// run through the dialog registry: each edits its copy and OK hands it back.
struct PrintQuantitySheet {
  LabelPrintOptions options;
  const std::vector<std::string>* fieldNames = nullptr;
  CLabelStockTemplate sheet;
  int32_t reverseOrder = 0;
};
struct AdvancedPrintOptionsSheet {
  int32_t unit = 0;
  LabelPrintOptions options;
};

class CEnPrintDlg {
 public:
  struct Control {
    std::string text;
    bool enabled = true;
    bool checked = false;
  };
  // A combo box: its entries in list order and the selected index (-1 none).
  struct ComboBox {
    std::vector<std::string> entries;
    int32_t selection = -1;
    bool sorted = true;
    void Reset() { entries.clear(), selection = -1; }
    int32_t Add(const std::string& text);
    int32_t FindExact(const std::string& text) const;  // letter case ignored
  };

  // As the system's print dialog: setup-only, flags, parent and template. The custom-template flag is added,
  // and the setup flag in setup mode: the dialog then chooses the printer, its paper and orientation only.
  CEnPrintDlg(bool printSetupOnly = false, uint32_t flags = 0x44100, void* parent = nullptr, int32_t templateId = 1538);

  int32_t SetPrintValues(int32_t* reverseOrderTarget, LabelPrintOptions* options, CLabelStockTemplate sheet,
                         CLabelObject* database, PrintJobView* view, int32_t recordSelectionDisabled);
  // Sheets that count labels fill from start: (count + start - 2) / cells + 1.
  int32_t ComputePageCount(int32_t count, int32_t start) const;

  // Direct use by command-line and drop-file jobs.
  int32_t PrepareDirectPrint();
  void ResetPageRange();

  // The dialog's life: controls rebuilt from the members, the handlers, and OK (false keeps it open after a
  // page-range message). In setup mode the program's own controls are not there: OK only keeps the printer.
  bool OnInitDialog();
  void ReadQuantityControls();
  void LoadQuantityControls();
  void UpdatePageRangeControls(int32_t first, int32_t pages);
  void RefreshPageRange();
  void OnNumberOfLabelsClicked();
  void OnFromDatabaseClicked();
  void OnQuantityTextChanged();
  void OnPageEditFocus();
  void OnOptions();
  void OnAdvanced();
  void OnSelectRecords();
  // The visible Close button: marks close-only, then OK runs as usual (the window posts it).
  void OnCloseOnly() { m_closeOnly = 1; }
  // The printer chosen in the dialog changed: its paper is kept for the job preparation.
  void OnPrinterChanged(const std::string& deviceName, int32_t paperSize, int32_t paperLength, int32_t paperWidth);
  bool OnOK();

  Control& Ctl(int32_t id) { return m_controls[id]; }
  const Control& Ctl(int32_t id) const;
  ComboBox& QuantityFieldCombo() { return m_quantityField; }

  // What the system's print dialog keeps: its printer with the settings of the job (the device mode), the
  // printer's name when the dialog was made, and the printer context made for the job.
  bool m_printSetupOnly = false;
  uint32_t m_flags = 0;
  int32_t m_templateId = 0;
  PrinterSettings m_devMode;
  std::string m_initialDeviceName;
  std::unique_ptr<PrinterDC> m_printerDC;

  LabelPrintOptions m_options;
  LabelPrintOptions* m_optionsTarget = nullptr;
  // The view's field names of the label's single data source, or null.
  const std::vector<std::string>* m_fieldNames = nullptr;
  CLabelStockTemplate m_sheet;
  int32_t m_closeOnly = 0;
  // Print to file: the file the window asked for at OK.
  std::string m_outputFile;
  int32_t m_initialising = 0;
  CLabelObject* m_database = nullptr;
  int32_t m_recordSelectionDisabled = 0;
  std::vector<int32_t> m_selectedRecords;
  int32_t m_specificRecords = 0;
  int32_t m_unit = 0;
  int32_t m_singleLabel = 0;
  int32_t m_searchFlag = 0;
  RecordQuery m_searchQuery;  // the quick search of Select Records, run with its values
  int32_t m_reverseOrder = 0;
  int32_t* m_reverseOrderTarget = nullptr;
  int32_t m_fromPage = 1, m_toPage = 1;
  int32_t m_pageCount = 1;
  std::string m_recordsText;
  PrintJobView* m_view = nullptr;
  int32_t m_printerChanged = 0;
  std::string m_newDeviceName;
  int32_t m_paperSize = 0, m_paperLength = 0, m_paperWidth = 0;

 private:
  int32_t Cells() const;
  std::string RecordsLine() const;

  std::map<int32_t, Control> m_controls;
  ComboBox m_quantityField;
};

}  // namespace zt
