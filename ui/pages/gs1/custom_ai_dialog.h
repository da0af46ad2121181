// The window of the custom application identifier dialog over its logic.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include "pages/gs1/custom_ai_dialog.h"

namespace zt {

class CAlphanumericEdit;

class CCustomAIWindow : public wxDialog {
 public:
  static constexpr int kAIEditId = 1321;
  static constexpr int kDataEditId = 1322;

  CCustomAIWindow(wxWindow* parent, CCustomAIDlg& logic);
  CAlphanumericEdit* AIEdit() const { return m_ai; }
  CAlphanumericEdit* DataEdit() const { return m_data; }

 private:
  CCustomAIDlg& m_logic;
  wxFont m_font;
  CAlphanumericEdit* m_ai = nullptr;
  CAlphanumericEdit* m_data = nullptr;
};

bool RunCustomAIDialog(CCustomAIDlg& logic);

}  // namespace zt
