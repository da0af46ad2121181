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
