// The linked-field child over CChildLinkedFieldDialog, laid over a placeholder of the barcode data and text pages:
// the chosen fields with their text functions, prefix, suffix and separator.
#pragma once

#include <wx/font.h>

#include "ui/framework/resizable_child.h"

class wxButton;
class wxChoice;
class wxListCtrl;
class wxRadioButton;
class wxTextCtrl;

namespace zt {

class CChildLinkedFieldDialog;

class CChildLinkedFieldPanel : public CResizableDlgBase {
 public:
  enum Button { kAdd = 0, kRemove, kUp, kDown, kApplyFunction, kButtonCount };

  explicit CChildLinkedFieldPanel(CChildLinkedFieldDialog& logic) : m_logic(logic) {}

  // The widgets' state into the logic (before the page saves).
  void ToLogic();
  wxListCtrl* List() const { return m_list; }
  wxChoice* AvailableFields() const { return m_available; }
  wxButton* ButtonOf(Button button) const { return m_buttons[button]; }
  wxRadioButton* SeparatorButton(int which) const { return m_separator[which]; }
  wxTextCtrl* CustomSeparator() const { return m_customSeparator; }

 protected:
  void BuildControls() override;

 private:
  void ShowLogic();
  void Changed(void (CChildLinkedFieldDialog::*handler)());

  CChildLinkedFieldDialog& m_logic;
  wxFont m_font;
  bool m_showing = false;
  wxChoice* m_available = nullptr;
  wxListCtrl* m_list = nullptr;
  wxButton* m_buttons[kButtonCount] = {};
  wxTextCtrl *m_prefix = nullptr, *m_suffix = nullptr, *m_customSeparator = nullptr;
  wxRadioButton* m_separator[4] = {};
};

}  // namespace zt
