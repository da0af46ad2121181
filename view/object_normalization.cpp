// A new or edited object's derived settings brought in line with its main ones: the rules of a text's layout
// mode, a requested rotation carried out, an image fitted into its box at its own aspect ratio.
//
// Fields: rotationChoice is the requested rotation; (unrotatedWidth, unrotatedHeight) the unrotated size, which
// for stretchable text is also the reference extent that resizing scales from, with rtfSizing its rich text;
// (rotationLayoutValue, referenceHeight) the last size; fitVariableData "Resize Variable Data To Fit Into
// Bounding Box"; circularText the text-border flag; textVariant the currency flag and currencyOption1 its
// "Convert Currency to Words".
#include <cstdlib>

#include "render/richtext/rich_text_measure.h"
#include "view/label_view.h"
#include "view/text_edit_rules.h"

namespace zt {

namespace {

constexpr int32_t kUnknownExtent = 10;

void MakeExtentsPositive(CLabelObject& o) {
  if (o.kind == kindLine) return;
  if (o.width < 0) o.left = o.left + o.width + 1, o.width = -o.width;
  if (o.height < 0) o.top = o.top + o.height + 1, o.height = -o.height;
}

// How much a resize made while rotated grew the object, taken from the last size.
double ResizeFactor(const CLabelObject& o) {
  const int32_t lastW = o.rotationLayoutValue, lastH = o.referenceHeight;
  if (lastH > kUnknownExtent) return double(o.height) / lastH;
  if (lastW > kUnknownExtent) return double(o.width) / lastW;
  return 1.0;
}

void ScaleUnrotated(CLabelObject& o, double f) {
  o.unrotatedWidth = int32_t(o.unrotatedWidth * f);
  o.unrotatedHeight = int32_t(o.unrotatedHeight * f);
}

void KeepLastSize(CLabelObject& o) {
  o.rotationLayoutValue = o.width;
  o.referenceHeight = o.height;
}

}  // namespace

void CLabelView::KeepUprightSize(CLabelObject& o) {
  MakeExtentsPositive(o);
  o.unrotatedWidth = o.width, o.unrotatedHeight = o.height;
}

int32_t CLabelView::NormalizeTextObject(CLabelObject& o, const CLabelObject* stored) {
  using O = CLabelObject;
  if (o.textVariant && o.currencyOption1 &&
      EditedAny(o, stored, &O::textVariant, &O::currencyOption1, &O::textFitMode, &O::rotation, &O::rotationChoice))
    o.textFitMode = 1;
  StandTextUpright(o, stored);
  SizeTextFromRichText(o, stored, m_nativeDesign);
  if (o.usePrinterFont && EditedAny(o, stored, &O::usePrinterFont, &O::textFitMode, &O::rotation, &O::rotationChoice,
                                    &O::fitVariableData, &O::circularText, &O::wordWrap)) {
    if (o.textFitMode == 2) o.textFitMode = 1;
    o.rotationChoice = o.rotation = 0;
    o.fitVariableData = 0;
    o.circularText = 0;
    if (m_nativeDesign) o.wordWrap = 0;
  }
  if ((o.dataSource == sourceLinkedField || o.textFitMode == 2 || o.rotation != 0 || o.rotationChoice != 0) &&
      EditedAny(o, stored, &O::dataSource, &O::textFitMode, &O::rotation, &O::rotationChoice, &O::phantom))
    o.phantom = 0;
  return 0;
}

int32_t CLabelView::NormalizeObject(CLabelObject& o) {
  if (o.reapplyRotation) {
    o.rotation = 0;
    return 0;
  }
  if (o.kind == kindRectangle && o.slant != 0) o.rotation = o.rotationChoice = 0;

  bool refreshed = false;
  if (o.kind == kindImage && o.keepAspect && o.rotation == 0 && o.image) {
    const int64_t iw = o.image->Width(), ih = o.image->Height();
    if (iw > 0 && ih > 0) {
      const int64_t a = std::llabs(o.width), b = std::llabs(o.height);
      const int64_t fittedH = a * ih / iw, fittedW = b * iw / ih;
      if (b > fittedH)
        o.height = int32_t(fittedH);
      else
        o.width = int32_t(fittedW);
      if (o.rotationChoice == 0) {
        MakeExtentsPositive(o);
        o.unrotatedWidth = o.width, o.unrotatedHeight = o.height;
        KeepLastSize(o);
        refreshed = true;
      }
    }
  }
  if (o.rotation == 0 && o.rotationChoice != 0) {
    KeepUprightSize(o);
    refreshed = true;
  }
  // A quarter-turned object whose upright size another program did not store has it in its box, sides swapped
  // where it stands across: turned back, it keeps its size instead of shrinking to nothing.
  if (o.rotation % 90 == 0 && o.rotation != 0 && o.rotation != o.rotationChoice &&
      (std::abs(o.unrotatedWidth) <= kUnknownExtent || std::abs(o.unrotatedHeight) <= kUnknownExtent)) {
    const bool across = o.rotation % 180 != 0;
    o.unrotatedWidth = std::abs(across ? o.height : o.width);
    o.unrotatedHeight = std::abs(across ? o.width : o.height);
  }
  if (o.rotation != 0 && o.rotationChoice == 0) {
    o.rotation = 0;
    ScaleUnrotated(o, ResizeFactor(o));
    o.width = o.unrotatedWidth, o.height = o.unrotatedHeight;
    KeepLastSize(o);
  } else if (o.rotation != o.rotationChoice) {
    o.rotation = o.rotationChoice;
    if (!refreshed) ScaleUnrotated(o, ResizeFactor(o));
    if (o.rotation != 0) UpdateRotatedBounds(o);
    KeepLastSize(o);
  }
  return 0;
}

}  // namespace zt
