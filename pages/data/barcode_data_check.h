// The barcode Data page's use of the barcode engine on the data being entered: the check-digit display, the
// check run before the sheet accepts OK, and the ISSN parts. Each call builds its own generator (or DataBar
// Expanded encoder) and never touches the object's own generator.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"

namespace zt {
class CLabelObject;
}  // namespace zt

// The text of the static "Check" for the object's data composed for `symbology` (the working symbology): the
// engine's check-digit text, a single blank where the engine answers "-100". GS1-128 rows are joined as
// drawing joins them. `upceFormat` is the state of the UPC-E format button.
std::string CheckDigitDisplayText(zt::CLabelObject& object, int32_t symbology, bool upceFormat);

// The engine's check-digit text as the static shows it: "-100" (no check digit yet) as a single blank.
std::string ShownCheckDigit(const std::string& engineText);

// What the page hands to the data check besides the object (which SaveToObject has written).
struct DataCheckInput {
  // The multi-line data edit's text, or for QR Code and Micro QR Code in Auto or Kanji mode the rich-text
  // edit's text.
  std::string enteredText;
  // True when enteredText came from the rich-text edit; its RTF then becomes the object's rich text.
  bool fromRichEdit = false;
  std::string richTextRtf;
  // The program's DEBUG switch: the rich-text bytes are written to `debugOut`, one line each.
  bool debug = false;
  std::ostream* debugOut = nullptr;  // null: standard error
  // The print the label goes to: its printer's dots per inch (0: the symbol is not judged for it) and the label's
  // own rectangle (LabelEdges).
  int32_t printerDpi = 0;
  zt::RectL labelEdges;
};

// 0 when the data is accepted; 1 when it is refused, after its message has been shown. Data that prints, in a
// symbol that print would refuse (too fine for the printer's dots, cut off by the label's edges), is accepted
// after a message that says why: the symbol's size and the printer can still change, and the label keeps it
// refused until they do.
int CheckBarcodeData(zt::CLabelObject& object, int32_t symbology, const DataCheckInput& input);

// One line per byte: "0x%x (%c)", or "0x0 (null)" for a zero byte.
std::vector<std::string> RichTextByteLines(const std::string& text);

// ISSN data as the list shows it. `addOn` is the object's add-on (0 none, 1 two digits, 2 five digits).
struct IssnParts {
  std::string partOne;
  std::string partTwo;
  std::string issueCode;
  std::string extension;
};
IssnParts SplitIssnData(const std::string& data, uint32_t addOn);
// The ISSN list's row: "977", Part I, Part II, issue code, the check text, extension.
std::vector<std::string> IssnListRow(const std::string& data, uint32_t addOn, const std::string& checkText);
// "Set Normal Issue [Issue Code = 00]": the data edit's text with its issue code set to "00".
std::string SetNormalIssue(const std::string& data, uint32_t addOn);
