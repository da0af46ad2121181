// Printer-native barcodes: the generator describes its barcode to a printer driver of the program's own
// family in pass-through blocks instead of drawing it.
#include <algorithm>
#include <string>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/program_text_units.h"
#include "barcode/printer_text.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/pass_through_block.h"

using namespace zt;

namespace {

// Data source kinds whose length the driver must expect.
constexpr int32_t kSourceUserInput = 0;
// A source kind not listed here, such as a database field (1), falls to the default in
// ExpectedLength and sends an expected length of 0.
constexpr int32_t kSourceCounter = 2;
constexpr int32_t kSourceDate = 4;
constexpr int32_t kSourceTime = 5;
// A date or time may grow by this much between the description and the data.
constexpr int32_t kDateTimeAllowance = 10;

constexpr int32_t kModeDescription = 1;
constexpr int32_t kModeData = 3;

// The render build that an operation holds, deleted however it leaves.
class HeldEncoder {
 public:
  // Fills the generator's one encoder slot, so two of these must not live at once on the same
  // generator: the first to leave would empty the slot under the other. The symbol kept for
  // GetText and GetTopText sits in another slot and is not touched.
  explicit HeldEncoder(CBarcodeGenerator& generator) : m_generator(generator) {
    generator.CreateEncoder(generator.GetSymbology());
  }
  ~HeldEncoder() { m_generator.ReleaseEncoder(); }
  HeldEncoder(const HeldEncoder&) = delete;
  HeldEncoder& operator=(const HeldEncoder&) = delete;
  // Null when the symbology has no encoder, so callers test it before use.
  CBarcodeEncoder* get() const { return m_generator.GetEncoder(); }

 private:
  CBarcodeGenerator& m_generator;
};

bool SendsSymbologyText(int32_t id) {
  return id == kSymCode39ASCII || id == kSymCode39 || id == kSymI2OF5 || id == kSymS2OF5 || id == kSymUPCE;
}

// Decides both whether a data block goes out at sequence + 1 and whether the description announces
// a top length; the two must agree.
bool HasTopText(int32_t id) { return id == kSymISSN || id == kSymISBN; }

// dataLength counts the bytes as sent, escapes included. Five bytes give 5 for user input, 15 for
// a date or time, and 13 for a counter with an allowance of 8.
int32_t ExpectedLength(int32_t source, size_t dataLength, int32_t counterAllowance) {
  const auto length = static_cast<int32_t>(dataLength);
  switch (source) {
    case kSourceUserInput:
      return length;
    case kSourceDate:
    case kSourceTime:
      return length + kDateTimeAllowance;
    case kSourceCounter:
      return length + counterAllowance;
    default:
      return 0;
  }
}

BlockFont ReadableFont(const LogFont& font) {
  BlockFont f;
  f.faceName = font.GetFaceName();
  // Bold is a strict comparison: a weight equal to kBoldWeightAbove stays regular.
  f.flags = (font.weight > kBoldWeightAbove ? fontBold : 0) | (font.italic ? fontItalic : 0) |
            (font.underline ? fontUnderline : 0) | (font.strikeOut ? fontStrikeOut : 0);
  f.height = font.height;
  f.pitchAndFamily = font.pitchAndFamily;
  // The sign of the height is kept, so a height of -200 gives -10.0.
  f.pointSize = font.height / 20.0;
  return f;
}

}  // namespace

std::string CBarcodeGenerator::GetPrinterText() {
  if (m_nSymbology == kSymQRCode || m_nSymbology == kSymMicroQR) return {};
  // The build gives HIBC its check flag and ISBN its book-number type.
  HeldEncoder encoder(*this);
  if (!encoder.get()) return {};
  // The start/stop choice comes from the record copy the encoder was built with; without a record
  // it counts as off.
  const BarcodeDrawParams* params = encoder.get()->GetDrawParams();
  std::string text = encoder.get()->GetText(params ? params->showStartStop : 0, m_bCheckDigit);
  if (m_nSymbology == kSymUPCE && !text.empty()) text.erase(0, 1);
  return text;
}

