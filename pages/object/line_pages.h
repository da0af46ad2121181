// The two pages of the line sheet: General (style, thickness, caps, direction, colour) and Dimensions (start and
// end points in the document's unit). A line's start is (left, top) and its end (left + width - 1,
// top + height - 1), both inclusive.
#pragma once

#include <cstdint>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CLineBorderPS : public CPropertyPage {
 public:
  CLineBorderPS();

  int32_t SetObject(CLabelObject* object);

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;
  void OnDirectionChanged() {}

  PageChoice lineStyle;
  PageChoice thickness;
  PageChoice startCap;
  PageChoice endCap;
  PageChoice direction;
  PageColour colour;

 private:
  CLabelObject* m_object = nullptr;
};

class CLineDimensionPS : public CPropertyPage {
 public:
  CLineDimensionPS() : CPropertyPage("&Dimensions") {}

  int32_t SetObject(CLabelObject* object, int32_t unit);

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;

  PageNumber x1{3, 3};
  PageNumber y1{3, 3};
  PageNumber x2{3, 3};
  PageNumber y2{3, 3};
  PageText unitLabel;

 private:
  CLabelObject* m_object = nullptr;
  int32_t m_unit = 0;
  double m_opening[4] = {};
};

}  // namespace zt
