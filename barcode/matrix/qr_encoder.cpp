/*
 * Plans a QR Code symbol in Setup and paints it in DrawBars, which builds the matrix from the
 * stored plan and mask; data that does not fit leaves a refusal text instead, and DrawBars then
 * draws nothing.
 */
#include "barcode/matrix/qr_encoder.h"

#include "barcode/matrix/capacity_refusal.h"
#include "barcode/matrix/qr_tables.h"
#include "barcode/symbology_table.h"

using namespace zt::qr;

CQRCodeEncoder::CQRCodeEncoder() = default;

CQRCodeEncoder::~CQRCodeEncoder() = default;

void CQRCodeEncoder::Setup(EncoderSetup setup, int32_t version, char level, int32_t mask) {
  if (version < 0 || version > 40) version = 1;
  m_nMask = mask;
  // Must come before TextOf, which plans from the units, not from data.
  if (setup.units.empty()) setup.units = zt::BarcodeData::FromUtf8(setup.data);
  m_plan = PlanQrSymbol(TextOf(setup.units), version, LevelFromLetter(level));
  if (m_plan.tooLong) {
    m_units = std::move(setup.units);
    m_bTooLong = 1;
    // The planned level, 0 to 3, indexes the letters.
    const std::string at = std::string(" at error correction level ") + "LMQH"[m_plan.level];
    m_beyondRoom = zt::matrix::RefuseBeyondCapacity(
        m_units, m_plan.neededCodewords, m_plan.capacityCodewords, "data codeword",
        version == 0 ? "the largest QR Code barcode (version 40)" + at
                     : "a QR Code barcode of version " + std::to_string(version) + at);
    return;
  }
  // setup is moved away here, so nothing may read it afterwards.
  SetupSquare(QrRecord(m_plan.version, m_plan.level).width, std::move(setup));
}

void CQRCodeEncoder::DrawBars() {
  if (m_bTooLong || m_nRows == 0) return;
  DrawMatrix(BuildQrMatrix(m_plan, m_nMask));
}

int32_t CQRCodeEncoder::Symbology() const { return zt::kSymQRCode; }
