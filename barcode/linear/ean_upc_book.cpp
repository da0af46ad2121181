#include "barcode/linear/ean_upc_book.h"

#include "barcode/linear/ean_upc_book_rules.h"
#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_verdict.h"

using namespace zt::eanupc;

std::string CEAN13TopTextEncoder::ValidateBookData(const std::string& data, int32_t strict, std::string_view prefix,
                                                  bool isbn) {
  if (strict == 1) {
    if (int code = StrictBookError(data, 12, isbn)) throw CBarcodeException(code);
    return m_strDefaultData;
  }
  if (std::optional<std::string> shown = ShownDigitsOf(data)) return *shown;
  return LenientBookData(data, prefix, m_nInputFormat, isbn, 12, m_strDefaultData);
}

CISBNEncoder::CISBNEncoder() { m_strDefaultData = "978000000000"; }

std::string CISBNEncoder::GetTopText() { return IsbnTopText(SymbolDigits(), m_nISBNType); }

std::string CISBNEncoder::ValidateData(std::string& data, int32_t strict) {
  return ValidateBookData(data, strict, IsbnPrefix(m_nISBNType), true);
}

CISSNEncoder::CISSNEncoder() { m_strDefaultData = "977000000000"; }

std::string CISSNEncoder::GetTopText() { return IssnTopText(SymbolDigits()); }

std::string CISSNEncoder::ValidateData(std::string& data, int32_t strict) {
  return ValidateBookData(data, strict, "977", false);
}

zt::DataVerdict CISBNEncoder::ReadData(std::string_view data) const {
  return ReadMainSymbol(kMainISBN, data, {.isbnType = m_nISBNType, .isbnInputFormat = m_nInputFormat});
}

zt::DataVerdict CISSNEncoder::ReadData(std::string_view data) const {
  return ReadMainSymbol(kMainISSN, data, {.issnInputFormat = m_nInputFormat});
}
