// The database field child dialog's window over CDatabaseDlg, laid over the placeholder of the barcode Data
// page or the image page: the host calls SetObject on the logic, then CreateAtPlaceholder, and SaveToObject
// from its OK.
#pragma once

#include <wx/font.h>

#include "ui/framework/resizable_child.h"

class wxListCtrl;
class wxTextCtrl;

namespace zt {

class CDatabaseDlg;

class CDatabaseFieldPanel : public CResizableDlgBase {
 public:
  explicit CDatabaseFieldPanel(CDatabaseDlg& logic) : m_logic(logic) {}
  // The controls into the logic, then the logic into the object.
  void SaveToObject();
  wxListCtrl* FieldList() const { return m_list; }
  wxTextCtrl* FieldTextEdit() const { return m_edit; }

 protected:
  void BuildControls() override;

 private:
  void ToLogic();
  void ShowLogic();
  void ShowCaret();
  void Run(void (CDatabaseDlg::*handler)());

  CDatabaseDlg& m_logic;
  wxFont m_font;
  wxListCtrl* m_list = nullptr;
  wxTextCtrl* m_edit = nullptr;
};

}  // namespace zt
