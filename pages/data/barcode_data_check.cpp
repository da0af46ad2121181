#include "pages/data/barcode_data_check.h"

#include <array>
#include <cstdio>
#include <iostream>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "pages/data/gs1_rows.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "render/objects/barcode_object_draw.h"
#include "barcode/program_text_units.h"
#include "render/values/barcode_data.h"

using namespace zt;

namespace {

constexpr char kNoCheckDigit[] = "-100";
constexpr int32_t kUpceCheckOnly = 100;

int Refuse(const char* text, const char* title) {
  ShowUserMessage(text, title, MB_OK | MB_ICONEXCLAMATION);
  return 1;
}

// The rich text of QR data typed in Auto or Kanji mode becomes the object's; the DEBUG switch lists its bytes.
void KeepRichText(CLabelObject& object, const DataCheckInput& input) {
  if (!input.fromRichEdit) return;
  object.dataRtf = input.richTextRtf;
  if (!input.debug) return;
  std::ostream& out = input.debugOut ? *input.debugOut : std::cerr;
  for (const std::string& line : RichTextByteLines(input.enteredText)) out << line << '\n';
}

// The one question the print job asks, on a generator of the page's own, set up as drawing sets it up.
BarcodeCheck CheckTypedData(const CLabelObject& object, int32_t symbology, CBarcodeGenerator& generator) {
  ConfigureGenerator(object, generator, symbology);
  return SetGeneratorData(object, generator, symbology,
                          BarcodeDataOfText(BuildBarcodeData(object, symbology)));
}

std::string PadLeft(const std::string& text, size_t length) {
  return text.size() < length ? std::string(length - text.size(), '0') + text : text;
}

}  // namespace

std::string CheckDigitDisplayText(CLabelObject& object, int32_t symbology, bool upceFormat) {
  CBarcodeGenerator generator;
  ConfigureGenerator(object, generator, symbology);
  if (symbology == kSymUPCE) generator.SetUPCEInputFormat(upceFormat ? kUpceCheckOnly : 0);
  // The check character of the data as it prints, so that the display and the OK check give one answer.
  const std::string text = BuildBarcodeData(object, symbology);
  // Data that cannot print as it is shows no check character: it would belong to other data.
  if (!SetGeneratorData(object, generator, symbology, BarcodeDataOfText(text)).verdict.ok)
    return " ";
  return ShownCheckDigit(generator.GetCheckDigitText());
}

std::string ShownCheckDigit(const std::string& engineText) { return engineText == kNoCheckDigit ? " " : engineText; }

int CheckBarcodeData(CLabelObject& object, int32_t symbology, const DataCheckInput& input) {
  if (IsTwoDimensional(symbology)) KeepRichText(object, input);
  // Typed data prints as it is typed or not at all, as the print job decides it; data of a variable source is
  // checked by each label that takes it.
  if (object.dataSource != sourceUserInput) return 0;
  CBarcodeGenerator generator;
  const BarcodeCheck check = CheckTypedData(object, symbology, generator);
  if (!check.verdict.ok) {
    const std::string message = "This data cannot be printed as it is: " + check.verdict.why + ".";
    return Refuse(message.c_str(), "Invalid Data");
  }
  if (input.printerDpi <= 0) return 0;
  // The one judgement the print makes of the symbol, on the printer the designer prints on.
  const BarcodeCheck printed =
      CheckBarcodeToPrint(object, generator, symbology, BarcodeDataOfText(BuildBarcodeData(object, symbology)),
                          {.drawDpi = input.printerDpi, .judgedDpi = input.printerDpi, .label = &input.labelEdges});
  if (!printed.verdict.ok)
    ShowUserMessage("This barcode cannot be printed as it stands: " + printed.verdict.why + ".", "Note",
                    MB_OK | MB_ICONEXCLAMATION);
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
