// "&Border" of the rectangle, arrow and ellipse sheets: border style, thickness and colour.
#pragma once

#include <cstdint>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CBorderPS : public CPropertyPage {
 public:
  // The controls' window ids, counted from the window's id base.
  enum Control : int32_t { kBorderColour = 1, kStyle, kThickness };

  CBorderPS() : CPropertyPage("&Border") {}
  int32_t SetObject(CLabelObject* object) {
    m_object = object;
    return 0;
  }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;

  PageColour colour;
  PageChoice style;
  PageChoice thickness;

 private:
  CLabelObject* m_object = nullptr;
};

}  // namespace zt
