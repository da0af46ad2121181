#include "pages/data/barcode_data_check.h"

#include <array>
#include <cstdio>
#include <iostream>

#include "barcode/barcode_generator.h"
#include "barcode/encoder_factory.h"
#include "barcode/gs1/rss_expanded.h"
#include "barcode/letters_carried.h"
#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "pages/data/gs1_rows.h"
#include "platform/core/user_messages.h"
#include "render/values/barcode_data.h"

using namespace zt;

namespace {

constexpr char kNoCheckDigit[] = "-100";
constexpr char kTooManyCharacters[] = "There are too many characters in the data to be encoded.";
constexpr char kNeeds13Digits[] = "The Application Identifier (01) requires 13 digits for its data.";
constexpr char kNeedsLeading9[] =
    "The first data digit for the Application Identifier (01) in this case has to be 9  :  (01)9############ ";
constexpr char kQrTooLong[] =
    "The data to be encoded cannot fit into the QR Barcode. Please reduce the length of the data or reduce the "
    "Error Correction Level.";
constexpr char kMicroQrTooLong[] =
    "The data to be encoded cannot fit into the MICRO QR Barcode. Please reduce the length of the data or reduce "
    "the Error Correction Level.";
constexpr char kTooLong[] = "The data is too long.";

// ISO/IEC 18004 gives Micro QR Code four masks; a stored mask beyond them asks for the automatic choice.
constexpr int32_t kMicroQrMasks = 4;
constexpr int32_t kAutomaticMask = 8;
constexpr int32_t kUpceCheckOnly = 100;

int Refuse(const char* text, const char* title = "Note") {
  ShowUserMessage(text, title, MB_OK | MB_ICONEXCLAMATION);
  return 1;
}

std::string RowAi(const CLabelObject& object, size_t row) {
  return row < object.rowAi.size() ? object.rowAi[row] : std::string();
}

// The AIs of a first row after which DataBar Expanded takes (01) compressed, with its leading "9".
bool CompressesGtin(const std::string& ai) {
  static const std::array<const char*, 7> kCodes = {"3103", "3202", "3203", "310x", "320x", "392x", "393x"};
  for (const char* code : kCodes)
    if (ai == code) return true;
  return false;
}

void ApplyPdfSettings(const CLabelObject& object, CBarcodeGenerator& generator) {
  generator.SetRowHeight(object.autoSize ? 0 : object.rowHeight + 1);
  generator.SetColumns(object.dataColumns == 0 ? -1 : object.dataColumns);
}

void ApplyCorrectionSettings(const CLabelObject& object, CBarcodeGenerator& generator) {
  generator.SetErrorCorrectionLevel(object.eccLevel == 0 ? -1 : object.eccLevel - 1);
  generator.SetTruncated(object.truncated);
}

int CheckDataBarExpanded(const CLabelObject& object) {
  const int32_t rows = ShownUccEanRowCount(object);
  if (rows > 0 && CompressesGtin(RowAi(object, 0)) && object.aiCode == "01") {
    if (object.data.size() != 13) return Refuse(kNeeds13Digits);
    if (object.data[0] != '9') return Refuse(kNeedsLeading9);
  }
  std::string text = BuildBarcodeData(object, kSymDataBarExpanded);
  for (int32_t row = 0; row < rows; ++row)
    if (!object.rowData1[static_cast<size_t>(row)].empty()) text += GetUccEanRowText(object, row);
  CRSS14ExpandedEncoder encoder;
  encoder.EncodeData(text, 0);
  if (encoder.GetMessageText() == kTooManyCharacters) return Refuse(kTooManyCharacters);
  return 0;
}

int RefuseAsPrinted(const std::string& why) {
  std::string message = "This data cannot be printed as it is: " + why;
  if (message.back() != '.') message += '.';
  return Refuse(message.c_str(), "Invalid Data");
}

// GS1 data typed on the page prints as it is typed, or not at all.
int CheckGs1Elements(const CLabelObject& object, int32_t symbology) {
  const gs1_128::ElementCheck check = CheckGs1BarcodeData(object, symbology, BuildBarcodeData(object, symbology));
  if (check.ok) return 0;
  return RefuseAsPrinted(check.refusal.why);
}

// The EAN/UPC family and its add-ons read typed data exactly: the page asks the engine what prints, so the
// check digit it shows and its OK check give one answer.
bool ReadsDataExactly(int32_t symbology) {
  return IsEanUpcFamily(symbology) || symbology == kSymUPCExt2 || symbology == kSymUPCExt5;
}

// The object's data as it prints, with the options that change how the family reads it.
void SetExactReading(const CLabelObject& object, int32_t symbology, int32_t upceFormat, CBarcodeGenerator& generator) {
  generator.SetSymbology(symbology);
  // The generator counts add-ons from two digits and puts "none" last.
  generator.SetAddOn(object.addOn == 1 ? 0 : object.addOn == 2 ? 1 : 2);
  if (symbology == kSymISBN)
    generator.SetISBNType(object.isbnOption ? (object.useHyphens ? 3 : 2) : (object.isbn13 ? 1 : 0));
  if (symbology == kSymUPCE) generator.SetUPCEInputFormat(upceFormat);
  generator.SetData(BuildBarcodeData(object, symbology));
}

bool IsTwoDimensional(int32_t symbology) {
  switch (symbology) {
    case kSymPDF417:
    case kSymDataMatrix:
    case kSymQRCode:
    case kSymMicroQR:
    case kSymMicroPDF417:
      return true;
    default:
      return false;
  }
}

int CheckTwoDimensional(CLabelObject& object, int32_t symbology, const DataCheckInput& input) {
  if (input.fromRichEdit) {
    object.dataRtf = input.richTextRtf;
    if (input.debug) {
      std::ostream& out = input.debugOut ? *input.debugOut : std::cerr;
      for (const std::string& line : RichTextByteLines(input.enteredText)) out << line << '\n';
    }
  }
  CBarcodeGenerator generator;
  generator.SetSymbology(symbology);
  std::string text = BuildBarcodeData(object, symbology);
  generator.SetQRMask(QrMaskForCheck(symbology, object.qrMask));
  generator.SetQRVersion(object.qrVersion);
  generator.SetQRErrorLevel(object.qrErrorLevel);
  generator.SetData(generator.ValidateData(text, 0));
  ApplyPdfSettings(object, generator);
  if (symbology == kSymMicroPDF417) {
    const MicroPdfSymbolSize size = MicroPdfSizeOfIndex(object.microPdfSize);
    generator.SetRowHeight(object.microPdfOption + 2);
    generator.SetRows(size.rows);
    generator.SetColumns(size.columns);
  }
  ApplyCorrectionSettings(object, generator);
  if (symbology == kSymDataMatrix) {
    generator.SetDataMatrixFunctionCode(object.dataMatrixFunction);
    generator.SetDataMatrixShape(object.dataMatrixShape ? 1 : 0);
    generator.SetAutoSize(object.autoSize ? 1 : 0);
  }
  const BarcodeDrawParams zeroed{};
  generator.SetDrawParams(&zeroed);
  if (!generator.IsDataTooLong()) return 0;
  const char* message = symbology == kSymQRCode ? kQrTooLong : symbology == kSymMicroQR ? kMicroQrTooLong : kTooLong;
  return Refuse(message, "Invalid Data");
}

std::string PadLeft(const std::string& text, size_t length) {
  return text.size() < length ? std::string(length - text.size(), '0') + text : text;
}

}  // namespace

