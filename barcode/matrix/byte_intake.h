// The data of a symbol that carries bytes (PDF417, MicroPDF417, Data Matrix, QR Code): letters of ISO 8859-1 and
// raw bytes as bytes, the symbologies' default character set; data with a letter beyond it as UTF-8 under ECI
// 000026, which tells the reader so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_units.h"
#include "barcode/data_verdict.h"

namespace zt::matrix {

struct ByteText {
  std::string bytes;
  bool utf8 = false;               // ECI 000026 goes before the bytes
  std::vector<size_t> fnc1Before;  // the byte positions an FNC1 stands before, in order
};

struct ByteIntake {
  bool ok = false;
  std::string why;  // when refused: the data, what of it cannot be carried and why
  ByteText text;
};

// carriesFnc1: FNC1 is carried (Data Matrix); every other function character, and FNC1 otherwise, is refused.
// eciAllowed: a letter beyond ISO 8859-1 is carried as UTF-8; else refused. A raw byte from 128 up cannot stand
// beside UTF-8 and is refused there.
ByteIntake TakeBytes(const BarcodeData& data, bool carriesFnc1, bool eciAllowed, const std::string& barcode);

// The verdict of such a symbology (symbology id): not empty, and every unit taken as above.
DataVerdict ByteVerdict(const BarcodeData& data, bool carriesFnc1, int32_t symbology);

// `verdict`, unless the symbology's entry row refuses the data's length: empty data, or more than the largest
// symbol holds in its densest form (which an encoder that was set up names in its own units).
DataVerdict HeldToEntryRow(const BarcodeData& data, int32_t symbology, DataVerdict verdict);

// GS1 data of a symbol that begins with FNC1 (GS1 Data Matrix): element strings in GS1's bracketed notation or as
// plain digits, FNC1 between them where an element of variable length ends, held to GS1's rules by the one GS1
// check. On success the text is every element's AI and value with an FNC1 before each element that follows one
// of variable length, and `carried` the elements in the bracketed notation a reader shows.
struct Gs1Intake {
  bool ok = false;
  std::string why;
  ByteText text;
  std::string carried;
};
Gs1Intake TakeGs1(const BarcodeData& data, const std::string& barcode);

}  // namespace zt::matrix
