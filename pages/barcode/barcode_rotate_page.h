// "Rotation" of the barcode sheet: eight preset directions or any whole number of degrees. It edits the
// object's new angle (rotationChoice); the design view takes it over as the rotation.
#pragma once

#include <cstdint>
#include <string>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CBarcodeRotatePS : public CPropertyPage {
 public:
  // The controls' window ids, counted from the window's id base. kPreset + i is the radio button of 45 * i
  // degrees (0 right, counter-clockwise).
  enum Control : int32_t { kAngle = 1, kPreset = 10 };
  static constexpr int kPresetCount = 8;

  CBarcodeRotatePS();
  // The unit is not kept.
  int32_t SetObject(CLabelObject* object, int32_t unit);

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnOK() override;

  // A preset radio button clicked.
  void OnPresetClicked(int preset);
  // The user changed the edit box's text (the window passes what it now shows).
  void OnAngleChanged(const std::string& text);

  // Three whole digits at most, no decimals, no sign.
  PageNumber angle{-3, 0};
  PageCheck presets[kPresetCount];

 private:
  // Sets the edit box; its change notification follows, as the control's own would.
  void SetAngleText(int32_t degrees);
  int32_t AngleInRange() const;
  void CheckPresets();

  CLabelObject* m_object = nullptr;
  int32_t m_initializing = 0;
  // The angle the page opened with, the object's rotation.
  int32_t m_openedAngle = 0;
};

}  // namespace zt
