// Fields: textFitMode the layout mode (0 stretch, 1 wrap, 2 circular); fitVariableData "Resize Variable Data To
// Fit Into Bounding Box", autoFit "Auto Wrap", textOption11 the re-wrap mark; the text reference extent is
// (unrotatedWidth, unrotatedHeight) with rtfSizing its rich text; textVariant the currency flag and
// currencyOption1 its "Convert Currency to Words".
#include "view/text_edit_rules.h"

#include <memory>
#include <tuple>

#include "render/richtext/rich_text_measure.h"

namespace zt {

namespace {

const std::string& CurrentRtf(const CLabelObject& o) {
  return o.dataSource == sourceUserInput || o.dataSource == sourceDatabase ? o.text : o.textTemplate;
}

// The box the rich text would give the object.
std::tuple<int32_t, int32_t, int32_t> MeasuredBox(const CLabelObject& o, int nativeDesign) {
  const std::unique_ptr<CLabelObject> measured = o.Clone();
  UpdateHeightFromRichText(*measured, nativeDesign);
  return {measured->left, measured->width, measured->height};
}

}  // namespace

void SettleFittingAfterSheet(CLabelObject& o, const CLabelObject& stored) {
  using O = CLabelObject;
  // Fitted text wraps again when its box, words, font or fitting changed (a colour does not re-wrap it).
  if (o.textFitMode == 0 && o.fitVariableData && o.autoFit &&
      EditedAny(o, &stored, &O::textFitMode, &O::fitVariableData, &O::autoFit, &O::width, &O::height, &O::plainText,
                &O::textFont, &O::minFontSize, &O::maxFontSize, &O::wrapAtSpace, &O::spaceFilling))
    o.textOption11 = 1;
  if (!o.textVariant) return;
  // Words wrap; a turn asked of such text is carried out in that mode.
  if (o.currencyOption1 && EditedAny(o, &stored, &O::currencyOption1, &O::textFitMode, &O::rotation, &O::rotationChoice))
    o.textFitMode = 1;
  if (o.dataSource == sourceUserInput && o.textFitMode == 0 &&
      EditedAny(o, &stored, &O::dataSource, &O::textFitMode, &O::fitVariableData))
    o.fitVariableData = 1;
}

void SettleOptionsAfterSheet(CLabelObject& o, const CLabelObject& stored, int nativeDesign) {
  using O = CLabelObject;
  if ((o.textFitMode == 2 || o.rotation != 0 || o.usePrinterFont) &&
      EditedAny(o, &stored, &O::textFitMode, &O::rotation, &O::usePrinterFont, &O::whiteOnBlack))
    o.whiteOnBlack = 0;
  if (o.usePrinterFont && nativeDesign && EditedAny(o, &stored, &O::usePrinterFont, &O::wordWrap)) o.wordWrap = 0;
}

void StandTextUpright(CLabelObject& o, const CLabelObject* stored) {
  if ((o.textFitMode == 0 || o.textFitMode == 2) &&
      EditedAny(o, stored, &CLabelObject::textFitMode, &CLabelObject::rotation, &CLabelObject::rotationChoice))
    o.rotation = o.rotationChoice = 0;
}

void SizeTextFromRichText(CLabelObject& o, const CLabelObject* stored, int nativeDesign) {
  if (o.textFitMode == 2) {
    if (EditedAny(o, stored, &CLabelObject::textFitMode, &CLabelObject::width, &CLabelObject::height))
      o.height = o.width;
    return;
  }
  if (o.textFitMode != 0 || o.fitVariableData) return;
  // A colour changes the rich text but not its size: the stored box stays, and only the reference text follows.
  const bool sized = EditedAny(o, stored, &CLabelObject::textFitMode, &CLabelObject::fitVariableData,
                               &CLabelObject::dataSource, &CLabelObject::left, &CLabelObject::top,
                               &CLabelObject::width, &CLabelObject::height) ||
                     MeasuredBox(o, nativeDesign) != MeasuredBox(*stored, nativeDesign);
  if (sized) {
    UpdateHeightFromRichText(o, nativeDesign);
    o.unrotatedWidth = o.width;
    o.unrotatedHeight = o.height;
  }
  if (sized || CurrentRtf(o) != CurrentRtf(*stored)) o.rtfSizing = CurrentRtf(o);
}

}  // namespace zt
