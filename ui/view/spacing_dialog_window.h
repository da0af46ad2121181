// The "Spacing" dialog over CSpacingDlg: one distance in the view's unit.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

namespace zt {

class CSpacingDlg;
class CNumericEdit;

class CSpacingWindow : public wxDialog {
 public:
  enum : int { kDistanceId = 1099, kGroupId = 1274, kUnitId = 1284 };

  CSpacingWindow(wxWindow* parent, CSpacingDlg& logic);

 private:
  CSpacingDlg& m_logic;
  CNumericEdit* m_distance = nullptr;
  wxFont m_font;
};

bool RunSpacingDialog(CSpacingDlg& logic);

}  // namespace zt
