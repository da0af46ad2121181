// What the height-modulated four-state symbols share (USPS Intelligent Mail, Royal Mail, Australia Post):
// each set-up reduces its data to a bar string, one character per bar, drawn here with fixed postal geometry.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_encoder.h"

class CFourStateEncoder : public CBarcodeEncoder {
 public:
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  // Bars left to right, each w wide, 1.25 w apart; no gap after the last one.
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

  // The bar string of the last set-up (empty before one).
  const std::string& GetBarString() const { return m_strBars; }

 protected:
  // The characters of a full bar, an ascender and a descender; any other character is a tracker.
  CFourStateEncoder(char full, char ascender, char descender);
  // Postal symbols have one printed size: the module width and bar height the object asks for are replaced.
  void FixGeometry(int32_t barHeight);

  std::string m_strBars;

 private:
  char m_chFull;
  char m_chAscender;
  char m_chDescender;
};
