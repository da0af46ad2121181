// Code 128 (ISO/IEC 15417): code sets A, B and C given for the whole symbol, or chosen automatically with
// Shift, code changes and Code C runs; FNC1 to FNC4 as function characters of the data, ISO 8859-1 through
// FNC4; the modulo-103 check symbol is always drawn. The data is taken as units and encoded exactly, or
// refused (CheckData).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/linear/code128_codesets.h"

class CCode128Encoder : public CBarcodeEncoder {
 public:
  // Render set-up. codeSet: 0 A, 1 B, 2 C, 3 automatic. The ratio is not used (Code 128 has only modules).
  // The data is setup.units; text given alone (setup.data) is taken as letters.
  void Setup(EncoderSetup setup, int32_t codeSet);
  // Data-only set-up, for the verdict and the check-digit text; the text is taken as letters until
  // SetUnits gives the units.
  void SetData(std::string data, int32_t codeSet);

  bool TakesUnits() const override { return true; }
  // Carried exactly: every character in the code set (Code 128: ISO 8859-1 and FNC1 to FNC4; A: ASCII 0-95,
  // B: ASCII 32-127, each with its FNC4 extension; C: digit pairs and FNC1), at most 255 characters (256
  // digits in C). HIBC: its data structure, its check character added with the check flag, else checked.
  zt::DataVerdict CheckData() override;

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  // The data with control and function characters named between "[[" and "]]".
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;
  int32_t CalcCheckDigit() override;

  // The code set the symbol starts in (3 until an automatic data-only encoder has chosen).
  int32_t GetCodeSet() const { return m_nCodeSet; }
  // Symbol values of the whole symbol: start, data, check, Stop.
  std::vector<int32_t> GetSymbolValues() const;
  // Module letters of a symbol value; empty outside 0..106.
  static std::string GetPattern(int32_t value);

  // HIBC mode: data of the Code 39 set, with (check flag set) a modulo-43 check character appended before the
  // Code 128 check symbol, and a text between two "*".
  void SetHIBC(int32_t flag) { m_bHIBC = flag; }
  void SetHIBCCheck(int32_t flag) { m_bHIBCCheck = flag; }
  static int32_t CalcHIBCCheckValue(const std::string& text);
  static int32_t GetHIBCCharValue(char c);
  static char GetHIBCChar(int32_t value);

 private:
  bool IsAutomatic() const { return m_bDrawTimeAuto || m_bCheckTimeAuto; }
  // The bytes the code set walk reads: the units' (WalkBytes), with the HIBC check character in HIBC mode.
  std::string WalkData(const zt::BarcodeData& units) const;

  // The walk bytes of the render set-up's units, worked out once for every operation that follows it.
  std::string m_setupWalk;
  // The automatic render set-up put its code set changes into m_setupWalk (m_nCodeSet is its start set).
  bool m_bSetupWalkPrepared = false;
  int32_t m_nCodeSet = 0;
  int32_t m_bDrawTimeAuto = 0;
  int32_t m_bCheckTimeAuto = 0;
  int32_t m_bFixedCodeSet = 0;
  int32_t m_bHIBC = 0;
  int32_t m_bHIBCCheck = 0;
};
