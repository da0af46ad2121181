// The QR Code encoder (symbology 28): versions 1 to 40, levels L, M, Q and H, the eight masks.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_encoder.h"
#include "barcode/matrix/qr_matrix.h"
#include "barcode/matrix/qr_symbol.h"

class CQRCodeEncoder : public CBarcodeEncoder {
 public:
  CQRCodeEncoder();
  ~CQRCodeEncoder() override;

  // The base's nine set-up values, then version (1-40, 0 automatic, anything else 1), level letter
  // (L, M, Q, H; anything else L) and mask (0-7 fixed, 8 the best, 9 none).
  void Setup(int32_t checkDigit, std::string data, double moduleWidth, double barHeight, void* deviceContext,
             int32_t originX, int32_t originY, double ratio, BarcodeDrawParams* params, int32_t version,
             char level, int32_t mask);
  // 1 when no version (or not the fixed one) holds the data; such an encoder draws nothing.
  int32_t IsDataTooLong() const { return m_bTooLong; }

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  std::string ValidateData(std::string& data, int32_t strict) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

  // After drawing: the pattern used (the chosen one when the mask was automatic).
  int32_t GetMask() const { return m_nMask; }
  int32_t GetVersion() const { return m_plan.version; }

 private:
  int32_t m_bTooLong = 0;
  int32_t m_nRows = 0;
  int32_t m_nColumns = 0;
  zt::qr::QrPlan m_plan;
  zt::qr::ModuleMatrix m_drawn;
  int32_t m_nMask = zt::qr::kQrMaskAutomatic;
};
