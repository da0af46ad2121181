// MSI (id 21): digits only, at most 34, with one modulo-10 check digit that is always drawn.
#pragma once

#include <string>
#include <string_view>

namespace zt::msi {

inline constexpr int kMaxData = 34;

// The MSI modulo-10 check digit; -1 for data longer than 34 characters (drawn without check digit).
int CheckDigit(std::string_view data);
// Twelve modules of a digit (its four bits, "bss" for 0 and "bbs" for 1), empty for any other character.
std::string DigitPattern(char c);
// Lenient validation: empty data, or data without digits, gives `fallback`; else the digits cut to 34.
std::string Validate(std::string_view data, std::string_view fallback);

}  // namespace zt::msi