std::string CheckDigitDisplayText(CLabelObject& object, int32_t symbology, bool upceFormat) {
  CBarcodeGenerator generator;
  if (ReadsDataExactly(symbology)) {
    // Data that cannot print as it is shows no check digit: it would belong to other data.
    SetExactReading(object, symbology, upceFormat ? kUpceCheckOnly : 0, generator);
    return generator.CheckData().ok ? ShownCheckDigit(generator.GetCheckDigitText()) : " ";
  }
  generator.SetSymbology(symbology);
  object.barcodePreview = 1;
  std::string text = BuildBarcodeData(object, symbology);
  object.barcodePreview = 0;
  if (symbology == kSymUPCE) generator.SetUPCEInputFormat(upceFormat ? kUpceCheckOnly : 0);
  generator.SetData(text);
  ApplyPdfSettings(object, generator);
  ApplyCorrectionSettings(object, generator);
  const BarcodeDrawParams zeroed{};
  if (symbology == kSymPDF417) generator.SetDrawParams(&zeroed);
  // GS1 data that cannot print as it is shows no check character: it would belong to other data.
  if (ChecksGs1Elements(symbology) && object.dataSource == sourceUserInput &&
      !CheckGs1BarcodeData(object, symbology, text).ok)
    return " ";
  if (symbology == kSymGS1_128) {
    // The rows join as drawing joins them, each validated unless custom, with the segment flags set.
    SetGeneratorData(object, generator, symbology, text);
  } else {
    generator.SetData(generator.ValidateData(text, 0));
  }
  return ShownCheckDigit(generator.GetCheckDigitText());
}

