// The barcode branch of CLabelObject::Draw.
#include "render/objects/barcode_object_draw.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "barcode/letters_carried.h"
#include "barcode/symbology_table.h"
#include "model/field_tokens.h"
#include "model/label_object.h"
#include "platform/core/mul_div.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/pass_through_block.h"
#include "render/objects/resident_barcode_lookup.h"
#include "render/richtext/rich_text_measure.h"
#include "render/values/barcode_data.h"
#include "render/variables/database_input_formats.h"
#include "render/variables/database_source.h"

namespace zt {
namespace {

// Variable data of these symbologies may carry written function characters.
bool ConvertsVariableTokens(int32_t symbology) {
  switch (symbology) {
    case kSymCode128:
    case kSymPDF417:
    case kSymCode39ASCII:
    case kSymDataMatrix:
    case kSymQRCode:
    case kSymHIBC:
    case kSymMicroQR:
    case kSymMicroPDF417:
      return true;
    default:
      return false;
  }
}

bool MayBeTooLong(const CLabelObject& o) {
  const int32_t symbology = static_cast<int32_t>(o.symbology);
  if (o.dataSource == sourceDatabase) return true;
  return (o.dataSource == sourceCounter || o.dataSource == sourcePrompt) &&
         (symbology == kSymMicroQR || symbology == kSymMicroPDF417);
}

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
// next bracket; the one field of the text when the element cannot be found in it.
std::vector<std::string> FieldsOfElement(const CLabelObject& o, const std::string& ai) {
  if (o.connection.fieldTextInUse == 0) {
    if (o.connection.fieldName.empty()) return {};
    return {o.connection.fieldName};
  }
  const std::string& text = o.connection.fieldText;
  if (!ai.empty()) {
    const std::string bracketed = "(" + ai + ")";
    if (const size_t at = text.find(bracketed); at != std::string::npos) {
      const size_t from = at + bracketed.size();
      const size_t to = std::min(text.find('(', from), text.size());
      std::vector<std::string> names = TokenNames(std::string_view(text).substr(from, to - from));
      if (!names.empty()) return names;
    }
  }
  std::vector<std::string> names = TokenNames(text);
  if (names.size() == 1) return names;
  return {};
}

std::string RefusalWhere(const CLabelObject& o, const std::string& ai, int32_t labelIndex) {
  const std::string barcode = o.fieldName.empty() ? "The barcode" : "The barcode \"" + o.fieldName + "\"";
  switch (o.dataSource) {
    case sourceDatabase: {
      std::string where = "Record " + std::to_string(o.labelRecord);
      const std::vector<std::string> fields = FieldsOfElement(o, ai);
      for (size_t i = 0; i < fields.size(); ++i)
        where += (i == 0 ? (fields.size() == 1 ? ", field \"" : ", fields \"") : ", \"") + fields[i] + "\"";
      return where;
    }
    case sourceUserInput:
      return barcode;
    default:
      return barcode + " of label " + std::to_string(labelIndex);
  }
}

}  // namespace

std::optional<std::string> RefusedBarcodeData(const CLabelObject& o, int32_t labelIndex) {
  const int32_t symbology = static_cast<int32_t>(o.symbology);
  if (o.kind != kindBarcode || !ChecksGs1Elements(symbology)) return std::nullopt;
  const gs1_128::ElementCheck check = CheckGs1BarcodeData(o, symbology, BarcodeDataForLabel(o, labelIndex));
  if (check.ok) return std::nullopt;
  std::string line = RefusalWhere(o, check.refusal.ai, labelIndex) + ": " + check.refusal.why;
  if (line.back() != '.') line += '.';
  return line;
}

std::string BarcodeDataForLabel(const CLabelObject& o, int32_t labelIndex) {
  const int32_t symbology = static_cast<int32_t>(o.symbology);
  if (labelIndex > 0) {
    switch (o.dataSource) {
      case sourceDatabase:
      case sourcePrompt:
      case sourceLinkedField: {
        std::string value = o.GetEvaluatedText();
        return ConvertsVariableTokens(symbology) ? ConvertFncTokens(value) : value;
      }
      case sourceCounter:
        return o.GetEvaluatedText();
      default:
        break;
    }
  }
  return BuildBarcodeData(o, symbology);
}

std::string LetterSourceLine(CLabelObject& object, const std::string& letter, int32_t copyGroup,
                             int32_t labelIndex) {
  if (object.dataSource != sourceDatabase) return Format("Label %d", static_cast<int>(labelIndex));
  const CConnectionRecord& c = object.connection;
  // A text takes its fields from the tokens of its own text.
  const bool text = object.kind == kindText;
  const std::string& tokens = text ? object.text : c.fieldText;
  std::string field = text ? std::string() : c.fieldTextInUse == 1 ? tokens : c.fieldName;
  // Of the tokens, the field whose value holds the letter.
  if (text || c.fieldTextInUse == 1)
    for (const FieldToken& token : FieldTokens(tokens)) {
      if (field.empty()) field = token.name;
      if (ReadFieldValue(object, token.name).find(letter) != std::string::npos) {
        field = token.name;
        break;
      }
    }
  return Format("Record %lld, field \"%s\"",
                static_cast<long long>(LabelRecordPosition(object, copyGroup, labelIndex)), field.c_str());
}

std::string UncarriedLetterInLabel(const std::vector<std::unique_ptr<CLabelObject>>& objects, int32_t copyGroup,
                                   int32_t labelIndex) {
  for (const auto& object : objects) {
    if (!object) continue;
    if (!object->children.empty()) {
      std::string why = UncarriedLetterInLabel(object->children, copyGroup, labelIndex);
      if (!why.empty()) return why;
    }
    if (object->kind != kindBarcode) continue;
    const int32_t symbology = static_cast<int32_t>(object->symbology);
    const std::string letter = FirstUncarriedLetter(symbology, BarcodeDataForLabel(*object, labelIndex));
    if (letter.empty()) continue;
    const SymbologyInfo* info = ProgramSymbologyTable().Find(symbology);
    const std::string barcode =
        info && !info->keyName.empty() ? "a " + info->keyName + " barcode" : "this barcode's symbology";
    return LetterSourceLine(*object, letter, copyGroup, labelIndex) + ": the letter \"" + letter +
           "\" cannot be carried by " + barcode + "; the label is not printed.";
  }
  return {};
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
  const int32_t symbology = static_cast<int32_t>(o.symbology);

  RectL frame;
  frame.left = TruncateToInt32(call.x + call.dx);
  frame.top = TruncateToInt32(call.y + call.dy);
  frame.right = frame.left + call.w - 1;
  frame.bottom = frame.top + call.h - 1;

  const std::unique_ptr<Font> font = Font::FromLogFont(o.hrFont, Unit::World);
  const SolidBrush backBrush(o.backColor), barBrush(o.fillColor), textBrush(o.barcodeTextColor);
  BarcodeDrawParams params;
  params.graphics = &graphics;
  params.textBrush = o.textColorDiffers ? &textBrush : nullptr;
  params.barBrush = &barBrush;
  params.backgroundBrush = o.transparent ? nullptr : &backBrush;
  params.rotation = o.rotation;
  params.textStyle = static_cast<int32_t>(o.hrStyle);
  params.stretchToFit = static_cast<int32_t>(o.autoSize);
  params.reserved1 = static_cast<int32_t>(o.hrOption);
  params.showText = static_cast<int32_t>(o.hrShowText);
  params.showCheckDigit = static_cast<int32_t>(o.hrShowCheckDigit);
  params.showStartStop = static_cast<int32_t>(o.hrShowStartStop);
  params.textPlacement = static_cast<int32_t>(o.hrPlacement);
  params.textAlignment = static_cast<int32_t>(o.hrAlignment);
  params.font = font.get();
  params.bounds = frame;
  params.logicalFont = o.hrFont;
  params.horizontalTextOffset = o.hrOffsetX;
  params.verticalTextOffset = o.hrOffsetY;
  params.deviceResolution = call.simulatedDpi;
  // Smoothing blurs bar edges; only the dots of circular bars on the screen want it.
  params.antiAlias = symbology == kSymI2OF5 && o.circular && !call.printing ? 1 : 0;

  g.SetRatio(o.ratio);
  g.SetDrawParams(&params);
  g.SetPositionX(o.left);
  g.SetPositionY(o.top);
  g.SetModuleWidth(static_cast<double>(TruncateToInt32(o.moduleWidth * 1440.0)));
  g.SetSymbology(symbology);

  std::string data = BarcodeDataForLabel(o, call.labelIndex);
  ApplyDataOptions(o);
  if (o.dataSource == sourceDatabase && symbology == kSymGS1_128 && o.gs1Option && call.printing)
    data = InsertFnc1BeforeAIs(data);
  SetGeneratorData(o, std::move(data));
  ApplySymbolSettings(o);

  const bool fitWidth = o.layoutFlag1 != 0, fitHeight = o.layoutFlag2 != 0;
  int32_t symbolWidth = o.width, symbolHeight = o.height;
  if (fitWidth || fitHeight) g.GetSymbolSize(symbolWidth, symbolHeight);

  if (MayBeTooLong(o) && IsVariableDataTooLong(&g, symbology)) {
    const std::string placeholder = TooLongPlaceholder(symbology);
    if (!placeholder.empty()) g.SetData(placeholder);
  }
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
    const std::string caption = BarcodeCaption(o, call.printing);
    const int32_t pass = call.pass;
    if (pass == 0 || (pass == 2 && o.nativeMode == 0) || (pass == 4 && o.nativeMode == 2))
      g.Draw(caption);
    else if (pass == 1 && o.nativeMode == 1)
      SendResidentBarcode(o, graphics, call, CounterDigits(o));
    else if (pass == 3 && o.nativeMode == 1)
      SendResidentBarcode(o, graphics, call, 0);
    o.moduleWidthTwips = g.GetModuleWidth();
  }

  if (!call.printing && o.autoSize == 1 && o.rotation == 0 && o.addOn == 0) {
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
