// The one GS1 check (gs1_elements.h) for the GS1-128 and DataBar Expanded encoders: data given as units, parted
// at its FNC1 units, or as a byte string with FNC1 as the byte 202 or 208 between segments; elements in
// brackets. Besides GS1's rules it refuses what such a text cannot carry: a "(" or ")" inside a value (the
// encoders read brackets as AI marks), and DataBar Expanded data beyond the bits of its symbol.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_units.h"
#include "barcode/gs1/gs1_elements.h"

namespace zt::gs1_128 {

enum class Gs1Symbol {
  gs1_128,          // elements joined by FNC1 (202)
  dataBarExpanded,  // elements one after the other
};

using ElementRefusal = gs1::Refusal;

struct ElementCheck {
  bool ok = false;
  // The data to encode: "(" AI ")" value per element, joined as the symbol's encoder reads them.
  std::string text;
  // The same as units: the elements' letters, with an FNC1 unit between GS1-128's elements.
  BarcodeData units;
  // GS1-128: the custom flag of each element of text, in order (empty for DataBar Expanded, which has none).
  std::vector<int32_t> flags;
  ElementRefusal refusal;
};

// The segments of data, cut at every FNC1 (202 or 208); customFlags[j] 1 marks segment j as a custom row.
std::vector<gs1::Segment> SplitAtFnc1(std::string_view data, const std::vector<int32_t>& customFlags);

// data: element strings in GS1's bracketed notation ("(01)...(17)...") or as plain digits
// ("0104012345678901"), segments split by FNC1 (202 or 208). customFlags[j] 1 marks segment j as one row of a
// custom identifier (taken as "(" identifier ")" value, not looked up). currentYear places a two-digit year
// in GS1's century window.
ElementCheck CheckElementStrings(std::string_view data, const std::vector<int32_t>& customFlags, Gs1Symbol symbol,
                                 int32_t currentYear);
// The same with this year's window.
ElementCheck CheckElementStrings(std::string_view data, const std::vector<int32_t>& customFlags, Gs1Symbol symbol);
// Whether the text a DataBar Expanded check carries fits the symbol's bits.
using FitJudge = std::function<bool(const std::string& text)>;
// The texts the FNC1 units of data part (their letters as UTF-8, for the check to name a letter beyond GS1's sets
// within its element); nullopt, with `why`, for data holding any other function character.
std::optional<std::vector<std::string>> PartAtFnc1Units(const BarcodeData& data, Gs1Symbol symbol, std::string& why);
// What a check gives of data it carries: its text and its units, or the text alone (for an encoder's own verdict,
// which reads the text).
enum class Gives { textAndUnits, text };
// Data given as units, parted at its FNC1 units (no byte stands in for one; its letters as they are), with this
// year's window; any other function character is refused. `fits` judges DataBar Expanded's fit (else a
// symbol is encoded to judge it).
ElementCheck CheckElementUnits(const BarcodeData& data, Gs1Symbol symbol, const FitJudge* fits = nullptr,
                               Gives gives = Gives::textAndUnits);
// The same over segments already parted (data given as units parts them at its FNC1s, with no byte standing in
// for one), with this year's window.
ElementCheck CheckElementSegments(std::span<const gs1::Segment> segments, Gs1Symbol symbol);

}  // namespace zt::gs1_128
