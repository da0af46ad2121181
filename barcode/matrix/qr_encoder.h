// The QR Code encoder (symbology 28): versions 1 to 40, levels L, M, Q and H, the eight masks.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/matrix/qr_family_encoder.h"
#include "barcode/matrix/qr_symbol.h"

class CQRCodeEncoder : public CQRFamilyEncoder {
 public:
  CQRCodeEncoder();
  ~CQRCodeEncoder() override;

  // The common set-up values, then version (1-40, 0 automatic, anything else 1), level letter
  // (L, M, Q, H; anything else L) and mask (0-7 fixed, 9 none, anything else the best).
  void Setup(EncoderSetup setup, int32_t version, char level, int32_t mask);
  void DrawBars() override;

  int32_t GetVersion() const { return m_plan.version; }

 private:
  int32_t Symbology() const override;
  zt::qr::QrPlan m_plan;
};
