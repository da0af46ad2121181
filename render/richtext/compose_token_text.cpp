#include "render/richtext/compose_token_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "model/label_object.h"
#include "model/label_view_services.h"
#include "platform/core/field_tokens.h"
#include "platform/core/mul_div.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "render/objects/native_text_block.h"
#include "render/richtext/auto_wrap.h"
#include "render/richtext/rich_text_buffer.h"
#include "render/richtext/rich_text_host.h"
#include "render/richtext/rich_text_measure.h"
#include "render/richtext/rtf_font_sizes.h"
#include "render/values/currency_text.h"

namespace zt {

namespace {

// Laid-out text narrower than this is centred; wider blocks are taken as filling their box.
constexpr double kCentreBelowWidth = 13500;
// Resizing re-wraps short texts, and long ones only in a box at least this high and wide.
constexpr int kRewrapMaxLength = 150;
constexpr int32_t kRewrapMinHeight = 1440;
constexpr int32_t kRewrapMinWidth = 3600;
constexpr uint32_t kWhiteOnBlackReadMask = 0xE0000007;

// Widens the box by a fifth to the right and downwards, so text that fits its frame is not cut at the edge.
void GrowByAFifth(RectL& r, int32_t w, int32_t h) {
  r.right = TruncateClampedToInt32(r.right + 0.2 * w);
  r.bottom = TruncateClampedToInt32(r.bottom - 0.2 * h);
}

std::string WithFace(RichTextBuffer& control, const std::string& rtf, const std::string& face) {
  control.SetRTF(rtf);
  control.SetSel(0, -1);
  RichCharFormatMasked format = control.GetSelectionFormat(kCfmFace);
  format.mask = kCfmFace;
  format.effects = 0;
  format.faceName = face;
  control.SetSelectionFormat(format);
  return control.GetRTF();
}

std::string InWhite(RichTextBuffer& control, const std::string& rtf) {
  control.SetRTF(rtf);
  control.SetSel(0, -1);
  RichCharFormatMasked format = control.GetSelectionFormat(kWhiteOnBlackReadMask);
  format.mask = kCfmColor;
  format.effects = 0;
  format.textColor = 0xFFFFFF;
  control.SetSelectionFormat(format);
  return control.GetRTF();
}

// How much of the object's RTF is the same on every label, read once for them all: typed-in text whole, a
// field's text up to its first field, else its template up to the value.
size_t SharedRtfLength(const CLabelObject& object, const std::string& rtf) {
  if (rtf == object.text) return rtf.size();
  const std::string_view head = object.dataSource == sourceDatabase
                                    ? std::string_view(object.text).substr(0, TokenFreeLength(object.text))
                                    : CLabelObject::RtfTemplateHead(object.textTemplate);
  return rtf.starts_with(head) ? head.size() : 0;
}

}  // namespace

std::string PickListScreenValue(const CLabelObject& object) {
  const auto entries = int64_t(object.fieldList.size());
  if (object.tokenOption1 != 0 || entries == 0) return kPickListToken;
  const int64_t k = object.tokenOption2 < 0 || object.tokenOption2 >= entries ? 0 : object.tokenOption2;
  return object.fieldList[size_t(k)];
}

std::string ComposeRichText(const CLabelObject& object, bool printing) {
  const std::string& tmpl = object.textTemplate;
  switch (object.dataSource) {
    case sourceUserInput:
      if (object.textVariant != 0)
        return CLabelObject::FillRtfTemplate(FormatCurrencyText(object, object.plainText), tmpl);
      return object.text;
    case sourceDatabase:
      return printing ? object.GetEvaluatedText() : object.text;
    case sourceCounter:
    case sourcePrompt:
    case sourceDate:
    case sourceTime:
    case sourceLinkedField:
    case sourcePickList:
      break;
    default:
      return object.text;
  }
  if (printing) return object.GetEvaluatedText();
  switch (object.dataSource) {
    case sourceCounter:
      return CLabelObject::FillRtfTemplate(kCounterToken, tmpl);
    case sourcePrompt:
      return CLabelObject::FillRtfTemplate("[[" + object.promptName + "]]", tmpl);
    case sourceDate:
      return CLabelObject::FillRtfTemplate(kDateToken, tmpl);
    case sourceTime:
      return CLabelObject::FillRtfTemplate(kTimeToken, tmpl);
    case sourceLinkedField:
      return CLabelObject::FillRtfTemplate(kLinkedFieldToken, tmpl);
    default:
      return CLabelObject::FillRtfTemplate(PickListScreenValue(object), tmpl);
  }
}

int32_t ComposeTokenText(CLabelObject& object, const LabelViewServices* view, int32_t originX, int32_t originY,
                         const std::string& text, Graphics& dc, int32_t printing, int32_t x, int32_t y, int32_t w,
                         int32_t h, int32_t pass) {
  const bool fit = object.fitVariableData != 0;
  const bool fitAndWrap = fit && object.autoFit != 0;

  // Step 1: the host.
  auto host = std::make_unique<CRichTextHost>();
  switch (object.textFitMode) {
    case 0:
    case 2:
      host->SetWordWrap(false);
      break;
    case 1:
      host->SetWordWrap(printing && object.usePrinterFont ? false : object.wordWrap != 0);
      break;
    default:
      break;
  }
  host->Init();

  // Step 2: the composition.
  std::string rtf = text.empty() ? ComposeRichText(object, printing != 0) : text;

  // Step 3: phantom objects and the printer passes.
  if (printing && object.phantom) return 0;
  switch (pass) {
    case 1:
    case 3:
      if (object.nativeMode == 1)
        SendNativeTextBlock(object, view, originX, originY, rtf, pass, dc, object.nativeValue, object.jobValue1,
                            object.jobValue2, object.jobValue3, x, y, w, h);
      return 0;
    case 2:
      if (object.nativeMode != 0) return 0;
      break;
    case 4:
      if (object.nativeMode != 2) return 0;
      break;
    default:
      break;
  }

  // The object's rectangle, top the larger y.
  RectL r{x, y + h - 1, x + w - 1, y};

  // Step 4: automatic wrapping in the view's hidden control, whose content is put back afterwards.
  double offset = 0.0;
  int alignment = 1;
  RichTextBuffer* hidden = view ? view->HiddenRichTextControl() : nullptr;
  if (fitAndWrap && hidden) {
    const std::string saved = hidden->GetRTF();
    hidden->SetRTF(rtf);
    const int n = hidden->GetTextLength();
    if (view->IsResizingWithHandle(&object) && (n <= kRewrapMaxLength || (std::abs(int64_t(h)) >= kRewrapMinHeight &&
                                                                          std::abs(int64_t(w)) >= kRewrapMinWidth)))
      object.textOption11 = 1;
    hidden->SetSel(0, -1);
    const std::string plain = hidden->GetSelText();
    alignment = object.textOption13;
    if (object.dataSource != sourceUserInput && printing) object.textOption11 = 1;
    rtf = AutoWrapRichText(object, rtf, *hidden, plain, r, alignment);
    hidden->SetRTF(saved);
  }

  // Step 5: the printer's own font, asked for by its name with "_" first.
  if (object.usePrinterFont && printing && (pass > 0 || object.viewValue4 != 0) && object.richEditControl) {
    std::string face = object.textFont.GetFaceName();
    if (!face.empty()) face[0] = '_';
    rtf = WithFace(*object.richEditControl, rtf, face);
  }

  // Step 6.
  host->SetRtf(rtf, SharedRtfLength(object, rtf));
  RectL r2 = r;
  std::string reverse;

  // Step 7: fitting of stretched text.
  if (object.textFitMode == 0) {
    if (object.dataSource == sourceUserInput && !fitAndWrap) GrowByAFifth(r2, w, h);
    if (object.fitVariableData == 1) {
      int32_t himetricH = 0, himetricW = 0;
      host->GetNaturalSize(CRichTextHost::kUnconstrained, &himetricW, &himetricH);
      const double nh = std::fabs(himetricH * 1440 / 2540.0);
      const double nw = std::fabs(himetricW * 1440 / 2540.0);
      const double boxW = w, boxH = h;
      if (nh > 0.01 && nw > 0.01) {
        const double s = boxW / nw < boxH / nh ? boxW / nw : boxH / nh;
        int32_t fs = -1;
        std::string fitted = ScaleRtfText(object, s, fs, rtf, -1);
        bool limited = false;
        object.textOption10 = 0;
        if (fitAndWrap && fs < object.minFontSize) {
          fitted = ScaleRtfText(object, s, fs, rtf, object.minFontSize);
          limited = true;
          object.textOption10 = 1;
        }
        if (fitAndWrap) {
          double mw = 0, mh = 0;
          MeasureRichText(fitted, mw, mh, 0);
          if (boxW > mw && mw < kCentreBelowWidth) {
            offset = (boxW - mw) / 2;
          } else if (boxW < mw && mw < kCentreBelowWidth && object.textOption10 == 0) {
            // One point below the size just reported.
            const int32_t smaller = fs - 1;
            fitted = ScaleRtfText(object, s, fs, rtf, smaller);
            MeasureRichText(fitted, mw, mh, 0);
            if (boxW > mw && mw < kCentreBelowWidth) offset = (boxW - mw) / 2;
          }
          if (alignment == 3) offset = 0;
          if (alignment == 2) offset = -offset;
        }
        host->SetRtf(fitted);
        if (object.whiteOnBlack) reverse = fitted;
        if (!(object.autoFit != 0 && limited)) GrowByAFifth(r2, w, h);
      }
    }
  }

  // Step 8: the extent the host draws into.
  if (printing && object.usePrinterFont) {
    r2.right = TruncateClampedToInt32(r2.right + 10.0 * w);
    r2.bottom = TruncateClampedToInt32(r2.bottom - 10.0 * h);
  } else if (fitAndWrap) {
    r2.left = TruncateClampedToInt32(r2.left + offset);
    r2.right = TruncateClampedToInt32(r2.right + offset);
    if (alignment != 1) r2.right = r2.left + w;
  }
  host->SetRect(r2.left, r2.top, r2.right, r2.bottom);

  // Step 9: white on black. Without any control a local one recolours the text, which would otherwise
  // vanish in its black box.
  if (object.whiteOnBlack && !object.usePrinterFont) {
    dc.FillRectangle(SolidBrush(Color::Black()), RectF{float(x), float(y), float(w), float(h)});
    if (hidden) object.richEditControl = hidden;
    RichTextBuffer local;
    RichTextBuffer& control = object.richEditControl ? *object.richEditControl : local;
    rtf = InWhite(control, reverse.empty() ? rtf : reverse);
    host->SetRtf(rtf);
  }

  // Step 10: draw; the extent rectangle set above is where the text goes.
  if (fitAndWrap) {
    r.left = TruncateClampedToInt32(r.left + offset);
    r.right = TruncateClampedToInt32(r.right + offset);
  }
  host->Draw(dc, r);
  return 0;
}

WrappedTextFit PrintedWrappedTextFit(const CLabelObject& object, int32_t w, int32_t h, bool printing) {
  // Steps 1, 6 and 8 of the drawing as they come out for such text; the frame's place does not matter.
  CRichTextHost host;
  host.SetWordWrap(true);
  host.Init();
  const std::string rtf = ComposeRichText(object, printing);
  host.SetRtf(rtf, SharedRtfLength(object, rtf));
  const RectL r{0, h - 1, w - 1, 0};
  host.SetRect(r.left, r.top, r.right, r.bottom);
  return {host.FitLines(r), host.GetText()};
}

}  // namespace zt
