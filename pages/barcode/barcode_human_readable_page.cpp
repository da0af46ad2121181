// Fields: hrFont the text's font (height in twips, points times 20); hrStyle, hrPlacement, hrAlignment the list
// positions; hrShowText, hrShowCheckDigit, hrShowStartStop the shown parts; usePrinterFont the printer-resident
// text; hrOffsetX and hrOffsetY the offsets in inches; hrFormatOn and hrFormat the format mask; hrFormatText the
// resident barcode's density text.
#include "pages/barcode/barcode_human_readable_page.h"

#include <algorithm>
#include <string_view>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "model/units.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/graphics/logfont.h"
#include "print/native/thermal_printer_tables.h"
#include "resources/ocr_font_menu.h"

namespace zt {

namespace {

constexpr const char* kNoFormat = "????????";
constexpr int32_t kSmallestSize = 4;
constexpr int32_t kLargestSize = 96;
constexpr int32_t kFallbackSize = 9;
// Longer installed lists are not searched for a face's pitch.
constexpr size_t kPitchLookupLimit = 500;

// The faces the OCR popup's entries select, in menu order.
constexpr const char* kOcrFaces[kOcrFontCommandCount] = {"ocraI", "ocraIII", "ocraIV", "OCRBI", "OCRBIII", "OCRBIV"};

bool OneOf(int32_t value, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// A size outside the lists' range, or none at all, is the fallback.
int32_t SizeOrFallback(const std::string& text) {
  const int32_t size = Atoi(text);
  return size < kSmallestSize || size > kLargestSize ? kFallbackSize : size;
}

std::vector<std::string> StandardSizes() {
  std::vector<std::string> sizes;
  for (int32_t size = kSmallestSize; size <= kLargestSize; ++size) sizes.push_back(std::to_string(size));
  return sizes;
}

void SelectSize(PageCombo& list, int32_t size, bool lastWhenNone) {
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i] == std::to_string(size)) return list.Select(int(i));
  for (size_t i = 0; i < list.items.size(); ++i)
    if (Atoi(list.items[i]) >= size) return list.Select(int(i));
  list.Select(list.items.empty() ? -1 : lastWhenNone ? int(list.items.size()) - 1 : 0);
}

// A value a rule puts into a control: stored only when a change the user made calls for it (`governed`), or
// when the user had changed the control; otherwise it is shown and the object keeps what it stored.
void ShowRule(PageChoice& list, int index, bool governed) {
  if (governed || list.Changed())
    list.Select(index);
  else
    list.ShowStored(index);
}
void ShowRule(PageCheck& box, bool checked, bool governed) {
  if (governed || box.Changed())
    box.checked = checked;
  else
    box.ShowStored(checked);
}
void ShowRule(PageText& edit, const std::string& text, bool governed) {
  if (governed || edit.Changed())
    edit.text = text;
  else
    edit.ShowStored(text);
}
void ShowRule(PageNumber& edit, std::string_view text, bool governed) {
  if (governed || edit.Changed())
    edit.SetText(text);
  else
    edit.ShowStoredText(text);
}

// The display rules of a table column: 0 always, 1 never, else the user's choice. The symbology fixes the first
// two, so they are shown, never stored.
void ApplyDisplayRule(PageCheck& box, int32_t rule) {
  if (rule == kTextAlways || rule == kTextNever) {
    ShowRule(box, rule == kTextAlways, false);
    box.enabled = false;
  } else {
    box.enabled = true;
  }
}

std::vector<std::string> AlignmentItems(bool circular) {
  std::vector<std::string> items = {"Center", "Left", "Right", "Justified"};
  if (circular) items.pop_back();
  return items;
}

}  // namespace

CBarcodeHumanReadablePS::CBarcodeHumanReadablePS() : CPropertyPage("&Human Readable") {
  fontStyle.items = {"Regular", "Bold", "Italic", "Bold Italic"};
  formatMask.text = kNoFormat;
}

int32_t CBarcodeHumanReadablePS::SetContext(CLabelObject* object, int32_t unit,
                                            const std::vector<std::string>* installedFonts,
                                            const std::vector<std::string>* printerFonts,
                                            const std::vector<uint8_t>* printerPitch,
                                            const std::vector<uint8_t>* installedPitch) {
  m_object = object;
  m_unit = unit;
  m_installedFonts = installedFonts;
  m_printerFonts = printerFonts;
  m_printerPitch = printerPitch;
  m_installedPitch = installedPitch;
  return 0;
}

