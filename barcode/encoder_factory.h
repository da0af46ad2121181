// Rules that both encoder factories of CBarcodeGenerator share (the factories themselves are the generator's
// CreateEncoder and CreateDataEncoder over one table indexed by symbology id, in encoder_factory.cpp).
#pragma once

#include <cstdint>

// EAN-13, UPC-A, ISSN, ISBN, UPC-E and EAN-8: every build empties the generator's format mask, since
// these symbologies lay out their own text.
bool IsEanUpcFamily(int32_t id);

// The main-plus-add-on encoder replaces the plain EAN/UPC encoder for a two-digit (0) or five-digit (1)
// add-on; 2 (none) and any other value build the plain one.
inline bool HasAddOn(int32_t addOn) { return addOn == 0 || addOn == 1; }
