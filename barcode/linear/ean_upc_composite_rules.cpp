/*
 * Supplies the plain arithmetic of the pair: where its data is cut, how its width is shared and
 * where the add-on stands vertically, with an unlisted main type falling back to the EAN-13
 * values.
 */
#include "barcode/linear/ean_upc_composite_rules.h"

namespace zt::eanupc {

size_t CompositeMainLength(int mainType, int upceInputFormat) {
  switch (mainType) {
    case kMainUPCA: return 11;
    // Format 0 takes the eleven digits of a UPC-A number, any other value six, both without the
    // check digit.
    case kMainUPCE: return upceInputFormat == 0 ? 11 : 6;
    case kMainEAN8: return 7;
    default: return 12;
  }
}

int MainSymbolModules(int mainType) {
  switch (mainType) {
    case kMainUPCE: return 51;
    case kMainEAN8: return 67;
    default: return 95;
  }
}

int AddOnModules(int addOnKind) { return addOnKind == kAddOnFive ? 47 : 20; }

double MainWidthShare(int mainType, int addOnKind) {
  const int main = MainSymbolModules(mainType);
  return static_cast<double>(main) / (main + kAddOnGapModules + AddOnModules(addOnKind));
}

AddOnVertical PlaceAddOnVertically(int textMode, int callerPlacement, int lower, int upper, int h) {
  constexpr int kBottom = 0;
  constexpr int kTop = 1;
  switch (textMode) {
    case 0: return {kBottom, lower, upper};
    case 1: return {kTop, lower, upper};
    case 2: return {kTop, lower, upper - h};
    case 3: return {kTop, lower + h, upper};
    // With 100 and a line of 51 the edge drops to 75, below the caller's bounds.
    case 4: return {kTop, lower - h / 2, upper};
    case 5: return {kBottom, lower, upper - h};
    default: return {callerPlacement, lower, upper};
  }
}

}  // namespace zt::eanupc