int32_t CBarcodeHumanReadablePS::Symbology() const { return SymbologyCopy(*m_object); }

int CBarcodeHumanReadablePS::IndexOf(const std::vector<std::string>& list, const std::string& name,
                                     bool ignoreCase) const {
  for (size_t i = 0; i < list.size(); ++i)
    if (ignoreCase ? EqualsNoCase(list[i], name) : list[i] == name) return int(i);
  return -1;
}

void CBarcodeHumanReadablePS::RememberScreenPitch(const std::string& name) {
  if (!m_installedFonts || m_installedFonts->size() >= kPitchLookupLimit || !m_installedPitch) return;
  const int index = IndexOf(*m_installedFonts, name, false);
  if (index >= 0 && size_t(index) < m_installedPitch->size()) m_screenPitch = (*m_installedPitch)[index];
}

void CBarcodeHumanReadablePS::FillNameList(bool printerFonts) {
  fontName.items.clear();
  if (!printerFonts) {
    if (m_installedFonts) fontName.items = *m_installedFonts;
  } else if (PrinterHasFonts()) {
    fontName.items = *m_printerFonts;
  } else {
    fontName.items = {kNoPrinterFonts};
  }
  fontName.Select(-1);
}

std::vector<int32_t> CBarcodeHumanReadablePS::ResidentSizes(const std::string& name) const {
  std::vector<int32_t> sizes;
  if (!m_tables || m_printerFamily == 0) return sizes;
  std::vector<const ResidentFontEntry*> entries;
  m_tables->GetResidentFontEntries(m_printerFamily, name, &entries);
  for (const ResidentFontEntry* entry : entries) sizes.push_back(entry->size);
  return sizes;
}

void CBarcodeHumanReadablePS::RebuildSizeList(const std::string& name, bool printerFonts) {
  if (m_printerFamily == 0) return;
  int32_t remembered = fontSize.selection >= 0 ? Atoi(fontSize.items[fontSize.selection]) : Atoi(fontSize.text);
  if (remembered <= 0) remembered = kFallbackSize;
  fontSize.items.clear();
  if (printerFonts)
    for (int32_t size : ResidentSizes(name)) fontSize.items.push_back(std::to_string(size));
  if (fontSize.items.empty()) fontSize.items = StandardSizes();
  SelectSize(fontSize, remembered, true);
}

void CBarcodeHumanReadablePS::SelectFontByName(const std::string& name) {
  int index = IndexOf(fontName.items, name, true);
  for (size_t i = 0; index < 0 && i < fontName.items.size(); ++i)
    if (fontName.items[i].find(name) != std::string::npos) index = int(i);
  // A printer face the printer does not have shows as stored, as a screen face does.
  if (index < 0 && !name.empty() && PrinterHasFonts())
    fontName.ShowStored(name);
  else
    fontName.Select(index < 0 && !fontName.items.empty() ? 0 : index);
  RebuildSizeList(fontName.text, m_object->usePrinterFont != 0);
}

