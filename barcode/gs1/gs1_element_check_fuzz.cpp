// libFuzzer target: GS1 data from a data source, checked for both symbols that read element strings.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "barcode/gs1/gs1_element_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte, when there is one, marks the segments that are custom rows.
  const std::vector<int32_t> flags = {size > 0 && (data[0] & 1), size > 0 && (data[0] & 2)};
  zt::gs1_128::CheckElementStrings(text, flags, zt::gs1_128::Gs1Symbol::gs1_128, 2026);
  zt::gs1_128::CheckElementStrings(text, {}, zt::gs1_128::Gs1Symbol::dataBarExpanded, 2026);
  // The same text as the units a label gives: its letters, and FNC1 where the byte 208 stands.
  zt::BarcodeData units;
  for (zt::BarcodeUnit unit : zt::BarcodeData::FromUtf8(text))
    units.push_back(unit.IsLetter(U'\u00D0') ? zt::BarcodeUnit::Function(zt::FunctionChar::fnc1) : unit);
  zt::gs1_128::CheckElementUnits(units, zt::gs1_128::Gs1Symbol::gs1_128);
  zt::gs1_128::CheckElementUnits(units, zt::gs1_128::Gs1Symbol::dataBarExpanded);
  return 0;
}
