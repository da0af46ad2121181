#include "barcode/matrix/micro_qr_encoder.h"

#include "barcode/matrix/qr_encoder_common.h"
#include "barcode/matrix/qr_tables.h"

using namespace zt::qr;

CMicroQREncoder::CMicroQREncoder() { m_strDefaultData = "000000"; }

CMicroQREncoder::~CMicroQREncoder() = default;

void CMicroQREncoder::Setup(int32_t checkDigit, std::string data, double moduleWidth, double barHeight,
                            void* deviceContext, int32_t originX, int32_t originY, double /*ratio*/,
                            BarcodeDrawParams* params, int32_t version, char level, int32_t mask) {
  // The version list of the page also offers QR Code versions 1-40; a Micro QR symbol then sizes itself.
  const int microVersion = version >= 41 && version <= 44 ? version - 40 : 0;
  m_nMask = mask;
  m_plan = PlanMicroQrSymbol(data, microVersion, LevelFromLetter(level));
  if (m_plan.tooLong) {
    m_bTooLong = 1;
    return;
  }
  m_nRows = m_nColumns = MicroQrRecord(m_plan.version, m_plan.level).width;
  CBarcodeEncoder::Setup(checkDigit, std::move(data), moduleWidth, barHeight, deviceContext, originX, originY, 1.0,
                         params);
  m_nBarHeight = m_nRows * m_nModuleWidth;
}

void CMicroQREncoder::DrawBars() {
  if (m_bTooLong || m_nRows == 0) return;
  m_drawn = BuildMicroQrMatrix(m_plan, m_nMask);
  DrawModuleMatrix(m_drawn, m_pParams, m_nOriginX, m_nOriginY, m_nBarHeight / m_nRows);
}

int32_t CMicroQREncoder::GetSymbolWidth() { return m_bTooLong ? 0 : m_nColumns * m_nModuleWidth; }

std::string CMicroQREncoder::GetText(int32_t, int32_t) { return {}; }

std::string CMicroQREncoder::ValidateData(std::string& data, int32_t strict) {
  return ValidateQrCodeData(data, strict, m_strDefaultData);
}

void CMicroQREncoder::DrawPattern(const std::string&) {}

int32_t CMicroQREncoder::GetPatternWidth(const std::string&) { return 0; }