bool CBarcodeHumanReadablePS::OnInitDialog() {
  CLabelObject& o = *m_object;
  m_initialising = true;
  textStyle.items = {"Standard", "Extended"};
  placement.items = {"Bottom", "Top"};
  usePrinterFonts.ShowStored(o.usePrinterFont != 0);
  useOcrFont.visible = true;

  const std::string face = o.hrFont.GetFaceName();
  if (o.usePrinterFont) {
    m_lastPrinterFont = face;
  } else {
    m_lastScreenFont = face;
    RememberScreenPitch(face);
  }

  // Every control remembers what it showed, so that OK writes back only what the user changed.
  textStyle.ShowStored(int(o.hrStyle));
  placement.ShowStored(int(o.hrPlacement));
  alignment.items = AlignmentItems(false);
  alignment.ShowStored(int(o.hrAlignment));
  displayText.ShowStored(o.hrShowText != 0);
  checkDigit.ShowStored(o.hrShowCheckDigit != 0);
  startStop.ShowStored(o.hrShowStartStop != 0);
  underline.ShowStored(o.hrFont.underline != 0);
  strikeout.ShowStored(o.hrFont.strikeOut != 0);

  FillNameList(o.usePrinterFont != 0);
  if (face.empty()) {
    int index = IndexOf(fontName.items, "Arial", false);
    if (index < 0 && !fontName.items.empty()) index = 0;
    fontName.Select(index);
  } else if (!o.usePrinterFont) {
    fontName.ShowStored(face);
  } else {
    SelectFontByName(face);
  }

  fontSize.items.clear();
  if (o.usePrinterFont && m_printerFamily != 0)
    for (int32_t size : ResidentSizes(fontName.text)) fontSize.items.push_back(std::to_string(size));
  const bool residentSizes = !fontSize.items.empty();
  if (fontSize.items.empty()) fontSize.items = StandardSizes();
  // A printer's resident sizes are what it can print: a size between them opens on the next larger one.
  if (o.hrFont.height / 20 > 0 && !residentSizes) {
    fontSize.ShowStored(std::to_string(o.hrFont.height / 20));
  } else {
    SelectSize(fontSize, o.hrFont.height / 20, false);
    fontSize.ShowStored(fontSize.Shown());
  }

  const bool bold = o.hrFont.weight > 600, italic = o.hrFont.italic != 0;
  if (!italic)
    fontStyle.ShowStored(bold ? 1 : 0);
  else
    fontStyle.ShowStored(!bold && o.hrFont.italic == 1 ? 2 : 3);

  offsetX.ShowStoredDouble(ConvertUnitValue(unitInch, m_unit, o.hrOffsetX), true);
  offsetY.ShowStoredDouble(ConvertUnitValue(unitInch, m_unit, o.hrOffsetY), true);
  unitLabel.text = UnitLabelText(m_unit);

  formatEnable.ShowStored(o.hrFormatOn != 0);
  formatMask.ShowStored(o.hrFormatOn ? o.hrFormat : kNoFormat);
  formatMask.enabled = o.hrFormatOn != 0;
  m_initialising = false;
  return true;
}

