// GS1 application identifiers whose element strings have a length fixed by the GS1 General Specifications
// (the table of predefined lengths, keyed by the identifier's first two digits). Only after such an element
// may a reader do without the FNC1 separator; after every other element the separator must stay.
#pragma once

#include <cstdint>
#include <string_view>

namespace zt::gs1 {

// Length of the whole element string (identifier and data) for an element that begins with these
// characters, or 0 when its first two characters are not a predefined-length prefix (or are not there).
int32_t PredefinedElementLength(std::string_view element);

inline bool HasPredefinedLength(std::string_view element) { return PredefinedElementLength(element) > 0; }

}  // namespace zt::gs1
