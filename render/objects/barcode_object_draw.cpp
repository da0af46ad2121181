// The barcode branch of CLabelObject::Draw.
#include "render/objects/barcode_object_draw.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/module_size.h"
#include "barcode/symbology_table.h"
#include "platform/core/field_tokens.h"
#include "model/label_object.h"
#include "model/ruler_position.h"
#include "platform/core/mul_div.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/placed_drawing.h"
#include "barcode/symbology_names.h"
#include "platform/printing/pass_through_block.h"
#include "render/objects/draw_geometry.h"
#include "render/objects/drawing_builds.h"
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

// The brushes of the object's symbol, lent to a drawing record.
struct SymbolBrushes {
  SolidBrush back, bar, text;
  explicit SymbolBrushes(const CLabelObject& o) : back(o.backColor), bar(o.fillColor), text(o.barcodeTextColor) {}
  void Lend(const CLabelObject& o, BarcodeDrawParams& params) const {
    params.textBrush = o.textColorDiffers ? &text : nullptr;
    params.barBrush = &bar;
    params.backgroundBrush = o.transparent ? nullptr : &back;
  }
};

// The part of the placed symbol's ink (its bars or its text) that `cut` finds the most of past its limit, and
// what that part is.
struct SymbolCut {
  EdgeCut cut;
  const char* what;
};
// The parts of a symbol's ink that the label's edges and the printer's margins judge: its bars (or matrix) and
// its texts.
constexpr PlacedDrawing::Ink kJudgedSymbolInk[] = {PlacedDrawing::Ink::Fills, PlacedDrawing::Ink::Texts};

std::optional<SymbolCut> WorstCut(const Graphics& graphics, const PlacedDrawing& placed, int32_t symbology,
                                  const std::function<std::optional<EdgeCut>(const InkBox&)>& cut) {
  std::optional<SymbolCut> worst;
  for (const PlacedDrawing::Ink kind : kJudgedSymbolInk) {
    const std::optional<PlacedDrawing::Box>& ink = placed.InkOf(kind);
    if (!ink) continue;
    const std::optional<EdgeCut> found = cut(WorldInkBox(graphics, *ink));
    const char* name = kind == PlacedDrawing::Ink::Texts ? "text" : IsTwoDimensional(symbology) ? "symbol" : "bars";
    if (found && (!worst || found->beyond > worst->cut.beyond)) worst = SymbolCut{*found, name};
  }
  return worst;
}

// Why the label's edges, or else the printer's margins, would cut the placed symbol's ink: what they cut (its
// bars or its text), where and how much. No more than `slack` (a dot of the target) cut loses nothing.
std::string CutOffByLabel(const Graphics& graphics, const PlacedDrawing& placed, int32_t symbology,
                          const SymbolTarget& target, double slack) {
  if (target.label) {
    const RectL& label = *target.label;
    if (auto worst = WorstCut(graphics, placed, symbology,
                              [&](const InkBox& ink) { return CutByLabelEdge(ink, label, slack); }))
      return CutOffReason("barcode", worst->cut, worst->what);
  }
  if (target.printable) {
    const PrintableArea& area = *target.printable;
    if (auto worst = WorstCut(graphics, placed, symbology,
                              [&](const InkBox& ink) { return CutByPrinterMargin(ink, area, slack); }))
      return MarginReason("barcode", worst->cut, worst->what);
  }
  return {};
}

}  // namespace

BarcodeCheck CheckBarcodeToPrint(const CLabelObject& o, CBarcodeGenerator& g, int32_t symbology,
                                 const BarcodeData& data, const SymbolTarget& target,
                                 std::shared_ptr<const PlacedDrawing>* placed) {
  if (placed) placed->reset();
  // The symbol as it will be printed: in its frame, on the target's dots, with the drawing's font and brushes.
  const ObjectDrawGeometry at = DrawGeometryOf(o);
  const RectL frame = FrameOf({.x = at.x, .y = at.y, .w = at.w, .h = at.h, .dx = at.dx, .dy = at.dy});
  std::unique_ptr<Graphics> placing;
  Graphics* surface = target.surface;
  if (!surface) surface = (placing = TwipsPlacingGraphics()).get();
  const std::unique_ptr<Font> font = Font::FromLogFont(o.hrFont, Unit::World);
  const SymbolBrushes brushes(o);
  BarcodeDrawParams params = SymbolParams(o, frame, target.drawDpi, 1);
  params.judgedResolution = target.judgedDpi;
  params.graphics = surface;
  params.font = font.get();
  brushes.Lend(o, params);
  SetUpGenerator(o, g, params);
  ConfigureGenerator(o, g, symbology);
  BarcodeCheck check = SetGeneratorData(o, g, symbology, data);
  if (check.verdict.ok && target.printerCommands) {
    // What SendResidentBarcode hands the printer: its GS1 start, its own text and its family.
    if (std::string why =
            g.PrinterCommandRefusal((o.viewValue2 >> 8) & 0xFF, o.viewFlags & 0x10000, o.viewValue2 & 0xFF);
        !why.empty())
      check.verdict = DataVerdict::Refuses(why);
  }
  if (check.verdict.ok && (target.label || target.printable || placed)) {
    // Laid out once, where the drawing puts it: the ink judged is the ink painted.
    CountDrawingBuilt();
    surface->BeginPlacing();
    g.Draw({});
    auto symbol = std::make_shared<PlacedDrawing>(surface->EndPlacing());
    if (std::string why = CutOffByLabel(*surface, *symbol, symbology, target, EdgeSlack(target.judgedDpi));
        !why.empty())
      check.verdict = DataVerdict::Refuses(why);
    if (placed && check.verdict.ok && target.surface) *placed = std::move(symbol);
  }
  // The surface, font and brushes end here: the generator keeps none of them.
  params.graphics = nullptr;
  params.font = nullptr;
  params.textBrush = params.barBrush = params.backgroundBrush = nullptr;
  g.SetDrawParams(&params);
  return check;
}

