// The texts of the length and count boxes of the stock dialogs: lengths with three decimals, counts whole;
// read back from the start of the text as the number boxes take it (nothing readable is 0).
#pragma once

#include <cstdint>
#include <string>

namespace zt {

std::string FormatLength(double value);
std::string FormatCount(int32_t value);
double ParseLength(const std::string& text);
int32_t ParseCount(const std::string& text);

}  // namespace zt
