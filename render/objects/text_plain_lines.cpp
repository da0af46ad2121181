// The texts of the plain roads and their lines.
#include <algorithm>
#include <cmath>
#include <memory>

#include "model/label_object.h"
#include "platform/core/mul_div.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "render/objects/text_object_draw.h"
#include "render/richtext/compose_token_text.h"
#include "render/values/currency_text.h"

namespace zt {

namespace {

// Option values other than 1 and 2, 0 included, fall to Near. Near is the leading edge, so in a
// block laid out right to left it means the right side.
StringAlignment AlignmentOf(const CLabelObject& object) {
  switch (object.textFontOption) {
    case 1:
      return StringAlignment::Center;
    case 2:
      return StringAlignment::Far;
    default:
      return StringAlignment::Near;
  }
}

// Upright text in the y-up label space: the frame's top-left corner becomes the layout's origin, y down.
void FlipIntoFrame(Graphics& g, int32_t x, int32_t y, int32_t h) {
  // The later call acts on a point first: it is shifted, then mirrored. With y 100 and h 50,
  // layout y 0 goes to -150 and comes out at 150, the frame's top; layout y 50 comes out at 100,
  // its bottom.
  g.ScaleTransform(1, -1);
  g.TranslateTransform(float(x), float(-int64_t(y) - h));
}

}  // namespace

// Typed-in text is settled first, so it comes out the same on screen and in print. Other sources
// print their evaluated value; on screen a token, prompt name or pick-list entry is filled into
// the plain text in its place. Only database text sets wide.
PlainTexts PlainTextsToDraw(const CLabelObject& object, bool printing) {
  PlainTexts t;
  const bool currency = object.kind == kindText && object.textVariant != 0;
  if (object.dataSource == sourceUserInput) {
    t.narrow = currency ? FormatCurrencyText(object, object.plainText) : object.plainText;
    return t;
  }
  if (printing) {
    t.narrow = object.GetEvaluatedText();
    if (object.dataSource == sourceDatabase && object.unicodeValues) t.wide = object.GetEvaluatedTextW();
    return t;
  }
  switch (object.dataSource) {
    case sourceDatabase:
      t.narrow = object.plainText;
      t.wide = Utf8ToUtf16(object.plainText);
      break;
    case sourceCounter:
      t.narrow = CLabelObject::FillRtfTemplate(kCounterToken, object.plainText);
      break;
    case sourcePrompt:
      t.narrow = CLabelObject::FillRtfTemplate("[[" + object.promptName + "]]", object.plainText);
      break;
    case sourceDate:
      t.narrow = CLabelObject::FillRtfTemplate(kDateToken, object.plainText);
      break;
    case sourceTime:
      t.narrow = CLabelObject::FillRtfTemplate(kTimeToken, object.plainText);
      break;
    case sourceLinkedField:
      t.narrow = CLabelObject::FillRtfTemplate(kLinkedFieldToken, object.plainText);
      break;
    case sourcePickList:
      t.narrow = CLabelObject::FillRtfTemplate(PickListScreenValue(object), object.plainText);
      break;
    default:
      t.narrow = object.plainText;
      break;
  }
  return t;
}

// The height loses its sign and is multiplied by 20, so -12 gives 240 world units, which follow
// the transform in force. Weight 700 is bold, 600 is not.
std::unique_ptr<Font> PlainTextFont(const CLabelObject& object) {
  const LogFont& lf = object.textFont;
  int style = FontStyleRegular;
  if (lf.weight > 600) style |= FontStyleBold;
  if (lf.italic) style |= FontStyleItalic;
  if (lf.underline) style |= FontStyleUnderline;
  if (lf.strikeOut) style |= FontStyleStrikeout;
  return std::make_unique<Font>(lf.GetFaceName(), float(std::abs(double(lf.height)) * 20.0), style, Unit::World);
}

void DrawPlainLines(const CLabelObject& object, Graphics& g, const std::u16string& text, int32_t x, int32_t y,
                    int32_t w, int32_t h) {
  const Matrix saved = g.GetTransform();
  const auto font = PlainTextFont(object);
  const SolidBrush brush(object.textColor);
  StringFormat format(StringFormatFlagsNoClip);
  format.SetAlignment(AlignmentOf(object));
  // One line of the font, whatever the text holds: a measure of the whole text would grow with its lines.
  const double advance = g.MeasureString(u"A", *font, RectF{-5e7f, -5e7f, 1e8f, 1e8f}).Height;
  FlipIntoFrame(g, x, y, h);
  int32_t yOffset = 0, remaining = h;
  size_t start = 0;
  // A start equal to the size is still a line: the empty one after a closing carriage return.
  while (start <= text.size()) {
    size_t end = text.find(u'\r', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string line = text.substr(start, end - start);
    if (!line.empty() && remaining > 0)
      g.DrawString(line, *font, brush, RectF{0, float(yOffset), float(w), float(remaining)}, &format);
    // Empty lines take up height too. Both values are cut to whole units at each line: with h 1000
    // and an advance of 287.6 the offsets run 0, 287, 574 and the heights 1000, 712, 424.
    yOffset = TruncateToInt32(yOffset + advance);
    remaining = std::max(0, TruncateToInt32(remaining - advance));
    if (end == text.size()) break;
    start = end + 1;
  }
  g.SetTransform(saved);
}

// Unlike DrawPlainLines, this passes the whole text in one call and leaves its line breaks and the
// wrapping at w to the layout.
void DrawPlainBlock(const CLabelObject& object, Graphics& g, const std::u16string& text, int32_t x, int32_t y,
                    int32_t w, int32_t h) {
  const Matrix saved = g.GetTransform();
  const auto font = PlainTextFont(object);
  StringFormat format(object.rightToLeft ? StringFormatFlagsDirectionRightToLeft : StringFormatFlagsNoClip);
  format.SetAlignment(AlignmentOf(object));
  FlipIntoFrame(g, x, y, h);
  g.DrawString(text, *font, SolidBrush(object.textColor), RectF{0, 0, float(w), float(h)}, &format);
  g.SetTransform(saved);
}

}  // namespace zt
