// The Select Template dialog, where a new label gets its stock: families of the catalogue and the user's own
// stocks, the materials and stocks of a family, the sheet picture and sizes, the printer; Search, Customize,
// the thermal printer wizard and Pre-Made. The caller sets m_Unit, the three indices and maybe m_PrinterName,
// runs DoModal and after IDOK takes m_Template (inches), m_PrinterName, m_BackgroundChanged, m_Unit and the
// indices. The window implements IStockDialogControls and calls the handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "platform/database/ado_database.h"
#include "stock/stock_dialog_controls.h"
#include "stock/thermal_wizard.h"

namespace zt {

class Graphics;

// The file-open chooser of Pre-Made: ready-made labels in a folder; run through the dialog runner.
struct CPreMadeOpenDialog {
  std::string folder;  // native path
  std::string filter;  // "Name|pattern|" pairs
  std::string path;    // the chosen file after OK (native)
};

class CTemplateDlg {
 public:
  enum Id : int32_t {
    kOk = 1,
    kCancel = 2,
    kFamilies = 1000,
    kManufacturers = 1001,
    kStocks = 1002,
    kLabelSize = 1003,
    kPageSize = 1004,
    kPrinters = 1005,
    kCustomize = 1018,
    kSearch = 1019,
    kThermalWizard = 1089,
    kPlaceHolder = 1152,
    kUnits = 1302,
    kComments = 1590,
    kPreMade = 1625,
  };
  static constexpr const char* kCaption = "Select Template";
  static constexpr const char* kUserDefined = "User Defined";
  static constexpr const char* kNoMatch = "NoMatch";
  static constexpr int32_t kAllProductsData = 1000000;
  static constexpr double kPreviewZoom = 16.0;

  // Runs the dialog's window; IDOK (Create) or IDCANCEL.
  int32_t DoModal();

  void SetControls(IStockDialogControls* controls) { m_controls = controls; }
  bool OnInitDialog();
  void OnItemchangedFamilyList();
  void OnSelchangeManufacturer();
  void OnSelchangeStock();
  void OnSelchangeUnits();
  void OnSearch();
  void OnCustomize();
  void OnThermalPrinterWizard();
  void OnPreMade();
  // Create.
  void OnOK();

  std::string GetSelectedFamilyName();
  void UpdateSizeTexts();
  // Reads the stock chosen in the stock list from the selected database into m_Template.
  void LoadStockIntoTemplate();
  // Stores the template as a user stock and shows it under "User Defined"; leaves the catalogue selected.
  // comments: the Comments column's text, else the template's own.
  void SaveTemplateToUserDatabase(const std::string& name, int32_t exists, CLabelStockTemplate stock,
                                  const std::string* comments = nullptr);
  // The sheet picture at the placeholder's rectangle.
  void DrawPreview(Graphics& graphics, LabelRect frame) const;

  // The item data of the lists: TemplateID of each family (0 for "User Defined"), StockID of each stock.
  const std::vector<int32_t>& FamilyItemData() const { return m_familyData; }
  const std::vector<int32_t>& ManufacturerItemData() const { return m_manufacturerData; }
  const std::vector<int32_t>& StockItemData() const { return m_stockData; }

  CAdoDatabase* m_CatalogueConnection = nullptr;
  CAdoDatabase* m_UserConnection = nullptr;
  CLabelStockTemplate m_Template;
  int32_t m_SelectStockByName = 0;
  int32_t m_FamilyIndex = 1;
  int32_t m_ManufacturerIndex = 0;
  int32_t m_StockIndex = 0;
  int32_t m_Initialising = 0;
  int32_t m_Unit = 0;
  int32_t m_BackgroundChanged = 0;
  std::string m_PrinterName;
  std::string m_StockToSelect = kNoMatch;

  // The application's printer, for the preselection and the wizard; the caller hands it down.
  WizardApplicationPrinter m_application;
  // Hides the start-up splash screen when there is one.
  std::function<void()> m_hideSplash;
  // The installed printers in their order (the printer list's by default).
  std::function<std::vector<std::string>()> m_listPrinters;
  // Runs the thermal printer wizard (RunThermalPrinterWizard by default).
  std::function<bool(int32_t unit, ThermalWizardResult*)> m_runWizard;
  // Opens a label document as File Open does (the application's by default).
  std::function<void(const std::string& path)> m_openDocument;

 private:
  void FillPrinters();
  void FillManufacturers(const std::string& family);
  void FillStocks(int32_t manufacturer, const std::string& family);
  void SelectDatabase(int32_t which);
  int32_t FindItem(int32_t id, const std::string& text, bool ignoreCase);

  IStockDialogControls* m_controls = nullptr;
  std::vector<int32_t> m_familyData, m_manufacturerData, m_stockData;
};

}  // namespace zt
