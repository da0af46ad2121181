#include "barcode/barcode_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "barcode/module_size.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"

namespace {

// Origin of every text measurement, far away. Measured from a point, as it is drawn, no text wraps, and the layout
// made for the measure serves the drawing of the same text.
constexpr zt::PointF kMeasureOrigin{-500000.0f, -500000.0f};

}  // namespace

CBarcodeEncoder::CBarcodeEncoder() = default;

CBarcodeEncoder::~CBarcodeEncoder() {
  // The record outlives this encoder and is set up again by the next one of the same drawing: it must not
  // keep pointing at the default font and brush that die here.
  if (m_pParams) {
    if (m_pParams->font == m_pDefaultFont.get()) m_pParams->font = nullptr;
    if (m_pParams->barBrush == m_pDefaultBarBrush.get()) m_pParams->barBrush = nullptr;
  }
}

int32_t CBarcodeEncoder::GetBarHeight() { return m_nBarHeight; }

int32_t CBarcodeEncoder::GetModuleWidth() { return m_nModuleWidth; }

std::string CBarcodeEncoder::GetTopText() { return std::string(); }

const zt::DataVerdict& CBarcodeEncoder::VerdictOfData() {
  if (!m_keptVerdict || m_keptVerdict->data != m_strData || m_keptVerdict->checkDigit != m_bCheckDigit)
    m_keptVerdict = KeptVerdict{m_strData, m_bCheckDigit, CheckData()};
  return m_keptVerdict->verdict;
}

std::string CBarcodeEncoder::CheckPrintSize() {
  if (!m_pParams || m_bFixedModule) return {};
  // On a known printer the module is on its dots unless it was finer than one.
  if (m_pParams->printerResolution > 0 && m_nModuleDots > 0) return {};
  return zt::ModuleWidthFault(m_dModuleAsked, zt::PrintResolution(*m_pParams));
}

int32_t CBarcodeEncoder::CalcCheckDigit() { return -1; }

int32_t CBarcodeEncoder::IsDataTooLong() const { return 0; }

std::string CBarcodeEncoder::GetStartStopText(int32_t /*which*/) { return std::string(); }

void CBarcodeEncoder::DrawTextHook(int32_t, int32_t, std::string, zt::RectF, int32_t, zt::PointF, int32_t,
                                   const zt::StringFormat*) {}

std::string CBarcodeEncoder::GetCheckDigitText() {
  int32_t c = CalcCheckDigit();
  if (c == -1) return std::string();
  return zt::Format("%ld", static_cast<long>(c));
}

std::string CBarcodeEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  std::string start = GetStartStopText(0);
  // The text shows a check character only where the bars carry one: shown otherwise, it reads as data.
  std::string check = CarriesCheckCharacter() ? GetCheckDigitText() : std::string();
  std::string stop = GetStartStopText(1);
  std::string raw;
  if (showStartStop == 1 && showCheckDigit == 0)
    raw = start + DisplayText() + stop;
  else if (showStartStop == 0 && showCheckDigit == 1)
    raw = DisplayText() + check;
  else if (showStartStop == 0 && showCheckDigit == 0)
    raw = DisplayText();
  else
    raw = start + DisplayText() + check + stop;
  return ApplyTextFormat(raw);
}

std::string CBarcodeEncoder::ApplyTextFormat(std::string t) {
  // Keep, drop and insert marks each stand for one letter of the text, however many bytes its UTF-8 takes; a
  // letter of the mask is inserted whole.
  const std::string& m = m_strTextFormat;
  auto letter = [](const std::string& s, size_t at) { return zt::LetterAt(s, at).size(); };
  size_t i = 0, j = 0;
  while (i < t.size() && j < m.size()) {
    const char c = m[j];
    if (c == '?') {
      i += letter(t, i);
      ++j;
    } else if (c == '^') {
      t.erase(i, letter(t, i));
      ++j;
    } else {
      if (c == '\\' && ++j == m.size()) break;
      const size_t n = letter(m, j);
      t.insert(i, m, j, n);
      i += n;
      j += n;
    }
  }
  // The text is used up: the mask's literals still go at the end; keep and drop marks do nothing.
  while (j < m.size()) {
    const char c = m[j];
    if (c == '?' || c == '^') {
      ++j;
      continue;
    }
    if (c == '\\' && ++j == m.size()) break;
    const size_t n = letter(m, j);
    t.append(m, j, n);
    j += n;
  }
  return t;
}

int32_t CBarcodeEncoder::RoundToInt(double value) {
  int32_t n = static_cast<int32_t>(value);
  if (value - n >= 0.5) ++n;
  return n;
}

int32_t CBarcodeEncoder::SnapToDots(double twips, int32_t dpi) {
  int32_t dots = RoundToInt(twips / 1440.0 * dpi);
  int32_t t = RoundToInt(dots * (1440.0 / dpi));
  int32_t oneDot = RoundToInt(1440.0 / dpi);
  return t < oneDot ? oneDot : t;
}

