// The Micro QR Code encoder (symbology 30): versions M1 to M4.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/matrix/micro_qr_symbol.h"
#include "barcode/matrix/qr_family_encoder.h"

class CMicroQREncoder : public CQRFamilyEncoder {
 public:
  CMicroQREncoder();
  ~CMicroQREncoder() override;

  // The common set-up values, then version (41-44 for M1-M4; 0 and every other value choose
  // automatically), level letter (L, M, Q, H; anything else L) and mask (0-3 fixed, 9 none, else the best).
  void Setup(EncoderSetup setup, int32_t version, char level, int32_t mask);
  void DrawBars() override;

  // 1 to 4 for M1 to M4 once set up.
  int32_t GetMicroVersion() const { return m_plan.version; }

 private:
  int32_t Symbology() const override;
  // The refusal of data the version (0: automatic) and level cannot hold.
  zt::DataVerdict BeyondRoom(int32_t microVersion, char level) const;
  zt::qr::MicroQrPlan m_plan;
};