bool CBarcodeHumanReadablePS::OnSetActive() {
  CLabelObject& o = *m_object;
  const int32_t s = Symbology();
  static const SymbologyInfo kNoRow{};
  const SymbologyInfo* found = ProgramSymbologyTable().Find(s);
  const SymbologyInfo& row = found ? *found : kNoRow;

  // The object's alignment, again at every showing; a circular symbol offers no justified text, and a stored
  // justified alignment shows centred.
  const bool circular = s == kSymI2OF5 && o.circular;
  alignment.items = AlignmentItems(circular);
  ShowRule(alignment, circular && o.hrAlignment == 3 ? 0 : int(o.hrAlignment), false);

  const bool fixedLayout = !o.hrFormatText.empty() && textStyle.selection == 1 && o.addOn == 0;
  const bool ownFamily = m_printerFamily >= 1 && m_printerFamily <= 3;
  PageState* layoutControls[] = {&alignment, &placement, &displayText, &checkDigit, &startStop, &usePrinterFonts,
                                 &fontName,  &fontSize,  &fontStyle,   &offsetX,    &offsetY};
  if (!fixedLayout && ownFamily)
    for (PageState* control : layoutControls) control->enabled = true;

  if (row.placementFixed == 1) {
    ShowRule(placement, 0, false);
    placement.enabled = false;
  } else {
    placement.enabled = true;
  }
  if (row.extendedStyle != 1) {
    ShowRule(textStyle, 0, false);
    textStyle.enabled = false;
  } else {
    textStyle.enabled = true;
  }
  const bool extended = textStyle.selection == 1;
  const bool alignmentFree = extended ? row.alignmentFreeExtended == 1 : row.alignmentFixedStandard != 1;
  if (alignmentFree) {
    alignment.enabled = true;
  } else {
    // The style the user chose fixes the alignment.
    ShowRule(alignment, row.defaultAlignment, textStyle.Changed());
    alignment.enabled = false;
  }
  if (OneOf(s, {kSymCode39, kSymCode39ASCII, kSymI2OF5, kSymS2OF5})) {
    checkDigit.enabled = o.checkDigit == 1;
    ShowRule(checkDigit, o.checkDigit == 1 && o.hrShowCheckDigit != 0, false);
  } else {
    ApplyDisplayRule(checkDigit, found ? row.checkDigitInText : kTextNever);
  }
  ApplyDisplayRule(startStop, found ? row.startStopInText : kTextNever);

  offsetX.enabled = offsetY.enabled = displayText.checked;
  if (o.usePrinterFont) fontStyle.enabled = false;
  // An add-on's text has no offset: shown 0, stored 0 by the adjustment after OK when the user chose the add-on.
  if (o.addOn == 1 || o.addOn == 2) {
    ShowRule(offsetX, "0", false);
    ShowRule(offsetY, "0", false);
  }

  // A printer's own barcode at a density places its own text: shown here, stored by the adjustment after OK when
  // a change the user made calls for it.
  if (fixedLayout && ownFamily) {
    for (PageState* control : layoutControls) control->enabled = false;
    ShowRule(alignment, 1, false);
    ShowRule(placement, 0, false);
    ShowRule(displayText, true, false);
    ShowRule(usePrinterFonts, true, false);
    FillNameList(true);
    const int standard = IndexOf(fontName.items, "Standard", false);
    if (standard >= 0) {
      fontName.ShowStored(fontName.items[standard]);
      RebuildSizeList(fontName.text, true);
      if (!fontSize.items.empty()) fontSize.ShowStored(fontSize.items[0]);
      ShowRule(fontStyle, 0, false);
    }
    ShowRule(offsetX, "0.0", false);
    ShowRule(offsetY, "0.03", false);
  }

  if (!PrinterHasFonts() && !o.usePrinterFont) usePrinterFonts.enabled = false;

  if (OneOf(s, {kSymEAN13, kSymUPCA, kSymISSN, kSymISBN, kSymUPCE, kSymEAN8})) {
    formatMask.enabled = formatEnable.enabled = false;
    ShowRule(formatMask, kNoFormat, false);
    ShowRule(formatEnable, false, false);
  } else {
    formatEnable.enabled = true;
  }
  SetModified(true);
  strikeout.enabled = underline.enabled = displayText.checked;
  if (!displayText.checked) {
    ShowRule(strikeout, false, displayText.Changed());
    ShowRule(underline, false, displayText.Changed());
  }
  return true;
}

void CBarcodeHumanReadablePS::OnStyleChanged() {
  if (textStyle.selection >= 0) m_object->hrStyle = uint32_t(textStyle.selection);
  OnSetActive();
}

void CBarcodeHumanReadablePS::OnDisplayText() {
  offsetX.enabled = offsetY.enabled = strikeout.enabled = underline.enabled = displayText.checked;
  if (!displayText.checked) strikeout.checked = underline.checked = false;
}

void CBarcodeHumanReadablePS::OnSizeKillFocus() {
  const int32_t size = Atoi(fontSize.text);
  if (size < kSmallestSize || size > kLargestSize) {
    fontSize.selection = -1;
    fontSize.text = std::to_string(kFallbackSize);
  }
}

void CBarcodeHumanReadablePS::OnFontNameChanged() {
  if (m_initialising || fontName.text == kNoPrinterFonts) return;
  RebuildSizeList(fontName.text, m_object->usePrinterFont != 0);
}

void CBarcodeHumanReadablePS::OnFormatEnable() {
  if (m_initialising) return;
  m_object->hrFormatOn = formatEnable.checked ? 1 : 0;
  formatMask.enabled = formatEnable.checked;
}

