// The "Spacing" dialog of Arrange > Space Evenly: one distance in the view's measurement unit, titled as
// horizontal or vertical spacing. The window shows the members and hands OK the value typed.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

class CLabelView;

class CSpacingDlg {
 public:
  int32_t SetView(CLabelView* view) {
    m_view = view;
    return 0;
  }
  // "Horizontal Spacing" or "Vertical Spacing"; empty for another orientation (the window keeps its own).
  std::string Title() const;
  // "Inches", "mm" or "cm" by the view's unit; empty for another unit.
  std::string UnitLabel() const;
  // The spacing as the edit first shows it, without trailing zeros.
  std::string SpacingText() const;
  // The edit refuses a minus sign; the value typed becomes the spacing.
  void OnOK(double value) { spacing = value; }

  double spacing = 0.0;
  int32_t orientation = 0;  // 0 horizontal, 1 vertical

 private:
  CLabelView* m_view = nullptr;
};

}  // namespace zt
