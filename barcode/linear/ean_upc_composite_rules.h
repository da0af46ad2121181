// Rules of the main symbol with add-on: its main symbol's data length, width shares and the add-on's place by
// add-on text mode.
#pragma once

#include <string>
#include <string_view>

namespace zt::eanupc {

// Main symbol types of the main-plus-add-on symbol.
enum MainSymbolType { kMainEAN13 = 0, kMainISBN = 1, kMainISSN = 2, kMainUPCA = 3, kMainUPCE = 4, kMainEAN8 = 5 };
// Add-on kinds (the generator's add-on setting; 2 is none).
enum AddOnKind { kAddOnTwo = 0, kAddOnFive = 1 };

size_t CompositeMainLength(int mainType, int upceInputFormat);
// Modules of quiet space between a main symbol and its add-on: within the 7 to 12 that the GS1 General
// Specifications ask of EAN/UPC add-on symbols.
inline constexpr int kAddOnGapModules = 8;
// Modules of the bars of a main symbol type and of an add-on kind.
int MainSymbolModules(int mainType);
int AddOnModules(int addOnKind);
// Share of the bounds' width that the main symbol takes when the symbol stretches to fit: its modules' share of
// the pair's, gap included, so that the add-on stands its gap from the main symbol inside the bounds.
double MainWidthShare(int mainType, int addOnKind);

// Where the add-on goes by add-on text mode: its text placement and its lower and upper edges.
struct AddOnVertical {
  int placement;
  int lower;
  int upper;
};
AddOnVertical PlaceAddOnVertically(int textMode, int callerPlacement, int lower, int upper, int lineHeight);

}  // namespace zt::eanupc
