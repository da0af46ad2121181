// "&Color Dialog" of the barcode sheet: bar and background colours, a transparent background and an optional
// colour of its own for the human-readable text.
#pragma once

#include <cstdint>

#include "platform/controls/colour_picker.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CBarcodeColorPS : public CPropertyPage {
 public:
  enum Control : int32_t { kBarColour = 1, kBackColour, kTextColourLabel, kTextColour, kTransparent, kTextDiffers };

  CBarcodeColorPS() : CPropertyPage("&Color Dialog") {}
  int32_t SetObject(CLabelObject* object) {
    m_object = object;
    return 0;
  }

  // The three colour buttons (colour references).
  CColourPicker& BarColour() { return m_bar; }
  CColourPicker& BackColour() { return m_back; }
  CColourPicker& TextColour() { return m_text; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;
  // "Text Color is Different" clicked (its check already in Ctl(kTextDiffers)).
  void OnTextDiffersClicked();

 private:
  CLabelObject* m_object = nullptr;
  int32_t m_initializing = 0;
  CColourPicker m_bar, m_back, m_text;
};

}  // namespace zt
