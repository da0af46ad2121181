// The Shape page of the ellipse sheet: a closed ellipse, an arc or a pie between two angles, or a polygon or a
// star in place of the ellipse; and the perfect circle.
#pragma once

#include <cstdint>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CEllipseShapePS : public CPropertyPage {
 public:
  enum Shape { kEllipse = 0, kArc = 1, kPie = 2, kPolygon = 3, kStar = 4 };

  CEllipseShapePS();

  int32_t SetObject(CLabelObject* object);

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;

  // Notifications of the window.
  void ShowShapeControls();
  void OnSidesChanged();
  void OnVertexChanged();
  void OnHScroll();

  PageChoice shape;
  PageNumber startAngle{3, 0};
  PageNumber endAngle{3, 0};
  // Edited but never shown.
  PageNumber insideRadius{3, 0};
  PageChoice sides;
  PageChoice vertex;
  PageChoice lineJoins;
  PageRange angularShift;
  PageText angularShiftValue;
  PageRange innerRadius;
  PageText innerRadiusValue;
  PageCheck perfectCircle;

 private:
  CLabelObject* m_object = nullptr;
};

}  // namespace zt
