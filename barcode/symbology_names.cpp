/*
 * Gives symbologies their readable names for messages, alone or as a phrase with article, from one
 * table indexed by id; an id that is not a symbology's gets a general wording.
 */
#include "barcode/symbology_names.h"

#include <array>

#include "barcode/symbology_table.h"

namespace zt {

namespace {

// The article is stored because it follows the sound, not the spelling: an MSI, but a UPC-A. An
// entry's position is its id, so entries must keep the order of the ids.
struct Name {
  const char* article;
  const char* name;
};

// By symbology id.
constexpr std::array<Name, kSymbologyCount> kNames = {{
    {"an", "EAN-13"},
    {"a", "Codabar"},
    {"a", "Code 128"},
    {"a", "Code 128A"},
    {"a", "Code 128B"},
    {"a", "Code 128C"},
    {"a", "Code 93"},
    {"a", "PDF417"},
    {"a", "UPC-A"},
    {"an", "ISSN"},
    {"an", "ISBN"},
    {"a", "GS1-128"},
    {"a", "UPC-E"},
    {"an", "EAN-2 add-on"},
    {"an", "EAN-5 add-on"},
    {"a", "POSTNET"},
    {"a", "Code 39 Full ASCII"},
    {"an", "EAN-8"},
    {"a", "Standard 2 of 5"},
    {"an", "Interleaved 2 of 5"},
    {"a", "Code 39"},
    {"an", "MSI"},
    {"a", "GS1 DataBar-14"},
    {"a", "GS1 DataBar Truncated"},
    {"a", "GS1 DataBar Stacked"},
    {"a", "GS1 DataBar Stacked Omnidirectional"},
    {"a", "GS1 DataBar Limited"},
    {"a", "Data Matrix"},
    {"a", "QR Code"},
    {"an", "HIBC"},
    {"a", "Micro QR Code"},
    {"an", "Australia Post"},
    {"a", "Royal Mail"},
    {"a", "USPS Intelligent Mail"},
    {"a", "GS1 DataBar Expanded"},
    {"a", "MicroPDF417"},
}};

}  // namespace

std::string SymbologyName(int32_t id) {
  return IsSymbologyId(id) ? kNames[static_cast<size_t>(id)].name : "this symbology";
}

std::string BarcodeOfSymbology(int32_t id) {
  // Checked before the cast, which would turn a negative id into a huge index.
  if (!IsSymbologyId(id)) return "a barcode of this symbology";
  const Name& n = kNames[static_cast<size_t>(id)];
  return std::string(n.article) + " " + n.name + " barcode";
}

}  // namespace zt
