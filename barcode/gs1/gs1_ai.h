// GS1 application identifiers whose element strings have a predefined length (GS1 General Specifications,
// "element strings with predefined length"): after any other element a separator (FNC1) must follow unless
// the element is the last one.
#pragma once

#include <cstdint>
#include <string_view>

namespace gs1 {

// Total digits of identifier and data for an identifier whose first two digits are in the table; 0 when the
// identifier's length is not predefined.
int32_t PredefinedElementLength(std::string_view aiDigits);

}  // namespace gs1
