// The two- and five-digit add-on symbols, alone or as the add-on part of CEANUPCAddOnEncoder.
#pragma once

#include "barcode/linear/ean_upc.h"

class CUPCExt2Encoder : public CEANUPCFamilyEncoder {
 public:
  zt::DataVerdict ReadData(std::string_view data) const override;

  // Gives up one text line of the bars, beside an ISBN or ISSN main symbol's top text.
  void ReserveTextSpace() { ReserveTextLine(); }
  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }
  static int GetParity(int row, int position);

 protected:
  size_t ShownDigits() const override { return 2; }
  zt::eanupc::Pieces SymbolPieces() const override { return zt::eanupc::AddOn2Pieces(m_strData); }
};

class CUPCExt5Encoder : public CEANUPCFamilyEncoder {
 public:
  int32_t CalcCheckDigit() override;
  zt::DataVerdict ReadData(std::string_view data) const override;

  void ReserveTextSpace() { ReserveTextLine(); }
  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }
  static int GetParity(int row, int position);

 protected:
  size_t ShownDigits() const override { return 5; }
  zt::eanupc::Pieces SymbolPieces() const override { return zt::eanupc::AddOn5Pieces(m_strData); }
};
