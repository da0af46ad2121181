// Reed-Solomon error correction of PDF417 and MicroPDF417 over the integers modulo 929.
#pragma once

#include <vector>

namespace zt::pdf417 {

// a0 .. a(k-1) of the generator polynomial (x - 3)(x - 3^2) ... (x - 3^k), lowest order first.
const std::vector<int>& GeneratorCoefficients(int k);

// The k error-correction codewords of the data, in symbol order (highest order first).
std::vector<int> ErrorCorrectionCodewords(const std::vector<int>& data, int k);

}  // namespace zt::pdf417
