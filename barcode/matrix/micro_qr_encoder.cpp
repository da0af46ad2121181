#include "barcode/matrix/micro_qr_encoder.h"

#include <algorithm>

#include "barcode/matrix/capacity_refusal.h"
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
    m_beyondRoom = BeyondRoom(microVersion, level);
    return;
  }
  SetupSquare(MicroQrRecord(m_plan.version, m_plan.level).width, std::move(setup));
}

zt::DataVerdict CMicroQREncoder::BeyondRoom(int32_t microVersion, char level) const {
  const std::string symbol = microVersion == 0 ? "the largest Micro QR Code barcode (M4)"
                                               : "a Micro QR Code barcode M" + std::to_string(microVersion);
  // M1 carries digits alone, M2 digits and the alphanumeric set; bytes and Kanji begin with M3.
  if (m_plan.modeMissing)
    return zt::DataVerdict::Refuses(zt::QuoteData(m_units) + ": " + symbol + " carries " +
                                    (microVersion == 1 ? "digits alone" : "digits, capital letters, space and $%*+-./: alone"));
  // M1 detects errors only: it has no level to name. M2 and M3 go up to level M, M4 to Q: a level beyond is the
  // highest the symbol has, and the room named is that level's.
  const int highest = microVersion == 0 || microVersion == 4 ? 2 : 1;
  const std::string at = microVersion == 1 ? std::string()
                                           : std::string(" at error correction level ") +
                                                 "LMQH"[std::min(LevelFromLetter(level), highest)];
  return zt::matrix::RefuseBeyondCapacity(m_units, m_plan.neededBits > m_plan.capacityBits ? m_plan.neededBits : -1,
                                          m_plan.capacityBits, "data bit", symbol + at);
}

void CMicroQREncoder::DrawBars() {
  if (m_bTooLong || m_nRows == 0) return;
  DrawMatrix(BuildMicroQrMatrix(m_plan, m_nMask));
}

int32_t CMicroQREncoder::Symbology() const { return zt::kSymMicroQR; }
