// The counter settings child over CChildSerialDlg, laid over a placeholder of the barcode data and text pages.
#pragma once

#include <wx/font.h>

#include "ui/framework/resizable_child.h"

class wxTextCtrl;
class wxChoice;
class wxCheckBox;
class wxRadioButton;

namespace zt {

class CChildSerialDlg;
class CMaskedEdit;
class CNumericEdit;

class CChildSerialPanel : public CResizableDlgBase {
 public:
  explicit CChildSerialPanel(CChildSerialDlg& logic) : m_logic(logic) {}

  // The widgets' state into the logic (before the page saves or checks the range).
  void ToLogic();
  CMaskedEdit* StartBox() const { return m_start; }
  CMaskedEdit* MaximumBox() const { return m_maximum; }
  wxTextCtrl* CustomPadBox() const { return m_customPad; }
  wxChoice* BaseList() const { return m_base; }
  wxTextCtrl* SampleBox() const { return m_sample; }

 protected:
  void BuildControls() override;

 private:
  void ShowLogic();
  void Changed(void (CChildSerialDlg::*handler)());

  CChildSerialDlg& m_logic;
  wxFont m_font;
  bool m_showing = false;
  wxTextCtrl *m_prefix = nullptr, *m_suffix = nullptr, *m_sample = nullptr, *m_variable = nullptr,
             *m_customPad = nullptr;
  CMaskedEdit *m_start = nullptr, *m_minimum = nullptr, *m_maximum = nullptr;
  CNumericEdit* m_step = nullptr;
  wxChoice *m_digits = nullptr, *m_direction = nullptr, *m_base = nullptr;
  wxCheckBox *m_update = nullptr, *m_prompt = nullptr;
  wxRadioButton* m_padding[4] = {};
};

}  // namespace zt
