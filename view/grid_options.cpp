/*
 * Copies a view's grid settings into editable members and back, and works out the grid spacing.
 * SetView has to come before OnOK, which writes to the view remembered there; edits in between
 * touch only the members. Without a view or its document, neither one copies anything.
 */
#include "view/grid_options.h"

#include "model/label_state.h"
#include "resources/strings.h"
#include "view/label_view.h"

namespace zt {

double CGridOptions::GetGridStep(int32_t divisionsIndex, int32_t unit) {
  static constexpr int kDivisions[] = {1, 1, 2, 4, 5, 8, 10, 12, 20};
  const bool inches = unit != 1 && unit != 2;
  // "Automatic" is an eighth of an inch (1440 / 8 = 180) or 2 millimetres. Index 0 ends here, so
  // the table's first entry is never used.
  if (divisionsIndex < 1 || divisionsIndex > 8) return inches ? 180.0 : 113.38582677165356;
  // Index 3 stands for 4 divisions: 1440 / 4 = 360 twips in inches.
  return (inches ? 1440.0 : 566.9291338582677) / kDivisions[divisionsIndex];
}

const std::vector<std::string>& CGridOptions::DivisionsItems() {
  static const std::vector<std::string> items = {"Automatic", "1", "2", "4", "5", "8", "10", "12", "20"};
  return items;
}

int32_t CGridOptions::SetView(CLabelView* view) {
  m_view = view;
  if (!view || !view->GetLabelDoc()) return 0;
  const LabelState& s = view->State();
  gridColour = s.gridColor;
  snapTopLeft = s.gridSwitch[0];
  snapTopRight = s.gridSwitch[1];
  snapBottomLeft = s.gridSwitch[2];
  snapBottomRight = s.gridSwitch[3];
  snapLines = view->m_tools.snapLines ? 1 : 0;
  divisions = s.gridSizeChoice >= 0 && s.gridSizeChoice <= 8 ? s.gridSizeChoice : 0;
  return 0;
}

std::string CGridOptions::DivisionsLabel() const {
  const int32_t unit = m_view && m_view->GetLabelDoc() ? m_view->State().measureUnit : -1;
  if (unit < 0 || unit > 2) return "Divisions Per Unit";
  // Units 0, 1 and 2 load strings 288, 289 and 290.
  return LoadProgramString(288 + static_cast<uint32_t>(unit));
}

void CGridOptions::OnOK() {
  if (!m_view || !m_view->GetLabelDoc()) return;
  LabelState& s = m_view->State();
  s.gridColor = gridColour;
  s.gridSwitch[2] = snapBottomLeft;
  s.gridSwitch[3] = snapBottomRight;
  s.gridSwitch[0] = snapTopLeft;
  s.gridSwitch[1] = snapTopRight;
  s.gridSizeChoice = divisions;
  // Recomputed from the choice just stored, so the two agree.
  s.gridStep = GetGridStep(divisions, s.measureUnit);
  m_view->m_tools.snapLines = snapLines != 0;
}

}  // namespace zt
