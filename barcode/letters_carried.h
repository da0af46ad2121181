// Which letters the symbologies carry, and the one conversion of the program's text (UTF-8) into the data the
// encoders read. This is where text enters the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// QR Code, Data Matrix and PDF417 encode every letter (beyond Windows-1252 as UTF-8 under ECI 000026); Micro
// QR Code the letters of Shift JIS; every other symbology those of Windows-1252.
bool SymbologyCarriesAnyLetter(int32_t symbology);
// The first letter of the text that the symbology cannot carry; empty when it carries them all.
std::string FirstUncarriedLetter(int32_t symbology, std::string_view text);

// The text as the symbology's encoder reads it: QR Code, Micro QR Code, Data Matrix and PDF417 read the text
// itself and choose its encoding, the symbologies of digits and ASCII (EAN/UPC, Code 39, Code 93, Codabar,
// MSI, 2 of 5, the postal ones) read it to name a letter they refuse whole; Code 128, GS1-128, HIBC, DataBar
// and MicroPDF417 read Windows-1252 bytes, in which FNC1 to FNC4 are the bytes 208 to 211 of the letters "Ð"
// to "Ó", and a letter that Windows-1252 lacks is left out (strict validation refuses it before).
std::string EncoderData(int32_t symbology, std::string_view text);
// Whether the symbology's encoder reads the text itself (above) rather than Windows-1252 bytes.
bool EncoderReadsText(int32_t symbology);
// What an encoder gives back (its human-readable text, its validated data) as the program's text.
std::string EncoderText(int32_t symbology, std::string_view data);
// Windows-1252 bytes of the text, the letters beyond it left out: what a printer's own fonts and barcodes take
// (a label holding such a letter is refused before it is sent).
std::string Windows1252Data(std::string_view text);

}  // namespace zt
