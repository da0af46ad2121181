// The text functions that can be applied to a variable value (pad, cut, case, round, FNC1, MICR filter).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_function_code.h"

namespace zt {

// The FNC1 that PrependFNC1 and AppendFNC1 add.
inline constexpr char kTextFunctionFnc1 = static_cast<char>(202);

// `value` transformed by function `code` with its count, zero-based start and pad text; an unknown code
// leaves it unchanged. Whatever the object kind: linked fields and barcode database values use it too.
std::string ApplyTextFunctionRules(std::string_view value, int32_t code, int32_t count, int32_t start,
                                   std::string_view padText);

}  // namespace zt
