// The papers, paper sources and orientations a printer offers, in the form a person picks them from: each paper
// with its standard code, its readable name and its size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct MediaChoice {
  int32_t code = 256;   // standard paper code of its PWG name, else 256
  std::string pwgName;  // what a job asks for
  std::string name;     // readable, at most kMediaChoiceNameLength bytes
  int32_t width = 0;    // tenths of a millimetre, portrait
  int32_t length = 0;
};

inline constexpr size_t kMediaChoiceNameLength = 64;
inline constexpr size_t kMediaSourceNameLength = 24;

struct PrinterMediaChoices {
  std::vector<MediaChoice> papers;
  std::vector<std::string> sources;  // readable, at most kMediaSourceNameLength bytes
  bool landscape = false;
};

// False when CUPS does not know the printer; a printer without media gives an empty paper list.
bool QueryPrinterMediaChoices(const std::string& printerName, PrinterMediaChoices* out);

}  // namespace zt
