// The data of a QR Code or Micro QR Code in Auto or Kanji mode, which the label file stores in Shift JIS (code
// page 932), the encoding those modes read. Everywhere else the data is the program's text; this is its border.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/bytes.h"

namespace zt {

bool StoresShiftJisData(uint32_t symbology, int32_t qrStartMode);
// The text of the stored bytes: Shift JIS when they are valid in it; Shift JIS with U+FFFD for damaged bytes
// when its characters of two bytes outnumber them, the first damaged byte named; else Windows-1252 (an older
// file's text, typed before its mode was set to Auto or Kanji), as every other string of the file.
struct QrDataReading {
  std::string text;
  std::optional<size_t> damagedByte;  // offset in the stored bytes
};
QrDataReading ReadQrData(BytesView bytes);
std::string QrDataText(BytesView bytes);
// The bytes to store for the text: its Shift JIS, or its Windows-1252 when Shift JIS lacks a letter of it and
// those bytes read back as the text; nothing when neither does (the file then holds the text in its Unicode
// string form).
std::optional<Bytes> QrDataBytes(std::string_view text);

}  // namespace zt
