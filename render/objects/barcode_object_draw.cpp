// The barcode branch of CLabelObject::Draw.
#include "render/objects/barcode_object_draw.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/module_size.h"
#include "barcode/symbology_table.h"
#include "platform/core/field_tokens.h"
#include "model/label_object.h"
#include "platform/core/mul_div.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/ink_bounds.h"
#include "platform/printing/pass_through_block.h"
#include "render/objects/draw_geometry.h"
#include "render/objects/refusal_line.h"
#include "render/objects/refused_symbol.h"
#include "render/objects/resident_barcode_lookup.h"
#include "render/richtext/rich_text_measure.h"
#include "barcode/program_text_units.h"
#include "render/values/barcode_data.h"
#include "render/variables/database_source.h"

namespace zt {
namespace {

// What the driver needs to leave room for: the digits a counter may grow by.
int32_t CounterDigits(const CLabelObject& o) {
  if (o.dataSource != sourceCounter) return 0;
  return o.padMode == padZeros || o.padMode == padSpaces ? 2 : o.counterWidth + 2;
}

void SendResidentBarcode(CLabelObject& o, Graphics& graphics, const BarcodeDrawCall& call, int32_t counterDigits) {
  const int32_t printerClass = o.viewValue2 & 0xFF;
  std::optional<ResidentBarcodeFields> resident;
  if (printerClass == o.runValue)
    resident = FindResidentBarcode(printerClass, static_cast<int32_t>(o.symbology), o.hrFormatText);
  o.generator.SendPrinterCommand(call.pageOffsetX, call.pageOffsetY, call.pass, &graphics, o.nativeValue, o.jobValue1,
                                 o.jobValue2, o.jobValue3, o.dataSource, (o.viewValue2 >> 8) & 0xFF,
                                 o.viewFlags & 0x10000, printerClass, resident ? &*resident : nullptr, counterDigits);
}

std::vector<std::string> TokenNames(std::string_view text) {
  std::vector<std::string> names;
  for (FieldToken& token : FieldTokens(text)) names.push_back(std::move(token.name));
  return names;
}

// The fields that feed the element of the identifier: the tokens after "(ai)" in the field text, up to the
// next bracket; every field of the object when the element cannot be found in it.
std::vector<std::string> FieldsOfElement(const CLabelObject& o, const std::string& ai) {
  if (o.connection.fieldTextInUse != 0 && !ai.empty()) {
    const std::string& text = o.connection.fieldText;
    const std::string bracketed = "(" + ai + ")";
    if (const size_t at = text.find(bracketed); at != std::string::npos) {
      const size_t from = at + bracketed.size();
      const size_t to = std::min(text.find('(', from), text.size());
      std::vector<std::string> names = TokenNames(std::string_view(text).substr(from, to - from));
      if (!names.empty()) return names;
    }
  }
  return SourceFields(o);
}

// The symbol's frame (twips, y up), moved by the object's rotation.
RectL FrameOf(const BarcodeDrawCall& call) {
  RectL frame;
  frame.left = TruncateToInt32(call.x + call.dx);
  frame.top = TruncateToInt32(call.y + call.dy);
  frame.right = frame.left + call.w - 1;
  frame.bottom = frame.top + call.h - 1;
  return frame;
}

// The drawing's record of the object's symbol in its frame, all but the surface, brushes and font of a drawing
// call: what decides the symbol's size. dpi: printing, the dots of the target (0: not known), which the symbol's
// modules are put on; on the screen, the resolution of the printer module widths are snapped to (0: none).
BarcodeDrawParams SymbolParams(const CLabelObject& o, const RectL& frame, int32_t dpi, int32_t printing) {
  BarcodeDrawParams params;
  params.rotation = o.rotation;
  params.textStyle = static_cast<int32_t>(o.hrStyle);
  params.stretchToFit = static_cast<int32_t>(o.autoSize);
  params.reserved1 = static_cast<int32_t>(o.hrOption);
  params.showText = static_cast<int32_t>(o.hrShowText);
  params.showCheckDigit = static_cast<int32_t>(o.hrShowCheckDigit);
  params.showStartStop = static_cast<int32_t>(o.hrShowStartStop);
  params.textPlacement = static_cast<int32_t>(o.hrPlacement);
  params.textAlignment = static_cast<int32_t>(o.hrAlignment);
  params.bounds = frame;
  params.logicalFont = o.hrFont;
  params.horizontalTextOffset = o.hrOffsetX;
  params.verticalTextOffset = o.hrOffsetY;
  if (printing)
    params.printerResolution = dpi;
  else
    params.deviceResolution = dpi;
  // Smoothing blurs bar edges; only the dots of circular bars on the screen want it.
  params.antiAlias = o.symbology == kSymI2OF5 && o.circular && !printing ? 1 : 0;
  return params;
}

// The generator as the drawing sets it up, before its data.
void SetUpGenerator(const CLabelObject& o, CBarcodeGenerator& g, const BarcodeDrawParams& params) {
  g.SetRatio(o.ratio);
  g.SetDrawParams(&params);
  g.SetPositionX(o.left);
  g.SetPositionY(o.top);
  g.SetModuleWidth(static_cast<double>(TruncateToInt32(o.moduleWidth * 1440.0)));
  g.SetSymbology(static_cast<int32_t>(o.symbology));
}

// Every source but typed data gives the label its own value.
bool TakesLabelValue(const CLabelObject& o, int32_t labelIndex) {
  return labelIndex > 0 && o.dataSource != sourceUserInput;
}

// A field, a prompt answer, a linked field and a counter give the whole data, which the symbol takes as it is:
// the object's prefix and start and stop letters frame what is typed, and a value that holds its own would
// carry them twice. A date, a time and a pick-list entry are framed as typed data is.
bool ValueIsWholeData(const CLabelObject& o) {
  switch (o.dataSource) {
    case sourceDatabase:
    case sourcePrompt:
    case sourceLinkedField:
    case sourceCounter:
      return true;
    default:
      return false;
  }
}

}  // namespace

BarcodeData BarcodeDataForLabel(const CLabelObject& o, int32_t labelIndex) {
  const int32_t symbology = static_cast<int32_t>(o.symbology);
  if (!TakesLabelValue(o, labelIndex)) return BarcodeDataOfText(BuildBarcodeData(o, symbology));
  const std::string value = o.GetEvaluatedText();
  BarcodeData data = BarcodeDataOfText(ValueIsWholeData(o) ? value : FrameBarcodeValue(o, symbology, value));
  if (o.dataSource == sourceDatabase && symbology == kSymGS1_128 && o.gs1Option) data = InsertFnc1BeforeAIs(data);
  return data;
}

BarcodeCheck CheckBarcodeForLabel(CLabelObject& o, int32_t labelIndex) {
  ConfigureGenerator(o, o.generator, static_cast<int32_t>(o.symbology));
  return SetGeneratorData(o, BarcodeDataForLabel(o, labelIndex));
}

namespace {

// A box on the label, twips, y up.
struct Box {
  float left, right, low, high;
};

// Whether the box stands inside the label's edges, with `slack` to spare.
bool InsideLabel(const Box& box, const RectL& label, float slack) {
  return box.left >= float(std::min(label.left, label.right)) - slack &&
         box.right <= float(std::max(label.left, label.right)) + slack &&
         box.low >= float(std::min(label.top, label.bottom)) - slack &&
         box.high <= float(std::max(label.top, label.bottom)) + slack;
}

std::string CutOffLine(float wide, float high, const RectL& label) {
  return "the barcode would be cut off at the label's edge: its symbol is " + Inches(wide) + " wide and " +
         Inches(high) + " high where it stands, on a label of " + Inches(float(std::abs(label.right - label.left))) +
         " by " + Inches(float(std::abs(label.bottom - label.top)));
}

// The box of the symbol as the generator would draw it in `frame`, turned by the object's rotation about its
// corner; nothing when there is no symbol.
std::optional<Box> SymbolBox(const CLabelObject& o, CBarcodeGenerator& g, const RectL& frame) {
  int32_t width = 0, height = 0;
  g.GetSymbolSize(width, height);
  if (width <= 0 || height <= 0) return std::nullopt;
  Matrix turn;
  if (o.rotation > 0) turn.RotateAt(o.rotation, PointF{float(frame.left), float(frame.top)});
  Box box{};
  bool first = true;
  for (const PointF corner : {PointF{float(frame.left), float(frame.top)},
                              PointF{float(frame.left + width), float(frame.top)},
                              PointF{float(frame.left), float(frame.top + height)},
                              PointF{float(frame.left + width), float(frame.top + height)}}) {
    const PointF p = turn.Transform(corner);
    box.left = first ? p.X : std::min(box.left, p.X);
    box.right = first ? p.X : std::max(box.right, p.X);
    box.low = first ? p.Y : std::min(box.low, p.Y);
    box.high = first ? p.Y : std::max(box.high, p.Y);
    first = false;
  }
  return box;
}

// How far beyond the symbol's box its texts may reach, on any side: a text centred on bars narrower than itself,
// a digit beside the guards, a text under or over the bars and the room kept for it, each offset.
float TextReach(const CLabelObject& o, CBarcodeGenerator& g, Graphics& measuring, const Font& font, const Box& box) {
  float wide = 0, high = 0;
  for (const std::string& text : {g.GetText(), g.GetTopText()}) {
    const RectF measured = measuring.MeasureString(text, font, PointF{});
    wide = std::max(wide, measured.Width);
    high = std::max(high, measured.Height);
  }
  const float em = float(std::abs(o.hrFont.height));
  const float offsets = float((std::abs(o.hrOffsetX) + std::abs(o.hrOffsetY)) * 1440.0);
  return std::max(0.0f, wide - std::min(box.right - box.left, box.high - box.low)) + 2 * high + em + offsets;
}

// Why the symbol with its texts, drawn where the drawing puts them, would be cut off by the label's edges. A cut
// text prints other digits than the data. Less than one dot of the target cut off loses nothing; without a
// target, a twip keeps an object placed flush with an edge.
std::string DrawingCutOffByLabel(CBarcodeGenerator& g, InkBounds& ink, const RectL& label, int32_t printerDpi) {
  g.Draw({});
  const std::optional<RectF> drawn = ink.Finish();
  if (!drawn) return {};
  const float slack = printerDpi > 0 ? 1440.0f / float(printerDpi) : 1.0f;
  if (InsideLabel({drawn->X, drawn->X + drawn->Width, drawn->Y, drawn->Y + drawn->Height}, label, slack)) return {};
  return CutOffLine(drawn->Width, drawn->Height, label);
}

// Why the symbol would be cut off by the label's edges; empty when it stands inside them. Bars alone stand in
// their box (a twip of slack keeps an object placed flush with an edge). Texts are placed by rules of their own:
// one that may reach an edge is drawn, out of sight, to see where its ink falls.
std::string CutOffByLabel(const CLabelObject& o, CBarcodeGenerator& g, const RectL& frame, const RectL& label,
                          int32_t printerDpi, InkBounds* ink, const Font* font) {
  const std::optional<Box> box = SymbolBox(o, g, frame);
  if (!ink || !font) {
    if (!box || InsideLabel(*box, label, 1.0f)) return {};
    return CutOffLine(box->right - box->left, box->high - box->low, label);
  }
  if (box) {
    const float reach = TextReach(o, g, ink->graphics(), *font, *box);
    if (InsideLabel({box->left - reach, box->right + reach, box->low - reach, box->high + reach}, label, 0.0f))
      return {};
  }
  return DrawingCutOffByLabel(g, *ink, label, printerDpi);
}

}  // namespace

BarcodeCheck CheckBarcodeToPrint(const CLabelObject& o, CBarcodeGenerator& g, int32_t symbology,
                                 const BarcodeData& data, int32_t printerDpi, const RectL* label,
                                 bool printerCommands) {
  // The symbol as it will be printed: in its frame, on the target's dots, so that one too fine for them is
  // refused before the drawing would print it unreadable, and one the label's edges would cut is refused too.
  const ObjectDrawGeometry at = DrawGeometryOf(o);
  const RectL frame = FrameOf({.x = at.x, .y = at.y, .w = at.w, .h = at.h, .dx = at.dx, .dy = at.dy});
  BarcodeDrawParams params = SymbolParams(o, frame, printerDpi, 1);
  // A text takes its height out of the frame or adds it below the bars, and may reach past them: measured and
  // drawn in the drawing's font, on a surface nobody sees, the symbol judged is the one drawn. Bars alone need
  // neither, and their box is where they are drawn.
  const bool drawsText = params.showText != 0 || params.textStyle == textStyleExtended;
  std::unique_ptr<Font> font;
  std::optional<InkBounds> ink;
  if (drawsText) {
    font = Font::FromLogFont(o.hrFont, Unit::World);
    ink.emplace();
    params.graphics = &ink->graphics();
    params.font = font.get();
  }
  SetUpGenerator(o, g, params);
  ConfigureGenerator(o, g, symbology);
  BarcodeCheck check = SetGeneratorData(o, g, symbology, data);
  if (check.verdict.ok && printerCommands) {
    // What SendResidentBarcode hands the printer: its GS1 start, its own text and its family.
    if (std::string why =
            g.PrinterCommandRefusal((o.viewValue2 >> 8) & 0xFF, o.viewFlags & 0x10000, o.viewValue2 & 0xFF);
        !why.empty())
      check.verdict = DataVerdict::Refuses(why);
  }
  // Drawing uses the symbol up: it comes last.
  if (check.verdict.ok && label)
    if (std::string why = CutOffByLabel(o, g, frame, *label, printerDpi, ink ? &*ink : nullptr, font.get());
        !why.empty())
      check.verdict = DataVerdict::Refuses(why);
  if (!ink) return check;
  // The font and the surface end here: the generator keeps none of them.
  params.graphics = nullptr;
  params.font = nullptr;
  g.SetDrawParams(&params);
  return check;
}

std::string PrintRefusalReason(CLabelObject& o, int32_t labelIndex, int32_t printerDpi, const RectL& label) {
  const BarcodeCheck check = CheckBarcodeToPrint(o, o.generator, static_cast<int32_t>(o.symbology),
                                                 BarcodeDataForLabel(o, labelIndex), printerDpi, &label);
  return check.verdict.ok ? std::string() : check.verdict.why;
}

std::optional<std::string> RefusedBarcode(CLabelObject& o, int32_t copyGroup, int32_t labelIndex, int32_t printerDpi,
                                          const RectL* label, bool printerCommands) {
  // A symbol the printer draws itself stands where the drawn one would: the label's edges cut it as they would
  // cut the drawn one, which is what the design screen shows.
  const BarcodeCheck check = CheckBarcodeToPrint(o, o.generator, static_cast<int32_t>(o.symbology),
                                                 BarcodeDataForLabel(o, labelIndex), printerDpi, label,
                                                 printerCommands);
  if (check.verdict.ok) return std::nullopt;
  const std::vector<std::string> fields = o.dataSource == sourceDatabase ? FieldsOfElement(o, check.ai)
                                                                         : std::vector<std::string>{};
  std::string source = RefusalSource(o, copyGroup, labelIndex, fields);
  if (o.dataSource != sourceDatabase && !o.fieldName.empty()) source += ", barcode \"" + o.fieldName + "\"";
  return RefusalLine(source, check.verdict.why);
}

std::string BarcodeCaption(const CLabelObject& o, int32_t printing) {
  if (printing) return {};
  switch (o.dataSource) {
    case sourceDatabase:
      return "Database";
    case sourceCounter:
      return "Counter";
    case sourceLinkedField:
      return "Linked Field";
    case sourcePrompt:
      return o.promptName;
    default:
      return {};
  }
}

void DrawBarcodeObject(CLabelObject& o, Graphics& graphics, const BarcodeDrawCall& call) {
  CBarcodeGenerator& g = o.generator;

  RectL frame = FrameOf(call);

  const std::unique_ptr<Font> font = Font::FromLogFont(o.hrFont, Unit::World);
  const SolidBrush backBrush(o.backColor), barBrush(o.fillColor), textBrush(o.barcodeTextColor);
  BarcodeDrawParams params = SymbolParams(o, frame, call.simulatedDpi, call.printing);
  params.graphics = &graphics;
  params.textBrush = o.textColorDiffers ? &textBrush : nullptr;
  params.barBrush = &barBrush;
  params.backgroundBrush = o.transparent ? nullptr : &backBrush;
  params.font = font.get();
  SetUpGenerator(o, g, params);

  // Data the symbol cannot carry as it is draws no symbol: a symbol of other data would look right and be wrong.
  const BarcodeCheck check = CheckBarcodeForLabel(o, call.labelIndex);
  // On the design screen, a symbol the print would refuse shows as refused too.
  const bool printRefuses = !call.printing && !o.printRefusal.empty();
  const bool refused = !check.verdict.ok || printRefuses;
  const std::string& why = check.verdict.ok ? o.printRefusal : check.verdict.why;
  // A size taken from the symbol has no symbol to come from.
  if (refused) o.layoutFlag1 = o.layoutFlag2 = o.layoutFlag3 = 0;

  const bool fitWidth = o.layoutFlag1 != 0, fitHeight = o.layoutFlag2 != 0;
  int32_t symbolWidth = o.width, symbolHeight = o.height;
  if (fitWidth || fitHeight) g.GetSymbolSize(symbolWidth, symbolHeight);
  ApplyAddOnTextMode(o);

  const int32_t oldRight = o.left + o.width - 1;
  bool frameMoved = false;
  if (fitWidth) {
    o.width = symbolWidth + 1;
    o.layoutFlag1 = 0;
    o.rotationLayoutValue = o.unrotatedWidth = o.width;
  }
  if (fitHeight) {
    const int32_t oldBottom = o.top + o.height - 1;
    const double gap = o.hrShowText ? o.hrOffsetY * 1440.0 : 0.0;
    // The symbol's height is a size; the object keeps the direction its height runs in (downwards, negative,
    // on an upright label), else the frame turns inside out and nothing is drawn.
    const int32_t fitted = TruncateToInt32(symbolHeight + gap);
    o.height = o.height < 0 ? -fitted : fitted;
    o.layoutFlag2 = 0;
    o.referenceHeight = o.unrotatedHeight = o.height;
    if (o.layoutFlag3) {
      const int32_t shift = oldBottom - (o.top + o.height - 1);
      o.top += shift;
      frame.top += shift;
      frame.bottom += shift;
      frameMoved = true;
      g.SetPositionY(o.top);
      o.layoutFlag3 = 0;
    }
  }
  if (o.reapplyRotation) {
    o.rotation = o.rotationChoice;
    o.unrotatedWidth = o.width;
    if (fitHeight) o.unrotatedHeight = o.height;
    if (o.rotation != 0) UpdateRotatedBounds(o);
    o.rotationLayoutValue = o.width;
    o.referenceHeight = o.height;
    o.reapplyRotation = 0;
    o.geometryChanged = 1;
  }

  if (!((o.width < 0 || o.height < 0) && o.rotation != 0)) {
    if (frameMoved) {
      params.bounds = frame;
      g.SetDrawParams(&params);
    }
    // Read from the symbol the verdict built, before the drawing uses it up: asked afterwards, the module width
    // would build the whole symbol again.
    o.moduleWidthTwips = g.GetModuleWidth();
    const std::string caption = BarcodeCaption(o, call.printing);
    const int32_t pass = call.pass;
    const bool drawsHere = pass == 0 || (pass == 2 && o.nativeMode == 0) || (pass == 4 && o.nativeMode == 2);
    if (drawsHere && refused)
      DrawRefusedSymbol(graphics, frame, o.rotation, why);
    else if (drawsHere)
      g.Draw(caption);
    else if (!refused && pass == 1 && o.nativeMode == 1)
      SendResidentBarcode(o, graphics, call, CounterDigits(o));
    else if (!refused && pass == 3 && o.nativeMode == 1)
      SendResidentBarcode(o, graphics, call, 0);
  }

  if (!call.printing && !refused && o.autoSize == 1 && o.rotation == 0 && o.addOn == 0) {
    o.width = g.GetSymbolWidth() + 1;
    o.rotationLayoutValue = o.unrotatedWidth = o.width;
  }
  if (o.layoutFlag4) {
    const int32_t shift = oldRight - (o.left + o.width - 1);
    o.left += shift;
    params.bounds.left += shift;
    params.bounds.right += shift;
    g.SetPositionX(o.left);
    o.layoutFlag4 = 0;
    o.geometryChanged = 1;
  }

  // The record stays as the sign that the object has been drawn, without the graphics, brushes and font that
  // end with this call.
  params.graphics = nullptr;
  params.textBrush = params.barBrush = params.backgroundBrush = nullptr;
  params.font = nullptr;
  g.SetDrawParams(&params);
}

}  // namespace zt
