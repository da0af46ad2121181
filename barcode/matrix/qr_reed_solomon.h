// Reed-Solomon error correction of QR Code and Micro QR Code over GF(256), primitive polynomial 285.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zt::qr {

// alpha^e for e = 0..255 (entry 255 is 1 again).
int GFAntilog(int exponent);
// The exponent of a non-zero element.
int GFLog(int value);
int GFMultiply(int a, int b);

// The n coefficients of (x - a^0)(x - a^1)...(x - a^(n-1)) after the leading 1, highest power first.
// Counts without a table of the standard select the table of 68.
std::span<const int> GeneratorPolynomial(int n);

// The n error-correction codewords of one block, first register first.
std::vector<uint8_t> ComputeBlockEC(std::span<const uint8_t> data, int n);
// The same into ec, whose size is the count n.
void ComputeBlockEC(std::span<const uint8_t> data, std::span<uint8_t> ec);

}  // namespace zt::qr
