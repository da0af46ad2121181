#include "barcode/matrix/micro_qr_encoder.h"

#include "barcode/matrix/qr_tables.h"
#include "barcode/symbology_table.h"

using namespace zt::qr;

CMicroQREncoder::CMicroQREncoder() = default;

CMicroQREncoder::~CMicroQREncoder() = default;

void CMicroQREncoder::Setup(EncoderSetup setup, int32_t version, char level, int32_t mask) {
  // The page's version list also offers the QR Code versions 1-40; a Micro QR symbol then sizes itself.
  const int microVersion = version >= 41 && version <= 44 ? version - 40 : 0;
  m_nMask = mask;
  if (setup.units.empty()) setup.units = zt::BarcodeData::FromUtf8(setup.data);
  m_plan = PlanMicroQrSymbol(TextOf(setup.units).chars, microVersion, LevelFromLetter(level));
  if (m_plan.tooLong) {
    m_units = std::move(setup.units);
    m_bTooLong = 1;
    return;
  }
  SetupSquare(MicroQrRecord(m_plan.version, m_plan.level).width, std::move(setup));
}

void CMicroQREncoder::DrawBars() {
  if (m_bTooLong || m_nRows == 0) return;
  DrawMatrix(BuildMicroQrMatrix(m_plan, m_nMask));
}

int32_t CMicroQREncoder::Symbology() const { return zt::kSymMicroQR; }
