// Fields: cornerWidth and cornerHeight are in inches, slant in percent of the height, arrowHead in percent of
// the width, arrowStem in percent of the height; arrow 1 makes the rectangle an arrow.
#include "pages/object/rect_roundness_page.h"

#include "model/label_object.h"
#include "model/units.h"

namespace zt {

CRectRoundnessPS::CRectRoundnessPS() : CPropertyPage("&Roundness and Slant") {
  arrowType.items = {"Simple", "Curve Down", "Curve Up", "Tail", "Indent", "Indent Tail"};
  // These labels remain when UnitLabelText has no text for the unit, since OnInitDialog replaces
  // them only with a non-empty one.
  cornerWidthUnit.text = cornerHeightUnit.text = "Inches";
}

int32_t CRectRoundnessPS::SetObject(CLabelObject* object, int32_t unit) {
  m_object = object;
  m_unit = unit;
  return 0;
}

bool CRectRoundnessPS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  // The edit keeps three decimals, so its text can be coarser than the stored inches. The
  // remembered text is the rounded one, and OnOK converts back only an edit whose text has
  // changed.
  cornerHeight.ShowStoredDouble(ConvertUnitValue(unitInch, m_unit, o.cornerHeight), false);
  cornerWidth.ShowStoredDouble(ConvertUnitValue(unitInch, m_unit, o.cornerWidth), false);
  // The whole-digit count of these edits is positive, which does not forbid negative values by
  // itself.
  cornerWidth.Behavior().SetNegativeAllowed(false);
  cornerHeight.Behavior().SetNegativeAllowed(false);
  if (const std::string unitText = UnitLabelText(m_unit); !unitText.empty())
    cornerWidthUnit.text = cornerHeightUnit.text = unitText;
  // Each range is set before its value because ShowStored clamps to the current range. A stored
  // head position of 30 shows as 50, and 50 is what is remembered, so an untouched control leaves
  // the 30 in the object.
  slant.SetRange(0, 100);
  slant.ShowStored(o.slant);
  arrowType.ShowStored(o.arrowType);
  headPosition.SetRange(50, 100);
  headPosition.ShowStored(o.arrowHead);
  stemThickness.SetRange(0, 100);
  stemThickness.ShowStored(o.arrowStem);
  ShowShapeControls();
  return true;
}

void CRectRoundnessPS::ShowShapeControls() {
  const int32_t arrow = m_object->arrow;
  // For another arrow value the controls keep the visibility they had.
  if (arrow != 0 && arrow != 1) return;
  slant.visible = true;
  cornerWidth.visible = cornerHeight.visible = cornerWidthUnit.visible = cornerHeightUnit.visible = arrow == 0;
  headPosition.visible = stemThickness.visible = arrowType.visible = arrow == 1;
}

bool CRectRoundnessPS::OnSetActive() {
  SetModified(true);
  return true;
}

bool CRectRoundnessPS::OnKillActive() {
  // The slant is stored on leaving the page, without waiting for OK, because the Rotation page
  // reads it from the object in its OnSetActive.
  StoreIfChanged(slant, m_object->slant, slant.position);
  return true;
}

void CRectRoundnessPS::OnOK() {
  CLabelObject& o = *m_object;
  StoreIfChanged(cornerHeight, o.cornerHeight, ConvertUnitValue(m_unit, unitInch, cornerHeight.GetDouble()));
  StoreIfChanged(cornerWidth, o.cornerWidth, ConvertUnitValue(m_unit, unitInch, cornerWidth.GetDouble()));
  StoreIfChanged(slant, o.slant, slant.position);
  // A selection of -1 is no arrow type and must not reach the object.
  if (arrowType.Changed() && arrowType.selection >= 0) o.arrowType = arrowType.selection;
  StoreIfChanged(headPosition, o.arrowHead, headPosition.position);
  StoreIfChanged(stemThickness, o.arrowStem, stemThickness.position);
}

}  // namespace zt