void CBarcodeHumanReadablePS::OnUsePrinterFonts() {
  if (m_initialising) return;
  CLabelObject& o = *m_object;
  o.usePrinterFont = usePrinterFonts.checked ? 1 : 0;
  if (o.usePrinterFont) fontStyle.Select(0);
  fontStyle.enabled = !o.usePrinterFont;

  const std::string chosen = fontName.text;
  if (o.usePrinterFont) {
    m_lastScreenFont = chosen;
    RememberScreenPitch(chosen);
  } else {
    m_lastPrinterFont = chosen;
  }
  FillNameList(o.usePrinterFont != 0);

  int index = -1;
  if (o.usePrinterFont) {
    if (!m_lastPrinterFont.empty()) {
      index = PrinterHasFonts() ? IndexOf(fontName.items, m_lastPrinterFont, false) : -1;
      if (index < 0 && !fontName.items.empty()) index = 0;
    } else if (PrinterHasFonts()) {
      for (size_t i = 0; index < 0 && m_printerPitch && i < m_printerFonts->size() && i < m_printerPitch->size(); ++i)
        if ((*m_printerPitch)[i] == m_screenPitch) index = int(i);
      if (index < 0) index = 0;
    }
    if (!PrinterHasFonts()) {
      ShowUserMessage("No Printer Fonts Detected For Default Printer", "Note", MB_OK | MB_ICONEXCLAMATION);
      index = 0;
    }
  } else {
    index = IndexOf(fontName.items, m_lastScreenFont, false);
    if (index < 0) index = IndexOf(fontName.items, "Arial", false);
    if (index < 0 && !fontName.items.empty()) index = 0;
  }
  fontName.Select(index);
  // The sizes follow the list the face now comes from, as choosing it by hand would give.
  if (fontName.text != kNoPrinterFonts) RebuildSizeList(fontName.text, m_object->usePrinterFont != 0);
}

void CBarcodeHumanReadablePS::OnOcrFont(uint32_t command) {
  if (command < kOcrFontCommandFirst || command >= kOcrFontCommandFirst + kOcrFontCommandCount) return;
  const int index = IndexOf(fontName.items, kOcrFaces[command - kOcrFontCommandFirst], true);
  if (index >= 0) fontName.Select(index);
}

bool CBarcodeHumanReadablePS::OnKillActive() {
  if (fontName.text.empty() || fontName.text == kNoPrinterFonts) return true;
  const std::string why = LogFont::FaceNameDoesNotFit(fontName.text);
  if (why.empty()) return true;
  ShowUserMessage("The font name \"" + fontName.text + "\" cannot be kept in the label: " + why + ".", "Zentagra",
                  MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void CBarcodeHumanReadablePS::OnOK() {
  CLabelObject& o = *m_object;
  // Only what the user changed, or what a change of theirs governs, is written.
  if (textStyle.Changed() && textStyle.selection >= 0) o.hrStyle = uint32_t(textStyle.selection);
  if (alignment.Changed() && alignment.selection >= 0) o.hrAlignment = uint32_t(alignment.selection);
  if (placement.Changed() && placement.selection >= 0) o.hrPlacement = uint32_t(placement.selection);
  StoreIfChanged(displayText, o.hrShowText, displayText.checked ? 1 : 0);
  StoreIfChanged(checkDigit, o.hrShowCheckDigit, checkDigit.checked ? 1 : 0);
  StoreIfChanged(startStop, o.hrShowStartStop, startStop.checked ? 1 : 0);
  // The placeholder of an empty printer list is no face.
  if (fontName.Changed() && !fontName.text.empty() && fontName.text != kNoPrinterFonts)
    o.hrFont.SetFaceName(fontName.text);
  if (fontSize.Changed()) o.hrFont.height = SizeOrFallback(fontSize.text) * 20;
  if (fontStyle.Changed()) {
    const int style = fontStyle.selection < 0 ? 0 : fontStyle.selection;
    o.hrFont.weight = style == 1 || style == 3 ? 800 : 600;
    o.hrFont.italic = style >= 2 ? 1 : 0;
  }
  if (offsetX.Changed()) o.hrOffsetX = std::clamp(ConvertUnitValue(m_unit, unitInch, offsetX.GetDouble()), -1.5, 1.5);
  if (offsetY.Changed()) o.hrOffsetY = std::clamp(ConvertUnitValue(m_unit, unitInch, offsetY.GetDouble()), -0.5, 0.5);
  StoreIfChanged(formatEnable, o.hrFormatOn, formatEnable.checked ? 1 : 0);
  // The mask shown is stored when the user turned the format on, or edited the mask.
  if (o.hrFormatOn && (formatEnable.Changed() || formatMask.Changed())) o.hrFormat = formatMask.text;
  StoreIfChanged(underline, o.hrFont.underline, underline.checked ? 1 : 0);
  StoreIfChanged(strikeout, o.hrFont.strikeOut, strikeout.checked ? 1 : 0);
}

}  // namespace zt
