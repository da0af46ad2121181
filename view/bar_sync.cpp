// Fields: textFont is a text's font as the bars show it (height in points), hrFont a barcode's human-readable
// font (height in twips); textFitMode the layout mode (2 circular, its angle textLayoutOption2); fitVariableData
// and autoFit the auto-fit and auto-wrap flags; lineStyle and lineThicknessIndex the border's list entries;
// hrFormatText the resident density, hrStyle 1 the Extended human-readable style; rtfSizing the reference rich
// text.
#include "view/bar_sync.h"

#include <array>

#include "model/label_object.h"
#include "model/label_state.h"
#include "model/printer_resident_tests.h"
#include "view/view_geometry.h"

namespace zt {

namespace {

constexpr std::array<int32_t, 10> kZoomPercents = {50, 75, 100, 125, 150, 200, 250, 300, 350, 400};

bool HasFontSetting(const CLabelObject& o) {
  if (o.kind == kindText) return true;
  if (o.kind != kindBarcode || HasNoHumanReadableText(o.symbology)) return false;
  // A resident barcode in a density with the extended text prints its own text: no font to choose.
  return !(o.usePrinterFont && !o.hrFormatText.empty() && o.hrStyle == 1);
}

bool IsShape(const CLabelObject& o) { return o.kind == kindRectangle || o.kind == kindEllipse; }

int32_t RotationEntry(int32_t angle) {
  int32_t a = angle % 360;
  if (a < 0) a += 360;
  return a / 10;
}

}  // namespace

bool IsBarSettingApplicable(const CLabelObject* object, int32_t kind) {
  if (!object) return false;
  const CLabelObject& o = *object;
  if (o.kind == kindGroup) {
    for (const auto& child : o.children)
      if (child && !IsBarSettingApplicable(child.get(), kind)) return false;
    return true;
  }
  switch (kind) {
    case barFace:
    case barSize:
      return HasFontSetting(o);
    case barBorderStyle:
    case barBorderWidth:
      return IsShape(o) || o.kind == kindLine;
    case barFill:
      return IsShape(o);
    case barRotation:
      return IsShape(o) || o.kind == kindImage || (o.kind == kindText && o.textFitMode == 2);
    case barBold:
    case barUnderline:
    case barItalic:
      return !o.usePrinterFont &&
             (o.kind == kindText || (o.kind == kindBarcode && !HasNoHumanReadableText(o.symbology)));
    default:
      return false;
  }
}

bool MergeBarValue(int32_t& value, std::string& text, int32_t v, const std::string& t) {
  if (v == -1 && t.empty()) return false;
  if (value == -1 && text.empty()) {
    value = v;
    text = t;
    return true;
  }
  if (value == -1) return text.empty() || text == t;
  return v == value;
}

void GetObjectBarValue(const CLabelObject& o, int32_t kind, int32_t& value, std::string& text) {
  value = -1;
  text.clear();
  if (o.kind == kindGroup) {
    for (const auto& child : o.children) {
      int32_t v = -1;
      std::string t;
      if (child) GetObjectBarValue(*child, kind, v, t);
      if (!MergeBarValue(value, text, v, t)) {
        value = -1;
        text.clear();
        return;
      }
    }
    return;
  }
  const bool isText = o.kind == kindText, isBarcode = o.kind == kindBarcode;
  const LogFont* font = isText ? &o.textFont : isBarcode ? &o.hrFont : nullptr;
  switch (kind) {
    case barFace:
      if (font) text = font->GetFaceName();
      break;
    case barSize:
      if (isText) value = o.textFont.height;
      if (isBarcode) value = o.hrFont.height / 20;
      break;
    case barBorderStyle:
      if (!font && o.kind != kindImage) value = o.lineStyle;
      break;
    case barBorderWidth:
      if (!font && o.kind != kindImage) value = o.lineThicknessIndex;
      break;
    case barFill:
      if (IsShape(o)) value = o.fillStyle == 0 ? 0 : o.fillStyle == 1 ? 1 : o.fillStyle == 2 ? 2 + o.fillPattern : -1;
      break;
    case barRotation:
      if (isText && o.textFitMode == 2) value = RotationEntry(o.textLayoutOption2);
      if (IsShape(o) || o.kind == kindImage) value = RotationEntry(o.rotation);
      break;
    case barBold:
      if (font) value = font->weight > 600 ? 1 : 0;
      break;
    case barUnderline:
      if (font) value = font->underline;
      break;
    case barItalic:
      if (font) value = font->italic;
      break;
    default:
      break;
  }
}

int32_t GetZoomChoice(const LabelState& label) {
  if (label.zoomMode == zoomFitWidth || label.zoomMenuChoice == zoomFitWidth) return 0;
  if (label.zoomMode == zoomFitHeight || label.zoomMenuChoice == zoomFitHeight) return 1;
  for (size_t i = 0; i < kZoomPercents.size(); ++i)
    if (kZoomPercents[i] == label.zoomPercent) return static_cast<int32_t>(i) + 2;
  return -1;
}

bool IsFittedWrappedText(const CLabelObject& o) {
  return o.kind == kindText && o.textFitMode == 0 && o.fitVariableData && o.autoFit;
}

void ReformatRichTexts(RichTextBuffer& buffer, CLabelObject& object, const RichCharFormatMasked& format) {
  for (std::string* rtf : {&object.text, &object.textTemplate, &object.rtfSizing}) {
    // An empty reference text is one the object never had: reformatting would invent it.
    if (rtf->empty()) continue;
    buffer.SetRTF(*rtf);
    buffer.SetSel(0, -1);
    buffer.SetSelectionFormat(format);
    buffer.SetSel(-1, 0);
    *rtf = buffer.GetRTF();
  }
}

}  // namespace zt
