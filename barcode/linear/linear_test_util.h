// Helpers shared by the linear symbologies' tests: element patterns as module strings and run widths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"

namespace zt::testing {

// An n/w pattern whose elements alternate bar, space, ... from a bar, as modules "1" bar and "0" space,
// narrow one module and wide `wide` modules.
inline std::string NarrowWideModules(std::string_view pattern, int wide) {
  std::string out;
  bool bar = true;
  for (char e : pattern) {
    out.append(e == 'n' ? 1 : static_cast<size_t>(wide), bar ? '1' : '0');
    bar = !bar;
  }
  return out;
}

// A "b"/"s" module pattern as "1"/"0".
inline std::string BarSpaceModules(std::string_view pattern) {
  std::string out;
  for (char m : pattern) out += m == 'b' ? '1' : '0';
  return out;
}

// Modules ("1" bar) as run widths, bar first; leading and trailing spaces are dropped (quiet zone).
inline std::vector<int> ModulesToWidths(std::string_view modules) {
  std::vector<int> widths;
  size_t end = modules.find_last_of('1');
  if (end == std::string_view::npos) return widths;
  modules = modules.substr(0, end + 1);
  for (char m : modules) {
    const bool isBar = m == '1';
    const bool lastIsBar = widths.size() % 2 == 1;
    if (!widths.empty() && isBar == lastIsBar)
      widths.back() += 1;
    else if (widths.empty() && !isBar)
      continue;
    else
      widths.push_back(1);
  }
  return widths;
}

// The code of the exception that strict validation throws for the data, 0 when it passes.
inline int StrictErrorCode(CBarcodeEncoder& encoder, std::string data) {
  try {
    encoder.ValidateData(data, 1);
  } catch (const CBarcodeException& e) {
    return e.GetCode();
  }
  return 0;
}

}  // namespace zt::testing
