#include "barcode/matrix/qr_encoder.h"

#include "barcode/matrix/qr_encoder_common.h"
#include "barcode/matrix/qr_tables.h"

using namespace zt::qr;

CQRCodeEncoder::CQRCodeEncoder() { m_strDefaultData = "000000"; }

CQRCodeEncoder::~CQRCodeEncoder() = default;

void CQRCodeEncoder::Setup(int32_t checkDigit, std::string data, double moduleWidth, double barHeight,
                           void* deviceContext, int32_t originX, int32_t originY, double /*ratio*/,
                           BarcodeDrawParams* params, int32_t version, char level, int32_t mask) {
  if (version < 0 || version > 40) version = 1;
  m_nMask = mask;
  m_plan = PlanQrSymbol(data, version, LevelFromLetter(level));
  if (m_plan.tooLong) {
    m_bTooLong = 1;
    return;
  }
  m_nRows = m_nColumns = QrRecord(m_plan.version, m_plan.level).width;
  // Modules are square: ratio 1, and the height follows the module width the base settles on.
  CBarcodeEncoder::Setup(checkDigit, std::move(data), moduleWidth, barHeight, deviceContext, originX, originY, 1.0,
                         params);
  m_nBarHeight = m_nRows * m_nModuleWidth;
}

void CQRCodeEncoder::DrawBars() {
  if (m_bTooLong || m_nRows == 0) return;
  m_drawn = BuildQrMatrix(m_plan, m_nMask);
  DrawModuleMatrix(m_drawn, m_pParams, m_nOriginX, m_nOriginY, m_nBarHeight / m_nRows);
}

int32_t CQRCodeEncoder::GetSymbolWidth() { return m_bTooLong ? 0 : m_nColumns * m_nModuleWidth; }

std::string CQRCodeEncoder::GetText(int32_t, int32_t) { return {}; }

std::string CQRCodeEncoder::ValidateData(std::string& data, int32_t strict) {
  return ValidateQrCodeData(data, strict, m_strDefaultData);
}

void CQRCodeEncoder::DrawPattern(const std::string&) {}

int32_t CQRCodeEncoder::GetPatternWidth(const std::string&) { return 0; }