int32_t CBarcodeEncoder::GetValidatedWidth() { return GetSymbolWidth(); }

std::string& CBarcodeEncoder::DisplayData() {
  if (m_bDisplayIsWorkingData) SetDisplayData(m_strWorkingData);
  return m_strDisplayData;
}

void CBarcodeEncoder::SetData(std::string data) {
  // The data-only set-up leaves the text shown as it was.
  DisplayData();
  m_units = zt::BarcodeData::FromUtf8(data);
  m_strData = data;
  m_strWorkingData = std::move(data);
  ++m_nDataChanges;
}

void CBarcodeEncoder::Setup(EncoderSetup setup) {
  const double moduleWidth = setup.moduleWidth;
  // Text given alone is taken as letters.
  m_units = setup.units.empty() ? zt::BarcodeData::FromUtf8(setup.data) : std::move(setup.units);
  m_strData = setup.data;
  m_bDisplayIsWorkingData = true;
  m_strWorkingData = std::move(setup.data);
  ++m_nDataChanges;
  m_nOriginX = setup.originX;
  m_nOriginY = setup.originY;
  m_dRatio = setup.ratio;
  m_nBarHeight = static_cast<int32_t>(setup.barHeight);
  m_nModuleWidth = static_cast<int32_t>(moduleWidth);
  m_nWideWidth = static_cast<int32_t>(m_nModuleWidth * m_dRatio);
  m_bCheckDigit = setup.checkDigit;
  m_bGuardExtension = 0;
  m_nTextHeight = 0;
  m_nLeftGroupWidth = 0;
  m_nRightGroupWidth = 0;
  m_nGuardExtensionPercent = 50;
  BarcodeDrawParams* params = setup.params;
  if (!params) return;

  m_pParams = params;
  m_rcSymbol = params->bounds;
  m_dModuleAsked = moduleWidth;
  double widest = 0.0;
  if (params->stretchToFit) {
    m_nModuleWidth = 100;
    m_nWideWidth = static_cast<int32_t>(100 * m_dRatio);
    if (params->dotAperture > 0) m_bCircularMeasure = 1;
    int32_t w100 = GetValidatedWidth();
    m_bCircularMeasure = 0;
    int32_t available = std::abs(params->bounds.right - params->bounds.left);
    if (params->dotAperture > 0)
      available = static_cast<int32_t>((100.0 - params->dotAperture) / 100.0 * available / 2);
    if (w100 > 0) {
      double m = static_cast<double>(available) / w100 * 100.0;
      m_dModuleAsked = widest = m;
      m_nModuleWidth = params->deviceResolution != 0 ? SnapToDots(m, params->deviceResolution) : static_cast<int32_t>(m);
    } else {
      // Nothing to fit (no data, no symbol): keep the module width that was asked for.
      m_nModuleWidth = static_cast<int32_t>(moduleWidth);
      if (params->deviceResolution != 0) m_nModuleWidth = SnapToDots(moduleWidth, params->deviceResolution);
    }
  } else if (params->deviceResolution != 0) {
    m_nModuleWidth = SnapToDots(moduleWidth, params->deviceResolution);
  }
  m_nWideWidth = static_cast<int32_t>(m_nModuleWidth * m_dRatio);
  PutModuleOnDots(m_dModuleAsked, widest);
  m_nBarHeight = std::abs(params->bounds.bottom - params->bounds.top);
  m_nOriginX = params->bounds.left;
  m_nOriginY = params->bounds.top;

  m_pDefaultFont = std::make_unique<zt::Font>("Arial", 180.0f, zt::FontStyleRegular, zt::Unit::World);
  m_pDefaultBarBrush = std::make_unique<zt::SolidBrush>(zt::Color(0, 0, 0));
  if (!params->font) params->font = m_pDefaultFont.get();
  if (!params->barBrush) params->barBrush = m_pDefaultBarBrush.get();

  if (params->showText) {
    int32_t w = 0, h = 0;
    zt::RectF box;
    MeasureTextHeight(w, h, box, "A");
    float offset = static_cast<float>(params->verticalTextOffset * 1440.0);
    m_nBarHeight = static_cast<int32_t>(m_nBarHeight - h - offset);
    if (params->textPlacement == textPlacementBottom) m_nOriginY += static_cast<int32_t>(h + offset);
    params->textHeight = h;
  } else if (params->textStyle == textStyleExtended) {
    int32_t w = 0, h = 0;
    zt::RectF box;
    MeasureTextHeight(w, h, box, "A");
    m_nBarHeight -= h / 2;
    if (params->textPlacement == textPlacementBottom) m_nOriginY += h / 2;
  }
}

namespace {
// The step of a module width setting (twips).
constexpr double kSettingStep = 1.0;
}  // namespace

