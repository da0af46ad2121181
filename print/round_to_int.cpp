/*
 * Truncates first, then moves one away from zero if the fraction is at least a half.
 */
#include "print/round_to_int.h"

#include <cmath>

namespace zt {

int32_t RoundToInt(double value) {
  // Written as a negated test so that NaN, like out-of-range input, returns 0.
  if (!(std::fabs(value) < 2147483647.0)) return 0;
  int32_t t = int32_t(value);
  if (std::fabs(value - t) >= 0.5) return value > 0 ? t + 1 : t - 1;
  return t;
}

}  // namespace zt
