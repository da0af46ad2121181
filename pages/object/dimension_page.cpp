// Fields: enteredLeft/Top/Width/Height are the typed values in enteredUnit; rotationChoice the rotation being
// edited; usePrinterFont the printer-resident flag; textFitMode the text style (1 wrap to box); textKindOption
// the international-text flag.
#include "pages/object/dimension_page.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/label_object.h"
#include "model/ruler_position.h"
#include "model/units.h"

namespace zt {

namespace {

// Conversion toward zero, kept inside an int.
int32_t Whole(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

int32_t NormalizeDegrees(int64_t degrees) {
  if (degrees > 360) degrees -= ((degrees - 361) / 360 + 1) * 360;
  if (degrees < 0) degrees += ((-degrees - 1) / 360 + 1) * 360;
  return static_cast<int32_t>(degrees);
}

int32_t CDimensionPS::SetObject(CLabelObject* object, int32_t unit, int32_t textFlag) {
  m_object = object;
  m_unit = unit;
  m_textFlag = textFlag;
  return 0;
}

bool CDimensionPS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  m_opening[0] = o.left;
  m_opening[1] = o.top;
  m_opening[2] = o.width;
  m_opening[3] = o.height;

  const double twips[4] = {RulerLeft(o), RulerTop(o), std::fabs(double(o.width)), std::fabs(double(o.height))};
  const double typedWidth = std::fabs(o.enteredWidth), typedHeight = std::fabs(o.enteredHeight);
  const double typed[4] = {o.enteredWidth > 0 ? o.enteredLeft : o.enteredLeft + o.enteredWidth,
                           o.enteredHeight > 0 ? -(o.enteredTop + typedHeight) : -o.enteredTop, typedWidth,
                           typedHeight};
  PageNumber* edits[4] = {&left, &top, &width, &height};
  for (int i = 0; i < 4; ++i) {
    edits[i]->Behavior().SetNegativeAllowed(true);
    edits[i]->ShowStoredDouble(ConvertUnitValueExact(o.enteredUnit, m_unit, typed[i], twips[i]), true);
  }
  width.Behavior().SetNegativeAllowed(false);
  height.Behavior().SetNegativeAllowed(false);

  if (m_rotationOwnPage) {
    rotation.visible = false;
  } else {
    m_object->rotationChoice = o.rotation;
    rotation.ShowStoredInt(o.rotation);
  }
  unitLabel.text = m_unit >= 0 && m_unit <= 2 ? UnitLabelText(m_unit) : "Inches";
  if ((o.textKindOption && m_hideRotationInternational) || m_hideRotation) rotation.visible = false;
  return true;
}

bool CDimensionPS::OnSetActive() {
  SetModified(true);
  if (m_object->usePrinterFont && !m_rotationOwnPage) {
    rotation.enabled = false;
    m_object->rotationChoice = 0;
    rotation.SetInt(0);
  } else if (m_textFlag == 1) {
    rotation.enabled = m_object->textFitMode == 1;
  }
  return true;
}

void CDimensionPS::OnAngleChanged() {
  const bool sizeable = rotation.GetInt() == 0 && m_object->rotation == 0;
  width.enabled = height.enabled = sizeable;
}

bool CDimensionPS::OnKillActive() {
  if (m_hideRotationInternational && !m_rotationOwnPage) m_object->rotationChoice = NormalizeDegrees(rotation.GetInt());
  return true;
}

void CDimensionPS::OnOK() {
  CLabelObject& o = *m_object;
  if (!m_rotationOwnPage && rotation.Changed()) o.rotationChoice = NormalizeDegrees(rotation.GetInt());
  const bool sized = o.rotationChoice == 0 && width.enabled && (width.Changed() || height.Changed());
  // Only what the user typed is written: a box another program stored from its other corner, or with a value
  // finer than the edits show, stays as it was stored.
  if (!left.Changed() && !top.Changed() && !sized) return;
  const double l = left.GetDouble(), t = top.GetDouble(), w = width.GetDouble(), h = height.GetDouble();
  o.enteredUnit = m_unit;
  o.enteredLeft = l;
  o.enteredTop = Whole(-t - h);
  if (sized) {
    // A new size stores the box from its lower left corner, its extents positive.
    o.left = Whole(UnitsToTwips(m_unit, l));
    o.top = Whole(-UnitsToTwips(m_unit, t) - UnitsToTwips(m_unit, h));
    o.width = Whole(UnitsToTwips(m_unit, w));
    o.height = Whole(UnitsToTwips(m_unit, h));
    o.enteredWidth = Whole(w);
    o.enteredHeight = Whole(h);
  } else {
    // A move keeps the box as it is stored, whichever corner that is from: the typed left and top are its edges.
    if (left.Changed()) o.left = Whole(UnitsToTwips(m_unit, l) - std::min(0, o.width));
    if (top.Changed()) o.top = Whole(-UnitsToTwips(m_unit, t) - std::max(0, o.height));
  }
  if (o.rotationChoice == 0 && o.rotation == 0) {
    o.left = Whole(KeepNearTwips(o.left, m_opening[0]));
    o.top = Whole(KeepNearTwips(o.top, m_opening[1]));
    o.width = Whole(KeepNearTwips(o.width, m_opening[2]));
    o.height = Whole(KeepNearTwips(o.height, m_opening[3]));
  }
}

}  // namespace zt
