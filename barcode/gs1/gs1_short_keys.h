// How a value shorter than its key is read, AI by AI, for the keys whose value ends in its check digit (an SSCC,
// a GTIN, a GLN, ...), before GS1's check judges it: the table is gs1_short_keys.cpp. Only (00) and (01) have a
// check digit computed: any shorter value is the key before its check digit, with zeros in front, so that
// (01) 978020137962 (an EAN-13 without its check digit) is 09780201379624 whatever its last digit happens to be.
// The other keys GS1-128 has always read take zeros in front and keep the check digit given, so that a key typed
// without its leading zeros (as a spreadsheet keeps a number) prints as itself, never as another key with a digit
// the program made up. A value longer than its key is never cut.
#pragma once

#include <cstdint>
#include <string_view>

namespace gs1 {

enum class ShortKey : uint8_t {
  asGiven,          // judged as given: a short value is refused by its length
  checkDigitAdded,  // shorter: the key before its check digit, with zeros in front; the check digit is appended
  zerosInFront,     // zeros in front up to the key's length, whatever length is given
  gtinZeros,        // a GTIN-13, -12 or -8 takes the zeros GS1 puts in front of it in a GTIN-14 field
};

// How the AI's value is read when it is shorter than its key.
ShortKey ShortKeyReading(std::string_view ai);

}  // namespace gs1
