// Fields: ellipsePart is the arc kind (0 closed, 1 arc, 2 pie), convertEllipse the polygon flag, convertedShape the
// polygon kind (0 polygon, 1 star), polygonSides the sides or points.
#include "pages/object/ellipse_shape_page.h"

#include <algorithm>
#include <string>

#include "model/label_object.h"

namespace zt {

namespace {

// Exactly 360 is kept, while higher multiples become 0: 400 gives 40 and 720 gives 0. Negative
// values pass through unchanged, so the caller relies on the edits refusing them.
int32_t WrapAngle(int32_t degrees) { return degrees > 360 ? degrees % 360 : degrees; }

}  // namespace

// List positions carry meaning: those of shape match the Shape enum, and those of sides and vertex
// are the stored count minus 3. Reordering or inserting items changes what is stored.
CEllipseShapePS::CEllipseShapePS() : CPropertyPage("Shape") {
  shape.items = {"Ellipse", "Arc", "Pie", "Ellipse Polygon", "Ellipse Star"};
  sides.items = {"3 - Triangle", "4 - Diamond", "5 - Pentagon", "6 - Hexagon",
                 "7 - Heptagon", "8 - Octagon", "9  - Nonagon", "10 - Decagon"};
  for (int points = 3; points <= 10; ++points) vertex.items.push_back(std::to_string(points) + " Point Star");
  lineJoins.items = {"Normal", "Bevel", "Round"};
  insideRadius.visible = false;
}

int32_t CEllipseShapePS::SetObject(CLabelObject* object) {
  m_object = object;
  return 0;
}

bool CEllipseShapePS::OnInitDialog() {
  const CLabelObject& o = *m_object;
  for (PageNumber* edit : {&startAngle, &endAngle, &insideRadius}) edit->Behavior().SetNegativeAllowed(false);
  startAngle.ShowStoredInt(o.startAngle);
  endAngle.ShowStoredInt(o.endAngle);
  insideRadius.ShowStoredInt(o.insideRadius);
  sides.ShowStored(o.polygonSides - 3);
  vertex.ShowStored(o.polygonSides - 3);
  lineJoins.ShowStored(o.lineJoin);
  // The range is set before the position so that a stored value outside it shows at the nearest
  // end.
  innerRadius.SetRange(10, 80);
  innerRadius.ShowStored(o.innerRadius);
  angularShift.SetRange(0, 360);
  angularShift.ShowStored(o.angularShift);
  // Run after both sliders are placed, because the labels are built from their positions.
  OnHScroll();
  perfectCircle.ShowStored(o.perfectCircle != 0);

  int position = o.ellipsePart;
  // The polygon flag counts only for a closed ellipse: an arc or pie with the flag set still shows
  // as arc or pie. An unknown polygon kind falls back to "Ellipse".
  if (o.ellipsePart == 0 && o.convertEllipse)
    position = o.convertedShape == 0 ? kPolygon : o.convertedShape == 1 ? kStar : 0;
  shape.ShowStored(position);
  // Visibility follows the selection, so this comes after the shape is shown.
  ShowShapeControls();
  return true;
}

bool CEllipseShapePS::OnSetActive() {
  SetModified(true);
  return true;
}

void CEllipseShapePS::ShowShapeControls() {
  const int s = shape.selection;
  const bool angles = s == kArc || s == kPie;
  startAngle.visible = endAngle.visible = angles;
  sides.visible = s == kPolygon;
  vertex.visible = innerRadius.visible = innerRadiusValue.visible = s == kStar;
  lineJoins.visible = angularShift.visible = angularShiftValue.visible = s == kPolygon || s == kStar;
  insideRadius.visible = false;
}

void CEllipseShapePS::OnSidesChanged() { vertex.Select(sides.selection); }

// OnOK takes the count from sides alone, so a choice in the star list reaches the object only
// through this copy.
void CEllipseShapePS::OnVertexChanged() { sides.Select(vertex.selection); }

void CEllipseShapePS::OnHScroll() {
  angularShiftValue.text = std::to_string(angularShift.position);
  innerRadiusValue.text = std::to_string(innerRadius.position) + " %";
}

// Writes only the controls that changed, so values the page can't show exactly, such as an inner
// radius of 5 on a slider starting at 10, survive an untouched OK.
void CEllipseShapePS::OnOK() {
  CLabelObject& o = *m_object;
  StoreIfChanged(startAngle, o.startAngle, WrapAngle(startAngle.GetInt()));
  StoreIfChanged(endAngle, o.endAngle, WrapAngle(endAngle.GetInt()));
  StoreIfChanged(insideRadius, o.insideRadius, std::min(insideRadius.GetInt(), 100));
  // A list with nothing chosen (a count or join out of its range) keeps the stored value. The sides and the
  // star's points are one value, shown twice.
  if ((sides.Changed() || vertex.Changed()) && sides.selection >= 0) o.polygonSides = sides.selection + 3;
  if (lineJoins.Changed() && lineJoins.selection >= 0) o.lineJoin = lineJoins.selection;
  StoreIfChanged(innerRadius, o.innerRadius, innerRadius.position);
  StoreIfChanged(angularShift, o.angularShift, angularShift.position);
  if (perfectCircle.Changed()) {
    // The height is set only when the box goes from unchecked to checked; a circle widened later
    // isn't squared again by OK.
    if (o.perfectCircle == 0 && perfectCircle.checked) o.height = o.width;
    o.perfectCircle = perfectCircle.checked ? 1 : 0;
  }
  const int s = shape.selection;
  // Without this return, an untouched page would rewrite combinations it shows in simplified form,
  // such as an arc with the polygon flag set.
  if (!shape.Changed()) return;
  if (s >= 0 && s < kPolygon) {
    o.ellipsePart = s;
    o.convertEllipse = 0;
  } else if (s == kPolygon || s == kStar) {
    // The part must be 0, or OnInitDialog would ignore the polygon flag when the page opens next.
    o.ellipsePart = 0;
    o.convertEllipse = 1;
    o.convertedShape = s == kStar ? 1 : 0;
  }
}

}  // namespace zt
