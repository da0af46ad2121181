#include "render/objects/text_object_draw.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/label_object.h"
#include "model/label_view_services.h"
#include "platform/core/bytes.h"
#include "platform/core/code_pages.h"
#include "platform/core/mul_div.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/placed_drawing.h"
#include "platform/graphics/rounded_rect.h"
#include "render/objects/refusal_line.h"
#include "render/objects/refused_symbol.h"
#include "render/richtext/compose_token_text.h"
#include "render/richtext/rich_text.h"
#include "render/variables/database_source.h"
#include "render/variables/label_evaluation.h"

namespace zt {

namespace {

// Corner percentages below this draw square corners.
constexpr double kMinCornerPercent = 0.1;

// Only a Database source has a wide value; the Unicode flag of any other source leaves its narrow text.
std::u16string WideOrNarrow(const CLabelObject& object, const PlainTexts& texts) {
  return object.unicodeValues && object.dataSource == sourceDatabase ? texts.wide : Utf8ToUtf16(texts.narrow);
}

void DrawBorder(const CLabelObject& object, Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  const uint32_t ref = object.borderColor2;
  const double width = CLabelObject::LineWidthFromIndex(object.textBorderOption1);
  const Pen pen(Color(uint8_t(ref & 0xFF), uint8_t((ref >> 8) & 0xFF), uint8_t((ref >> 16) & 0xFF)), float(width));
  const int32_t d = TruncateToInt32(width);
  const int64_t bw = int64_t(w) + 2 * d, bh = int64_t(h) + 2 * d;
  if (object.textBorderOption2 == 0) {
    if (object.textBorderValue >= kMinCornerPercent) {
      const int32_t radius = TruncateToInt32(object.textBorderValue / 100.0 * double(std::min(bw, std::abs(bh))));
      DrawRoundedRect(g, pen, x - d, y - d, int32_t(x - d + bw), int32_t(y - d + bh), radius, radius);
    } else {
      g.DrawRectangle(pen, RectF{float(x - d), float(y - d), float(bw), float(bh)});
    }
  } else if (object.textFitMode == 2) {
    g.DrawEllipse(pen, RectF{float(x - d), float(y - d), float(bw), float(bh)});
  }
}

// A prompt's answer read as ANSI text holds the bytes that its sender wrote in the text's own code page (a
// non-local encoding): they are read again in that page. An answer that came as Unicode (a UTF-8 or UTF-16
// file, the prompt dialog) is its letters already and stands as it is.
std::string AnswerInItsEncoding(const CLabelObject& object, const std::string& answer) {
  const int page = CodePageFromCharsetIndex(object.encoding);
  if (!object.nonLocalEncoding || page <= 0) return answer;
  if (!object.printView || !object.printView->PromptAnswersInAnsiCodePage()) return answer;
  const std::optional<Bytes> bytes = EncodeText(answer, AnsiCharset().c_str());
  if (!bytes) return answer;
  return CodePageToUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), page)
      .value_or(answer);
}

}  // namespace

namespace {

// Where a crossed-out text's reason can be read: the label's edges, for an upright text whose frame lies in the
// label's own coordinates; a turned text's reason stays in the middle of its frame.
RectL ReadableFrame(const CLabelObject& object) { return object.rotation == 0 ? object.refusalReadableWithin : RectL{}; }

}  // namespace

TextRoad ChooseTextRoad(const CLabelObject& object, bool printing) {
  const bool special = IsInternationalText(object);
  const bool flagA = printing && object.dataSource == sourcePrompt && !object.promptName.empty() && special;
  const bool flagB = printing && object.dataSource == sourceDatabase && special;
  const bool rotatedLines = (object.textFitMode == 0 || object.textFitMode == 1) && object.rotation != 0;
  if (rotatedLines || flagA || flagB) return TextRoad::plainLines;
  if (object.textFitMode == 2) return TextRoad::circular;
  return TextRoad::rich;
}

