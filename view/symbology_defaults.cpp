// A barcode's settings brought in line with its symbology after it was created or its symbology changed, and
// the printer-resident font defaults of printer-native design.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "barcode/symbology_table.h"
#include "model/symbology_default_flags.h"
#include "view/label_view.h"

namespace zt {

namespace {

constexpr int32_t kCodeEan99 = -99;
constexpr int32_t kCodeIsmn = -98;
// An upright size stored at or below this is none (another program's turned symbol).
constexpr int32_t kUnknownExtent = 10;

bool OneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values)
    if (v == value) return true;
  return false;
}

// A text mode of 0 or 2 shows the characters, 1 or 3 hides them; anything else keeps the setting.
void ApplyTextMode(uint32_t& shown, int32_t mode) {
  if (mode == kTextAlways || mode == kTextOptionalOn) shown = 1;
  if (mode == kTextNever || mode == kTextOptionalOff) shown = 0;
}

bool ResidentClass(int32_t printerClass) { return printerClass >= 1 && printerClass <= 3; }

// The angle asked for differs from the one the sheet opened with. The pages set the angle being edited to the
// rotation as they open, so an angle equal to the rotation is what the object stored.
bool TurnAsked(const CLabelObject& o, const CLabelObject& opened) {
  if (o.rotation != opened.rotation) return true;
  return o.rotationChoice != o.rotation && o.rotationChoice != opened.rotationChoice;
}

// Whether the symbol itself may differ from the opened object's: anything stored changed besides where the box
// stands, how it is turned and how it is painted.
bool SymbolMayHaveChanged(const CLabelObject& o, const CLabelObject& opened) {
  const std::unique_ptr<CLabelObject> symbol = o.Clone();
  CLabelObject& s = *symbol;
  s.left = opened.left;
  s.top = opened.top;
  s.enteredLeft = opened.enteredLeft;
  s.enteredTop = opened.enteredTop;
  s.enteredUnit = opened.enteredUnit;
  s.fillColor = opened.fillColor;
  s.backColor = opened.backColor;
  s.transparent = opened.transparent;
  s.barcodeTextColor = opened.barcodeTextColor;
  s.textColorDiffers = opened.textColorDiffers;
  s.lineColor = opened.lineColor;
  s.borderOn = opened.borderOn;
  s.lineStyle = opened.lineStyle;
  s.lineThicknessIndex = opened.lineThicknessIndex;
  s.fieldName = opened.fieldName;
  s.promptName = opened.promptName;
  s.rotation = opened.rotation;
  s.rotationChoice = opened.rotationChoice;
  const std::unique_ptr<CLabelObject> before = opened.Clone();
  return s.StoredIdentity() != before->StoredIdentity();
}

}  // namespace

