// The object a toolbox item stands for, made at a point of the label: the item's box, its settings as a row of
// the item table, the symbology's defaults and the normalisation of the new object.
//
// Fields besides those of object_creation.cpp: textFitMode is the layout mode, fitVariableData "Resize Variable
// Data To Fit Into Bounding Box", autoFit "Auto Wrap", rotationChoice the requested rotation, textLayoutOption2
// the circular-text angle, textFont the second font, usePrinterFont the printer-resident font flag, circularText
// and textBorderOption1 the text border's flag and width, textVariant the currency flag, textKindOption the
// international flag, lineDirection the line orientation, convertEllipse and convertedShape the polygon flag and
// the polygon-or-star choice, passThroughValue2 and passThroughValue3 the RFID data kind and ISO 15693 flag.
#include <algorithm>

#include "barcode/symbology_table.h"
#include "model/special_text.h"
#include "model/symbology_default_flags.h"
#include "platform/core/text.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "view/design_colours.h"
#include "view/label_view.h"
#include "view/toolbox_item_rows.h"
#include "view/toolbox_items.h"

namespace zt {

namespace {

// The first candidate in the installed list, in the order of preference.
std::string InternationalFont(const std::vector<std::string>& installed) {
  for (const char* candidate : {"Arial Unicode MS", "MS Gothic", "Lucida Sans Unicode"})
    if (std::find(installed.begin(), installed.end(), candidate) != installed.end()) return candidate;
  return "Arial";
}

int32_t IncludeCheckDigit(int32_t symbology) {
  const SymbologyInfo* row = ProgramSymbologyTable().Find(symbology);
  return row && (row->checkDigitOption == kCheckAlways || row->checkDigitOption == kCheckOptionalOn) ? 1 : 0;
}

void StartBarcode(CLabelObject& o, int32_t symbology) {
  o.symbology = uint32_t(symbology);
  SetSymbologyCopy(o, symbology);
  SetAllSymbologyDefaultFlags(o, 1);
  const SymbologyInfo* row = ProgramSymbologyTable().Find(symbology);
  o.data = row ? row->sampleData : std::string();
}

void SetBody(CLabelObject& o, const std::string& font, int32_t halfPoints, const std::string& sample) {
  o.text = ToolboxRichText(font, halfPoints, sample);
  o.textTemplate = ToolboxRichText(font, halfPoints, "<TextObject>");
}

std::string SampleOf(const ToolboxItemRow& row) {
  if (row.sampleId) return LoadProgramString(row.sampleId);
  return row.sample ? row.sample : "";
}

// A field of a database link: the link's record with the field's table and name, read as field text.
std::string BindField(CLabelObject& o, const CDatabaseLink& link, int32_t field) {
  o.connection.CopyFrom(link.record);
  o.connection.recordSource = 0;
  const size_t at = size_t(field);
  o.connection.tableName = at < link.fieldTableList.size() ? link.fieldTableList[at] : std::string();
  o.connection.fieldName = at < link.record.fieldNames.size() ? link.record.fieldNames[at] : std::string();
  o.connection.fieldTextInUse = 1;
  o.dataSource = sourceDatabase;
  return o.connection.fieldName;
}

}  // namespace

void CLabelView::RegisterCreationCommands() {
  static constexpr struct {
    uint32_t id;
    int32_t code, kind;
  } kPopup[] = {
      {ID_POPUP_CREATE_TEXT, itemText, itemObject},
      {ID_POPUP_CREATE_STRETCHABLE_TEXT, itemStretchableText, itemObject},
      {ID_POPUP_CREATE_AUTOFIT_TEXT, itemAutofitText, itemObject},
      {ID_POPUP_CREATE_BARCODE, kSymCode39ASCII, itemSymbology},
  };
  for (const auto& p : kPopup)
    OnCommand(p.id, [this, code = p.code, kind = p.kind] {
      if (!GetLabelDoc()) return;
      // The stored link is only a pointer into the label's links, which may have changed since the drop.
      if (m_popupLink) {
        const auto& links = State().links;
        const bool held =
            std::any_of(links.begin(), links.end(), [&](const auto& l) { return l.get() == m_popupLink; });
        if (!held || m_popupField < 0 || size_t(m_popupField) >= m_popupLink->record.fieldNames.size()) {
          m_popupLink = nullptr;
          return;
        }
      }
      CreateToolboxObject(m_popupX, m_popupY, code, kind, m_popupLink, m_popupField);
    });
}

int32_t CLabelView::CreateToolboxObject(int32_t x, int32_t y, int32_t code, int32_t kind, CDatabaseLink* link,
                                        int32_t field) {
  if (!LabelTakes({1, 0})) return 0;
  const LabelPoint raw = ClientToLabel(x, y);
  const LabelPoint p = SnapToGrid(raw.x, raw.y);
  m_tools.current = p;
  const ToolboxBoxSize size = ToolboxBoxOf(code);
  LabelRect box{p.x, p.y, p.x + size.width, p.y + size.height};
  const Color foreground = CurrentDesignColours().foreground, background = CurrentDesignColours().background;
  const bool linked = link && field >= 0;

  std::unique_ptr<CLabelObject> made;
  if (kind == itemSymbology && (IsSymbologyId(code) || code == kItemEan99 || code == kItemIsmn)) {
    made = CreateObjectInRect(box, 1, foreground, kindBarcode, background, 0);
    if (!made) return 0;
    CLabelObject& o = *made;
    const int32_t id = code == kItemEan99 ? kSymEAN13 : code == kItemIsmn ? kSymISBN : code;
    const std::string data = o.data;
    StartBarcode(o, id);
    if (code == kItemIsmn) o.isbnOption = 1, o.data = data;  // the defaults put the ISMN's own data in
    if (code == kItemEan99) o.data = "990123456789";
    if (id == kSymDataBarExpanded) o.aiCode = "01", o.data = "9000000000000", o.aiData1 = "3";
    if (linked) o.connection.fieldText = "[[" + BindField(o, *link, field) + "]]";
    o.checkDigit = uint32_t(IncludeCheckDigit(id));
    ApplySymbologyDefaults(o, code);
    ApplyResidentFontDefaults(o);
  } else if (kind == itemObject) {
    const ToolboxItemRow* row = FindToolboxItemRow(code);
    if (row) made = CreateRowObject(*row, p, linked ? link : nullptr, field);
  }

  if (made) {
    AddCreatedObject(std::move(made));
    // Whole on the label wherever the pointer let go, at the size its first drawing gives it.
    SettleDrawnSize(State().currentObject);
    if (LandOnLabel({State().currentObject})) TellLargerThanLabel();
  }
  Invalidate();
  UpdateBarsFromSelection();
  return 0;
}

std::unique_ptr<CLabelObject> CLabelView::CreateRowObject(const ToolboxItemRow& row, LabelPoint p, CDatabaseLink* link,
                                                          int32_t field) {
  const ToolboxBoxSize size = ToolboxBoxOf(row.code);
  LabelRect box{p.x, p.y, p.x + size.width, p.y + size.height};
  switch (row.box) {
    case RowBox::image:
      box = {p.x, p.y, p.x + 2160, p.y + 2160};
      break;
    case RowBox::horizontalLine:
      box = {p.x, p.y, p.x + 2160, p.y};
      break;
    case RowBox::verticalLine:
      box = {p.x, p.y - 864, p.x, p.y + 864};
      break;
    case RowBox::byCode:
      break;
  }
  const bool image = row.kind == kindImage || row.kind == kKindSignHeader;
  const Color white(255, 255, 255);
  std::unique_ptr<CLabelObject> made =
      CreateObjectInRect(box, 1, CurrentDesignColours().foreground, row.kind,
                         image ? white : CurrentDesignColours().background, row.imageFolder);
  if (!made || image) return made;
  CLabelObject& o = *made;

  if (row.shape) {
    o.fillStyle = row.value;
    o.transparent = 1;
    o.borderOn = 1;
    o.lineStyle = 1;
    o.lineThicknessIndex = 3;
  }
  if (row.symbology >= 0) StartBarcode(o, row.symbology);
  if (row.layout >= 0) o.textFitMode = row.layout;
  if (row.wordWrap >= 0) o.wordWrap = row.wordWrap;
  if (row.fit >= 0) o.fitVariableData = row.fit;
  if (row.autoWrap >= 0) o.autoFit = row.autoWrap;
  if (row.rotation >= 0) o.rotationChoice = row.rotation, o.rotation = 0;
  std::string sample = SampleOf(row);
  if (row.secondFontHeight > 0) o.textFont.height = row.secondFontHeight;

  switch (row.extra) {
    case RowExtra::none:
      break;
    case RowExtra::roundCorners:
      o.cornerWidth = o.cornerHeight = 0.5;
      break;
    case RowExtra::lineOrientation:
      o.lineDirection = row.value;
      break;
    case RowExtra::circularText:
      o.textLayoutOption2 = 140;
      break;
    case RowExtra::international:
      o.textKindOption = 1;
      o.unicodeValues = 1;
      break;
    case RowExtra::linkedField:
      o.dataSource = sourceLinkedField;
      break;
    case RowExtra::rfid:
      o.passThroughValue2 = row.code == itemIso15693 ? 14 : row.code - itemFirstRfidKind;
      if (row.code == itemIso15693) o.passThroughValue3 = 1;
      break;
    case RowExtra::textBorders:
      o.circularText = 1;
      o.textBorderOption1 = 2;
      break;
    case RowExtra::fim:
      o.fimType = 'A' + (row.code - itemFimA);
      break;
    case RowExtra::polygon:
      o.convertEllipse = 1;
      o.convertedShape = 0;
      break;
    case RowExtra::currency:
      o.textVariant = 1;
      break;
    case RowExtra::micr:
      o.specialTextOption |= kSpecialTextMicr;
      break;
    case RowExtra::cmc7:
      o.specialTextOption |= kSpecialTextCmc7;
      break;
    case RowExtra::ocr:
      o.specialTextType = row.value;
      break;
    case RowExtra::arrow:
      o.arrow = 1;
      break;
    case RowExtra::pickList:
      NormalizeTextObject(o);
      o.textFitMode = 1;
      o.wordWrap = 1;
      o.dataSource = sourcePickList;
      break;
    case RowExtra::printerFonts:
    case RowExtra::whiteOnBlack:
    case RowExtra::itf:
    case RowExtra::gs1:
    case RowExtra::linkedBarcode:
    case RowExtra::circularI2of5:
      break;
  }
  if (row.body) {
    const std::string font = row.extra == RowExtra::international ? InternationalFont(m_fontNames) : row.font;
    SetBody(o, font, row.halfPoints, sample);
  }
  if (row.plain) o.plainText = sample;
  if (row.extra == RowExtra::printerFonts) ApplyPrinterFontsItem(o);

  // Printer-resident text first, so that a field bound below replaces the sample of the body it ends with.
  const int32_t printerClass = m_driverCaps.PrinterClass();
  if (row.nativeText && m_nativeDesign && State().designPreference == 1 && printerClass >= 1 && printerClass <= 3) {
    o.textFont.SetFaceName("Standard");
    o.textFont.height = printerClass == 2 ? 7 : 11;
    o.usePrinterFont = 1;
    SetBody(o, "Standard", printerClass == 2 ? 14 : 22, row.sample || row.sampleId ? sample : "Text");
  }

  const bool linked = link && field >= 0;
  if (linked && row.binding != RowBinding::none) {
    const std::string name = BindField(o, *link, field);
    if (row.kind == kindBarcode) {
      o.connection.fieldText = "[[" + name + "]]";
    } else {
      const std::string suffix = row.binding == RowBinding::textPattern ? "\\" : "";
      const std::string pattern = row.binding == RowBinding::textPattern ? "Text" : sample;
      o.text = ReplaceFirst("[[" + name + "]]" + suffix, o.text, pattern + suffix);
    }
  }

  switch (row.extra) {
    case RowExtra::itf:
      o.bearerBarType = row.value;
      o.bearerBarThickness = 2;
      o.quietZone = 9;
      o.checkDigit = 0;
      ApplySymbologyDefaults(o, row.code);
      o.ratio = 2.5;
      o.data = row.data;
      break;
    case RowExtra::gs1:
      o.checkDigit = 1;
      ApplySymbologyDefaults(o, row.code);
      o.aiCode = row.code == itemSscc18 ? "00" : "01";
      o.data = row.data;
      o.aiData1 = row.code == itemSscc18 ? "0" : "9";
      if (row.code == itemSscc18) o.hrPlacement = 1;
      ApplyResidentFontDefaults(o);
      break;
    case RowExtra::linkedBarcode:
      o.dataSource = sourceLinkedField;
      o.checkDigit = uint32_t(IncludeCheckDigit(row.symbology));
      ApplySymbologyDefaults(o, 0);
      ApplyResidentFontDefaults(o);
      break;
    case RowExtra::circularI2of5:
      o.data = "12345678";
      o.checkDigit = uint32_t(IncludeCheckDigit(kSymI2OF5));
      o.circular = 1;
      ApplySymbologyDefaults(o, 0);
      break;
    default:
      break;
  }
  if (row.normalizeText) NormalizeTextObject(o);
  if (row.normalizeObject) NormalizeObject(o);
  if (row.extra == RowExtra::whiteOnBlack) o.whiteOnBlack = 1;
  return made;
}

// The first printer font in place of Arial: the body and the template restyled through the hidden control, and
// the second font named after it at the template's size.
void CLabelView::ApplyPrinterFontsItem(CLabelObject& o) {
  o.textFont.pitchAndFamily = 0x22;
  o.rotationChoice = o.rotation = 0;
  o.usePrinterFont = 1;
  o.fitVariableData = 0;
  if (m_printerFontNames.empty()) return;
  if (!m_hiddenRichEdit) m_hiddenRichEdit = std::make_unique<RichTextBuffer>();
  RichTextBuffer& control = *m_hiddenRichEdit;
  const std::string& face = m_printerFontNames.front();
  const uint8_t pitchFamily = m_printerFontPitchFamily.empty() ? 0 : m_printerFontPitchFamily.front();
  int32_t templateHeight = 0;
  for (std::string* rtf : {&o.text, &o.textTemplate}) {
    control.SetRTF(*rtf);
    control.SetSel(0, -1);
    if (rtf == &o.textTemplate) templateHeight = control.GetSelectionFormat(kCfmSize).height;
    RichCharFormatMasked format;
    format.mask = kCfmFace;
    format.faceName = face;
    format.pitchAndFamily = pitchFamily;
    control.SetSelectionFormat(format);
    control.SetSel(-1, 0);
    *rtf = control.GetRTF();
  }
  o.textFont.SetFaceName(face);
  o.textFont.pitchAndFamily = pitchFamily;
  o.textFont.charSet = 1;
  o.textFont.weight = 600;
  o.textFont.height = templateHeight / 20;
}

}  // namespace zt
