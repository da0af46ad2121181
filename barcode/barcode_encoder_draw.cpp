// The drawing half of the encoder base: Draw, rotation, human-readable text, top text and caption.
// Text is written upright by flipping the y axis around each text call; in the flipped space a text origin is
// the text's upper-left corner, so y values there are the negated label coordinates.
#include <cmath>
#include <cstdlib>

#include "barcode/barcode_encoder.h"

#include "platform/core/text.h"
#include "platform/graphics/graphics.h"

namespace {

// Prepends the flip for the life of one text call and puts the caller's transform back afterwards.
class AxisFlip {
 public:
  explicit AxisFlip(zt::Graphics* g) : m_g(g), m_saved(g->GetTransform()) { g->ScaleTransform(1.0f, -1.0f); }
  ~AxisFlip() { m_g->SetTransform(m_saved); }
  AxisFlip(const AxisFlip&) = delete;
  AxisFlip& operator=(const AxisFlip&) = delete;

 private:
  zt::Graphics* m_g;
  zt::Matrix m_saved;
};

}  // namespace

int32_t CBarcodeEncoder::MeasureTextHeight(int32_t& width, int32_t& height, zt::RectF& box, std::string text) {
  box = MeasureWithRecordFont(text.substr(0, 1));
  width = static_cast<int32_t>(box.Width);
  height = static_cast<int32_t>(box.Height);
  return 0;
}

void CBarcodeEncoder::Draw() {
  // Nothing can be drawn without a record and its graphics (the measuring records of the pages).
  if (!m_pParams || !m_pParams->graphics) return;
  zt::Graphics* g = m_pParams->graphics;
  g->SetSmoothingMode(m_pParams->antiAlias ? zt::SmoothingMode::AntiAlias : zt::SmoothingMode::HighSpeed);
  std::string text = GetText(m_pParams->showStartStop, m_pParams->showCheckDigit);
  std::string top = GetTopText();
  int32_t w = 0, h = 0;
  zt::RectF box;
  // Only text, a caption and guards drawn into the text read the height: a bare symbol skips the font.
  if (m_pParams->showText || !m_strCaption.empty() || m_pParams->textStyle == textStyleExtended)
    MeasureTextHeight(w, h, box, text);
  m_rcText = m_rcSymbol;
  BeginRotation();
  m_nTextHeight = h;
  g->BeginBars();
  DrawBarsOnPrinterDots();
  g->EndBars();
  DrawText(m_nLeftGroupWidth, m_nRightGroupWidth, text, box, h);
  DrawTopText(m_nLeftGroupWidth, m_nRightGroupWidth, top, box, h);
  DrawCaption(h, m_strCaption);
  EndRotation();
  g->SetSmoothingMode(zt::SmoothingMode::AntiAlias);
}

void CBarcodeEncoder::DrawBarsOnPrinterDots() {
  zt::Graphics* g = m_pParams->graphics;
  const int32_t dpi = m_pParams->printerResolution;
  // Dots run along the page's edges: a symbol turned by any other angle cannot stand on them.
  if (m_nModuleDots <= 0 || dpi <= 0 || m_pParams->rotation % 90 != 0) {
    DrawBars();
    return;
  }
  // The symbol starts on a dot: its origin moves to the nearest corner of the printer's dots on the page.
  const zt::PointF origin{float(m_nOriginX), float(m_nOriginY)};
  const zt::PointF device = g->WorldToDevice(origin);
  const double perDotX = g->GetDpiX() / dpi, perDotY = g->GetDpiY() / dpi;
  const zt::PointF onDot = g->DeviceToWorld(zt::PointF{float(std::round(device.X / perDotX) * perDotX),
                                                       float(std::round(device.Y / perDotY) * perDotY)});
  const zt::GraphicsState state = g->Save();
  g->TranslateTransform(onDot.X, onDot.Y);
  // A twentieth of a dot inside each edge: no rasteriser takes a dot the element only touches.
  const double inset = m_dDotTwips / 20.0;
  if (DrawsModuleGrid()) {
    // Every module of a matrix symbol lies whole modules from the origin, both ways: the symbol is scaled so
    // that a module is its whole dots.
    const double scale = m_nModuleDots * m_dDotTwips / m_nModuleWidth;
    g->ScaleTransform(static_cast<float>(scale), static_cast<float>(scale));
    g->TranslateTransform(-origin.X, -origin.Y);
    g->SetBarInset(static_cast<float>(inset / scale));
    DrawBars();
  } else {
    // Element by element, each its whole dots wide (DrawElement).
    g->TranslateTransform(-origin.X, -origin.Y);
    m_bOnDots = true;
    m_nDotPenStart = m_nDotPenAt = m_nOriginX;
    m_dDotPen = 0.0;
    g->SetBarInset(static_cast<float>(inset));
    DrawBars();
    m_bOnDots = false;
  }
  g->SetBarInset(0.0f);
  g->Restore(state);
}

