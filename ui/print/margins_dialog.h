// The margins dialog: four edits in thousandths of an inch, with the printer, orientation and paper shown fixed.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <array>

#include "print/margins.h"

class wxTextCtrl;

namespace zt {

class CMarginsWindow : public wxDialog {
 public:
  static constexpr int kLeftId = 1155, kTopId = 1156, kRightId = 1157, kBottomId = 1158;
  CMarginsWindow(wxWindow* parent, MarginsDialog& logic);
  wxTextCtrl* Edit(int side) const { return m_edits[side]; }

 private:
  void OnOK();

  MarginsDialog& m_logic;
  std::array<wxTextCtrl*, 4> m_edits{};
  wxFont m_font;
};

bool RunMarginsDialog(MarginsDialog& logic);

}  // namespace zt
