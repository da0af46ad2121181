// The character classes behind the Data page's masks: one symbol per class, each with its test and, for the
// classes the symbology reads in capitals, a conversion to upper case.
#pragma once

#include <string_view>
#include <vector>

#include "platform/controls/masked_behavior.h"

namespace zt {

// The ten symbols of the data edit: ? # $ [ ] { } : ^ @.
std::vector<CMaskSymbol> DataEditMaskSymbols();
// The six-digit UPC-E edit: # only.
std::vector<CMaskSymbol> UpcEditMaskSymbols();
// The second part of the single AI entry: ? and #.
std::vector<CMaskSymbol> SecondPartMaskSymbols();

// A letter, a digit or one of . ; , - / : (the GS1 builders' own masked edits).
int IsGs1BuilderChar(int c);

// What the field-name edit refuses.
inline constexpr std::string_view kFieldNameRefused = "%'*\"+?><:\\ _()[]{}!~`@#$^&-=|/.,;";

}  // namespace zt
