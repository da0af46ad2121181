/*
 * Computes QR error-correction codewords by Reed-Solomon division in the field of 256 elements.
 * The log and antilog tables, and then the generator polynomials built from them, are made at
 * compile time. ComputeBlockEC divides a block by the generator for its count, one data byte at a
 * time.
 */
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
    // antilog[255] is 1 again; storing it would replace log[1] = 0 by 255. log[0] stays 0 though
    // zero has no logarithm, so Multiply and ComputeBlockEC handle zero apart.
    if (e < 255) t.log[v] = static_cast<int16_t>(e);
    v <<= 1;
    // Reduces back to 8 bits: 128 doubles to 256, and 256 ^ 285 = 29.
    if (v & 0x100) v ^= 285;
  }
  return t;
}

constexpr FieldTables kField = MakeFieldTables();

constexpr std::array<uint8_t, 510> MakeDoubledAntilog() {
  std::array<uint8_t, 510> a{};
  // Two logs add up to 508 at most, within the 510 entries.
  for (int e = 0; e < 510; ++e) a[e] = static_cast<uint8_t>(kField.antilog[e % 255]);
  return a;
}

constexpr auto kDoubledAntilog = MakeDoubledAntilog();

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
    // Runs downward so that poly[j - 1] still holds its value from before this factor. For n = 2
    // the result is x^2 + 3x + 2, kept as 3, 2.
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

// A count missing from the list gets the degree 68 polynomial, so the span's length can differ
// from n.
std::span<const int> GeneratorPolynomial(int n) {
  for (const auto& g : kGenerators)
    if (g.degree == n) return {g.coefficients.data(), static_cast<size_t>(n)};
  const auto& largest = kGenerators.back();
  return {largest.coefficients.data(), static_cast<size_t>(largest.degree)};
}

void ComputeBlockEC(std::span<const uint8_t> data, std::span<uint8_t> ec) {
  std::span<const int> g = GeneratorPolynomial(static_cast<int>(ec.size()));
  const size_t degree = g.size();
  // The generator in exponent form, so that each data codeword costs one log look-up and then one antilog
  // look-up a coefficient (the antilog table doubled to skip the reduction modulo 255).
  std::array<uint8_t, 68> gLog, gMask;
  for (size_t j = 0; j < degree; ++j) {
    gLog[j] = static_cast<uint8_t>(kField.log[g[j]]);
    // A zero coefficient has log 0, which would act as a factor of 1; the mask cancels its
    // product.
    gMask[j] = g[j] ? 0xFF : 0;
  }
  std::array<uint8_t, 69> r{};
  for (uint8_t d : data) {
    const int f = d ^ r[0];
    // r is the running remainder, highest power first: each byte shifts it by one place and adds f
    // times the generator. A single data byte 1 with two check bytes leaves 3, 2.
    std::copy(r.begin() + 1, r.begin() + degree, r.begin());
    r[degree - 1] = 0;
    if (f == 0) continue;
    const uint8_t* a = kDoubledAntilog.data() + kField.log[f];
    for (size_t j = 0; j < degree; ++j) r[j] ^= a[gLog[j]] & gMask[j];
  }
  std::copy(r.begin(), r.begin() + std::min(degree, ec.size()), ec.begin());
  std::fill(ec.begin() + std::min(degree, ec.size()), ec.end(), uint8_t{0});
}

std::vector<uint8_t> ComputeBlockEC(std::span<const uint8_t> data, int n) {
  std::vector<uint8_t> ec(static_cast<size_t>(GeneratorPolynomial(n).size()));
  ComputeBlockEC(data, ec);
  return ec;
}

}  // namespace zt::qr
