// Which symbologies carry letters beyond Windows-1252, which the program's text holds as escapes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// QR Code, Data Matrix and PDF417 encode them as UTF-8 under ECI 000026; no other symbology can.
bool SymbologyCarriesAnyLetter(int32_t symbology);
// The first letter of data that the symbology cannot carry (as the program's text holds it); empty when it
// carries them all.
std::string FirstUncarriedLetter(int32_t symbology, std::string_view data);

}  // namespace zt
