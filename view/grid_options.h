// The grid options of the design view: the spacing that a divisions choice gives in a measurement unit.
#pragma once

#include <cstdint>

namespace zt {

class CGridOptions {
 public:
  // Grid spacing in twips for a divisions index ("Automatic", 1, 2, 4, 5, 8, 10, 12, 20) and a unit (0 inch,
  // 1 millimetre, 2 centimetre). An index outside the list counts as "Automatic".
  static double GetGridStep(int32_t divisionsIndex, int32_t unit);
};

}  // namespace zt
