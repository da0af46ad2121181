/*
 * Converts QR data between stored bytes and the program's text. Reading tries ASCII, then Shift
 * JIS as a whole, then a repair character by character, and falls back to Windows-1252. Writing
 * tries ASCII, Shift JIS and Windows-1252, and uses the reader to confirm the last.
 */
#include "model/qr_stored_data.h"

#include <optional>
#include <string>

#include "platform/core/text.h"

namespace zt {
namespace {

// The symbology table's ids and the QR start modes that read Shift JIS.
constexpr uint32_t kQrCode = 28, kMicroQrCode = 30;
constexpr int32_t kAutoMode = 0, kKanjiMode = 3;

}  // namespace

bool StoresShiftJisData(uint32_t symbology, int32_t qrStartMode) {
  return (symbology == kQrCode || symbology == kMicroQrCode) && (qrStartMode == kAutoMode || qrStartMode == kKanjiMode);
}

QrDataReading ReadQrData(BytesView bytes) {
  const std::string_view raw = CharsOf(bytes);
  if (IsAscii(raw)) return {std::string(raw), std::nullopt};
  if (std::optional<std::string> text = DecodeText(raw, "CP932")) return {*text, std::nullopt};
  // Damaged Shift JIS: each character that decodes is itself, each byte that does not U+FFFD.
  QrDataReading reading;
  size_t pairs = 0, damaged = 0;
  for (size_t i = 0; i < raw.size();) {
    const auto b = static_cast<unsigned char>(raw[i]);
    // Bytes in these ranges begin a two-byte character in code page 932; one at the very end has
    // no partner and is tried alone.
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const size_t length = lead && i + 1 < raw.size() ? 2 : 1;
    if (std::optional<std::string> ch = DecodeText(raw.substr(i, length), "CP932")) {
      reading.text += *ch;
      pairs += length == 2;
      i += length;
      continue;
    }
    if (!reading.damagedByte) reading.damagedByte = i;
    ++damaged;
    reading.text += "\uFFFD";
    // Moves one byte, not two, so the byte after a bad lead can still begin a character.
    ++i;
  }
  // With 3 pairs and 1 damaged byte the repair stands; with 1 and 1 the bytes are read as
  // Windows-1252. Single-byte characters count for neither side.
  if (pairs > damaged) return reading;
  return {Cp1252ToUtf8(raw), std::nullopt};
}

std::string QrDataText(BytesView bytes) { return ReadQrData(bytes).text; }

std::optional<Bytes> QrDataBytes(std::string_view text) {
  if (IsAscii(text)) return BytesOf(text);
  if (std::optional<Bytes> sjis = EncodeText(text, "CP932")) return sjis;
  // Windows-1252 bytes can also be valid Shift JIS for other characters, hence the reading back.
  if (std::optional<Bytes> narrow = Utf8ToCp1252(text); narrow && QrDataText(*narrow) == text) return narrow;
  return std::nullopt;
}

}  // namespace zt
