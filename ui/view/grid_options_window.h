// The "Grid Options" dialog over CGridOptions: divisions per unit, grid colour and the snapping switches.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

namespace zt {

class CGridOptions;
class CColourPickerButton;

class CGridOptionsWindow : public wxDialog {
 public:
  enum : int {
    kColourId = 1089,
    kSnapBottomLeftId = 1173,
    kSnapBottomRightId = 1174,
    kSnapTopLeftId = 1175,
    kSnapTopRightId = 1176,
    kDivisionsId = 1177,
    kSnapLinesId = 1178,
    kDivisionsLabelId = 1283,
  };

  CGridOptionsWindow(wxWindow* parent, CGridOptions& logic);

 private:
  void OnOK();

  CGridOptions& m_logic;
  CColourPickerButton* m_colour = nullptr;
  wxFont m_font;
};

bool RunGridOptionsDialog(CGridOptions& logic);

}  // namespace zt
