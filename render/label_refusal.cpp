#include "render/label_refusal.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "model/label_limits.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "model/qr_stored_data.h"
#include "platform/core/mul_div.h"
#include "platform/core/text.h"
#include "platform/graphics/geometry.h"
#include "barcode/printer_text.h"
#include "render/objects/barcode_object_draw.h"
#include "render/objects/image_file.h"
#include "render/objects/native_text_block.h"
#include "render/objects/refusal_line.h"
#include "render/objects/rfid_encoder.h"
#include "render/objects/text_object_draw.h"
#include "render/richtext/compose_token_text.h"

namespace zt {

namespace {

// Whether an image takes its picture from a file that its data names: a Database image bound to a field, or a
// prompt image. One bound to nothing names no picture and prints none.
bool NamesPictureFile(const CLabelObject& object) {
  if (object.dataSource == sourcePrompt) return true;
  if (object.dataSource != sourceDatabase) return false;
  return object.connection.fieldTextInUse == 1 ? !object.connection.fieldText.empty()
                                               : !object.connection.fieldName.empty();
}

// An image whose picture it cannot draw: the label would print without it. An image with no picture at all, or
// whose data names none (an empty field or answer), prints nothing as intended.
// The picture files the label's images named so far in one check, each decoded once: the images that name the
// same file share its picture, counted once against the label's pixels.
using CheckedPictures = std::map<std::string, std::shared_ptr<const Bitmap>>;

std::optional<std::string> RefusedPicture(CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                                          int64_t& pixelsLeft, CheckedPictures& checked) {
  object.checkedPicture.reset();
  object.checkedPicturePath.clear();
  std::string name, why;
  if (object.dataSource == sourceUserInput) {
    // The picture is kept in the label: one the label file holds that does not decode, a file that could not
    // be read or decoded when it was placed (only its name is left).
    const bool filtered = object.imageFilter > 0 && (object.secondImage || object.secondImageUndecodable);
    const bool present = filtered ? object.secondImage != nullptr : object.image != nullptr;
    const bool undecodable = filtered ? object.secondImageUndecodable : object.imageUndecodable;
    if (present || (object.imagePath.empty() && !undecodable)) return std::nullopt;
    name = object.imagePath;
    why = undecodable ? "the picture the label holds cannot be decoded"
                      : "the label holds no picture of it that can be decoded";
  } else if (NamesPictureFile(object)) {
    name = object.GetEvaluatedText();
    if (name.empty()) return std::nullopt;
    if (const auto known = checked.find(name); known != checked.end()) {
      object.checkedPicture = known->second;
      object.checkedPicturePath = name;
      return std::nullopt;
    }
    if ((object.checkedPicture = LoadDataImageFile(name, &why, pixelsLeft))) {
      object.checkedPicturePath = name;
      pixelsLeft -= int64_t{object.checkedPicture->GetWidth()} * object.checkedPicture->GetHeight();
      checked.emplace(name, object.checkedPicture);
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  std::vector<std::string> fields = SourceFields(object);
  if (fields.size() > 1) fields.resize(1);  // the field that names the picture
  std::string source = RefusalSource(object, copyGroup, labelIndex, fields);
  if (!name.empty()) source += ", picture \"" + name + "\"";
  return RefusalLine(source, why);
}

// A counter whose values lie beyond 64 bits would print other numbers.
std::optional<std::string> RefusedCounter(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex) {
  if (object.dataSource != sourceCounter) return std::nullopt;
  const std::string large = object.CounterValueTooLarge();
  if (!large.empty())
    return RefusalLine(RefusalSource(object, copyGroup, labelIndex, {}),
                       "the counter's " + large + " is beyond the largest value a counter holds");
  const std::string outside = object.CounterStartOutsideRange();
  if (outside.empty()) return std::nullopt;
  return RefusalLine(RefusalSource(object, copyGroup, labelIndex, {}), outside);
}

// QR data that an older file stores in Shift JIS with a damaged byte: the letters around it are read, the
// byte is named rather than printed as some other letter.
std::optional<std::string> RefusedDamagedQrData(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex) {
  if (!StoresShiftJisData(object.symbology, object.qrStartMode) || object.storedData.wide) return std::nullopt;
  const QrDataReading reading = ReadQrData(object.storedData.bytes);
  if (!reading.damagedByte || reading.text != object.data) return std::nullopt;
  const auto byte = static_cast<unsigned>(object.storedData.bytes[*reading.damagedByte]);
  return RefusalLine(RefusalSource(object, copyGroup, labelIndex, {}),
                     "byte " + std::to_string(*reading.damagedByte + 1) + " (" + Format("0x%02X", byte) +
                         ") of the Shift JIS data the label file holds is not a letter of it");
}

// An RFID encoder takes Windows-1252 bytes: data with a letter beyond them would encode another tag.
std::optional<std::string> RefusedRfidData(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex) {
  if (object.nativeMode != 1 || (object.viewFlags & kRfidEncoderBit) == 0) return std::nullopt;
  const std::string data = PlainTextsToDraw(object, true).narrow;
  const std::string letter = FirstLetterBeyondCp1252(data);
  if (letter.empty()) return std::nullopt;
  return RefusalLine(RefusalSource(object, copyGroup, labelIndex, SourceFields(object)),
                     "the RFID data \"" + data + "\" holds \"" + letter +
                         "\", which an RFID encoder cannot take (it takes Windows-1252)");
}

// What a check carries through a label's objects: the pictures' budget and the target's resolution.
struct CheckTarget {
  int64_t pixelsLeft;
  int32_t printerDpi;
  RectL label;  // twips, y up, as the objects stand on it
  bool printerCommands;
  LabelPage page;
  CheckedPictures pictures{};
};

// The object goes to the printer as its own command text (a resident barcode or font) in this job.
bool SentAsCommands(const CLabelObject& object, const CheckTarget& target) {
  constexpr int32_t kRouteNative = 1;
  return target.printerCommands && object.nativeMode == kRouteNative;
}

// A text the printer's own fonts cannot print as it stands. One sent whole must fit a command block as it is sent,
// escaped for the printer's family; one cut to its frame is no longer than the frame holds.
std::optional<std::string> RefusedPrinterText(CLabelObject& object, int32_t copyGroup, int32_t labelIndex) {
  const int32_t family = object.viewValue2 & 0xFF;
  const PrinterText text = PrinterFontText(NativePlainText(object, ComposeRichText(object, true)), family,
                                           !NativeTextCutToFrame(object));
  if (text.ok()) return std::nullopt;
  return RefusalLine(RefusalSource(object, copyGroup, labelIndex, SourceFields(object)), text.why);
}

std::optional<std::string> ObjectsRefusal(const std::vector<std::unique_ptr<CLabelObject>>& objects,
                                          int32_t copyGroup, int32_t labelIndex, CheckTarget& target);

std::optional<std::string> RefusedObject(CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                                         CheckTarget& target) {
  // a record the source could not read would print without its values
  if (!object.sourceReadFailure.empty()) return object.sourceReadFailure;
  // a value the text could not take would print as its field's token
  if (!object.oversizedField.empty())
    return RefusalLine(RefusalSource(object, copyGroup, labelIndex, {object.oversizedField}),
                       "its value makes the text longer than the 1 MiB a label's text may hold");
  if (!object.binaryField.empty())
    return RefusalLine(RefusalSource(object, copyGroup, labelIndex, {object.binaryField}),
                       "it holds binary data, not text");
  if (std::optional<std::string> why = RefusedCounter(object, copyGroup, labelIndex)) return why;
  switch (object.kind) {
    case kindGroup:
      return ObjectsRefusal(object.children, copyGroup, labelIndex, target);
    case kindBarcode:
      if (std::optional<std::string> why = RefusedDamagedQrData(object, copyGroup, labelIndex)) return why;
      return RefusedBarcode(object, copyGroup, labelIndex,
                            {.surface = target.page.graphics,
                             .drawDpi = target.page.graphics ? target.page.drawDpi : target.printerDpi,
                             .judgedDpi = target.printerDpi,
                             .label = &target.label,
                             .printable = target.page.printable,
                             .printerCommands = SentAsCommands(object, target)});
    case kindImage:
      return RefusedPicture(object, copyGroup, labelIndex, target.pixelsLeft, target.pictures);
    case kindText:
      if (SentAsCommands(object, target)) return RefusedPrinterText(object, copyGroup, labelIndex);
      if (std::optional<std::string> why = RefusedCutText(object, copyGroup, labelIndex)) return why;
      return RefusedTextAtLabelEdge(object, copyGroup, labelIndex, target.label, target.printerDpi, target.page.view,
                                    {.graphics = target.page.graphics,
                                     .drawDpi = target.page.drawDpi,
                                     .printable = target.page.printable});
    case kindRfid:
      return RefusedRfidData(object, copyGroup, labelIndex);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> ObjectsRefusal(const std::vector<std::unique_ptr<CLabelObject>>& objects,
                                          int32_t copyGroup, int32_t labelIndex, CheckTarget& target) {
  for (const auto& object : objects) {
    // A phantom draws nothing when printed.
    if (!object || (object->phantom && object->kind != kindGroup)) continue;
    if (std::optional<std::string> why = RefusedObject(*object, copyGroup, labelIndex, target)) return why;
  }
  return std::nullopt;
}

}  // namespace

RectL LabelEdges(const LabelState& label) {
  CLabelStockTemplate stock = label.stock;
  if (stock.PaperOrientation == 'L') stock.SwapOrientation();
  // As its page places it: from its upper-left corner rightwards and down.
  return RectL{0, 0, TruncateToInt32(stock.ShapeWidth * 1440.0), -TruncateToInt32(stock.ShapeHeight * 1440.0)};
}

std::optional<std::string> LabelRefusal(const LabelState& label, int32_t copyGroup, int32_t labelIndex,
                                        int32_t printerDpi, bool printerCommands, const LabelPage& page) {
  CheckTarget target{LabelFootprint::kMaxPixels - LabelFootprint::Of(label).pixels, printerDpi, LabelEdges(label),
                     printerCommands, page, {}};
  return ObjectsRefusal(label.objects, copyGroup, labelIndex, target);
}

void JudgeObjectForScreen(CLabelObject& object, int32_t labelIndex, int32_t printerDpi, const RectL& edges,
                          const LabelViewServices* view, Graphics* screen) {
  if (object.kind == kindGroup)
    for (const auto& child : object.children)
      if (child) JudgeObjectForScreen(*child, labelIndex, printerDpi, edges, view, nullptr);
  object.refusalReadableWithin = edges;
  if (object.kind == kindText) {
    // A text's edges need no printer to judge: its letters are where the screen draws them.
    object.printRefusal = object.phantom ? std::string()
                                         : TextAtLabelEdgeReason(object, labelIndex, edges, printerDpi, view,
                                                                 {.graphics = screen});
    return;
  }
  if (object.kind != kindBarcode) return;
  // A phantom prints nothing, so nothing of it is refused.
  object.printRefusal = object.phantom || printerDpi <= 0
                            ? std::string()
                            : PrintRefusalReason(object, labelIndex, printerDpi, edges);
}

void JudgeBarcodesForScreen(const LabelState& label, int32_t labelIndex, int32_t printerDpi,
                            const LabelViewServices* view, Graphics* screen) {
  const RectL edges = LabelEdges(label);
  for (const auto& object : label.objects)
    if (object) JudgeObjectForScreen(*object, labelIndex, printerDpi, edges, view, screen);
}

std::optional<InkBox> EdgeJudgedInk(CLabelObject& object, int32_t labelIndex, int32_t printerDpi,
                                    const LabelViewServices* view) {
  switch (object.kind) {
    case kindGroup: {
      std::optional<InkBox> all;
      for (const auto& child : object.children)
        if (child)
          if (const std::optional<InkBox> ink = EdgeJudgedInk(*child, labelIndex, printerDpi, view))
            all = all ? Joined(*all, *ink) : *ink;
      return all;
    }
    case kindBarcode:
      return object.phantom ? std::nullopt : JudgedSymbolInk(object, labelIndex, printerDpi);
    case kindText:
      return object.phantom ? std::nullopt : JudgedTextInk(object, labelIndex, view);
    default:
      return std::nullopt;
  }
}

void ReleaseCheckedPictures(const std::vector<std::unique_ptr<CLabelObject>>& objects) {
  for (const auto& object : objects) {
    if (!object) continue;
    object->checkedPicture.reset();
    object->checkedPicturePath.clear();
    object->placedDrawing.reset();
    ReleaseCheckedPictures(object->children);
  }
}

}  // namespace zt
