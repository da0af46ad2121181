// The grid options of the design view: the "Grid Options" dialog's logic (the window shows and edits the
// public members; OK writes them back into the view) and the spacing that a divisions choice gives in a unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelView;

class CGridOptions {
 public:
  // Grid spacing in twips for a divisions index ("Automatic", 1, 2, 4, 5, 8, 10, 12, 20) and a unit (0 inch,
  // 1 millimetre, 2 centimetre; any other counts as inch). An index outside the list counts as "Automatic".
  static double GetGridStep(int32_t divisionsIndex, int32_t unit);

  // The divisions list's items; the item index is the divisions index.
  static const std::vector<std::string>& DivisionsItems();

  // Takes the view's grid settings into the members (a stored index outside the list shows "Automatic").
  // Returns 0.
  int32_t SetView(CLabelView* view);
  // The text over the divisions list for the view's unit.
  std::string DivisionsLabel() const;
  // Writes the members back into the view; the grid step follows the divisions and the view's unit.
  void OnOK();

  uint32_t gridColour = 0xE6E6E6;
  int32_t snapTopLeft = 1, snapTopRight = 1, snapBottomLeft = 1, snapBottomRight = 1;
  int32_t snapLines = 1;
  int32_t divisions = 0;  // index into "Automatic", "1", "2", "4", "5", "8", "10", "12", "20"

 private:
  CLabelView* m_view = nullptr;
};

}  // namespace zt
