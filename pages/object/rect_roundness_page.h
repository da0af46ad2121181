// The Roundness and Slant page of the rectangle sheet: corner sizes and slant, or for an arrow its slant, head
// position, stem thickness and type.
#pragma once

#include <cstdint>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CRectRoundnessPS : public CPropertyPage {
 public:
  CRectRoundnessPS();

  int32_t SetObject(CLabelObject* object, int32_t unit);

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnOK() override;

  void ShowShapeControls();

  // Rectangle: corner sizes in the document's unit with their unit labels.
  PageNumber cornerWidth{3, 3};
  PageNumber cornerHeight{3, 3};
  PageText cornerWidthUnit;
  PageText cornerHeightUnit;
  // Both shapes: the slant in percent of the height.
  PageRange slant;
  // Arrow only.
  PageRange headPosition;
  PageRange stemThickness;
  PageChoice arrowType;

 private:
  CLabelObject* m_object = nullptr;
  int32_t m_unit = 0;
};

}  // namespace zt
