// The "Apply Function" window over CApplyFunctionDlg: the function combo and the parameter rows that the
// logic shows for it.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace zt {

class CApplyFunctionDlg;
class CNumericEdit;

class CApplyFunctionWindow : public wxDialog {
 public:
  // The values run on from 1040, so kStartId is 1043; a new entry in the middle would shift the
  // ones after it.
  enum : int { kFunctionId = 1040, kCountId, kPadId, kStartId };

  CApplyFunctionWindow(wxWindow* parent, CApplyFunctionDlg& logic);

  wxComboBox* FunctionCombo() const { return m_function; }
  CNumericEdit* CountEdit() const { return m_count; }
  wxTextCtrl* PadEdit() const { return m_pad; }
  CNumericEdit* StartEdit() const { return m_start; }
  wxStaticText* CountLabel() const { return m_countLabel; }

 private:
  void ShowParameters();
  void OnOk();

  // Held by reference, so the logic must outlive the window.
  CApplyFunctionDlg& m_logic;
  wxFont m_font;
  // This and the other control pointers do not own: wxWidgets destroys child windows together with
  // their parent.
  wxComboBox* m_function = nullptr;
  wxStaticText* m_countLabel = nullptr;
  wxStaticText* m_padLabel = nullptr;
  wxStaticText* m_startLabel = nullptr;
  CNumericEdit* m_count = nullptr;
  wxTextCtrl* m_pad = nullptr;
  CNumericEdit* m_start = nullptr;
};

bool RunApplyFunctionDialog(CApplyFunctionDlg& logic);

}  // namespace zt
