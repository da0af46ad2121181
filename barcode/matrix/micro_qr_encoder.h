// The Micro QR Code encoder (symbology 30): versions M1 to M4.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_encoder.h"
#include "barcode/matrix/micro_qr_symbol.h"
#include "barcode/matrix/qr_matrix.h"

class CMicroQREncoder : public CBarcodeEncoder {
 public:
  CMicroQREncoder();
  ~CMicroQREncoder() override;

  // The base's nine set-up values, then version (41-44 for M1-M4; 0 and every other value choose
  // automatically), level letter (L, M, Q, H; anything else L) and mask (0-3 fixed, 9 none, else the best).
  void Setup(int32_t checkDigit, std::string data, double moduleWidth, double barHeight, void* deviceContext,
             int32_t originX, int32_t originY, double ratio, BarcodeDrawParams* params, int32_t version,
             char level, int32_t mask);
  int32_t IsDataTooLong() const { return m_bTooLong; }

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  std::string ValidateData(std::string& data, int32_t strict) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

  int32_t GetMask() const { return m_nMask; }
  // 1 to 4 for M1 to M4 once set up.
  int32_t GetMicroVersion() const { return m_plan.version; }

 private:
  int32_t m_bTooLong = 0;
  int32_t m_nRows = 0;
  int32_t m_nColumns = 0;
  zt::qr::MicroQrPlan m_plan;
  zt::qr::ModuleMatrix m_drawn;
  int32_t m_nMask = 8;
};
