// The text functions that a linked field, a database field or a text applies to a value, in the order the
// Apply Function dialog lists them; the code is what label objects store.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zt {

enum TextFunctionCode : int32_t {
  functionNone = 0,
  functionLeftpad = 1,
  functionRightpad = 2,
  functionLength = 3,
  functionMakeLowerCase = 4,
  functionMakeUpperCase = 5,
  functionTrim = 6,
  functionLeft = 7,
  functionRight = 8,
  functionMid = 9,
  functionPrependFnc1 = 10,
  functionAppendFnc1 = 11,
  functionRound = 12,
  functionFilterMicrE13b = 13,
};

inline constexpr int32_t kTextFunctionCount = 14;

// The function names, indexed by code.
inline constexpr std::array<std::string_view, kTextFunctionCount> kTextFunctionNames = {
    "None", "Leftpad", "Rightpad", "Length",      "MakeLowerCase", "MakeUpperCase", "Trim",
    "Left", "Right",   "Mid",      "PrependFNC1", "AppendFNC1",    "Round",         "FilterMICR_E13B"};

}  // namespace zt
