// The text functions that can be applied to a variable value (pad, cut, case, round, FNC1, MICR filter).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_function_code.h"

namespace zt {

// The FNC1 that PrependFNC1 and AppendFNC1 add: its written name, which a barcode's data reads as FNC1 and which
// no letter of the value can be mistaken for.
inline constexpr std::string_view kTextFunctionFnc1 = "[[FNC1]]";

// `value` transformed by function `code` with its count, zero-based start and pad text; an unknown code
// leaves it unchanged. Whatever the object kind: linked fields and barcode database values use it too.
std::string ApplyTextFunctionRules(std::string_view value, int32_t code, int32_t count, int32_t start,
                                   std::string_view padText);

}  // namespace zt
