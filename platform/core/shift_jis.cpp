/*
 * Converts between Shift JIS and UTF-8 by handing both directions to the general text converters
 * under the name CP932.
 */
#include "platform/core/shift_jis.h"

#include "platform/core/text.h"

namespace zt {

std::optional<std::string> ShiftJisToUtf8(std::string_view shiftJis) { return DecodeText(shiftJis, "CP932"); }

std::optional<std::string> Utf8ToShiftJis(std::string_view utf8) {
  const std::optional<Bytes> bytes = EncodeText(utf8, "CP932");
  if (!bytes) return std::nullopt;
  return std::string(CharsOf(*bytes));
}

}  // namespace zt
