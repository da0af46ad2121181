/*
 * Hands a text object to the printer as blocks on the page's escape sink, so that the printer sets
 * the text itself. Pass 1 describes the object: its frame, its font and the room to keep, worked
 * out from the design text. Pass 3 sends the label's value, cut first where NativeTextCutToFrame
 * says so. Both passes build the same header, read plain text out of the RTF and escape it for the
 * printer family.
 */
#include "render/objects/native_text_block.h"

#include <algorithm>

#include "barcode/printer_text.h"
#include "model/label_object.h"
#include "model/label_view_services.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/pass_through_block.h"
#include "render/richtext/rich_text_buffer.h"

namespace zt {

namespace {

// Room the printer keeps for a value that grows past its design text.
constexpr int32_t kDateTimeRoom = 10;
constexpr int32_t kCounterRoom = 2;

int32_t PrinterFamily(const CLabelObject& object) { return object.viewValue2 & 0xFF; }

// The text as the printer's font takes it: Windows-1252 bytes (a label with a letter beyond is refused before
// it is sent), escaped for its family.
Bytes Escaped(const std::string& text, int32_t family) {
  Bytes escaped = BytesOf(EscapePrinterText(std::string(CharsOf(Cp1252BytesOf(text))), family));
  // The limit counts bytes after escaping, so a value with many escaped characters reaches it
  // sooner than its own length suggests.
  if (escaped.size() > passthrough::kMaxText) escaped.resize(passthrough::kMaxText);
  return escaped;
}

// Length is that of the escaped text. The date "12/31/99" asks for 8 + 10 = 18; a counter showing
// "1" with width 5 asks for 1 + 5 + 2 = 8, or 1 + 2 = 3 when padded with zeros or spaces.
int32_t VariableRoom(const CLabelObject& object, int32_t length) {
  switch (object.dataSource) {
    case sourceUserInput:
      return length;
    case sourceDate:
    case sourceTime:
      return length + kDateTimeRoom;
    case sourceCounter:
      return object.padMode == padZeros || object.padMode == padSpaces ? length + kCounterRoom
                                                                       : length + object.counterWidth + kCounterRoom;
    default:
      return 0;
  }
}

}  // namespace

std::string NativePlainText(const CLabelObject& object, const std::string& rtf) {
  // Without the view's control a control of its own reads the text, so the printer never gets an empty one.
  RichTextBuffer local;
  // A reference, not a copy: the object's own control is left holding this RTF with its text
  // selected, const object or not.
  RichTextBuffer& control = object.richEditControl ? *object.richEditControl : local;
  control.SetRTF(rtf);
  control.SetSel(0, -1);
  std::string text = control.GetSelText();
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

bool NativeTextCutToFrame(const CLabelObject& object) {
  return object.textFitMode == 1 || (object.textFitMode == 0 && object.dataSource != sourceUserInput);
}

void SendNativeTextBlock(const CLabelObject& object, const LabelViewServices* view, int32_t originX, int32_t originY,
                         const std::string& rtf, int32_t pass, Graphics& dc, int32_t sequence, int32_t objectCount,
                         int32_t jobValueA, int32_t jobValueB, int32_t x, int32_t y, int32_t w, int32_t h) {
  EscapeSink* sink = dc.GetEscapeSink();
  // Leaving before the text is read also keeps the object's control untouched on other passes.
  if (!sink || (pass != 1 && pass != 3)) return;
  ObjectBlockHeader header;
  header.sequence = sequence;
  header.total = objectCount;
  header.printMode = jobValueA;
  header.graphicsCount = jobValueB;
  const int32_t family = PrinterFamily(object);
  const LogFont& font = object.textFont;
  const int32_t size = font.height;
  std::string text = NativePlainText(object, rtf);

  if (pass == 1) {
    const Bytes escaped = Escaped(text, family);
    TextBlockFields fields;
    fields.geometry.x = int32_t(int64_t(x) + originX);
    // The origin is added to x but taken from y. With y -2880, h 720 and originY 200 this gives
    // -2361. The sums run in 64 bits, so no step overflows before the result is narrowed.
    fields.geometry.y = int32_t(int64_t(y) + h - 1 - originY);
    fields.geometry.width = w;
    fields.geometry.height = h;
    fields.expectedLength = VariableRoom(object, int32_t(escaped.size()));
    fields.source = object.dataSource;
    fields.alignment = object.textFontOption;
    fields.textStyle = object.textFitMode;
    fields.wordWrap = object.wordWrap;
    fields.font.faceName = font.GetFaceName();
    fields.font.flags = (font.weight > kBoldWeightAbove ? fontBold : 0) | (font.italic ? fontItalic : 0) |
                        (font.underline ? fontUnderline : 0) | (font.strikeOut ? fontStrikeOut : 0);
    // Points to twips: 12 becomes 240.
    fields.font.height = size * 20;
    fields.font.pitchAndFamily = font.pitchAndFamily;
    fields.font.pointSize = size;
    sink->Send(MakeTextDescriptionBlock(header, fields, escaped).Bytes());
    return;
  }

  const LabelViewServices* fitter = view ? view : object.printView;
  if (NativeTextCutToFrame(object) && fitter) {
    // Measured and cut before escaping, so the count is in characters of the text and cannot split
    // an escape. Zero or a negative answer leaves the text whole.
    const int32_t fits = fitter->ResidentFontFit(family, text, w, font, size);
    if (fits > 0 && fits < CharacterCount(text)) text = Left(text, fits);
  }
  Bytes bytes = Escaped(text, family);
  const std::string face = font.GetFaceName();
  // These families escape every byte beyond ASCII: only ASCII letters are left to put in upper case.
  if (family >= 1 && family <= 3 && (face == "OCR A" || face == "Bold"))
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(AsciiToUpper(static_cast<char>(b)));
  sink->Send(MakeTextDataBlock(header, object.textFontOption, bytes).Bytes());
}

}  // namespace zt
