#include "barcode/barcode_generator.h"
#include "barcode/entry_forms.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "barcode/barcode_encoder.h"
#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/geometry.h"

using namespace zt;

CBarcodeGenerator::EncoderSlot::EncoderSlot() = default;
CBarcodeGenerator::EncoderSlot::EncoderSlot(const EncoderSlot&) {}
CBarcodeGenerator::EncoderSlot& CBarcodeGenerator::EncoderSlot::operator=(const EncoderSlot&) {
  // The settings it was built from are being replaced.
  p.reset();
  return *this;
}
CBarcodeGenerator::EncoderSlot::~EncoderSlot() = default;
void CBarcodeGenerator::EncoderSlot::reset() { p.reset(); }

CBarcodeGenerator::CBarcodeGenerator() = default;

CBarcodeGenerator::~CBarcodeGenerator() = default;

// One operation's encoder. A render operation uses the kept symbol, building it first when there is none; a
// data-only operation builds into the encoder slot and deletes its encoder when it leaves, by any way.
uint64_t& CBarcodeGenerator::SymbolBuilds() {
  thread_local uint64_t builds = 0;
  return builds;
}

class CBarcodeGenerator::BuiltEncoder {
 public:
  enum Kind { render, dataOnly };
  BuiltEncoder(CBarcodeGenerator& generator, Kind kind) : m_generator(generator), m_kind(kind) {
    if (kind == render) {
      if (!generator.m_symbol) {
        ++SymbolBuilds();
        generator.CreateEncoder(generator.GetSymbology());
        generator.m_symbol.p = std::move(generator.m_pEncoder.p);
      }
      m_encoder = generator.m_symbol.get();
    } else {
      generator.CreateDataEncoder(generator.GetSymbology());
      m_encoder = generator.m_pEncoder.get();
    }
  }
  ~BuiltEncoder() {
    if (m_kind == dataOnly) m_generator.m_pEncoder.reset();
  }
  BuiltEncoder(const BuiltEncoder&) = delete;
  BuiltEncoder& operator=(const BuiltEncoder&) = delete;

  CBarcodeEncoder* operator->() const { return m_encoder; }
  explicit operator bool() const { return m_encoder != nullptr; }

 private:
  CBarcodeGenerator& m_generator;
  Kind m_kind;
  CBarcodeEncoder* m_encoder = nullptr;
};

void CBarcodeGenerator::ReleaseEncoder() { m_pEncoder.reset(); }

namespace {

bool SameRecord(const BarcodeDrawParams& a, const BarcodeDrawParams& b) {
  return a.graphics == b.graphics && a.textBrush == b.textBrush && a.barBrush == b.barBrush &&
         a.backgroundBrush == b.backgroundBrush && a.rotation == b.rotation && a.textStyle == b.textStyle &&
         a.stretchToFit == b.stretchToFit && a.reserved1 == b.reserved1 && a.showText == b.showText &&
         a.showCheckDigit == b.showCheckDigit && a.showStartStop == b.showStartStop &&
         a.textPlacement == b.textPlacement && a.textAlignment == b.textAlignment && a.font == b.font &&
         a.bounds.left == b.bounds.left && a.bounds.top == b.bounds.top && a.bounds.right == b.bounds.right &&
         a.bounds.bottom == b.bounds.bottom && a.logicalFont == b.logicalFont &&
         std::equal(std::begin(a.reserved2), std::end(a.reserved2), std::begin(b.reserved2)) &&
         a.horizontalTextOffset == b.horizontalTextOffset && a.verticalTextOffset == b.verticalTextOffset &&
         a.deviceResolution == b.deviceResolution && a.printerResolution == b.printerResolution &&
         a.judgedResolution == b.judgedResolution &&
         a.dotAperture == b.dotAperture &&
         a.antiAlias == b.antiAlias && a.textHeight == b.textHeight;
}

}  // namespace

void CBarcodeGenerator::SetDrawParams(const BarcodeDrawParams* params) {
  // The set-up reads nearly every field (bounds, stretching, text, font, resolution): any difference rebuilds.
  const bool same = params ? m_drawParams && SameRecord(*params, *m_drawParams) : !m_drawParams;
  if (!same) {
    // The box and the printer decide whether the symbol can print at its size (CheckPrintSize).
    DropSymbol();
    m_verdict.reset();
  }
  if (params)
    m_drawParams = *params;
  else
    m_drawParams.reset();
}

void CBarcodeGenerator::SetAperture(double percent) {
  Change(m_dAperture, (percent >= 25.0 && percent <= 70.0) ? percent : 33.33);  // NaN fails both tests
}

void CBarcodeGenerator::SetSegmentFlags(const int32_t* flags) {
  if (!flags) return;
  std::array<int32_t, 6> copied{};
  for (size_t i = 0; i < copied.size(); ++i) copied[i] = flags[i];
  Change(m_segmentFlags, copied);
}

BarcodeDrawParams* CBarcodeGenerator::PrepareBuildParams() {
  if (!m_drawParams) return nullptr;
  m_buildParams = *m_drawParams;
  return &m_buildParams;
}

