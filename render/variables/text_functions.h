// The text functions that can be applied to a variable value (pad, cut, case, round, FNC1, MICR filter).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_function_code.h"

namespace zt {

// The FNC1 that PrependFNC1 and AppendFNC1 add: the letter that barcode data takes for it (byte 202 of
// Windows-1252, as the encoders read their data).
inline constexpr std::string_view kTextFunctionFnc1 = "\u00CA";

// `value` transformed by function `code` with its count, zero-based start and pad text; an unknown code
// leaves it unchanged. Whatever the object kind: linked fields and barcode database values use it too.
std::string ApplyTextFunctionRules(std::string_view value, int32_t code, int32_t count, int32_t start,
                                   std::string_view padText);

}  // namespace zt
