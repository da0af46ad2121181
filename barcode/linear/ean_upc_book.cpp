#include "barcode/linear/ean_upc_book.h"

using namespace zt::eanupc;

CISBNEncoder::CISBNEncoder() { m_strDefaultData = "978000000000"; }

void CISBNEncoder::Setup(int32_t checkDigit, std::string data, double moduleWidth, double barHeight,
                         void* deviceContext, int32_t originX, int32_t originY, double ratio,
                         BarcodeDrawParams* params) {
  SetupWithTopTextLine(checkDigit, std::move(data), moduleWidth, barHeight, deviceContext, originX, originY, ratio,
                       params);
}

std::string CISBNEncoder::GetTopText() { return IsbnTopText(m_strDisplayData, m_nISBNType); }

std::string CISBNEncoder::ValidateData(std::string& data, int32_t strict) {
  if (strict == 1) {
    if (int code = StrictBookError(data, 12, true)) throw CBarcodeException(code);
    return m_strDefaultData;
  }
  return LenientBookData(data, IsbnPrefix(m_nISBNType), m_nInputFormat, true, 12, m_strDefaultData);
}

CISSNEncoder::CISSNEncoder() { m_strDefaultData = "977000000000"; }

void CISSNEncoder::Setup(int32_t checkDigit, std::string data, double moduleWidth, double barHeight,
                         void* deviceContext, int32_t originX, int32_t originY, double ratio,
                         BarcodeDrawParams* params) {
  SetupWithTopTextLine(checkDigit, std::move(data), moduleWidth, barHeight, deviceContext, originX, originY, ratio,
                       params);
}

std::string CISSNEncoder::GetTopText() { return IssnTopText(m_strDisplayData); }

std::string CISSNEncoder::ValidateData(std::string& data, int32_t strict) {
  if (strict == 1) {
    if (int code = StrictBookError(data, 12, false)) throw CBarcodeException(code);
    return m_strDefaultData;
  }
  return LenientBookData(data, "977", m_nInputFormat, false, 12, m_strDefaultData);
}
