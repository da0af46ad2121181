// The text functions that can be applied to a variable value (pad, cut, case, round, FNC1, MICR filter).
#pragma once

#include <cstdint>
#include <string>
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

// The FNC1 that PrependFNC1 and AppendFNC1 add.
inline constexpr char kTextFunctionFnc1 = static_cast<char>(202);

// `value` transformed by function `code` with its count, zero-based start and pad text; an unknown code
// leaves it unchanged. Whatever the object kind: linked fields and barcode database values use it too.
std::string ApplyTextFunctionRules(std::string_view value, int32_t code, int32_t count, int32_t start,
                                   std::string_view padText);

}  // namespace zt
