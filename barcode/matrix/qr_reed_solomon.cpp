#include "barcode/matrix/qr_reed_solomon.h"

#include <algorithm>
#include <array>

namespace zt::qr {
namespace {

struct FieldTables {
  std::array<int16_t, 256> antilog{};
  std::array<int16_t, 256> log{};
};

constexpr FieldTables MakeFieldTables() {
  FieldTables t;
  int v = 1;
  for (int e = 0; e < 256; ++e) {
    t.antilog[e] = static_cast<int16_t>(v);
    if (e < 255) t.log[v] = static_cast<int16_t>(e);
    v <<= 1;
    if (v & 0x100) v ^= 285;
  }
  return t;
}

constexpr FieldTables kField = MakeFieldTables();

constexpr int Multiply(int a, int b) {
  if (a == 0 || b == 0) return 0;
  int e = kField.log[a] + kField.log[b];
  if (e >= 255) e -= 255;
  return kField.antilog[e];
}

// The error-correction counts for which the standard gives a generator polynomial.
constexpr std::array<int, 36> kGeneratorDegrees = {2,  5,  6,  7,  8,  10, 13, 14, 15, 16, 17, 18,
                                                   20, 22, 24, 26, 28, 30, 32, 34, 36, 40, 42, 44,
                                                   46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68};

struct Generator {
  int degree = 0;
  std::array<int, 68> coefficients{};
};

constexpr Generator MakeGenerator(int n) {
  // poly[0] is the leading coefficient; multiply in (x - a^i) one factor at a time.
  std::array<int, 69> poly{};
  poly[0] = 1;
  for (int i = 0; i < n; ++i) {
    int root = kField.antilog[i];
    for (int j = i + 1; j >= 1; --j) poly[j] = poly[j] ^ Multiply(poly[j - 1], root);
  }
  Generator g;
  g.degree = n;
  for (int j = 0; j < n; ++j) g.coefficients[j] = poly[j + 1];
  return g;
}

constexpr std::array<Generator, kGeneratorDegrees.size()> MakeGenerators() {
  std::array<Generator, kGeneratorDegrees.size()> all{};
  for (size_t i = 0; i < kGeneratorDegrees.size(); ++i) all[i] = MakeGenerator(kGeneratorDegrees[i]);
  return all;
}

constexpr auto kGenerators = MakeGenerators();

}  // namespace

int GFAntilog(int exponent) { return kField.antilog[exponent & 0xFF]; }
int GFLog(int value) { return kField.log[value & 0xFF]; }
int GFMultiply(int a, int b) { return Multiply(a, b); }

std::span<const int> GeneratorPolynomial(int n) {
  for (const auto& g : kGenerators)
    if (g.degree == n) return {g.coefficients.data(), static_cast<size_t>(n)};
  const auto& largest = kGenerators.back();
  return {largest.coefficients.data(), static_cast<size_t>(largest.degree)};
}

std::vector<uint8_t> ComputeBlockEC(std::span<const uint8_t> data, int n) {
  std::span<const int> g = GeneratorPolynomial(n);
  const int degree = static_cast<int>(g.size());
  std::vector<int> r(degree, 0);
  for (uint8_t d : data) {
    int f = d ^ r[0];
    for (int j = 0; j + 1 < degree; ++j) r[j] = r[j + 1] ^ Multiply(f, g[j]);
    r[degree - 1] = Multiply(f, g[degree - 1]);
  }
  std::vector<uint8_t> ec(r.begin(), r.end());
  return ec;
}

}  // namespace zt::qr