int32_t CBarcodeEncoder::BeginRotation() {
  if (m_bSkipRotationStart || !m_pParams || !m_pParams->graphics || m_pParams->rotation <= 0) return 0;
  zt::Graphics* g = m_pParams->graphics;
  // The rotation composes with the caller's transform, about the symbol's lower-left corner.
  m_nRotationState = g->Save();
  g->RotateTransformAt(static_cast<float>(m_pParams->rotation),
                       zt::PointF{float(m_rcSymbol.left), float(m_rcSymbol.top)});
  return 0;
}

int32_t CBarcodeEncoder::EndRotation() {
  if (m_bSkipRotationEnd || !m_pParams || !m_pParams->graphics || m_pParams->rotation <= 0) return 0;
  zt::Graphics* g = m_pParams->graphics;
  // An encoder that ends a rotation another one began (skip-rotation-start) may not have been handed its saved
  // state; the rotation then is the most recent state saved on the graphics.
  uint32_t state = m_nRotationState != 0 ? m_nRotationState : g->GetLastSavedState();
  if (state != 0) g->Restore(state);
  m_nRotationState = 0;
  return 0;
}

int32_t CBarcodeEncoder::DrawText(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                                  int32_t textHeight) {
  if (!m_pParams || !m_pParams->showText || !m_pParams->graphics) return 0;
  zt::Graphics* g = m_pParams->graphics;
  const int32_t h = textHeight;
  zt::RectF t = MeasureWithRecordFont(text);
  int32_t w = GetValidatedWidth();
  const zt::RectL& b = m_rcSymbol;
  bool top = m_pParams->textPlacement == textPlacementTop;
  float y = top ? -float(b.top + b.Height() + std::abs(static_cast<int32_t>(t.Height))) : -float(b.top);
  float x = float(b.left);
  if (m_pParams->textAlignment == textAlignCenter) x = b.left + (w - t.Width) / 2;
  if (m_pParams->textAlignment == textAlignRight) x = b.left + w - t.Width;

  zt::StringFormat format;
  AxisFlip flip(g);
  if (m_pParams->textStyle == textStyleExtended) {
    y += top ? h : -h;
    DrawTextHook(leftGroupWidth, rightGroupWidth, text, charBox, h, zt::PointF{x, y},
                 static_cast<int32_t>(text.size()), &format);
    return 0;
  }
  float ov = static_cast<float>(m_pParams->verticalTextOffset * 1440.0);
  float oh = static_cast<float>(m_pParams->horizontalTextOffset * 1440.0);
  float backgroundY;
  if (top) {
    y += h;
    backgroundY = y;
  } else {
    y -= h;
    backgroundY = y - ov;
  }
  const zt::Brush* brush = TextBrush();
  if (m_pParams->textAlignment != textAlignJustified) {
    if (m_pParams->backgroundBrush)
      g->FillRectangle(*m_pParams->backgroundBrush, zt::RectF{float(b.left), backgroundY, float(b.right - b.left), t.Height + ov});
    if (brush) g->DrawString(text, *m_pParams->font, *brush, zt::PointF{x + oh, y}, &format);
    return 0;
  }
  DrawJustified(text, x, y, oh, backgroundY, t.Height + ov, w, &format);
  return 0;
}

void CBarcodeEncoder::DrawJustified(const std::string& text, float x, float y, float oh, float backgroundY,
                                    float backgroundHeight, int32_t w, const zt::StringFormat* format) {
  zt::Graphics* g = m_pParams->graphics;
  if (m_pParams->backgroundBrush)
    g->FillRectangle(*m_pParams->backgroundBrush, zt::RectF{x, backgroundY, float(w), backgroundHeight});
  const zt::Brush* brush = TextBrush();
  if (text.empty() || !brush) return;
  // Spread letter by letter: a letter may take several bytes of the text.
  const int32_t letters = zt::CharacterCount(text);
  float charWidth = MeasureWithRecordFont(zt::Mid(text, 0, 1)).Width;
  int32_t step = letters > 1 ? static_cast<int32_t>((w - charWidth) / float(letters - 1)) : 0;
  for (int32_t i = 0; i < letters; ++i)
    g->DrawString(zt::Mid(text, i, 1), *m_pParams->font, *brush, zt::PointF{x + oh + float(i) * step, y}, format);
}

