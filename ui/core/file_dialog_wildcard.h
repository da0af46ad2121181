// The program's file-dialog filters in the toolkit's form.
#pragma once

#include <wx/string.h>

#include <string_view>

#include "ui/core/text.h"

namespace zt {

// A filter as the program writes it (pairs of description and pattern, each followed by "|", the list closed by
// one more: "Server Info Files (*.lbi)|*.lbi||") in the toolkit's form, the pairs without the closing bars. A
// description left without its pattern is dropped: the toolkit refuses a whole list for it.
inline wxString FileDialogWildcard(std::string_view filter) {
  while (!filter.empty() && filter.back() == '|') filter.remove_suffix(1);
  size_t bars = 0;
  for (char c : filter) bars += c == '|';
  if (bars % 2 == 0) {
    const size_t last = filter.rfind('|');
    filter = last == std::string_view::npos ? std::string_view() : filter.substr(0, last);
  }
  return ToWx(filter);
}

}  // namespace zt
