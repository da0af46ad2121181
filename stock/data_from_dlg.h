// The Copy Data From dialog: every user stock in a list, the selected one described and drawn; OK hands its
// whole record (inches) to the caller in m_Result. The user database stays selected while the dialog is open.
#pragma once

#include <cstdint>
#include <memory>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "stock/stock_commands.h"
#include "stock/stock_dialog_controls.h"

namespace zt {

class Graphics;

class CDataFromDlg {
 public:
  enum Id : int32_t {
    kOk = 1,
    kCancel = 2,
    kStockList = 1000,
    kPreview = 1152,
    kPageSize = 1455,
    kLabelSize = 1456,
    kOrientation = 1457,
  };
  static constexpr const char* kCaption = "Copy Data From";

  CDataFromDlg() = default;
  // Selects the catalogue again when the window did not.
  ~CDataFromDlg();
  CDataFromDlg(const CDataFromDlg&) = delete;
  CDataFromDlg& operator=(const CDataFromDlg&) = delete;

  // IDOK or IDCANCEL.
  int32_t DoModal();

  void SetControls(IStockDialogControls* controls) { m_controls = controls; }
  bool OnInitDialog();
  void FillStockList();
  // 0 when stock index was loaded into m_Template, 1 for an index outside the list.
  int32_t LoadStock(int32_t index);
  void OnStockListItemChanged();
  // Closes with IDOK only with a stock selected; false otherwise.
  bool OnOK();
  void OnDestroy();
  // The selected stock's sheet at the placeholder's rectangle; nothing while the list is empty.
  void DrawPreview(Graphics& graphics, LabelRect frame) const;

  CLabelStockTemplate m_Template;
  CLabelStockTemplate m_Result;
  int32_t m_Unit = 0;

 private:
  void SetDescription(const char* page, const char* label, const char* orientation);
  bool HasStocks() const { return m_stocks && m_stocks->GetSize() > 0; }

  IStockDialogControls* m_controls = nullptr;
  std::unique_ptr<CStockListQuery> m_query;
  const CStockRecordArray* m_stocks = nullptr;
  bool m_userSelected = false;
};

}  // namespace zt
