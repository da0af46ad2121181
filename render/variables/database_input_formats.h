// What barcode drawing adjusts and asks for barcodes whose data comes from a database or another variable
// source: such data arrives in the symbology's plain entry form, never in the form typed on the Data page.
#pragma once

#include <cstdint>

class CBarcodeGenerator;

namespace zt {

// Sets the input format that plain database data needs for ISBN, ISSN, UPC-E and the GS1 DataBar symbols;
// other symbologies and a null generator are left alone. Returns 0.
int32_t ApplyDatabaseInputFormats(CBarcodeGenerator* generator, int32_t symbology);

// For the two-dimensional symbologies that can run out of room (PDF417, Data Matrix, QR Code, Micro QR Code,
// MicroPDF417) the generator's own answer; 0 for every other symbology and without a generator.
int32_t IsVariableDataTooLong(CBarcodeGenerator* generator, int32_t symbology);

}  // namespace zt
