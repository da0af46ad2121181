#include "model/qr_stored_data.h"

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

std::string QrDataText(BytesView bytes) {
  const std::string_view raw = CharsOf(bytes);
  if (IsAscii(raw)) return std::string(raw);
  if (std::optional<std::string> text = DecodeText(raw, "CP932")) return *text;
  return Cp1252ToUtf8(raw);
}

std::optional<Bytes> QrDataBytes(std::string_view text) {
  if (IsAscii(text)) return BytesOf(text);
  if (std::optional<Bytes> sjis = EncodeText(text, "CP932")) return sjis;
  if (std::optional<Bytes> narrow = Utf8ToCp1252(text); narrow && QrDataText(*narrow) == text) return narrow;
  return std::nullopt;
}

}  // namespace zt
