/*
 * Turns UPC-E data into the eight digits of a symbol and derives its bars, width and text from
 * them. Data the verdict accepts yields these digits directly; refused data is still compressed
 * from the working data where that can be done. An empty result means there is no UPC-E form,
 * which gives no pieces, width -1 and an empty text.
 */
#include "barcode/linear/ean_upc_upce.h"

#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_tables.h"
#include "barcode/linear/ean_upc_verdict.h"

using namespace zt::eanupc;

zt::DataVerdict CUPCEEncoder::ReadData(std::string_view data) const { return ReadMainSymbol(kMainUPCE, data, {}); }

std::string CUPCEEncoder::UpcANumber() const {
  std::string d = m_strWorkingData;
  if (m_nInputFormat == inputUPCE) zt::eanupc::ExpandUPCE(d);
  return d;
}

int32_t CUPCEEncoder::CheckDigitAsItStands(std::string d) const {
  if (m_nInputFormat == inputUPCECheckOnly) {
    if (d.size() < 6) return -100;
    // The expansion works on the six digits, so 0425261 first drops its number system; 425261 then
    // becomes 04210000526, with check digit 4.
    if (d.size() >= 7 && d[0] == '0') d = d.substr(d.size() - 6);
    zt::eanupc::ExpandUPCE(d);
  } else if (m_nInputFormat == inputUPCE && d.size() != 11) {
    // Six UPC-E digits outside a drawing (the data-only path): the check digit is the UPC-A number's.
    zt::eanupc::ExpandUPCE(d);
  }
  return Gs1CheckDigit(d);
}

std::string CUPCEEncoder::Symbol() const {
  const zt::DataVerdict verdict = ReadData(m_strData);
  if (verdict.ok) return verdict.carried;
  const std::string upcA = UpcANumber();
  std::string compressed = upcA;
  if (!zt::eanupc::CompressUPCA(compressed)) return {};
  // The check digit belongs to the full UPC-A number; the compressed digits stand in other
  // positions and would be weighted differently.
  return compressed + static_cast<char>('0' + CheckDigitAsItStands(upcA));
}

Pieces CUPCEEncoder::SymbolPieces() const {
  const std::string symbol = Symbol();
  if (symbol.empty()) return {};
  // The check digit has no bars of its own: with the number system it picks the parity row, so
  // 04252614 uses row 2 x 4 + 0, EOEEOO.
  return UpcEPieces(std::string_view(symbol).substr(0, 7), symbol[7] - '0');
}

int32_t CUPCEEncoder::GetSymbolWidth() {
  const Pieces pieces = SymbolPieces();
  return pieces.empty() ? -1 : PiecesWidth(pieces);
}

std::string CUPCEEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  const std::string symbol = Symbol();
  if (symbol.empty()) return {};
  // The base builds the text from the compressed display data, with the check digit of the UPC-A number.
  SetDisplayData(symbol.substr(0, 7));
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}

int32_t CUPCEEncoder::CalcCheckDigit() {
  if (const zt::DataVerdict verdict = CheckData(); verdict.ok) return verdict.carried.back() - '0';
  return CheckDigitAsItStands(m_strData);
}

void CUPCEEncoder::DrawTextHook(int32_t, int32_t, std::string text, zt::RectF charBox, int32_t textHeight,
                                zt::PointF origin, int32_t, const zt::StringFormat* format) {
  // With the check digit hidden the text has seven characters, and this style then draws no digits
  // at all.
  if (text.size() != 8) return;
  const TextLine line = MakeTextLine(charBox, textHeight, origin, format);
  const float x0 = static_cast<float>(m_rcSymbol.left);
  const float band = x0 + static_cast<float>(GetPatternWidth(kNormalGuard));
  DrawCharLeftOf(line, text, 0, x0);
  DrawBand(line, text, 1, 6, band, m_nLeftGroupWidth, 5);
  // The check digit stands right of the bars, past the start guard, the six digits and the end
  // guard: 3 + 42 + 6 modules.
  DrawBoxedChar(line, text, 7, band + static_cast<float>(m_nLeftGroupWidth + GetPatternWidth(kUpcEEndGuard)));
}
