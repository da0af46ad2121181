// The Dimension page: an object's position and size typed in the document's unit, and its rotation where the
// sheet has no rotation page. The typed values are kept beside the twips, so a value shows again as typed while
// it still agrees with the twips, and a value within 3 twips of the opening one keeps the opening twips.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

// An angle brought into 0 to 360 by whole turns; 360 stays 360.
int32_t NormalizeDegrees(int64_t degrees);

class CDimensionPS : public CPropertyPage {
 public:
  static constexpr int32_t kTemplate = 186;

  explicit CDimensionPS(int32_t dialogTemplate = kTemplate, std::string caption = "&Dimension")
      : CPropertyPage(std::move(caption)), m_template(dialogTemplate) {}

  int32_t SetObject(CLabelObject* object, int32_t unit, int32_t textFlag);
  int32_t Template() const { return m_template; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnOK() override;
  // The rotation edit changed.
  virtual void OnAngleChanged();

  // Set by the design view after construction.
  int32_t m_rotationOwnPage = 0;
  int32_t m_hideRotationInternational = 0;
  int32_t m_hideRotation = 0;

  // Four decimals: a typed value such as 0.3333 in shows again as typed.
  PageNumber left{3, 4};
  PageNumber top{3, 4};
  PageNumber width{3, 4};
  PageNumber height{3, 4};
  // "Inches", "mm" or "cm" beside each edit.
  PageText unitLabel;
  // "Rotation Angle", its edit and "Degrees" share this state.
  PageNumber rotation{-3, 0};

 protected:
  CLabelObject* m_object = nullptr;
  int32_t m_unit = 0;
  int32_t m_textFlag = 0;

 private:
  int32_t m_template;
  // The object's left, top, width and height when the page opened.
  double m_opening[4] = {};
};

}  // namespace zt
