#include "barcode/gs1/gs1_short_keys.h"

namespace gs1 {

namespace {

struct ShortKeyRow {
  std::string_view first, last;  // a range of AIs of one length
  ShortKey reading;
};

// GS1-128's own reading of the keys it has always carried: a check digit is computed for an SSCC and a GTIN
// alone; the others are only completed with zeros. Any AI not here (416, 417 and 8017 among the keys) is judged
// as given.
constexpr ShortKeyRow kShortKeys[] = {
    {"00", "00", ShortKey::checkDigitAdded},   // SSCC
    {"01", "01", ShortKey::checkDigitAdded},   // GTIN
    {"02", "02", ShortKey::zerosInFront},      // GTIN of contained trade items
    {"03", "03", ShortKey::gtinZeros},         // GTIN of a made-to-order item
    {"402", "402", ShortKey::zerosInFront},    // GSIN
    {"410", "415", ShortKey::zerosInFront},    // GLNs: ship to, bill to, purchased from, ship for, location, pay to
    {"8018", "8018", ShortKey::zerosInFront},  // GSRN of a service recipient
};

}  // namespace

ShortKey ShortKeyReading(std::string_view ai) {
  for (const ShortKeyRow& row : kShortKeys)
    if (ai.size() == row.first.size() && ai >= row.first && ai <= row.last) return row.reading;
  return ShortKey::asGiven;
}

}  // namespace gs1
