// GS1 DataBar-14 (ISO/IEC 24724) and its truncated, stacked and stacked omnidirectional forms: one GTIN in
// four data characters and two finder patterns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "barcode/gs1/databar_common.h"
#include "barcode/symbology_table.h"

class CRSS14Encoder : public CDataBarGtinEncoder {
 public:
  enum Variant : int32_t { kOmnidirectional = 0, kTruncated = 1, kStacked = 2, kStackedOmnidirectional = 3 };

  CRSS14Encoder();

  using CBarcodeEncoder::Setup;
  // The base set-up, with the variant stored first. A form whose height is a number of modules, stretched to
  // fit its box, takes the module that fits the box both ways, so that it is drawn whole inside it.
  void Setup(EncoderSetup setup, int32_t variant);

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  int32_t GetBarHeight() override;
  // Stretched, a form of fixed height takes the module its box's height gives, which may be the finer.

  int32_t GetVariant() const { return m_nVariant; }

  // Encodes a 13-digit value: the four character patterns, the checksum and the two finder patterns.
  void Encode(int64_t value);
  // After Encode.
  const std::array<int64_t, 4>& GetCharacterValues() const { return m_nCharValues; }
  const std::string& GetCharacterPattern(int32_t index) const;  // index 1 to 4
  int32_t GetChecksum() const { return m_nChecksum; }
  const std::string& GetLeftFinder() const { return m_strLeftFinder; }
  const std::string& GetRightFinder() const { return m_strRightFinder; }
  // The patterns of each row in drawing order (one row, or top and bottom of the stacked forms).
  std::vector<std::string> RowPatterns(int32_t row) const;
  // Module rows of the stacked forms and their separators (after FillModules and the Make* calls).
  using ModuleRow = std::array<int32_t, 50>;
  void FillModules();
  const ModuleRow& GetTopRow() const { return m_nTopRow; }
  const ModuleRow& GetBottomRow() const { return m_nBottomRow; }
  ModuleRow MakeStackedSeparator() const;
  ModuleRow MakeTopSeparator() const;
  static ModuleRow MakeMiddleSeparator();
  ModuleRow MakeBottomSeparator() const;

  // Finder pattern 0 to 8; empty outside.
  static std::string GetFinderPattern(int32_t number);

 protected:
  int32_t SymbolModules() override;
  int32_t GtinSymbology() const override { return zt::kSymDataBar14; }

 private:
  // The height of the truncated and stacked forms in modules; 0: the box's height (DataBar-14).
  int32_t ModulesHigh() const;
  void FitHeightToBox();
  // Odd and even widths of an outside (values 0..2840) or inside (0..1596) character; zeros outside.
  void CalcOutsideWidths(int64_t value);
  void CalcInsideWidths(int64_t value);
  int32_t CalcChecksum() const;
  void SetFinderPatterns();
  void DrawRow(const std::vector<std::string>& patterns);
  void DrawModuleRow(const ModuleRow& row);
  void DrawOmnidirectional();
  void DrawTruncated();
  void DrawStacked();
  void DrawStackedOmnidirectional();
  // The text area of the forms whose height replaces the set-up bar height.
  void SetTextArea(int32_t barsBottom, int32_t barsTop);

  std::string m_strChar1, m_strChar2, m_strChar3, m_strChar4;
  std::string m_strLeftFinder, m_strRightFinder;
  int32_t m_nVariant = 0;
  int32_t m_nOddWidths[4] = {};
  int32_t m_nEvenWidths[4] = {};
  std::array<int64_t, 4> m_nCharValues{};
  int32_t m_nChecksum = 0;
  ModuleRow m_nTopRow{}, m_nBottomRow{};
  // Stretched, the module that fits the height the box leaves the bars (twips).
  double m_dModuleFitHigh = 0.0;
};
