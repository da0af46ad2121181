// The window of the application identifier picker over its logic.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include "pages/gs1/select_ai_dialog.h"

class wxListCtrl;

namespace zt {

class CSelectAIWindow : public wxDialog {
 public:
  static constexpr int kListId = 1311;

  CSelectAIWindow(wxWindow* parent, CSelectAIDlg& logic);
  wxListCtrl* List() const { return m_list; }

 private:
  void ReadSelection();

  CSelectAIDlg& m_logic;
  wxFont m_font;
  wxListCtrl* m_list = nullptr;
};

bool RunSelectAIDialog(CSelectAIDlg& logic);

}  // namespace zt
