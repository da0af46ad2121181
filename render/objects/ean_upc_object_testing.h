// Test support: the label object's settings that give its generator an EAN/UPC case's reading settings
// (barcode/linear/ean_upc_verdict_cases.h), for the tests that hold labels to the family's verdicts.
#pragma once

#include "barcode/linear/ean_upc_verdict_cases.h"
#include "model/label_object.h"

namespace zt::testing {

// A label has no setting for the ISBN and ISSN input formats that take the digits after the prefix: its data
// prefix does that work, so such cases are not the label's.
inline bool LabelExpresses(const eanupc::testing::ReadingSettings& s) {
  return s.isbnInputFormat == 0 && s.issnInputFormat == 0;
}

// The case's data is the whole data the generator takes: no data prefix is put before it.
inline void ApplyReadingSettings(const eanupc::testing::ReadingSettings& s, CLabelObject& o) {
  // The object counts add-ons from "none"; the generator from two digits.
  o.addOn = s.addOn == 0 ? 1 : s.addOn == 1 ? 2 : 0;
  o.upceInput = s.upceInputFormat;
  o.isbnOption = s.isbnType >= 2 ? 1 : 0;
  o.useHyphens = s.isbnType == 3 ? 1 : 0;
  o.isbn13 = s.isbnType == 1 ? 1 : 0;
  o.dataPart1.clear();
}

}  // namespace zt::testing
