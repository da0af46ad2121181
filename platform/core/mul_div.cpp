/*
 * Scales and converts numbers to int32 with a defined result where plain arithmetic would
 * overflow.
 */
#include "platform/core/mul_div.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zt {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t p = int64_t(a) * b;
  int64_t q = p / c, r = p % c;
  // Division cuts toward zero, so a remainder of at least half moves q one further out: -3 x 1 / 2
  // gives q = -1, r = -1, then -2.
  if (2 * std::llabs(r) >= std::llabs(int64_t(c))) q += ((p < 0) != (c < 0)) ? -1 : 1;
  if (q > std::numeric_limits<int32_t>::max() || q < std::numeric_limits<int32_t>::min()) return -1;
  return int32_t(q);
}

int32_t TruncateToInt32(double v) {
  // Negated so that NaN, which fails both comparisons, gives 0 too.
  if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
  return int32_t(v);
}

int32_t TruncateClampedToInt32(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::clamp(std::trunc(v), double(std::numeric_limits<int32_t>::min()),
                            double(std::numeric_limits<int32_t>::max())));
}

}  // namespace zt
