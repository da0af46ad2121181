#include "barcode/matrix/qr_encoder.h"

#include "barcode/matrix/qr_segments.h"
#include "barcode/matrix/qr_tables.h"

using namespace zt::qr;

CQRCodeEncoder::CQRCodeEncoder() = default;

CQRCodeEncoder::~CQRCodeEncoder() = default;

void CQRCodeEncoder::Setup(EncoderSetup setup, int32_t version, char level, int32_t mask) {
  if (version < 0 || version > 40) version = 1;
  m_nMask = mask;
  // The data is the program's text: its Shift JIS where that holds every letter, else UTF-8 under ECI 000026.
  const std::optional<std::string> sjis = QrShiftJis(setup.data);
  m_plan = PlanQrSymbol(sjis ? *sjis : setup.data, version, LevelFromLetter(level), !sjis);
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