// SendPrinterCommand and PrinterCommandRefusal both get the bar data here, so the refusal is
// judged on exactly the bytes that would be sent. The start flag has no effect on the symbology's
// own text.
PrinterText CBarcodeGenerator::PrinterDataText(int32_t gs1StartFlag, int32_t symbologyTextFlag, int32_t printerFamily) {
  const int32_t id = m_nSymbology;
  if (symbologyTextFlag != 0 && SendsSymbologyText(id) && id != kSymGS1_128)
    return PrinterBarcodeText(BarcodeDataOfText(GetPrinterText()), id, printerFamily, false);
  return PrinterBarcodeText(m_data, id, printerFamily, gs1StartFlag == 1);
}

// The bar data is judged first, then the readable text, then the top text, and the first failure
// is the one reported.
std::string CBarcodeGenerator::PrinterCommandRefusal(int32_t gs1StartFlag, int32_t symbologyTextFlag,
                                                     int32_t printerFamily) {
  const int32_t id = m_nSymbology;
  if (const PrinterText data = PrinterDataText(gs1StartFlag, symbologyTextFlag, printerFamily); !data.ok())
    return data.why;
  // The printer lays out the texts of its two-dimensional symbols itself; a text not shown is not sent.
  if (id == kSymPDF417 || id == kSymMicroPDF417 || id == kSymDataMatrix) return {};
  // Without a record no text counts as shown, so the data alone decides.
  if (!m_drawParams || !m_drawParams->showText) return {};
  if (const PrinterText readable = PrinterFontText(GetText(), printerFamily, true); !readable.ok())
    return "the barcode's human-readable text: " + readable.why;
  if (const PrinterText top = PrinterFontText(GetTopText(), printerFamily, false); !top.ok())
    return "the barcode's top text: " + top.why;
  return {};
}

