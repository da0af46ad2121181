// The Select Template window over CTemplateDlg, the Search Template window over CSearchDlg and the Pre-Made
// file chooser.
#pragma once

#include <wx/font.h>

#include "stock/search_dlg.h"
#include "stock/template_dlg.h"
#include "ui/stock/stock_dialog_window.h"

namespace zt {

// Lists in report view keep their second column under the logic's id | 0x10000; check boxes and radio buttons
// answer selection 1 when on; drop lists give their entries' texts.
class CPickerDialogWindow : public CStockDialogWindow {
 public:
  using CStockDialogWindow::CStockDialogWindow;

  int32_t GetSelection(int32_t id) override;
  void SetSelection(int32_t id, int32_t index) override;
  void SetItems(int32_t id, const std::vector<std::string>& items) override;
  int32_t GetItemCount(int32_t id) override;
  std::string GetItemText(int32_t id, int32_t index) override;
};

class CTemplateWindow : public CPickerDialogWindow {
 public:
  CTemplateWindow(wxWindow* parent, CTemplateDlg& logic);
  ~CTemplateWindow() override;
  CTemplateDlg& Logic() { return m_logic; }

 private:
  CTemplateDlg& m_logic;
  wxFont m_font;
};

class CSearchWindow : public CPickerDialogWindow {
 public:
  CSearchWindow(wxWindow* parent, CSearchDlg& logic);
  ~CSearchWindow() override;
  CSearchDlg& Logic() { return m_logic; }

 private:
  CSearchDlg& m_logic;
  wxFont m_font;
};

bool RunTemplateDialog(CTemplateDlg& logic);
bool RunSearchDialog(CSearchDlg& logic);
bool RunPreMadeOpenDialog(CPreMadeOpenDialog& logic);

}  // namespace zt
