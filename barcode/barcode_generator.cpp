#include "barcode/barcode_generator.h"

#include <cmath>

#include "barcode/barcode_encoder.h"
#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/geometry.h"

using namespace zt;

CBarcodeGenerator::EncoderSlot::EncoderSlot() = default;
CBarcodeGenerator::EncoderSlot::EncoderSlot(const EncoderSlot&) {}
CBarcodeGenerator::EncoderSlot& CBarcodeGenerator::EncoderSlot::operator=(const EncoderSlot&) { return *this; }
CBarcodeGenerator::EncoderSlot::~EncoderSlot() = default;
void CBarcodeGenerator::EncoderSlot::reset() { p.reset(); }

CBarcodeGenerator::CBarcodeGenerator() = default;

CBarcodeGenerator::~CBarcodeGenerator() = default;

// One operation's encoder: built on entry, deleted when the operation leaves.
class CBarcodeGenerator::BuiltEncoder {
 public:
  enum Kind { render, dataOnly };
  BuiltEncoder(CBarcodeGenerator& generator, Kind kind) : m_generator(generator) {
    if (kind == render)
      generator.CreateEncoder(generator.GetSymbology());
    else
      generator.CreateDataEncoder(generator.GetSymbology());
  }
  ~BuiltEncoder() { m_generator.m_pEncoder.reset(); }
  BuiltEncoder(const BuiltEncoder&) = delete;
  BuiltEncoder& operator=(const BuiltEncoder&) = delete;

  CBarcodeEncoder* operator->() const { return m_generator.m_pEncoder.get(); }
  explicit operator bool() const { return m_generator.m_pEncoder.get() != nullptr; }

 private:
  CBarcodeGenerator& m_generator;
};

void CBarcodeGenerator::ReleaseEncoder() { m_pEncoder.reset(); }

void CBarcodeGenerator::SetDrawParams(const BarcodeDrawParams* params) {
  if (params)
    m_drawParams = *params;
  else
    m_drawParams.reset();
}

void CBarcodeGenerator::SetAperture(double percent) {
  m_dAperture = (percent >= 25.0 && percent <= 70.0) ? percent : 33.33;  // NaN fails both tests
}

void CBarcodeGenerator::SetSegmentFlags(const int32_t* flags) {
  if (!flags) return;
  for (size_t i = 0; i < m_segmentFlags.size(); ++i) m_segmentFlags[i] = flags[i];
}

BarcodeDrawParams* CBarcodeGenerator::PrepareBuildParams() {
  if (!m_drawParams) return nullptr;
  m_buildParams = *m_drawParams;
  return &m_buildParams;
}

void CBarcodeGenerator::Draw(std::string caption) {
  BuiltEncoder encoder(*this, BuiltEncoder::render);
  // Drawing needs a surface; without one there is nothing to draw on.
  if (!encoder || !encoder->GetDrawParams() || !encoder->GetDrawParams()->graphics) return;
  encoder->SetCaption(std::move(caption));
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

std::string CBarcodeGenerator::ValidateData(std::string data, int32_t strict) {
  m_strData = std::move(data);
  BuiltEncoder encoder(*this, BuiltEncoder::dataOnly);
  if (!encoder) return {};
  // The Code 93 and Codabar validations upper-case the text they are given: here the generator's data.
  std::string validated = encoder->ValidateData(m_strData, strict);
  return strict == 1 ? std::string() : validated;
}

std::string CBarcodeGenerator::GetCheckDigitText() {
  BuiltEncoder encoder(*this, BuiltEncoder::dataOnly);
  return encoder ? encoder->GetCheckDigitText() : std::string();
}

int32_t CBarcodeGenerator::CalcGS1CheckDigit(std::string digits) { return gs1::CalcMod10CheckDigit(digits); }

int32_t CBarcodeGenerator::GetGS1MiddleIndex(std::string text) { return gs1::GetMiddleIndex(text); }
