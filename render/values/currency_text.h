// The printed form of a currency text's value: an amount with symbol, decimals and separators, or in words.
#pragma once

#include <string>
#include <string_view>

namespace zt {

class CLabelObject;

inline constexpr const char* kInvalidValueText = "Invalid Value";
inline constexpr const char* kTooManyDigitsText = "Too Many Digits";

// The value as the object's currency settings print it; unchanged when the object is no currency text.
// Numbers are read and written in the C locale whatever LC_NUMERIC says.
std::string FormatCurrencyText(const CLabelObject& object, std::string_view value);

}  // namespace zt