void DrawTextObject(CLabelObject& object, const LabelViewServices* view, int32_t pageOffsetX, int32_t pageOffsetY,
                    int32_t pass, Graphics& g, int32_t printing, int32_t x, int32_t y, int32_t w, int32_t h,
                    const Matrix& objectTransform, const Matrix& base) {
  if (object.text.empty()) return;
  // The design view shows a text the print would refuse (its ink past the label's edge) crossed out, whichever
  // road draws it.
  if (!printing && (pass == 0 || pass == 2) && !object.printRefusal.empty()) {
    g.SetTransform(objectTransform);
    DrawRefusedSymbol(g, RectL{x, y, x + w, y + h}, 0, object.printRefusal, ReadableFrame(object));
    g.SetTransform(base);
    return;
  }
  switch (ChooseTextRoad(object, printing != 0)) {
    case TextRoad::plainLines: {
      const PlainTexts texts = PlainTextsToDraw(object, printing != 0);
      const bool special = IsInternationalText(object);
      if (printing && special && object.dataSource == sourcePrompt && !object.promptName.empty()) {
        DrawPlainBlock(object, g, Utf8ToUtf16(AnswerInItsEncoding(object, texts.narrow)), x, y, w, h);
      } else if (printing && special && object.dataSource == sourceDatabase) {
        // Without Unicode values the value is the text the field gave, rather than nothing.
        DrawPlainBlock(object, g, object.unicodeValues ? texts.wide : Utf8ToUtf16(texts.narrow), x, y, w, h);
      } else {
        DrawPlainLines(object, g, WideOrNarrow(object, texts), x, y, w, h);
      }
      g.SetTransform(base);
      break;
    }
    case TextRoad::circular: {
      const PlainTexts texts = PlainTextsToDraw(object, printing != 0);
      DrawCircularText(object, g, WideOrNarrow(object, texts), x, y, w, h, objectTransform);
      g.SetTransform(base);
      break;
    }
    case TextRoad::rich:
      // The design view shows a text the print would refuse as it shows a refused barcode.
      if (!printing && (pass == 0 || pass == 2)) {
        if (std::optional<std::string> why = CutTextReason(object)) {
          DrawRefusedSymbol(g, RectL{x, y, x + w, y + h}, 0, *why, ReadableFrame(object));
          break;
        }
      }
      ComposeTokenText(object, view, pageOffsetX, pageOffsetY, std::string(), g, printing, x, y, w, h, pass);
      break;
  }
  if (pass == 0 && object.circularText) {
    g.SetTransform(objectTransform);
    DrawBorder(object, g, x, y, w, h);
    g.SetTransform(base);
  }
}

