/*
 * Truncates toward zero, then steps one away from zero when the dropped fraction exceeds one half.
 */
#include "view/round_to_nearest_int.h"

#include <cmath>

namespace zt {

int32_t RoundToNearestInt(double value) {
  // Written as a negated comparison so that NaN also returns 0; values beyond the range never
  // reach the cast, where they would be undefined.
  if (!(std::fabs(value) < 2147483647.0)) return 0;
  int32_t n = int32_t(value);
  if (value > 0) return value - n > 0.5 ? n + 1 : n;
  // For -2.6, n is -2 and the fraction 0.6, giving -3; for -2.5 the fraction is exactly 0.5 and n
  // stays.
  return std::fabs(value) - std::abs(n) > 0.5 ? n - 1 : n;
}

}  // namespace zt