std::string ShownCheckDigit(const std::string& engineText) { return engineText == kNoCheckDigit ? " " : engineText; }

int CheckBarcodeData(CLabelObject& object, int32_t symbology, const DataCheckInput& input) {
  // A letter the symbology cannot carry would print as another: the data is refused where it is typed.
  if (object.dataSource == sourceUserInput) {
    const std::string letter = FirstUncarriedLetter(symbology, BuildBarcodeData(object, symbology));
    if (!letter.empty()) {
      const std::string text = "The letter \"" + letter +
                               "\" cannot be carried by this barcode. Please remove it or choose QR Code, Data "
                               "Matrix or PDF417.";
      ShowUserMessage(text, "Invalid Data", MB_OK | MB_ICONEXCLAMATION);
      return 1;
    }
  }
  if (ReadsDataExactly(symbology) && object.dataSource == sourceUserInput) {
    CBarcodeGenerator generator;
    SetExactReading(object, symbology, object.upceInput == 1 ? 1 : 0, generator);
    const DataVerdict verdict = generator.CheckData();
    return verdict.ok ? 0 : RefuseAsPrinted(verdict.why);
  }
  if (symbology == kSymDataBarExpanded && object.dataSource == sourceUserInput)
    if (const int refused = CheckDataBarExpanded(object)) return refused;
  if (ChecksGs1Elements(symbology) && object.dataSource == sourceUserInput) return CheckGs1Elements(object, symbology);
  if (IsTwoDimensional(symbology)) return CheckTwoDimensional(object, symbology, input);
  return 0;
}

std::vector<std::string> RichTextByteLines(const std::string& text) {
  std::vector<std::string> lines;
  lines.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%x", byte);
    lines.push_back(byte == 0 ? std::string(hex) + " (null)" : std::string(hex) + " (" + c + ")");
  }
  return lines;
}

int32_t QrMaskForCheck(int32_t symbology, int32_t mask) {
  return symbology == kSymMicroQR && mask >= kMicroQrMasks && mask < kAutomaticMask ? kAutomaticMask : mask;
}

MicroPdfSymbolSize MicroPdfSizeOfIndex(int32_t index) {
  if (index < 0 || index >= micropdf417::kSizeCount) return {};
  return {micropdf417::kSizes[index].columns, micropdf417::kSizes[index].rows};
}

IssnParts SplitIssnData(const std::string& data, uint32_t addOn) {
  std::string text = data;
  if (addOn == 1) text = PadLeft(text, 11);
  if (addOn == 2) text = PadLeft(text, 14);
  IssnParts parts;
  if (text.size() > 9) {
    parts.extension = text.substr(9);
    text.resize(9);
  }
  text = PadLeft(text, 9);
  parts.partOne = text.substr(0, 4);
  parts.partTwo = text.substr(4, 3);
  parts.issueCode = text.substr(7, 2);
  return parts;
}

std::vector<std::string> IssnListRow(const std::string& data, uint32_t addOn, const std::string& checkText) {
  const IssnParts parts = SplitIssnData(data, addOn);
  return {"977", parts.partOne, parts.partTwo, parts.issueCode, checkText, parts.extension};
}

std::string SetNormalIssue(const std::string& data, uint32_t addOn) {
  std::string text = data;
  const size_t n = text.size();
  if (n < 2) return "00";
  if (addOn == 1) {
    if (n >= 4) {
      text[n - 4] = '0';
      text[n - 3] = '0';
      return text;
    }
    return "00" + text.substr(n - 2);
  }
  if (addOn == 2) {
    if (n >= 7) {
      text[n - 7] = '0';
      text[n - 6] = '0';
      return text;
    }
    if (n >= 5) return "00" + text.substr(n - 5);
    return PadLeft(text, 7);
  }
  text[n - 2] = '0';
  text[n - 1] = '0';
  return text;
}