std::string PrintRefusalReason(CLabelObject& o, int32_t labelIndex, int32_t printerDpi, const RectL& label) {
  const BarcodeCheck check =
      CheckBarcodeToPrint(o, o.generator, static_cast<int32_t>(o.symbology), BarcodeDataForLabel(o, labelIndex),
                          {.drawDpi = printerDpi, .judgedDpi = printerDpi, .label = &label});
  return check.verdict.ok ? std::string() : check.verdict.why;
}

std::optional<InkBox> JudgedSymbolInk(CLabelObject& o, int32_t labelIndex, int32_t printerDpi) {
  const std::unique_ptr<Graphics> surface = TwipsPlacingGraphics();
  std::shared_ptr<const PlacedDrawing> placed;
  CheckBarcodeToPrint(o, o.generator, static_cast<int32_t>(o.symbology), BarcodeDataForLabel(o, labelIndex),
                      {.surface = surface.get(), .drawDpi = printerDpi, .judgedDpi = printerDpi}, &placed);
  if (!placed) return std::nullopt;
  std::optional<InkBox> all;
  for (const PlacedDrawing::Ink kind : kJudgedSymbolInk)
    if (const std::optional<PlacedDrawing::Box>& ink = placed->InkOf(kind)) {
      const InkBox box = WorldInkBox(*surface, *ink);
      all = all ? Joined(*all, box) : box;
    }
  return all;
}

std::optional<std::string> RefusedBarcode(CLabelObject& o, int32_t copyGroup, int32_t labelIndex,
                                          const SymbolTarget& target) {
  // A symbol the printer draws itself stands where the drawn one would: the label's edges cut it as they would
  // cut the drawn one, which is what the design screen shows.
  std::shared_ptr<const PlacedDrawing> placed;
  const BarcodeCheck check =
      CheckBarcodeToPrint(o, o.generator, static_cast<int32_t>(o.symbology), BarcodeDataForLabel(o, labelIndex),
                          target, target.surface ? &placed : nullptr);
  o.placedDrawing = std::move(placed);
  if (check.verdict.ok) return std::nullopt;
  const std::vector<std::string> fields = o.dataSource == sourceDatabase ? FieldsOfElement(o, check.ai)
                                                                         : std::vector<std::string>{};
  std::string source = RefusalSource(o, copyGroup, labelIndex, fields);
  if (o.dataSource != sourceDatabase && !o.fieldName.empty())
    source += ", barcode \"" + o.fieldName + "\"";
  else if (o.dataSource != sourceDatabase)
    // A label of several barcodes tells them apart by where they stand.
    source += ", the " + SymbologyName(static_cast<int32_t>(o.symbology)) + " barcode " + Inches(RulerLeft(o)) +
              " from the left and " + Inches(RulerTop(o)) + " from the top";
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

  const bool drawsHere = call.pass == 0 || (call.pass == 2 && o.nativeMode == 0) || (call.pass == 4 && o.nativeMode == 2);
  // The print's check placed the symbol on this page: it is painted as it was judged, not built again.
  if (call.printing && drawsHere) {
    if (o.placedDrawing && o.placedDrawing->PlacedOn(graphics)) {
      const std::shared_ptr<const PlacedDrawing> placed = std::move(o.placedDrawing);
      graphics.Paint(*placed);
      return;
    }
    UnplacedPrintDrawing(o);
  }
  CountDrawingBuilt();

  const std::unique_ptr<Font> font = Font::FromLogFont(o.hrFont, Unit::World);
  const SymbolBrushes brushes(o);
  BarcodeDrawParams params = SymbolParams(o, frame, call.simulatedDpi, call.printing);
  params.graphics = &graphics;
  brushes.Lend(o, params);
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

  // The screen's box follows the width of the symbol it shows, read before the drawing uses the symbol up.
  const bool fitsSymbolWidth = !call.printing && !refused && o.autoSize == 1 && o.rotation == 0 && o.addOn == 0;
  std::optional<int32_t> symbolWidthDrawn;
  if (frameMoved) {
    params.bounds = frame;
    g.SetDrawParams(&params);
  }
  // Read from the symbol the verdict built, before the drawing uses it up: asked afterwards, the module width
  // would build the whole symbol again.
  o.moduleWidthTwips = g.GetModuleWidth();
  if (fitsSymbolWidth) symbolWidthDrawn = g.GetSymbolWidth();
  const std::string caption = BarcodeCaption(o, call.printing);
  const int32_t pass = call.pass;
  if (drawsHere && refused)
    DrawRefusedSymbol(graphics, frame, o.rotation, why, o.refusalReadableWithin);
  else if (drawsHere)
    g.Draw(caption);
  else if (!refused && pass == 1 && o.nativeMode == 1)
    SendResidentBarcode(o, graphics, call, CounterDigits(o));
  else if (!refused && pass == 3 && o.nativeMode == 1)
    SendResidentBarcode(o, graphics, call, 0);

  if (fitsSymbolWidth) {
    o.width = (symbolWidthDrawn ? *symbolWidthDrawn : g.GetSymbolWidth()) + 1;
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
