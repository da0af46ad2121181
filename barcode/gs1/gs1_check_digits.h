// GS1 helpers that the data dialogs and the GS1 check share; they need no encoder.
#pragma once

#include <cstdint>
#include <string_view>

namespace gs1 {

// Modulo-10 check digit, weights 3 and 1 from the rightmost digit. Characters that are not digits are skipped.
int32_t CalcMod10CheckDigit(std::string_view digits);
// (length - 1) / 2 for a text of odd length below 20, else -1.
int32_t GetMiddleIndex(std::string_view text);

}  // namespace gs1
