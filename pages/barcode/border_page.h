// "&Border" of the rectangle, arrow and ellipse sheets: border style, thickness and colour.
#pragma once

#include <cstdint>

#include "platform/controls/colour_picker.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CBorderPS : public CPropertyPage {
 public:
  enum Control : int32_t { kBorderColour = 1, kStyle, kThickness };

  CBorderPS() : CPropertyPage("&Border") {}
  int32_t SetObject(CLabelObject* object) {
    m_object = object;
    return 0;
  }
  CColourPicker& BorderColour() { return m_colour; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;

 private:
  CLabelObject* m_object = nullptr;
  CColourPicker m_colour;
};

}  // namespace zt
