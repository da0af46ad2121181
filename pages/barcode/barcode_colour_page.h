// "&Color" of the barcode sheet: bar and background colours, a transparent background and an optional
// colour of its own for the human-readable text.
#pragma once

#include <cstdint>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CBarcodeColorPS : public CPropertyPage {
 public:
  // The controls' window ids, counted from the window's id base.
  enum Control : int32_t { kBarColour = 1, kBackColour, kTextColourLabel, kTextColour, kTransparent, kTextDiffers };

  CBarcodeColorPS() : CPropertyPage("&Color") {}
  int32_t SetObject(CLabelObject* object) {
    m_object = object;
    return 0;
  }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;
  // "Text Color is Different" clicked (its check already in textDiffers).
  void OnTextDiffersClicked();

  PageColour barColour;
  PageColour backColour;
  PageCheck transparent;
  PageCheck textDiffers;
  // The text colour button, shown and enabled with its label.
  PageColour textColour;

 private:
  CLabelObject* m_object = nullptr;
  int32_t m_initializing = 0;
};

}  // namespace zt
