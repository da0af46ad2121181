#include "barcode/matrix/qr_encoder.h"

#include "barcode/matrix/qr_tables.h"

using namespace zt::qr;

CQRCodeEncoder::CQRCodeEncoder() = default;

CQRCodeEncoder::~CQRCodeEncoder() = default;

void CQRCodeEncoder::Setup(EncoderSetup setup, int32_t version, char level, int32_t mask) {
  if (version < 0 || version > 40) version = 1;
  m_nMask = mask;
  m_plan = PlanQrSymbol(setup.data, version, LevelFromLetter(level));
  if (m_plan.tooLong) {
    m_bTooLong = 1;
    return;
  }
  SetupSquare(QrRecord(m_plan.version, m_plan.level).width, std::move(setup));
}

void CQRCodeEncoder::DrawBars() {
  if (m_bTooLong || m_nRows == 0) return;
  DrawMatrix(BuildQrMatrix(m_plan, m_nMask));
}
