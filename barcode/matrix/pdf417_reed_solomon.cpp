/*
 * Computes Reed-Solomon check codewords modulo 929 by dividing the data by a generator polynomial
 * in a shift register; the polynomial's coefficients are worked out once for each k and kept in a
 * cache behind a mutex.
 */
#include "barcode/matrix/pdf417_reed_solomon.h"

#include <map>
#include <mutex>

namespace zt::pdf417 {

namespace {
constexpr int kPrime = 929;

std::vector<int> ComputeCoefficients(int k) {
  // Multiply out from 1, one root at a time; poly[i] is the coefficient of x^i.
  std::vector<int> poly{1};
  int root = 1;
  for (int i = 1; i <= k; ++i) {
    root = root * 3 % kPrime;
    std::vector<int> next(poly.size() + 1, 0);
    for (size_t j = 0; j < poly.size(); ++j) {
      next[j + 1] = (next[j + 1] + poly[j]) % kPrime;
      // Adding kPrime keeps the difference from going negative. For k = 2 the roots 3 and 9 give
      // x^2 - 12x + 27, stored as 27 and 917.
      next[j] = (next[j] + kPrime - poly[j] * root % kPrime) % kPrime;
    }
    poly = std::move(next);
  }
  poly.pop_back();  // the leading 1
  return poly;
}
}  // namespace

const std::vector<int>& GeneratorCoefficients(int k) {
  static std::mutex mutex;
  static std::map<int, std::vector<int>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(k);
  if (it == cache.end()) it = cache.emplace(k, ComputeCoefficients(k < 0 ? 0 : k)).first;
  // Map entries do not move on insertion and none is erased, so the reference outlives the lock.
  return it->second;
}

std::vector<int> ErrorCorrectionCodewords(const std::vector<int>& data, int k) {
  if (k <= 0) return {};
  const std::vector<int>& a = GeneratorCoefficients(k);
  std::vector<int> e(static_cast<size_t>(k), 0);
  // Every e[j] stays below kPrime, so one subtraction replaces the second modulo.
  const auto subtract = [](int x, int y) { return x >= y ? x - y : x + kPrime - y; };
  for (int d : data) {
    const int t = (d + e[k - 1]) % kPrime;
    for (int j = k - 1; j >= 1; --j) e[j] = subtract(e[j - 1], t * a[j] % kPrime);
    e[0] = subtract(0, t * a[0] % kPrime);
  }
  std::vector<int> out;
  out.reserve(static_cast<size_t>(k));
  // The remainder is negated; 0 stays 0, as 929 is no codeword.
  for (int j = k - 1; j >= 0; --j) out.push_back(e[j] == 0 ? 0 : kPrime - e[j]);
  return out;
}

}  // namespace zt::pdf417
