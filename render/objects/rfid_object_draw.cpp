// RFID objects: a framed preview on the screen, the tag data to a printer of the program's own family that
// has an RFID encoder; nothing on any other printer.
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "render/objects/rfid_encoder.h"
#include "render/objects/text_object_draw.h"

namespace zt {

namespace {

// The inner frame of the preview sits this far inside the outer one.
constexpr int32_t kInnerFrameInset = 28;

}  // namespace

void DrawRfidObject(CLabelObject& object, int32_t pageOffsetX, int32_t pageOffsetY, int32_t pass, Graphics& g,
                    int32_t printing, int32_t x, int32_t y, int32_t w, int32_t h, const Matrix& base) {
  if (object.text.empty()) return;
  const PlainTexts texts = PlainTextsToDraw(object, printing != 0);
  if (!printing) {
    // A one-twip pen, which the window system draws at least a pixel wide: the thinnest line of the device.
    const Pen orange(Color(200, 128, 0), 0.0f);
    g.DrawRectangle(orange, RectF{float(x), float(y), float(w), float(h)});
    g.DrawRectangle(orange, RectF{float(x + kInnerFrameInset), float(y + kInnerFrameInset),
                                  float(w - 2 * kInnerFrameInset), float(h - 2 * kInnerFrameInset)});
    DrawPlainLines(object, g, Utf8ToUtf16(texts.narrow), x, y, w, h);
    g.SetTransform(base);
    return;
  }
  const bool encoderPrinter = (object.viewFlags & kRfidEncoderBit) != 0;
  if ((pass == 1 || pass == 3) && object.nativeMode == 1 && object.jobValue2 != 0 && object.jobValue2 != 2 &&
      encoderPrinter)
    object.SendRfidDataBlock(pageOffsetX, pageOffsetY, pass, g, object.nativeValue, object.jobValue1, object.jobValue2,
                             object.jobValue3, texts.narrow, 0, 0, 0, 0);
}

}  // namespace zt
