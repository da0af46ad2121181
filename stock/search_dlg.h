// The Search Template dialog: label stocks of the selected database looked up by product, material, family,
// label size and grid; the chosen hit's material, product and family go back to the Select Template dialog.
// The window implements IStockDialogControls (check boxes and radio buttons answer selection 1 when on, 0
// when off) and calls the handlers.
#pragma once

#include <cstdint>
#include <string>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "platform/database/ado_database.h"
#include "stock/stock_dialog_controls.h"
#include "stock/stock_records.h"

namespace zt {

class Graphics;

// What the search reads from its controls, texts as typed.
struct StockSearchControls {
  bool byProduct = true, byMaterial = false, byFamily = false;
  bool byWidth = false, byHeight = false, byRows = false, byColumns = false;
  std::string product, material, width, height, rows, columns;
  std::string family;  // the chosen entry of the family box
  bool sortByMaterial = true;
  int32_t unit = 0;  // of the width and height: 0 inches, 1 mm, 2 cm
};

// A LIKE pattern with a wildcard at each end: a '*' at an end becomes '%', else '%' is added unless there.
std::string MakeStockSearchPattern(const std::string& text);

// The criteria of a search. Sizes typed in mm or cm are converted to inches at thousandths, so that they meet
// the stored inches as an inch value typed would.
CStockSearchRecord BuildStockSearchCriteria(const StockSearchControls& controls);

class CSearchDlg {
 public:
  enum Id : int32_t {
    kOk = 1,
    kCancel = 2,
    kList = 1000,
    // Column 1 ("Product") of the list: items at the same index as the list's.
    kListProducts = 0x10000 | 1000,
    kByProduct = 1005,
    kByMaterial = 1006,
    kByWidth = 1007,
    kByHeight = 1008,
    kByRows = 1009,
    kByColumns = 1010,
    kProduct = 1011,
    kMaterial = 1012,
    kWidth = 1013,
    kHeight = 1014,
    kRows = 1015,
    kColumns = 1016,
    kSearch = 1019,
    kRowsInfo = 1150,
    kPreview = 1152,
    kWidthUnit = 1307,
    kHeightUnit = 1308,
    kPageInfo = 1455,
    kColumnsInfo = 1457,
    kSortByMaterial = 1484,
    kSortBySize = 1485,
    kLabelInfo = 1486,
    kFamilies = 1497,
    kByFamily = 1498,
  };
  static constexpr const char* kCaption = "Search Template";
  static constexpr const char* kAllGroups = "All Groups";

  // Runs the dialog's window; IDOK or IDCANCEL.
  int32_t DoModal();

  void SetControls(IStockDialogControls* controls) { m_controls = controls; }
  bool OnInitDialog();
  void OnSearch();
  // The list's selection changed.
  void OnItemChangedStockList();
  // A double click; onRow when it hit a row.
  void OnDblclkStockList(bool onRow);
  void OnBnClickedOk();
  void OnSortByMaterial();
  void OnSortBySize();

  StockSearchControls ReadControls();
  void ShowStockInfo();
  // The list holds hits, so the preview shows the selected one.
  bool HasPreview();
  // The preview inside the Preview group's rectangle, or the group cleared when nothing is listed.
  void DrawPreview(Graphics& graphics, LabelRect group);
  static LabelRect PreviewFrame(LabelRect group);

  CAdoDatabase* m_Connection = nullptr;
  CLabelStockTemplate m_Template;
  std::string m_ResultManufacturer, m_ResultProduct, m_ResultFamily;
  int32_t m_SelectedRow = 0;
  int32_t m_Unit = 0;

 private:
  IStockDialogControls* m_controls = nullptr;
};

}  // namespace zt
