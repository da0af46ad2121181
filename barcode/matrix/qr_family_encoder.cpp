#include "barcode/matrix/qr_family_encoder.h"

#include "barcode/matrix/qr_segments.h"
#include "platform/graphics/graphics.h"

namespace zt::qr {

std::string ValidateQrCodeData(const std::string& data, int32_t strict, const std::string& defaultData) {
  if (strict == 1) {
    if (FindInvalidQrByte(data) >= 0) throw CBarcodeException(CBarcodeException::invalidCharacter);
    return defaultData;
  }
  std::string repaired = RepairQrData(data);
  return repaired.empty() ? defaultData : repaired;
}

void DrawModuleMatrix(const ModuleMatrix& m, const BarcodeDrawParams* params, int32_t x, int32_t y,
                      int32_t moduleSize) {
  if (!params || !params->graphics) return;
  const int rows = m.Size();
  const float size = static_cast<float>(moduleSize);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < rows; ++c) {
      const Brush* brush = m.IsDark(r, c) ? params->barBrush : params->backgroundBrush;
      if (!brush) continue;
      params->graphics->FillRectangle(*brush, RectF{static_cast<float>(x + c * moduleSize),
                                                    static_cast<float>(y + (rows - 1 - r) * moduleSize), size, size});
    }
}

int LevelFromLetter(char letter) {
  switch (letter) {
    case 'M': return 1;
    case 'Q': return 2;
    case 'H': return 3;
    default: return 0;
  }
}

}  // namespace zt::qr

CQRFamilyEncoder::CQRFamilyEncoder() { m_strDefaultData = "000000"; }

CQRFamilyEncoder::~CQRFamilyEncoder() = default;

int32_t CQRFamilyEncoder::GetSymbolWidth() { return m_bTooLong ? 0 : m_nColumns * m_nModuleWidth; }

std::string CQRFamilyEncoder::GetText(int32_t, int32_t) { return {}; }

std::string CQRFamilyEncoder::ValidateData(std::string& data, int32_t strict) {
  return zt::qr::ValidateQrCodeData(data, strict, m_strDefaultData);
}

void CQRFamilyEncoder::DrawPattern(const std::string&) {}

int32_t CQRFamilyEncoder::GetPatternWidth(const std::string&) { return 0; }

void CQRFamilyEncoder::SetupSquare(int32_t modulesPerSide, EncoderSetup setup) {
  m_nRows = m_nColumns = modulesPerSide;
  setup.ratio = 1.0;
  CBarcodeEncoder::Setup(std::move(setup));
  m_nBarHeight = m_nRows * m_nModuleWidth;
}

void CQRFamilyEncoder::DrawMatrix(zt::qr::ModuleMatrix matrix) {
  m_drawn = std::move(matrix);
  zt::qr::DrawModuleMatrix(m_drawn, m_pParams, m_nOriginX, m_nOriginY, m_nBarHeight / m_nRows);
}
