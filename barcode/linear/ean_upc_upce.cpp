#include "barcode/linear/ean_upc_upce.h"

#include "barcode/linear/ean_upc_tables.h"

using namespace zt::eanupc;

CUPCEEncoder::CUPCEEncoder() { m_strDefaultData = "00000000000"; }

std::string CUPCEEncoder::UpcANumber() const {
  std::string d = m_strWorkingData;
  if (m_nInputFormat == inputUPCE) zt::eanupc::ExpandUPCE(d);
  return d;
}

void CUPCEEncoder::DrawBars() {
  m_strData = UpcANumber();
  const int32_t check = CalcCheckDigit();
  std::string compressed = m_strData;
  if (zt::eanupc::CompressUPCA(compressed)) DrawPieces(UpcEPieces(compressed, check));
  m_strData = m_strWorkingData;
}

int32_t CUPCEEncoder::GetSymbolWidth() {
  m_strData = UpcANumber();
  const int32_t check = CalcCheckDigit();
  std::string compressed = m_strData;
  const bool ok = zt::eanupc::CompressUPCA(compressed);
  const int32_t width = ok ? PiecesWidth(UpcEPieces(compressed, check)) : -1;
  m_strData = m_strWorkingData;
  return width;
}

std::string CUPCEEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  m_strData = UpcANumber();
  std::string compressed = m_strData;
  if (!zt::eanupc::CompressUPCA(compressed)) return {};
  // The base builds the text from the compressed display data, with the check digit of the UPC-A number.
  m_strDisplayData = compressed;
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}

std::string CUPCEEncoder::ValidateData(std::string& data, int32_t strict) {
  if (strict == 1) {
    if (int code = StrictUpcEError(data, m_nInputFormat)) throw CBarcodeException(code);
    return UpcEDefaultData(m_nInputFormat);
  }
  return LenientUpcEData(data, m_nInputFormat);
}

int32_t CUPCEEncoder::CalcCheckDigit() {
  std::string d = m_strData;
  if (m_nInputFormat == inputUPCECheckOnly) {
    if (d.size() < 6) return -100;
    if (d.size() >= 7 && d[0] == '0') d = d.substr(d.size() - 6);
    zt::eanupc::ExpandUPCE(d);
  } else if (m_nInputFormat == inputUPCE && d.size() != 11) {
    // Six UPC-E digits outside a drawing (the data-only path): the check digit is the UPC-A number's.
    zt::eanupc::ExpandUPCE(d);
  }
  return Gs1CheckDigit(d);
}

void CUPCEEncoder::DrawTextHook(int32_t, int32_t, std::string text, zt::RectF charBox, int32_t textHeight,
                                zt::PointF origin, int32_t, const zt::StringFormat* format) {
  if (text.size() != 8) return;
  const TextLine line = MakeTextLine(charBox, textHeight, origin, format);
  const float x0 = static_cast<float>(m_rcSymbol.left);
  const float band = x0 + static_cast<float>(GetPatternWidth(kNormalGuard));
  DrawCharLeftOf(line, text, 0, x0);
  DrawBand(line, text, 1, 6, band, m_nLeftGroupWidth, 5);
  DrawBoxedChar(line, text, 7, band + static_cast<float>(m_nLeftGroupWidth + GetPatternWidth(kUpcEEndGuard)));
}
