#include "barcode/matrix/micro_qr_encoder.h"

#include "barcode/matrix/qr_segments.h"
#include "barcode/matrix/qr_tables.h"

using namespace zt::qr;

CMicroQREncoder::CMicroQREncoder() = default;

CMicroQREncoder::~CMicroQREncoder() = default;

void CMicroQREncoder::Setup(EncoderSetup setup, int32_t version, char level, int32_t mask) {
  // The page's version list also offers the QR Code versions 1-40; a Micro QR symbol then sizes itself.
  const int microVersion = version >= 41 && version <= 44 ? version - 40 : 0;
  m_nMask = mask;
  // The data is the program's text, as Shift JIS (a letter it lacks is refused before).
  m_plan = PlanMicroQrSymbol(MicroQrShiftJis(setup.data), microVersion, LevelFromLetter(level));
  if (m_plan.tooLong) {
    m_bTooLong = 1;
    return;
  }
  SetupSquare(MicroQrRecord(m_plan.version, m_plan.level).width, std::move(setup));
}

void CMicroQREncoder::DrawBars() {
  if (m_bTooLong || m_nRows == 0) return;
  DrawMatrix(BuildMicroQrMatrix(m_plan, m_nMask));
}
