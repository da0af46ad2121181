// What the date and time children's windows share: prefix and suffix, the list of samples or a custom pattern,
// three exclusive offset spins with read-only boxes, and the preview line, over CDateTimeFieldDlg.
#pragma once

#include <wx/font.h>

#include <array>
#include <string>

#include "ui/framework/resizable_child.h"

class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

namespace zt {

class CDateTimeFieldDlg;

class CDateTimeFieldPanel : public CResizableDlgBase {
 public:
  // The window rows of the spins, top down: the largest unit first.
  static constexpr int kRows = 3;

  // The widgets' state into the logic (before the page saves).
  virtual void ToLogic();
  wxChoice* FormatList() const { return m_format; }
  wxTextCtrl* PatternBox() const { return m_pattern; }
  wxTextCtrl* PrefixBox() const { return m_prefix; }
  wxStaticText* PreviewLine() const { return m_preview; }
  // Row 0 is the largest unit (Years, Hours).
  wxSpinButton* SpinOfRow(int row) const { return m_spins[row]; }
  wxTextCtrl* BoxOfRow(int row) const { return m_boxes[row]; }

 protected:
  // offsetTitle: the offset group's title; rowLabels: the spins' labels, largest unit first.
  CDateTimeFieldPanel(CDateTimeFieldDlg& logic, std::string offsetTitle, std::array<std::string, kRows> rowLabels)
      : m_logic(logic), m_offsetTitle(std::move(offsetTitle)), m_rowLabels(std::move(rowLabels)) {}

  void BuildControls() override;
  // Controls a child adds between the prefix line and the format line.
  virtual void AddOwnControls(wxBoxSizer*) {}
  virtual void ShowOwnControls() {}
  // Runs a logic handler between copying the widgets in and showing the logic again.
  template <typename Handler>
  void Changed(Handler handler) {
    if (m_showing) return;
    ToLogic();
    handler();
    ShowLogic();
  }
  void ShowLogic();

  wxFont m_font;

 private:
  void BindSpin(int row);

  CDateTimeFieldDlg& m_logic;
  std::string m_offsetTitle;
  std::array<std::string, kRows> m_rowLabels;
  bool m_showing = false;
  wxTextCtrl *m_prefix = nullptr, *m_suffix = nullptr, *m_pattern = nullptr;
  wxChoice* m_format = nullptr;
  wxCheckBox* m_customize = nullptr;
  wxStaticText* m_preview = nullptr;
  std::array<wxTextCtrl*, kRows> m_boxes = {};
  std::array<wxSpinButton*, kRows> m_spins = {};
};

}  // namespace zt
