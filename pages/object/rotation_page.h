// The Rotation page: one angle in whole degrees, from eight preset buttons around a dial or typed. Showing the
// page disables it, with the angle reset to 0, where the object cannot turn.
#pragma once

#include <array>
#include <cstdint>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CRotationPS : public CPropertyPage {
 public:
  // The dial's angles, in the order its buttons are kept.
  static constexpr std::array<int, 8> kPresetAngles = {90, 45, 0, 315, 270, 225, 180, 135};

  CRotationPS() : CPropertyPage("Rotation") {}

  int32_t SetObject(CLabelObject* object, int32_t textObject);
  // Set on rectangle and arrow sheets: a slant turns the page off.
  int32_t m_slantSensitive = 0;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnOK() override;

  // A click on the preset button of that angle.
  void OnPresetAngle(int angle);
  // The angle edit changed.
  void OnAngleChanged();

  // The button of an angle of the dial, null for any other angle.
  PageCheck* PresetButton(int angle);

  PageNumber angle{9, 4};
  std::array<PageCheck, 8> presets;

 private:
  void EnableAll(bool enabled);
  void ResetAngle();
  void CheckAngle(int angle);
  int32_t NormalizedAngle() const;

  CLabelObject* m_object = nullptr;
  int32_t m_textObject = 0;
  bool m_initialising = false;
};

}  // namespace zt