void CBarcodeGenerator::Draw(std::string caption) {
  if (!CheckData().ok) return;
  { BuiltEncoder built(*this, BuiltEncoder::render); }
  // Drawing moves the encoder's pen and origin, so the symbol is not kept past it, however the drawing ends.
  const std::unique_ptr<CBarcodeEncoder> encoder = std::move(m_symbol.p);
  // Drawing needs a surface; without one there is nothing to draw on.
  if (!encoder || !encoder->GetDrawParams() || !encoder->GetDrawParams()->graphics) return;
  encoder->SetCaption(caption);
  encoder->Draw();
}

std::string CBarcodeGenerator::GetText() {
  BuiltEncoder encoder(*this, BuiltEncoder::render);
  if (!encoder) return {};
  // The factory has already given HIBC its check flag and ISBN its type.
  const BarcodeDrawParams* params = encoder->GetDrawParams();
  int32_t showStartStop = params ? params->showStartStop : 0;
  int32_t showCheckDigit = params ? params->showCheckDigit : 0;
  return encoder->GetText(showStartStop, showCheckDigit);
}

std::string CBarcodeGenerator::GetTopText() {
  BuiltEncoder encoder(*this, BuiltEncoder::render);
  if (!encoder) return {};
  if (m_nSymbology == kSymISSN || m_nSymbology == kSymISBN) return encoder->GetTopText();
  return {};
}

int32_t CBarcodeGenerator::GetSymbolWidth() {
  BuiltEncoder encoder(*this, BuiltEncoder::render);
  return encoder ? encoder->GetValidatedWidth() : 0;
}

namespace {

// Symbologies whose measured height includes the human-readable line.
bool HeightIncludesText(int32_t id, const BarcodeDrawParams& params) {
  switch (id) {
    case kSymPostnet:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni:
    case kSymAusPost:
    case kSymRoyalMail:
    case kSymUSPSOneCode:
      return true;
    case kSymI2OF5:
      return params.dotAperture > 0.0;
    default:
      return false;
  }
}

}  // namespace

void CBarcodeGenerator::GetSymbolSize(int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  BuiltEncoder encoder(*this, BuiltEncoder::render);
  if (!encoder) return;
  width = encoder->GetValidatedWidth();
  height = encoder->GetBarHeight();
  const BarcodeDrawParams* params = encoder->GetDrawParams();
  if (params && params->graphics && params->showText && HeightIncludesText(m_nSymbology, *params)) {
    int32_t w = 0, h = 0;
    RectF box;
    encoder->MeasureTextHeight(w, h, box, "A");
    height += h;
  }
}

int32_t CBarcodeGenerator::GetModuleWidth() {
  BuiltEncoder encoder(*this, BuiltEncoder::render);
  return encoder ? encoder->GetModuleWidth() : 0;
}

int32_t CBarcodeGenerator::GetEncoderModuleWidth() const {
  return m_pEncoder ? m_pEncoder.get()->GetPlainModuleWidth() : 0;
}

int32_t CBarcodeGenerator::IsDataTooLong() {
  BuiltEncoder encoder(*this, BuiltEncoder::render);
  return encoder ? encoder->IsDataTooLong() : 0;
}

bool IsTwoDimensional(int32_t id) {
  const zt::EntryRow* row = zt::EntryRowOf(id);
  return row && row->twoDimensional;
}

zt::DataVerdict CBarcodeGenerator::CheckData() {
  if (!m_verdict) m_verdict = Judge();
  return *m_verdict;
}

zt::DataVerdict CBarcodeGenerator::Judge() {
  // A two-dimensional symbol's room depends on its size and error correction settings, which only the built
  // symbol knows: it judges the data it was built from, naming its capacity when the data needs more. Drawn for
  // a label, the symbol is built anyway: the one build answers both questions, so nothing is judged twice.
  const bool drawn = m_drawParams.has_value();
  BuiltEncoder encoder(*this, drawn || IsTwoDimensional(m_nSymbology) ? BuiltEncoder::render : BuiltEncoder::dataOnly);
  if (!encoder) return zt::DataVerdict::Refuses("the symbology is not one the program knows");
  // An encoder of text gets the letters alone: anything else of the data would be lost on the way.
  if (!encoder->TakesUnits())
    if (const size_t at = m_data.FirstNonLetter(); at != std::string::npos)
      return zt::DataVerdict::Refuses(zt::DescribeUnit(m_data[at]) + " cannot be carried by " +
                                      zt::BarcodeOfSymbology(m_nSymbology));
  zt::DataVerdict verdict = encoder->CheckData();
  // Drawn for a label, the symbol must also print at the size its box and printer give it.
  if (verdict.ok && drawn)
    if (std::string why = encoder->CheckPrintSize(); !why.empty()) return zt::DataVerdict::Refuses(std::move(why));
  return verdict;
}

std::string CBarcodeGenerator::GetCheckDigitText() {
  BuiltEncoder encoder(*this, BuiltEncoder::dataOnly);
  return encoder ? encoder->GetCheckDigitText() : std::string();
}

int32_t CBarcodeGenerator::CalcGS1CheckDigit(std::string digits) { return gs1::CalcMod10CheckDigit(digits); }

int32_t CBarcodeGenerator::GetGS1MiddleIndex(std::string text) { return gs1::GetMiddleIndex(text); }
