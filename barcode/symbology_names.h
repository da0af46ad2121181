// The names by which messages call the symbologies, as their standards name them.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

// "Code 128", "EAN-13", ...; "this symbology" for an id the program does not know.
std::string SymbologyName(int32_t id);
// The name with its article and the word barcode, as a refusal puts it: "a Code 128 barcode", "an EAN-13 barcode".
std::string BarcodeOfSymbology(int32_t id);

}  // namespace zt
