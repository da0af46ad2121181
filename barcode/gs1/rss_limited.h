// GS1 DataBar Limited (ISO/IEC 24724): a GTIN that begins with 0 or 1 (its first 13 digits up to
// 1999999999999) in two data characters and a check character, one row of 74 modules.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/gs1/databar_common.h"
#include "barcode/symbology_table.h"

class CRSS14LimitedEncoder : public CDataBarGtinEncoder {
 public:
  static constexpr int64_t kLargestValue = 1999999999999;

  CRSS14LimitedEncoder() = default;

  void DrawBars() override;
  int32_t GetSymbolWidth() override;

  // Encodes a value: the two character patterns, the checksum and the check character.
  void Encode(int64_t value);
  const std::string& GetLeftChar() const { return m_strLeftChar; }
  const std::string& GetRightChar() const { return m_strRightChar; }
  const std::string& GetCheckChar() const { return m_strCheckChar; }
  int32_t GetChecksum() const { return m_nChecksum; }
  // The check character of a checksum 0 to 88; empty outside.
  static std::string GetCheckPattern(int32_t checksum);

 protected:
  int32_t SymbolModules() override { return 74; }
  int32_t GtinSymbology() const override { return zt::kSymDataBarLimited; }

 private:
  // Odd (parity 1) or even (0) widths of a character value; zeros outside 0..2013570.
  void CalcCharacterWidths(int64_t value, int32_t parity);
  int32_t CalcChecksum() const;
  std::string Patterns() const;

  std::string m_strLeftChar, m_strRightChar, m_strCheckChar;
  int32_t m_nOddWidths[7] = {};
  int32_t m_nEvenWidths[7] = {};
  int32_t m_nChecksum = 0;
};
