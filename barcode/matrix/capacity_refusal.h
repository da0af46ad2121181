// The refusal of data that needs more room than a two-dimensional symbol of the chosen size and error correction
// has: it names what the data needs and what the symbol holds, in the symbol's own units (codewords or bits),
// so that a user knows how much to take away or which size to choose. Nothing is ever cut to fit.
#pragma once

#include <string>

#include "barcode/barcode_units.h"
#include "barcode/data_verdict.h"

namespace zt::matrix {

// `"DATA": 12 data codewords are more than the 4 a MicroPDF417 barcode of 1 column and 11 rows holds`.
// needed < 0: the data is too long to count, `"DATA": the data needs more than the 1558 data codewords ... holds`.
// unit: the singular ("data codeword", "data bit"); symbol: the symbol with its article and settings.
DataVerdict RefuseBeyondCapacity(const BarcodeData& data, long needed, long capacity, const std::string& unit,
                                 const std::string& symbol);

// "1 column", "11 rows": a count and its noun.
std::string CountOf(long count, const std::string& noun);

}  // namespace zt::matrix
