// libFuzzer target: data of the EAN/UPC family from a data source, read exactly by every symbol of the family.
// Input: one byte choosing the symbol (low three bits: main types 0-5, 6 and 7 the lone add-ons; the next
// bits: the main symbol's add-on, 0 two digits, 1 five, else none), one byte of reading options (bits 0-1 ISBN
// type, bit 2 ISBN input format, bit 3 ISSN input format), then the data. What a symbol carries is digits only
// and reads again as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  using namespace zt::eanupc;
  const int which = data[0] & 7;
  const int addOn = (data[0] >> 3) % 3;
  const ReadingOptions options{.isbnType = data[1] & 3,
                               .isbnInputFormat = (data[1] >> 2) & 1,
                               .issnInputFormat = (data[1] >> 3) & 1};
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  auto read = [&](std::string_view d) {
    if (which >= 6) return ReadAddOn(which == 6 ? kAddOnTwo : kAddOnFive, d);
    if (addOn == 2) return ReadMainSymbol(which, d, options);
    return ReadMainWithAddOn(which, addOn, d, options);
  };
  const zt::DataVerdict verdict = read(text);
  // A refusal gives its reason; carried data none.
  if (verdict.ok != verdict.why.empty()) abort();
  if (!verdict.ok) return 0;
  for (char c : verdict.carried)
    if (c < '0' || c > '9') abort();
  const zt::DataVerdict again = read(verdict.carried);
  if (!again.ok || again.carried != verdict.carried) abort();
  return 0;
}