int32_t CBarcodeEncoder::DrawTopText(int32_t /*leftGroupWidth*/, int32_t /*rightGroupWidth*/, std::string text,
                                     zt::RectF /*charBox*/, int32_t /*textHeight*/) {
  // An empty top text (every symbology but ISBN and ISSN) paints no background stripe either.
  if (!m_pParams || !m_pParams->showText || !m_pParams->graphics || text.empty()) return 0;
  zt::Graphics* g = m_pParams->graphics;
  zt::RectF t = MeasureWithRecordFont(text);
  int32_t th = std::abs(static_cast<int32_t>(t.Height));
  int32_t w = GetValidatedWidth();
  const zt::RectL& b = m_rcSymbol;
  bool top = m_pParams->textPlacement == textPlacementTop;
  float y = top ? -float(b.top) : -float(b.top + b.Height() + th);
  float x = float(b.left);
  if (m_pParams->textAlignment == textAlignCenter) x = b.left + (w - t.Width) / 2;
  if (m_pParams->textAlignment == textAlignRight) x = b.left + w - t.Width;

  AxisFlip flip(g);
  float ov = static_cast<float>(m_pParams->verticalTextOffset * 1440.0);
  float oh = static_cast<float>(m_pParams->horizontalTextOffset * 1440.0);
  float backgroundY;
  if (top) {
    y -= static_cast<int32_t>(t.Height);
    backgroundY = y - ov;
  } else {
    y += static_cast<int32_t>(t.Height);
    backgroundY = y;
  }
  if (m_pParams->textAlignment == textAlignJustified) {
    DrawJustified(text, x, y, oh, backgroundY, t.Height + ov, w, nullptr);
    return 0;
  }
  x += oh;
  if (m_pParams->backgroundBrush)
    g->FillRectangle(*m_pParams->backgroundBrush, zt::RectF{x, backgroundY, t.Width, t.Height + ov});
  if (const zt::Brush* brush = TextBrush()) g->DrawString(text, *m_pParams->font, *brush, zt::PointF{x, y});
  return 0;
}

int32_t CBarcodeEncoder::DrawCaption(int32_t textHeight, std::string caption) {
  if (caption.empty() || !m_pParams || !m_pParams->graphics) return 0;
  zt::Graphics* g = m_pParams->graphics;
  int32_t w = GetValidatedWidth();
  AxisFlip flip(g);
  zt::RectF c = MeasureWithRecordFont(caption);
  const zt::RectL& b = m_rcSymbol;
  float x = b.left + (w - c.Width) / 2;
  int32_t middle = b.top + b.Height() / 2;
  float y = -float(middle + std::abs(textHeight));
  zt::SolidBrush white(zt::Color(255, 255, 255));
  const zt::Brush* background = m_pParams->backgroundBrush ? m_pParams->backgroundBrush : &white;
  g->FillRectangle(*background, zt::RectF{x, y, c.Width, c.Height});
  if (const zt::Brush* brush = TextBrush()) g->DrawString(caption, *m_pParams->font, *brush, zt::PointF{x, y});
  return 0;
}

int32_t CBarcodeEncoder::DrawTextChar(zt::Graphics* graphics, int32_t index, std::string text, float x, float y,
                                      const zt::StringFormat* format, int32_t mode) {
  if (!graphics || !m_pParams || !m_pParams->font || index < 0 || index >= zt::CharacterCount(text)) return 0;
  const std::string one = zt::Mid(text, index, 1);
  const zt::Brush* brush = TextBrush();
  if (mode == 2) {
    if (brush) graphics->DrawString(one, *m_pParams->font, *brush, zt::PointF{x, y}, format);
    return 0;
  }
  zt::RectF box = graphics->MeasureString(one, *m_pParams->font, zt::RectF{-500000.0f, -500000.0f, 500000.0f, 500000.0f});
  if (mode == 0) {
    if (m_pParams->backgroundBrush)
      graphics->FillRectangle(*m_pParams->backgroundBrush, zt::RectF{x, y, box.Width, box.Height});
    if (brush) graphics->DrawString(one, *m_pParams->font, *brush, zt::PointF{x, y}, format);
  }
  return static_cast<int32_t>(box.Width);
}
