/*
 * Words the refusal of data too large for its symbol, with a separate sentence for a negative
 * count, which has no number to show.
 */
#include "barcode/matrix/capacity_refusal.h"

namespace zt::matrix {

// Just 1 takes the singular, so 0 gives "0 rows"; nouns must form their plural with a plain s.
std::string CountOf(long count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

DataVerdict RefuseBeyondCapacity(const BarcodeData& data, long needed, long capacity, const std::string& unit,
                                 const std::string& symbol) {
  const std::string held = std::to_string(capacity) + " " + symbol + " holds";
  if (needed < 0)
    return DataVerdict::Refuses(QuoteData(data) + ": the data needs more than the " + std::to_string(capacity) + " " +
                                unit + "s " + symbol + " holds");
  return DataVerdict::Refuses(QuoteData(data) + ": " + CountOf(needed, unit) + (needed == 1 ? " is" : " are") +
                              " more than the " + held);
}

}  // namespace zt::matrix
