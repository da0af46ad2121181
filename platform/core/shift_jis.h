// Shift JIS (code page 932) text, the encoding of double-byte characters in QR Code data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

// Nothing when the input is not valid in the source encoding or cannot be held in the target one.
std::optional<std::string> ShiftJisToUtf8(std::string_view shiftJis);
std::optional<std::string> Utf8ToShiftJis(std::string_view utf8);

}  // namespace zt
