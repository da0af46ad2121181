/*
 * Decides in what form text reaches a symbology's encoder and which letters it can hold.
 * EncoderData and EncoderText consult the same EncoderReadsText switch, so data turned into
 * Windows-1252 on the way in is turned back into UTF-8 on the way out. FirstUncarriedLetter
 * converts nothing for its caller and names the letter to refuse.
 */
#include "barcode/letters_carried.h"

#include "barcode/symbology_table.h"
#include "platform/core/text.h"

namespace zt {
bool SymbologyCarriesAnyLetter(int32_t symbology) {
  return symbology == kSymQRCode || symbology == kSymDataMatrix || symbology == kSymPDF417;
}

std::string FirstUncarriedLetter(int32_t symbology, std::string_view text) {
  if (SymbologyCarriesAnyLetter(symbology)) return {};
  if (symbology == kSymMicroQR) {
    std::string refused;
    // ASCII text skips the CP932 conversion; refused is returned only after EncodeText has failed.
    if (IsAscii(text) || EncodeText(text, "CP932", &refused)) return {};
    return refused;
  }
  return FirstLetterBeyondCp1252(text);
}

bool EncoderReadsText(int32_t symbology) {
  switch (symbology) {
    // Their data is Windows-1252 bytes, function characters among them.
    case kSymCode128:
    case kSymCode128A:
    case kSymCode128B:
    case kSymCode128C:
    case kSymGS1_128:
    case kSymHIBC:
    case kSymDataBar14:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
    case kSymDataBarLimited:
    case kSymDataBarExpanded:
    case kSymMicroPDF417:
      return false;
    // An unlisted symbology gets its text unchanged, so one whose encoder reads bytes has to be
    // listed above.
    default:
      return true;
  }
}

std::string EncoderData(int32_t symbology, std::string_view text) {
  if (EncoderReadsText(symbology)) return std::string(text);
  return Windows1252Data(text);
}

std::string EncoderText(int32_t symbology, std::string_view data) {
  if (EncoderReadsText(symbology)) return std::string(data);
  return Cp1252ToUtf8(data);
}

std::string Windows1252Data(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  return std::string(CharsOf(Cp1252BytesOf(text)));
}

}  // namespace zt
