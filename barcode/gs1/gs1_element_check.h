// The check that GS1 data passes before it is printed: every element string is read as given and encoded as
// given, or the data is refused with the reason. Nothing is dropped, cut, padded or recomputed, except what
// changes no number: a GTIN's or SSCC's missing check digit, the zeros that GS1 puts in front of a GTIN-8, -12
// or -13, and a date written as a date (2026-01-31, as data sources give dates) in a date identifier, which
// can hold it only as YYMMDD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt::gs1_128 {

enum class Gs1Symbol {
  gs1_128,          // elements joined by FNC1 (202); only the program's identifiers
  dataBarExpanded,  // elements one after the other; any identifier of 2 to 4 digits
};

struct ElementRefusal {
  std::string ai;     // the identifier's digits; empty when the text has none where it should
  std::string value;  // the value as given
  std::string why;    // one phrase, e.g. (01) "04012345678906" ends in the check digit 6 where 5 belongs
};

struct ElementCheck {
  bool ok = false;
  // The data to encode: "(" AI ")" value per element, joined as the symbol's encoder reads them.
  std::string text;
  // GS1-128: the custom flag of each element of text, in order.
  std::vector<int32_t> flags;
  ElementRefusal refusal;
};

// data: element strings in GS1's bracketed notation ("(01)...(17)...") or as plain digits
// ("0104012345678901"), segments split by FNC1 (202 or 208). customFlags[j] 1 marks segment j as one row of a
// custom identifier (taken as "(" identifier ")" value, not looked up). currentYear places a two-digit year
// in GS1's century window.
ElementCheck CheckElementStrings(std::string_view data, const std::vector<int32_t>& customFlags, Gs1Symbol symbol,
                                 int32_t currentYear);
// The same with this year's window.
ElementCheck CheckElementStrings(std::string_view data, const std::vector<int32_t>& customFlags, Gs1Symbol symbol);

}  // namespace zt::gs1_128
