#include "barcode/matrix/qr_encoder.h"

#include "barcode/matrix/qr_tables.h"

using namespace zt::qr;

CQRCodeEncoder::CQRCodeEncoder() = default;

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
  SetupSquare(QrRecord(m_plan.version, m_plan.level).width, checkDigit, std::move(data), moduleWidth, barHeight,
              deviceContext, originX, originY, params);
}

void CQRCodeEncoder::DrawBars() {
  if (m_bTooLong || m_nRows == 0) return;
  DrawMatrix(BuildQrMatrix(m_plan, m_nMask));
}
