/*
 * Writes the readable line of ISBN and ISSN symbols from the digits they show. ReadData passes on
 * the encoder's own type and input format, so changing either can alter verdict, bars and text
 * together.
 */
#include "barcode/linear/ean_upc_book.h"

#include "barcode/linear/ean_upc_book_rules.h"
#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_verdict.h"

using namespace zt::eanupc;

std::string CISBNEncoder::GetTopText() { return IsbnTopText(SymbolDigits(), m_nISBNType); }

std::string CISSNEncoder::GetTopText() { return IssnTopText(SymbolDigits()); }

zt::DataVerdict CISBNEncoder::ReadData(std::string_view data) const {
  return ReadMainSymbol(kMainISBN, data, {.isbnType = m_nISBNType, .isbnInputFormat = m_nInputFormat});
}

zt::DataVerdict CISSNEncoder::ReadData(std::string_view data) const {
  return ReadMainSymbol(kMainISSN, data, {.issnInputFormat = m_nInputFormat});
}