void CBarcodeGenerator::SendPrinterCommand(int32_t offsetX, int32_t offsetY, int32_t mode, Graphics* graphics,
                                           int32_t sequence, int32_t blockTotal, int32_t printMode,
                                           int32_t graphicsCount, int32_t dataSource, int32_t gs1StartFlag,
                                           int32_t symbologyTextFlag, int32_t printerFamily,
                                           const ResidentBarcodeFields* resident, int32_t counterAllowance) {
  if (mode != kModeDescription && mode != kModeData) return;
  EscapeSink* sink = graphics ? graphics->GetEscapeSink() : nullptr;
  if (!sink) return;
  const int32_t id = m_nSymbology;

  // The printer lays out the texts of its two-dimensional symbols itself.
  std::string readable = "0", topText = "0";
  // Stays 0 for symbologies other than the two PDF417 kinds, whatever SetRowHeight stored. The "0"
  // texts above remain as one-character placeholders for the two-dimensional symbols named here,
  // which makes their readable length 1.
  int32_t rowHeight = 0;
  if (id == kSymPDF417 || id == kSymMicroPDF417) {
    rowHeight = m_nRowHeight;
  } else if (id != kSymDataMatrix) {
    readable = GetText();
    topText = GetTopText();
  }

  // A label whose texts the printer cannot take whole is refused before anything is sent (PrinterCommandRefusal).
  const PrinterText sent = PrinterDataText(gs1StartFlag, symbologyTextFlag, printerFamily);
  const PrinterText readableText = PrinterFontText(readable, printerFamily, true);
  const PrinterText topLine = PrinterFontText(topText, printerFamily, false);
  const bool textShown = m_drawParams && m_drawParams->showText;
  // Both modes pass this check before their first Send, so a refused barcode never leaves a
  // description without its data. A text that does not fit matters only when it is shown.
  if (!sent.ok() || (textShown && (!readableText.ok() || !topLine.ok()))) return;
  const std::string& data = sent.bytes;

  const BarcodeDrawParams params = m_drawParams ? *m_drawParams : BarcodeDrawParams{};
  const ObjectBlockHeader header{
      .sequence = sequence, .total = blockTotal, .printMode = printMode, .graphicsCount = graphicsCount};

  // The second argument is added to the sequence. A block left out does not shift the others: with
  // sequence 4 the bar data is always 6, even when 4 or 5 is not sent.
  if (mode == kModeData) {
    if (params.showText) {
      if (params.textStyle == textStyleStandard)
        sink->Send(MakeBarcodeDataBlock(header, 0, BytesOf(readableText.bytes)).Bytes());
      if (HasTopText(id)) sink->Send(MakeBarcodeDataBlock(header, 1, BytesOf(topLine.bytes)).Bytes());
    }
    sink->Send(MakeBarcodeDataBlock(header, 2, BytesOf(data)).Bytes());
    return;
  }

  // The encoder's own module width and bar height, after stretching and snapping to the printer's dots; a
  // PDF417 build also writes back the columns and level it chose, which the block carries.
  HeldEncoder encoder(*this);
  // The encoder must stay held down to the last field, because GetEncoderModuleWidth and
  // GetBarHeight below read it from the slot.
  BarcodeBlockFields f;
  const RectL& b = params.bounds;
  // Offsets add to x and subtract from y, here and for the origin. Bounds 100, 500, 2099, 1219
  // with offsets 30 and 40 give x 130, y 460, width 1999 and height 719.
  f.geometry = {.x = b.left + offsetX, .y = b.top - offsetY, .width = b.right - b.left, .height = b.bottom - b.top};
  f.ratio = m_dRatio;
  f.moduleWidth = m_dModuleWidth;
  f.barHeight = m_dBarHeight;
  f.originY = m_nPositionY - offsetY;
  f.originX = m_nPositionX + offsetX;
  f.symbology = id;
  f.rowHeight = rowHeight;
  // The order is the block's layout: the entries land in consecutive 32-bit fields, so a setting
  // moved here reaches the driver as another one.
  f.options = {m_nColumns,
               m_nErrorCorrectionLevel,
               m_bCheckDigit,
               m_bResized,
               m_bTruncated,
               m_nDataMatrixShape,
               m_nDataMatrixFunctionCode,
               m_bAutoSize,
               m_nReservedOption,
               m_nAddOn,
               m_nAddOnTextMode,
               m_nISBNInputFormat,
               m_nISSNInputFormat,
               m_nUPCEInputFormat,
               m_nDataBarLimitedInputFormat,
               m_nDataBar14InputFormat,
               m_nBearerBarType,
               m_nBearerBarThickness,
               m_nQuietZone};
  f.encoderModuleWidth = GetEncoderModuleWidth();
  f.expectedLength = ExpectedLength(dataSource, data.size(), counterAllowance);
  f.source = dataSource;
  // Counted in characters, not bytes, and from the text before any escaping. The Extended style
  // announces 0, matching the data mode, which then sends no readable block.
  f.readableLength = params.textStyle == textStyleStandard ? static_cast<size_t>(zt::CharacterCount(readable)) : 0;
  f.topLength = HasTopText(id) ? static_cast<size_t>(zt::CharacterCount(topText)) : 0;
  if (resident) f.resident = *resident;
  f.textOffset1 = params.horizontalTextOffset;
  f.textOffset2 = params.verticalTextOffset;
  f.encoderBarHeight = encoder.get() ? encoder.get()->GetBarHeight() : 0;
  // Positional like the options above; keep the order.
  f.readableSettings = {params.rotation,     params.textStyle,      params.stretchToFit,
                        params.reserved1,    params.showText,       params.showCheckDigit,
                        params.showStartStop, params.textPlacement, params.textAlignment};
  f.font = ReadableFont(params.logicalFont);
  sink->Send(MakeBarcodeDescriptionBlock(header, f, BytesOf(data)).Bytes());
}
