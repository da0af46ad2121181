// The EAN/UPC family's shared drawing (module patterns, lengthened guards, the "Extended" digit layout) and
// its three plain retail symbols: EAN-13, UPC-A and EAN-8.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_encoder.h"
#include "barcode/linear/ean_upc_pieces.h"
#include "barcode/linear/ean_upc_rules.h"

// What every member of the family shares; each symbology is a class of its own below or beside it.
class CEANUPCFamilyEncoder : public CBarcodeEncoder {
 public:
  void DrawPattern(const std::string& pattern) override { DrawModulePattern(pattern); }
  // Final: the family's widths are counted from its pattern lengths (every letter a module).
  int32_t GetPatternWidth(const std::string& pattern) final { return GetModulePatternWidth(pattern); }

  // Height of a text's first character in the record's font, truncated; 0 without graphics or font.
  static int32_t MeasureFirstCharHeight(const BarcodeDrawParams* params, const std::string& text);

 protected:
  bool IsExtendedStyle() const;
  // Draws the pieces, lengthening the extended ones in the "Extended" style, and sums the digit groups.
  void DrawPieces(const zt::eanupc::Pieces& pieces);
  int32_t PiecesWidth(const zt::eanupc::Pieces& pieces);
  // Lenient: the family's cleaning to n digits; strict: throws, else returns the default data.
  std::string ValidateDigits(const std::string& data, int32_t strict, size_t n);
  // The add-on bars give up one text line for the main symbol's top text.
  void ReserveTextLine();
  // The common set-up, then a second text line (with the text offset) taken off the bars on the side
  // opposite the digits, where the top text of a book or serial number goes.
  void SetupWithTopTextLine(EncoderSetup setup);

  // The "Extended" digit layout, drawn in the flipped text space of DrawText.
  struct TextLine {
    zt::Graphics* graphics;
    float y;
    const zt::StringFormat* format;
    int32_t textHeight;
    float charWidth;
  };
  TextLine MakeTextLine(const zt::RectF& charBox, int32_t textHeight, const zt::PointF& origin,
                        const zt::StringFormat* format) const;
  // One character with its background box, its right edge one unit left of x.
  void DrawCharLeftOf(const TextLine& line, const std::string& text, int32_t index, float x);
  // A character with its background box at x.
  void DrawBoxedChar(const TextLine& line, const std::string& text, int32_t index, float x);
  // count characters from first spread over a band that starts at x; step is over `steps` gaps.
  void DrawBand(const TextLine& line, const std::string& text, int32_t first, int32_t count, float x,
                int32_t groupWidth, int32_t steps);
  int32_t BandStep(const TextLine& line, int32_t groupWidth, int32_t steps) const;
  // The EAN-13 layout shared by EAN-13, ISBN and ISSN.
  void DrawEan13Text(const std::string& text, const zt::RectF& charBox, int32_t textHeight,
                     const zt::PointF& origin, const zt::StringFormat* format);
};

class CEAN13Encoder : public CEANUPCFamilyEncoder {
 public:
  CEAN13Encoder();
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string ValidateData(std::string& data, int32_t strict) override;
  int32_t CalcCheckDigit() override;
  void DrawTextHook(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                    int32_t textHeight, zt::PointF origin, int32_t length, const zt::StringFormat* format) override;

  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }
  static int GetFirstDigitParity(char firstDigit, int position);
};

class CUPCAEncoder : public CEANUPCFamilyEncoder {
 public:
  CUPCAEncoder();
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string ValidateData(std::string& data, int32_t strict) override;
  int32_t CalcCheckDigit() override;
  void DrawTextHook(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                    int32_t textHeight, zt::PointF origin, int32_t length, const zt::StringFormat* format) override;

  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }
};

class CEAN8Encoder : public CEANUPCFamilyEncoder {
 public:
  CEAN8Encoder();
  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string ValidateData(std::string& data, int32_t strict) override;
  int32_t CalcCheckDigit() override;
  void DrawTextHook(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                    int32_t textHeight, zt::PointF origin, int32_t length, const zt::StringFormat* format) override;

  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }
};
