// Program text (Windows-1252) to and from the toolkit's strings.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "platform/core/text.h"

namespace zt {

inline wxString ToWx(std::string_view cp1252) { return wxString::FromUTF8(ToUtf8(cp1252)); }
inline std::string FromWx(const wxString& text) { return FromUtf8(text.utf8_string()); }
// Native paths are UTF-8 already.
inline wxString PathToWx(const std::string& path) { return wxString::FromUTF8(path); }
inline std::string PathFromWx(const wxString& path) { return path.utf8_string(); }

}  // namespace zt
