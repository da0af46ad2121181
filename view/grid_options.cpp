#include "view/grid_options.h"

namespace zt {

double CGridOptions::GetGridStep(int32_t divisionsIndex, int32_t unit) {
  static constexpr int kDivisions[] = {1, 1, 2, 4, 5, 8, 10, 12, 20};
  const bool inches = unit == 0;
  if (divisionsIndex < 1 || divisionsIndex > 8) return inches ? 180.0 : 113.38582677165356;
  return (inches ? 1440.0 : 566.9291338582677) / kDivisions[divisionsIndex];
}

}  // namespace zt
