// The Manage User Database dialog: the user's own stocks listed with a description and a sheet preview; add,
// edit, duplicate and delete through the Customize Template dialog; exchange single stocks as template files.
// The user database stays selected while the dialog is open. The window implements IStockDialogControls and
// calls the handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "stock/stock_commands.h"
#include "stock/stock_dialog_controls.h"

namespace zt {

class Graphics;

// The save-file or open-file chooser of a template file; run through the dialog runner.
struct CTemplateFileDialog {
  bool save = false;
  std::string defaultExtension;  // without the dot; empty for none
  std::string fileName;          // proposed (Windows-1252)
  std::string filter;            // "Name|pattern|" pairs
  // The chosen system path after OK.
  std::string path;
};

class CManageDlg {
 public:
  enum Id : int32_t {
    kClose = 1,
    kList = 1240,
    // Column 1 ("Comments") of the list: items at the same index as the list's.
    kListComments = 0x10000 | 1240,
    kAdd = 1235,
    kEdit = 1241,
    kDelete = 1091,
    kDuplicate = 1092,
    kSaveTemplateFile = 1236,
    kLoadTemplateFile = 1242,
    kPreview = 1152,
    kPageSize = 1455,
    kLabelSize = 1456,
    kPageOrientation = 1457,
  };
  static constexpr const char* kCaption = "Manage User Database";

  CManageDlg() = default;
  virtual ~CManageDlg();
  CManageDlg(const CManageDlg&) = delete;
  CManageDlg& operator=(const CManageDlg&) = delete;

  // Runs the dialog's window; IDOK or IDCANCEL.
  int32_t DoModal();

  // The window binds its controls first.
  void SetControls(IStockDialogControls* controls) { m_controls = controls; }
  bool OnInitDialog();
  // The window is going: the catalogue is selected again.
  void OnDestroy();

  void OnAdd() { CustomizeStock(0); }
  void OnEdit() { CustomizeStock(1); }
  void OnDuplicate() { CustomizeStock(2); }
  void OnDelete();
  void OnSaveTemplateFile();
  void OnLoadTemplateFile();
  // The list's selection changed.
  void OnListItemChanged();
  // Whether the preview shows anything.
  bool HasPreview() const { return m_Stocks.GetSize() > 0; }
  void DrawPreview(Graphics& graphics, LabelRect frame) const;

  void RefreshStockList();
  void SelectStockByName(const std::string& name);
  // 0 when shown, 1 when the index names no stock.
  int32_t ShowStockDetails(int32_t index);
  // 0 add, 1 edit, 2 duplicate.
  void CustomizeStock(int32_t mode);
  static int32_t StockNameExists(const std::string& name);
  // On the database that is selected; 1 after "Error Updating Templates.", else 0.
  static int32_t SaveTemplateToUserDatabase(const std::string& name, CLabelStockTemplate stock, int32_t overwrite,
                                            const std::string& comments);

  CLabelStockTemplate m_Template;
  std::unique_ptr<CStockListQuery> m_StockQuery;
  CStockRecordArray m_Stocks;
  int32_t m_Initialising = 0;
  int32_t m_Unit = 0;

 private:
  void EnableStockButtons(bool enable);
  int32_t SelectedItem();

  IStockDialogControls* m_controls = nullptr;
  bool m_userSelected = false;
};

}  // namespace zt
