// UPC-E: the zero-suppressed form of a UPC-A number, given as the UPC-A number or as the UPC-E digits. The
// length tells which (6, 7 or 8 digits: UPC-E; 11 or 12: UPC-A), so data the symbol carries reads alike in
// every input format.
#pragma once

#include "barcode/linear/ean_upc.h"

class CUPCEEncoder : public CEANUPCFamilyEncoder {
 public:
  // Input formats: 0 a UPC-A number to compress, 1 the six UPC-E digits, 100 six digits for the check digit
  // only.
  enum InputFormat : int32_t { inputUPCA = 0, inputUPCE = 1, inputUPCECheckOnly = 100 };

  void SetInputFormat(int32_t format) { m_nInputFormat = format; }
  int32_t GetInputFormat() const { return m_nInputFormat; }

  // -1 when data the verdict refuses has no UPC-E form as it stands.
  int32_t GetSymbolWidth() override;
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  int32_t CalcCheckDigit() override;
  void DrawTextHook(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                    int32_t textHeight, zt::PointF origin, int32_t length, const zt::StringFormat* format) override;
  zt::DataVerdict ReadData(std::string_view data) const override;

  static bool CompressUPCA(std::string& text) { return zt::eanupc::CompressUPCA(text); }
  static void ExpandUPCE(std::string& text) { zt::eanupc::ExpandUPCE(text); }
  static int32_t IsDigitFieldInRange(const std::string& text, int32_t start, int32_t count, int32_t minimum,
                                     int32_t maximum) {
    return zt::eanupc::IsDigitFieldInRange(text, start, count, minimum, maximum) ? 1 : 0;
  }
  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }
  static int GetParity(char checkDigit, char numberSystem, int position) {
    return zt::eanupc::UpcEParity(checkDigit, numberSystem, position);
  }

 protected:
  size_t ShownDigits() const override { return 7; }
  // None for data without a UPC-E form: nothing is drawn.
  zt::eanupc::Pieces SymbolPieces() const override;

 private:
  // Number system, six UPC-E digits and check digit of the symbol; empty when data that the verdict refuses
  // has no UPC-E form as it stands.
  std::string Symbol() const;
  // Data the verdict refuses, as it stands: the working data as the UPC-A number that the drawing compresses,
  // and the check digit of the data by input format (-100 for fewer than six characters in format 100).
  std::string UpcANumber() const;
  int32_t CheckDigitAsItStands(std::string data) const;

  int32_t m_nInputFormat = inputUPCA;
};