int32_t CLabelView::ApplySymbologyDefaults(CLabelObject& o, int32_t code, const CLabelObject* opened) {
  // Without the opened object every rule runs, as for a new object or a new symbology.
  auto changed = [&](auto field) { return !opened || o.*field != opened->*field; };
  const bool newSymbology = changed(&CLabelObject::symbology);
  const bool symbolChanged = !opened || SymbolMayHaveChanged(o, *opened);
  const bool turnAsked = !opened || TurnAsked(o, *opened);
  const int32_t copy = SymbologyCopy(o);
  if (copy == kSymISBN && o.isbnOption) code = kCodeIsmn;
  // A stored symbology outside the table has no defaults to copy; the sizing rules still hold.
  static const SymbologyInfo kNoRow{};
  const SymbologyInfo* found = ProgramSymbologyTable().Find(copy);
  const SymbologyInfo& row = found ? *found : kNoRow;
  const bool known = found != nullptr;

  if (known && GetSymbologyDefaultFlag(o, defaultRatio)) o.ratio = row.defaultRatio;
  if (known && GetSymbologyDefaultFlag(o, defaultHumanReadable)) {
    o.hrPlacement = uint32_t(row.defaultPlacement);
    o.hrStyle = row.extendedStyle == 1 ? 1 : 0;
    o.hrAlignment = uint32_t(row.defaultAlignment);
    o.hrShowText = 1;
    ApplyTextMode(o.hrShowCheckDigit, row.checkDigitInText);
    ApplyTextMode(o.hrShowStartStop, row.startStopInText);
    o.hrFormatOn = 0;
    o.hrFormat = "????????";
  }
  if (known && GetSymbologyDefaultFlag(o, defaultData)) {
    o.dataPart2 = row.startCharacter ? "A" : "";
    o.dataPart3 = row.stopCharacter ? "A" : "";
    o.dataPart1 = row.prefix;
    if (code == kCodeEan99) {
      Ean99Flag(o) = 1;
    } else if (code == kCodeIsmn) {
      o.isbnOption = 1;
      o.dataPart1 = "979";
      o.data = "023067122";
    } else {
      o.data = row.sampleData;
    }
    if (row.dataEntryKind == kEntryGS1) {
      o.aiCode = "00";
      o.aiSuffix.clear();
      o.aiData2.clear();
      o.aiData1 = "5";
    }
  }

  // One-shot sizing requests of the next drawing: layoutFlag1 fit width, layoutFlag2 fit height, layoutFlag3
  // keep the bottom edge. The box is fitted to the symbol only when something that makes the symbol changed, or
  // the turn that a symbol of fixed bar width makes in its drawing: a move or a new colour keeps the box as stored.
  const int32_t id = int32_t(o.symbology);
  const bool fixed = o.autoSize == 0;
  if (symbolChanged || turnAsked) {
    o.layoutFlag2 = 0;
    o.layoutFlag1 = 0;
    if (OneOf(id, {kSymPostnet, kSymAusPost, kSymRoyalMail, kSymUSPSOneCode, kSymPDF417, kSymMicroPDF417})) {
      o.layoutFlag2 = o.layoutFlag1 = o.layoutFlag3 = 1;
    } else if (OneOf(id, {kSymDataBarTruncated, kSymDataBarStacked, kSymDataBarStackedOmni, kSymDataMatrix,
                          kSymQRCode, kSymMicroQR})) {
      o.layoutFlag2 = o.layoutFlag3 = 1;
      if (fixed) o.layoutFlag1 = 1;
    } else if (fixed) {
      o.layoutFlag1 = 1;
      if (o.rotation != o.rotationChoice || o.rotation != 0) o.reapplyRotation = 1;
      // The drawing turns it from its unrotated size, which an upright symbol's box is (the Dimension page sets
      // it only when the page was shown).
      if (o.rotation == 0 && o.rotationChoice != 0) KeepUprightSize(o);
      // Turned back upright, its box stands upright again at the height of its bars, whose width the drawing
      // fits; the turned box's height would be the symbol's length.
      if (o.rotation != 0 && o.rotationChoice == 0) {
        const bool across = o.rotation % 180 == 90;
        const int32_t upright = std::abs(o.unrotatedHeight) > kUnknownExtent ? std::abs(o.unrotatedHeight)
                                : across                                      ? std::abs(o.width)
                                                                              : std::abs(o.height);
        o.left = std::min(o.left, o.left + o.width);
        o.top = std::min(o.top, o.top + o.height);
        o.width = std::abs(o.width);
        o.height = upright;
      }
      AddOnChangedFlag(o) = 0;
    }
  }

  const bool fixedShape = OneOf(copy, {kSymPostnet, kSymDataBarTruncated, kSymDataBarStacked, kSymDataBarStackedOmni,
                                       kSymPDF417, kSymAusPost, kSymRoyalMail, kSymUSPSOneCode, kSymMicroPDF417});
  if (!fixedShape && !fixed && RotationChangedFlag(o)) NormalizeObject(o);
  // What the symbology fixes is applied when it changed, or when a value that governs the rule did: a value
  // another program stored under the same symbology stays.
  if (newSymbology && OneOf(copy, {kSymPDF417, kSymDataMatrix, kSymQRCode, kSymMicroQR, kSymMicroPDF417}))
    o.hrShowText = 0;
  if ((newSymbology || changed(&CLabelObject::checkDigit)) &&
      OneOf(copy, {kSymCode39, kSymCode39ASCII, kSymI2OF5, kSymS2OF5}) && o.checkDigit == 0)
    o.hrShowCheckDigit = 0;
  if ((newSymbology || turnAsked) &&
      (fixedShape || OneOf(copy, {kSymDataMatrix, kSymQRCode, kSymMicroQR})))
    o.rotation = o.rotationChoice = 0;

  const bool residentChanged = newSymbology || changed(&CLabelObject::hrFormatText) ||
                               changed(&CLabelObject::hrStyle) || changed(&CLabelObject::addOn) ||
                               changed(&CLabelObject::densityIndex);
  if (residentChanged && !o.hrFormatText.empty() && o.hrStyle == 1 && o.addOn == 0 &&
      ResidentClass(m_driverCaps.PrinterClass())) {
    o.hrAlignment = 1;
    o.hrPlacement = 0;
    o.hrShowText = 1;
    o.usePrinterFont = 1;
    o.hrFont.SetFaceName("Standard");
    o.hrFont.height = 160;
    o.hrFont.italic = 0;
    o.hrFont.underline = 0;
    o.hrFont.weight = 400;
    o.hrOffsetX = 0.0;
    o.hrOffsetY = 0.03;
  }
  if ((newSymbology || changed(&CLabelObject::addOn)) && o.addOn > 0) o.hrOffsetX = o.hrOffsetY = 0.0;

  if (id == kSymI2OF5 && o.circular) {
    // Its box takes the dots' height; turned, the box's height is the symbol's length, which the dots stretch to.
    if (symbolChanged && o.rotation == 0 && o.rotationChoice == 0) o.layoutFlag3 = o.layoutFlag2 = 1;
    if (newSymbology || changed(&CLabelObject::circular)) {
      o.transparent = 0;
      o.autoSize = 1;
      o.bearerBarType = 0;
      if (o.hrAlignment == 3) o.hrAlignment = 0;
    }
  } else if (id != kSymI2OF5 && newSymbology) {
    o.circular = 0;
  }
  Invalidate();
  // The toolbox codes 12 to 19 meet symbology ids there too: both consume the flags.
  if ((code >= 12 && code <= 19) || code == 50) SetAllSymbologyDefaultFlags(o, 0);
  return 0;
}

int32_t CLabelView::ApplyResidentFontDefaults(CLabelObject& o) {
  const int32_t printerClass = m_driverCaps.PrinterClass();
  if (!m_nativeDesign || State().designPreference != 1 || !ResidentClass(printerClass)) return 0;
  o.hrFont.SetFaceName("Standard");
  o.hrFont.height = printerClass == 2 ? 140 : 220;
  o.usePrinterFont = 1;
  o.hrStyle = 0;
  if (OneOf(int32_t(o.symbology), {kSymPostnet, kSymAusPost, kSymRoyalMail, kSymUSPSOneCode})) o.hrAlignment = 0;
  SetAllSymbologyDefaultFlags(o, 0);
  return 0;
}

}  // namespace zt
