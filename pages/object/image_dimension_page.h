// The image sheet's Dimension page: the object's position and size, and whether its picture keeps its aspect
// ratio (offered only while the image is not rotated; stored either way).
#pragma once

#include <cstdint>

#include "pages/object/dimension_page.h"

namespace zt {

class CImagePropertiesPS : public CDimensionPS {
 public:
  static constexpr int32_t kTemplate = 250;

  CImagePropertiesPS() : CDimensionPS(kTemplate) {}

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;
  void OnAngleChanged() override;

  // "Preserve Aspect Ratio".
  PageCheck keepAspect;
};

}  // namespace zt
