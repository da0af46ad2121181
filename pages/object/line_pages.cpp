// Fields: borderOn is the border-visible flag, lineThicknessIndex the thickness entry, lineCapStart/lineCapEnd
// the caps, lineDirection 0 free, 1 horizontal, 2 vertical; enteredLeft/Top/Width/Height the exact geometry in
// enteredUnit.
#include "pages/object/line_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/label_object.h"
#include "model/units.h"
#include "resources/strings.h"

namespace zt {

namespace {

// A line made horizontal or vertical is at least this long (0.2 inch).
constexpr int32_t kMinimumStraightLength = 288;

// Cuts towards zero, so 566.93 gives 566 and -566.93 gives -566. Clamping comes before the cast
// because casting a double outside the int32_t range is undefined; NaN and infinities become 0.
int32_t Whole(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

// The position of an entry is the number stored in the object, so entries must not be reordered.
// Both cap lists hold the same entries.
CLineBorderPS::CLineBorderPS() : CPropertyPage("&General") {
  thickness.items = {"None", "0.5 pt", "0.75 pt", "1 pt",  "2 pt",  "4 pt",  "5 pt", "6 pt",
                     "8 pt", "10 pt",  "12 pt",   "14 pt", "16 pt", "18 pt", "20 pt"};
  const char* caps[] = {"Flat",         "Square",      "Round",         "Triangle",   "NoAnchor",
                        "SquareAnchor", "RoundAnchor", "DiamondAnchor", "ArrowAnchor"};
  startCap.items.assign(std::begin(caps), std::end(caps));
  endCap.items = startCap.items;
  direction.items = {"None", "Horizontal", "Vertical"};
  lineStyle.items = {"None", "Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
}

int32_t CLineBorderPS::SetObject(CLabelObject* object) {
  m_object = object;
  return 0;
}

bool CLineBorderPS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  // The six style names and the first thickness entry are replaced by program strings before the
  // stored values are shown.
  lineStyle.items.clear();
  for (uint32_t id = 376; id <= 381; ++id) lineStyle.items.push_back(LoadProgramString(id));
  thickness.items.front() = LoadProgramString(382);
  colour.ShowStored(o.lineColor.ToColorRef());
  // A hidden line shows entry 0 whatever its style. Showing is not a change, so OnOK leaves a
  // hidden style such as 3 untouched.
  lineStyle.ShowStored(o.borderOn ? int(o.lineStyle) : 0);
  thickness.ShowStored(int(o.lineThicknessIndex));
  startCap.ShowStored(int(o.lineCapStart));
  endCap.ShowStored(int(o.lineCapEnd));
  direction.ShowStored(o.lineDirection);
  return true;
}

bool CLineBorderPS::OnSetActive() {
  // Marks the page modified on being shown, before any edit; OnOK still writes only the controls
  // that changed.
  SetModified(true);
  return true;
}

void CLineBorderPS::OnOK() {
  CLabelObject& o = *m_object;
  // A colour reference has no alpha, so writing back an unpicked colour would make a translucent
  // line opaque.
  if (colour.Changed()) o.lineColor = Color::FromColorRef(colour.colorRef);
  // A list with nothing chosen keeps the stored value.
  if (lineStyle.Changed() && lineStyle.selection >= 0) {
    o.lineStyle = lineStyle.selection;
    o.borderOn = o.lineStyle != 0 ? 1 : 0;
  }
  if (thickness.Changed() && thickness.selection >= 0) o.lineThicknessIndex = thickness.selection;
  if (startCap.Changed() && startCap.selection >= 0) o.lineCapStart = startCap.selection;
  if (endCap.Changed() && endCap.selection >= 0) o.lineCapEnd = endCap.selection;
  // Choosing the direction already stored leaves the size alone. Otherwise the other extent
  // becomes 0 and a short one grows: width 100 becomes 288, while -400 keeps its length and sign.
  // Widening to 64 bits lets abs take the smallest int32_t. Entry 0 changes only the stored
  // direction.
  if (direction.Changed() && direction.selection >= 0 && direction.selection != o.lineDirection) {
    if (direction.selection == 1) {
      o.height = 0;
      if (std::abs(int64_t{o.width}) < kMinimumStraightLength) o.width = kMinimumStraightLength;
    } else if (direction.selection == 2) {
      o.width = 0;
      if (std::abs(int64_t{o.height}) < kMinimumStraightLength) o.height = kMinimumStraightLength;
    }
    o.lineDirection = direction.selection;
  }
}

int32_t CLineDimensionPS::SetObject(CLabelObject* object, int32_t unit) {
  m_object = object;
  m_unit = unit;
  return 0;
}

bool CLineDimensionPS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  // OnOK compares its results with these values, so this must run first.
  m_opening[0] = o.left;
  m_opening[1] = o.top;
  m_opening[2] = o.width;
  m_opening[3] = o.height;
  // Vertical values change sign because the object stores downwards as negative: a top of -720 is
  // shown as 0.5 inch. The end is inclusive, hence the - 1.
  const double twips[4] = {double(o.left), -double(o.top), double(o.left) + o.width - 1,
                           -(double(o.top) + o.height - 1)};
  const double exact[4] = {o.enteredLeft, -o.enteredTop, o.enteredLeft + o.enteredWidth,
                           -(o.enteredTop + o.enteredHeight)};
  PageNumber* edits[4] = {&x1, &y1, &x2, &y2};
  for (int i = 0; i < 4; ++i) {
    edits[i]->Behavior().SetNegativeAllowed(true);
    edits[i]->ShowStoredDouble(ConvertUnitValueExact(o.enteredUnit, m_unit, exact[i], twips[i]), false);
  }
  unitLabel.text = m_unit >= 0 && m_unit <= 2 ? UnitLabelText(m_unit) : "Inches";
  return true;
}

bool CLineDimensionPS::OnSetActive() {
  SetModified(true);
  return true;
}

void CLineDimensionPS::OnOK() {
  CLabelObject& o = *m_object;
  // The two ends are written only when one was typed: a line stored another way stays as it was.
  if (!x1.Changed() && !y1.Changed() && !x2.Changed() && !y2.Changed()) return;
  const double X1 = x1.GetDouble(), Y1 = y1.GetDouble(), X2 = x2.GetDouble(), Y2 = y2.GetDouble();
  const double tx1 = UnitsToTwips(m_unit, X1), ty1 = UnitsToTwips(m_unit, Y1);
  const double tx2 = UnitsToTwips(m_unit, X2), ty2 = UnitsToTwips(m_unit, Y2);
  o.enteredUnit = m_unit;
  o.left = Whole(tx1);
  o.top = Whole(-ty1);
  // The length is cut once, from the exact ends. For 10 to 50 mm that is 2834.65 - 566.93 + 1 =
  // 2268; cutting each end first would give 2269.
  o.width = Whole(tx2 - tx1 + 1);
  o.height = Whole(ty1 - ty2 + 1);
  o.enteredLeft = Whole(X1);
  o.enteredTop = Whole(-Y1);
  o.enteredWidth = Whole(X2 - X1 + 1);
  o.enteredHeight = Whole(Y1 - Y2 + 1);
  // Must follow the conversion above, since each new twip value is weighed against the one from
  // opening.
  o.left = Whole(KeepNearTwips(o.left, m_opening[0]));
  o.top = Whole(KeepNearTwips(o.top, m_opening[1]));
  o.width = Whole(KeepNearTwips(o.width, m_opening[2]));
  o.height = Whole(KeepNearTwips(o.height, m_opening[3]));
}

}  // namespace zt
