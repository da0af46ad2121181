// What the EAN/UPC family carries of its data, read exactly: the digits as given, with only what the
// standards add (a check digit the data leaves out, the EAN-13 form of an ISBN-10 or an ISSN, the canonical
// UPC-E form of a UPC-A number), or the reason the data cannot be carried as it is.
//
// The length of the data tells its form without doubt; the input format options of ISBN and ISSN only allow
// the nine digits that follow the prefix (format 1). The check digit of a form that shows one must be right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"

namespace zt::eanupc {

// The family's entry forms, one row a symbology (EAN-13, UPC-A, EAN-8, UPC-E, ISBN, ISSN and the two add-ons):
// the symbol's digits before the check digit, which may be typed after them, the other forms that become those
// digits, the prefix a new object holds in its own box and the input format a database field is read in. The
// rows read their data with the reading below; nullptr for a symbology of another family.
const zt::EntryRow* EntryRowOf(int32_t symbology);

// The options that change how book and serial numbers are read.
struct ReadingOptions {
  int isbnType = 0;         // 0 ISBN-10 text, 1 ISBN-13 text, 2 and 3 ISMN
  int isbnInputFormat = 0;  // 1: the nine digits after the prefix may be given alone
  int issnInputFormat = 0;  // 1: the nine digits after the prefix may be given alone
};

// A main symbol alone (main types of ean_upc_composite_rules.h: EAN-13, ISBN, ISSN, UPC-A, UPC-E, EAN-8).
// Carried: every digit of the symbol, the check digit last (UPC-E: number system, six digits, check digit).
zt::DataVerdict ReadMainSymbol(int mainType, std::string_view data, const ReadingOptions& options);
// A two-digit (add-on kind 0) or five-digit (1) add-on alone. Carried: its digits.
zt::DataVerdict ReadAddOn(int addOnKind, std::string_view data);
// A main symbol followed by its add-on's digits. Carried: the main symbol's digits, then the add-on's.
zt::DataVerdict ReadMainWithAddOn(int mainType, int addOnKind, std::string_view data, const ReadingOptions& options);

// How many of the carried characters belong to the main symbol: 13, 12 (UPC-A) or 8 (UPC-E, EAN-8).
size_t CarriedMainLength(int mainType);

}  // namespace zt::eanupc