void CBarcodeEncoder::PutModuleOnDots(double asked, double widest) {
  m_nModuleDots = m_nWideDots = 0;
  m_dDotTwips = 0.0;
  m_dModuleAsked = asked;
  if (!m_pParams || m_bFixedModule || m_pParams->printerResolution <= 0) return;
  const double dot = 1440.0 / m_pParams->printerResolution;
  // A module finer than a dot cannot become one without growing past what was asked: it is refused. A module
  // width set by hand is whole twips, truncated: the twip below a dot is that dot.
  if (asked + (widest > 0.0 ? 0.0 : kSettingStep) <= dot - 1e-9) return;
  int32_t dots = RoundToInt(asked / dot);
  // A box the symbol is stretched into holds it: rounding up must not carry it past the box's edge.
  if (widest > 0.0 && dots * dot > widest + 1e-9) --dots;
  if (dots < 1) return;
  m_nModuleDots = dots;
  m_nWideDots = std::max(dots + 1, RoundToInt(dots * m_dRatio));
  m_dDotTwips = dot;
  m_nModuleWidth = std::max(1, RoundToInt(dots * dot));
  m_nWideWidth = std::max(m_nModuleWidth + 1, RoundToInt(m_nWideDots * dot));
}

void CBarcodeEncoder::KeepFixedModule() {
  m_bFixedModule = true;
  m_nModuleDots = m_nWideDots = 0;
  m_dDotTwips = 0.0;
  m_dModuleAsked = m_nModuleWidth;
}

int32_t CBarcodeEncoder::DotsOf(int32_t width) const {
  if (width == m_nWideWidth) return m_nWideDots;
  if (m_nModuleWidth <= 0) return 0;
  return RoundToInt(static_cast<double>(width) * m_nModuleDots / m_nModuleWidth);
}

// ---- Bar drawing conventions

CBarcodeEncoder::PlacedElement CBarcodeEncoder::PlaceElement(int32_t width) {
  if (!m_bOnDots) return {static_cast<float>(m_nOriginX), static_cast<float>(width)};
  // On the printer's dots every element is its whole dots wide, from a pen that runs on them. A symbol that moves
  // its pen itself (the next row of a stacked symbol) moves it by whole modules.
  if (m_nOriginX != m_nDotPenAt) m_dDotPen = DotsOf(m_nOriginX - m_nDotPenStart) * m_dDotTwips;
  const double x = m_nDotPenStart + m_dDotPen, drawn = DotsOf(width) * m_dDotTwips;
  m_dDotPen += drawn;
  m_nDotPenAt = m_nOriginX + width;
  return {static_cast<float>(x), static_cast<float>(drawn)};
}

void CBarcodeEncoder::DrawElement(int32_t width, bool bar) {
  const zt::Brush* brush = nullptr;
  if (m_pParams) brush = bar ? m_pParams->barBrush : m_pParams->backgroundBrush;
  const PlacedElement placed = PlaceElement(width);
  if (brush && m_pParams->graphics) {
    int32_t y = m_nOriginY, height = m_nBarHeight;
    if (m_bGuardExtension) {
      int32_t e = m_nTextHeight * m_nGuardExtensionPercent / 100;
      height += e;
      if (m_pParams->textPlacement == textPlacementBottom) y -= e;
    }
    m_pParams->graphics->FillRectangle(*brush, zt::RectF{placed.x, float(y), placed.width, float(height)});
  }
  m_nOriginX += width;
}

void CBarcodeEncoder::DrawModulePattern(const std::string& pattern) {
  for (char c : pattern) {
    if (c == 'b' || c == 's') DrawElement(m_nModuleWidth, c == 'b');
  }
}

int32_t CBarcodeEncoder::GetModulePatternWidth(const std::string& pattern) const {
  int32_t w = 0;
  for (char c : pattern)
    if (c == 'b' || c == 's') w += m_nModuleWidth;
  return w;
}

void CBarcodeEncoder::DrawNarrowWidePattern(const std::string& pattern, bool firstIsBar) {
  bool bar = firstIsBar;
  for (char c : pattern) {
    if (c != 'n' && c != 'w') continue;
    DrawElement(c == 'w' ? m_nWideWidth : m_nModuleWidth, bar);
    bar = !bar;
  }
}

int32_t CBarcodeEncoder::GetNarrowWidePatternWidth(const std::string& pattern) const {
  int32_t w = 0;
  for (char c : pattern) {
    if (c == 'n') w += m_nModuleWidth;
    if (c == 'w') w += m_nWideWidth;
  }
  return w;
}

const zt::Brush* CBarcodeEncoder::TextBrush() const {
  if (!m_pParams) return nullptr;
  return m_pParams->textBrush ? m_pParams->textBrush : m_pParams->barBrush;
}

zt::RectF CBarcodeEncoder::MeasureWithRecordFont(const std::string& text) const {
  if (!m_pParams || !m_pParams->graphics || !m_pParams->font)
    return zt::RectF{kMeasureOrigin.X, kMeasureOrigin.Y, 0, 0};
  return m_pParams->graphics->MeasureString(text, *m_pParams->font, kMeasureOrigin);
}