namespace {

struct CutText {
  std::string where;  // the text, quoted
  std::string why;
};

// The text as a refusal names it: quoted, on one line, its first letters.
std::string QuotedText(std::u32string letters) {
  for (char32_t& c : letters)
    if (c == U'\r' || c == U'\n' || c == U'\t') c = U' ';
  constexpr size_t kShownLetters = 40;
  if (letters.size() > kShownLetters) letters = letters.substr(0, kShownLetters - 1) + U"\u2026";
  return "text \"" + FromCodePoints(letters) + "\"";
}

std::optional<CutText> CheckCutText(const CLabelObject& object, bool printing) {
  // Only text that the box wraps and nothing scales: stretched, printer-font and native text is laid out by
  // other rules. Fit with Wrapping scales only stretched text: wrapped to its box, it prints at its own size, its
  // lines broken at least where the box breaks them, so a box too small for the plain text cuts it off as well.
  if (object.kind != kindText || object.text.empty() || object.phantom || object.nativeMode != 0) return std::nullopt;
  if (ChooseTextRoad(object, printing) != TextRoad::rich || object.textFitMode != 1 || object.wordWrap == 0 ||
      object.usePrinterFont)
    return std::nullopt;
  const int32_t w = int32_t(std::min<int64_t>(std::abs(int64_t(object.width)), INT32_MAX));
  const int32_t h = int32_t(std::min<int64_t>(std::abs(int64_t(object.height)), INT32_MAX));
  const WrappedTextFit fit = PrintedWrappedTextFit(object, w, h, printing);
  if (fit.lines.held >= fit.lines.lines) return std::nullopt;

  auto lines = [](int n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
  // The text itself shows which of its fields ran long.
  return CutText{QuotedText(fit.plain),
                 "the text needs " + lines(fit.lines.lines) + ", its box holds " + lines(fit.lines.held)};
}

}  // namespace

bool PrintCheckPlacesText(const CLabelObject& object) {
  return object.kind == kindText && !object.text.empty() && !object.phantom && object.nativeMode == 0 &&
         !object.usePrinterFont;
}

namespace {

// The text laid out on g as it is drawn; none for a text in the printer's own fonts, or routed to them, which
// stands where the printer puts it.
std::shared_ptr<PlacedDrawing> PlaceTextAsDrawn(CLabelObject& object, int32_t labelIndex, bool printing,
                                                const LabelViewServices* view, Graphics& g, int32_t drawDpi) {
  if (!PrintCheckPlacesText(object)) return nullptr;
  // Laid out with no reason kept for the screen, which would lay out the cross instead.
  const std::string kept = std::move(object.printRefusal);
  object.printRefusal.clear();
  object.placedDrawing.reset();
  g.BeginPlacing();
  object.Draw(view, 0, 0, 0, g, 0, 0, nullptr, labelIndex, printing ? 1 : 0, drawDpi);
  auto drawing = std::make_shared<PlacedDrawing>(g.EndPlacing());
  object.printRefusal = kept;
  return drawing;
}

}  // namespace

std::optional<InkBox> JudgedTextInk(CLabelObject& object, int32_t labelIndex, const LabelViewServices* view) {
  const std::unique_ptr<Graphics> g = TwipsPlacingGraphics();
  const std::shared_ptr<PlacedDrawing> drawing = PlaceTextAsDrawn(object, labelIndex, false, view, *g, 0);
  if (!drawing) return std::nullopt;
  const std::optional<PlacedDrawing::Box>& ink = drawing->InkOf(PlacedDrawing::Ink::Texts);
  if (!ink) return std::nullopt;
  return WorldInkBox(*g, *ink);
}

std::string TextCutByLabel(CLabelObject& object, int32_t labelIndex, const RectL& label, int32_t printerDpi,
                           bool printing, const LabelViewServices* view, const TextSurface& surface,
                           std::shared_ptr<const PlacedDrawing>* placed) {
  if (placed) placed->reset();
  std::unique_ptr<Graphics> own;
  Graphics& g = surface.graphics ? *surface.graphics : *(own = TwipsPlacingGraphics());
  std::shared_ptr<PlacedDrawing> drawing = PlaceTextAsDrawn(object, labelIndex, printing, view, g, surface.drawDpi);
  if (!drawing) return {};
  // Only the letters carry the data: a border or fill flush with the label (Stretch To) loses a line the edge
  // trims, not a letter; the printer's margins judge the same letters.
  const std::optional<PlacedDrawing::Box>& ink = drawing->InkOf(PlacedDrawing::Ink::Texts);
  const double slack = EdgeSlack(printerDpi);
  std::optional<EdgeCut> cut;
  if (ink) cut = CutByLabelEdge(WorldInkBox(g, *ink), label, slack);
  if (cut) return CutOffReason("text", *cut, "letters");
  if (ink && surface.printable)
    if (const std::optional<EdgeCut> margin = CutByPrinterMargin(WorldInkBox(g, *ink), *surface.printable, slack))
      return MarginReason("text", *margin, "letters");
  if (placed && surface.graphics) *placed = std::move(drawing);
  return {};
}

namespace {

// By its letters on every road: the rich road's value is RTF, which the user never typed.
std::string NamedText(const CLabelObject& object, bool printing) {
  if (ChooseTextRoad(object, printing) == TextRoad::rich)
    return QuotedText(ReadRtf(ComposeRichText(object, printing)).GetText());
  const PlainTexts texts = PlainTextsToDraw(object, printing);
  const std::u16string wide = WideOrNarrow(object, texts);
  return QuotedText(ToCodePoints(Utf16ToUtf8(wide)));
}

}  // namespace

std::optional<std::string> RefusedTextAtLabelEdge(CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                                                  const RectL& label, int32_t printerDpi,
                                                  const LabelViewServices* view, const TextSurface& surface) {
  const std::string why =
      TextCutByLabel(object, labelIndex, label, printerDpi, true, view, surface, &object.placedDrawing);
  if (why.empty()) return std::nullopt;
  return RefusalLine(RefusalSource(object, copyGroup, labelIndex, SourceFields(object)) + ", " +
                         NamedText(object, true),
                     why);
}

std::string TextAtLabelEdgeReason(CLabelObject& object, int32_t labelIndex, const RectL& label, int32_t printerDpi,
                                  const LabelViewServices* view, const TextSurface& surface) {
  // A text its box cuts shows that reason already.
  if (CutTextReason(object)) return {};
  const std::string why = TextCutByLabel(object, labelIndex, label, printerDpi, false, view, surface,
                                         surface.graphics ? &object.placedDrawing : nullptr);
  return why.empty() ? std::string() : NamedText(object, false) + ": " + why;
}

std::optional<std::string> CutTextReason(const CLabelObject& object) {
  std::optional<CutText> cut = CheckCutText(object, false);
  if (!cut) return std::nullopt;
  return cut->where + ": " + cut->why;
}

std::optional<std::string> RefusedCutText(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex) {
  std::optional<CutText> cut = CheckCutText(object, true);
  if (!cut) return std::nullopt;
  return RefusalLine(RefusalSource(object, copyGroup, labelIndex, {}) + ", " + cut->where, cut->why);
}

}  // namespace zt
