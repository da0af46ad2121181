// Program text (UTF-8) to and from the toolkit's strings.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "platform/core/text.h"

namespace zt {

// A damaged byte shows as U+FFFD rather than emptying the whole text, as the toolkit's own conversion would.
inline wxString ToWx(std::string_view utf8) {
  if (IsValidUtf8(utf8)) return wxString::FromUTF8Unchecked(utf8.data(), utf8.size());
  const std::string valid = ValidUtf8(utf8);
  return wxString::FromUTF8Unchecked(valid.data(), valid.size());
}
// Also for paths: native paths are UTF-8 too.
inline std::string FromWx(const wxString& text) { return text.utf8_string(); }

}  // namespace zt
