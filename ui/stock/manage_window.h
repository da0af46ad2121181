// The "Manage User Database" window over CManageDlg, and the template file choosers.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <map>

#include "stock/stock_dialog_controls.h"

// Declares a dialog that is a wxDialog and also implements IStockDialogControls, the interface
// through which widgets are read and written by numeric id. It refers to its CManageDlg by
// reference and does not own it, so the logic object must outlive the window.
class wxListCtrl;
class wxPanel;

namespace zt {

class CManageDlg;
struct CTemplateFileDialog;

class CManageWindow : public wxDialog, public IStockDialogControls {
 public:
  CManageWindow(wxWindow* parent, CManageDlg& logic);
  ~CManageWindow() override;

  wxWindow* Control(int32_t id) const;
  // Null until a list has been made, as the field starts out null.
  wxListCtrl* List() const { return m_list; }

  std::string GetText(int32_t id) override;
  void SetText(int32_t id, const std::string& text) override;
  void Enable(int32_t id, bool enable) override;
  void Show(int32_t id, bool show) override;
  void SetFocus(int32_t id) override;
  int32_t GetSelection(int32_t id) override;
  void SetSelection(int32_t id, int32_t index) override;
  void SetItems(int32_t id, const std::vector<std::string>& items) override;
  void InsertItem(int32_t id, int32_t index, const std::string& text) override;
  void DeleteItem(int32_t id, int32_t index) override;
  int32_t GetItemCount(int32_t id) override;
  std::string GetItemText(int32_t id, int32_t index) override;
  // Reads as 0 for whatever id is asked, and SetColour drops its value, so a colour written here
  // cannot be read back.
  uint32_t GetColour(int32_t) override { return 0; }
  void SetColour(int32_t, uint32_t) override {}
  void RedrawPreview() override;
  void EndDialog(int32_t result) override;

 private:
  void OnPaintPreview();

  CManageDlg& m_logic;
  wxListCtrl* m_list = nullptr;
  wxPanel* m_preview = nullptr;
  // Plain pointers: erasing an entry destroys no window.
  std::map<int32_t, wxWindow*> m_controls;
  bool m_programmatic = false;
  wxFont m_font;
};

bool RunManageDialog(CManageDlg& logic);
bool RunTemplateFileDialog(CTemplateFileDialog& logic);

}  // namespace zt
