// The one check of GS1 element strings, for every GS1 carrier: the data is read as element strings and each is
// held to GS1's table of AIs (gs1_ai.h), or the data is refused naming the AI, the value and why. Nothing is
// dropped, cut, padded or recomputed, except what a key's reading adds (gs1_short_keys.h: zeros in front of a key
// that ends in its check digit, and the check digit of an SSCC or a GTIN given fewer digits than its key) and a
// date written as a date (2026-01-31, as data sources give dates) where the AI holds one date as YYMMDD. The
// DataBar symbols of one GTIN read it here too: a label's DataBar-14 and GS1-128 print one GTIN alike.
//
// How the element strings travel does not matter here: the caller cuts its data into segments where an FNC1 (or
// a row boundary) stands and says which segments are rows of a custom identifier. A segment holds element strings
// in GS1's bracketed notation ("(01)04012345678901(17)260131", a "(" inside a value written "\("), or as plain
// digits ("0104012345678901" "17260131"), where an element of predefined length ends at its length and any
// other at the segment's end. An empty "()" in front (an empty AI box) names no AI: the text after it is read.
//
//   const gs1::Segment rows[] = {{"(01)04012345678901(17)260131"}, {"(7777)AB CD", true}};
//   const gs1::Checked checked = gs1::CheckElementStrings(rows, gs1::Carrier::gs1_128);
//   if (!checked.ok) Refuse(checked.refusal.why);          // "(17) \"261301\" is not a date (YYMMDD)"
//   for (const gs1::Element& e : checked.elements) ...     // ai "01", value "04012345678901", fnc1After false
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gs1 {

// The carrier whose own rules apply beside GS1's: GS1-128 holds 48 data characters, DataBar Expanded 74 digits
// (41 letters), the other DataBars one GTIN, Limited one beginning with 0 or 1. The 2D carriers and composite
// components add no rule here: their size is their encoder's to check.
enum class Carrier { gs1_128, dataBarExpanded, dataBar, dataBarLimited, dataMatrix, qrCode, composite };

struct Segment {
  std::string_view text;
  bool custom = false;  // a row of a custom identifier: "(" identifier ")" value, carried as given
};

struct Element {
  std::string ai;
  std::string value;  // as it is to be encoded
  bool custom = false;
  // An FNC1 must follow the element when another follows it: its length is not predefined (custom rows too).
  bool fnc1After = false;
};

struct Refusal {
  enum class Fault { tooLong, tooShort, checkDigit, other };
  std::string ai;     // the AI's digits; empty when the refusal names none
  std::string value;  // the value (or text) as given
  std::string why;    // one phrase, e.g. (01) "04012345678900" ends in the check digit 0 where 1 belongs
  Fault fault = Fault::other;
};

struct Checked {
  bool ok = false;
  std::vector<Element> elements;
  Refusal refusal;

  // "(01)04012345678901(17)260131": GS1's bracketed notation of the elements.
  std::string Bracketed() const;
  // The element string as a symbol carries it: AI and value, `fnc1` between elements where one is needed.
  std::string ElementString(std::string_view fnc1) const;
};

Checked CheckElementStrings(std::span<const Segment> segments, Carrier carrier, int32_t currentYear);
// The same with this year's century window for two-digit years.
Checked CheckElementStrings(std::span<const Segment> segments, Carrier carrier);

// Characters a custom identifier's row may hold (the program's own set, wider than GS1's).
bool IsCustomAiChar(unsigned char c);

// GS1-128's and DataBar Expanded's own limits, in data characters (AI digits, values and the FNC1 separators).
inline constexpr size_t kGs1128MaxCharacters = 48;
inline constexpr size_t kDataBarExpandedMaxDigits = 74;
inline constexpr size_t kDataBarExpandedMaxLetters = 41;

}  // namespace gs1
