// What the Data page's symbology option controls do to the data: prefix and number-system lists, the book price
// add-on, POSTNET and Intelligent Mail lengths, Codabar concatenation and Code 39 Trioptic marks. The page
// applies the results to its controls.
#pragma once

#include <cstdint>
#include <string>

#include "pages/data/report_list.h"

namespace zt {
class CLabelObject;
}  // namespace zt

// The marks shown before and after the data box of Code 39 Full ASCII.
struct DataBoxMarks {
  std::string before;
  std::string after;
};

// Sets the object's Trioptic flag from the box and returns the marks that go with it.
DataBoxMarks ApplyTriopticMode(zt::CLabelObject& object, bool ticked);

// The code column of the selected list row, trimmed; empty when no row (or a row without a code) is selected.
std::string SelectedListCode(const ReportListModel& list, int selectedRow);

// EAN prefix: the data with its first three characters (two for the in-store coupon prefix "99") replaced by
// `prefix`; sets or clears the object's in-store coupon flag. An empty prefix returns the data unchanged and
// leaves the flag.
std::string InsertEanPrefix(zt::CLabelObject& object, const std::string& data, const std::string& prefix);

// UPC-A number system and ISBN country group: the data's first characters, as many as `code` has, replaced by it.
std::string ReplaceLeadingCode(const std::string& data, const std::string& code);

// Five-digit book add-on from a suggested price: "5" (dollars) or "0" (pounds), then the price as four digits.
std::string PriceAddOnData(const std::string& priceText, bool pounds);

// A length choice of POSTNET (5, 6, 9 or 11 digits) or of the Intelligent Mail routing code (0, 5, 9 or 11
// digits after the 20-digit tracking code): the data edit's mask and its text padded on the right with "0".
struct LengthChoice {
  std::string mask;
  std::string data;
};
LengthChoice ApplyPostnetLength(const std::string& data, int32_t digits);
LengthChoice ApplyRoutingLength(const std::string& data, int32_t routingDigits);

// Codabar concatenation choices and the start and stop characters each selects.
enum class CodabarConcatenation { first, subsequent, none };
struct StartStopLetters {
  std::string start;
  std::string stop;
};
StartStopLetters CodabarConcatenationLetters(CodabarConcatenation choice);
