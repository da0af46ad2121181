// The EAN/UPC family's shared drawing (module patterns, lengthened guards, the "Extended" digit layout) and
// its three plain retail symbols: EAN-13, UPC-A and EAN-8.
//
// Each member draws what its CheckData carries: the data in any form the verdict accepts (as given or as the
// carried digits) draws the same symbol. Data the verdict refuses is drawn as it stands, which the screen shows
// of a label that will not print.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

  // The data, then the check digit when the check-digit flag asks for it, of the digits the symbol shows.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  // The symbol's pieces drawn, with the digit groups summed; the width of the same pieces.
  void DrawBars() override { DrawPieces(SymbolPieces()); }
  int32_t GetSymbolWidth() override { return PiecesWidth(SymbolPieces()); }
  // The verdict on the data as given (ReadData of it).
  zt::DataVerdict CheckData() final { return ReadData(m_strData); }
  // The verdict on any data, with this symbol's options.
  virtual zt::DataVerdict ReadData(std::string_view data) const = 0;

 protected:
  // The digits the symbol shows without its check digit: the carried ones when the verdict accepts the data,
  // else the data as it stands.
  std::string SymbolDigits() const;
  // How many characters of the carried text the symbol shows as its data (the rest is its check digit).
  virtual size_t ShownDigits() const = 0;
  // The symbol's module patterns in order, from the digits it shows.
  virtual zt::eanupc::Pieces SymbolPieces() const = 0;
  bool IsExtendedStyle() const;
  // Draws the pieces, lengthening the extended ones in the "Extended" style, and sums the digit groups.
  void DrawPieces(const zt::eanupc::Pieces& pieces);
  int32_t PiecesWidth(const zt::eanupc::Pieces& pieces);
  // The digits the symbol shows of data it carries as it is; nothing for data it refuses.
  std::optional<std::string> ShownDigitsOf(std::string_view data) const;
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
  int32_t CalcCheckDigit() override;
  void DrawTextHook(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                    int32_t textHeight, zt::PointF origin, int32_t length, const zt::StringFormat* format) override;
  zt::DataVerdict ReadData(std::string_view data) const override;

  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }
  static int GetFirstDigitParity(char firstDigit, int position);

 protected:
  size_t ShownDigits() const override { return 12; }
  zt::eanupc::Pieces SymbolPieces() const override;
};

class CUPCAEncoder : public CEANUPCFamilyEncoder {
 public:
  int32_t CalcCheckDigit() override;
  void DrawTextHook(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                    int32_t textHeight, zt::PointF origin, int32_t length, const zt::StringFormat* format) override;
  zt::DataVerdict ReadData(std::string_view data) const override;

  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }

 protected:
  size_t ShownDigits() const override { return 11; }
  zt::eanupc::Pieces SymbolPieces() const override;
};

class CEAN8Encoder : public CEANUPCFamilyEncoder {
 public:
  int32_t CalcCheckDigit() override;
  void DrawTextHook(int32_t leftGroupWidth, int32_t rightGroupWidth, std::string text, zt::RectF charBox,
                    int32_t textHeight, zt::PointF origin, int32_t length, const zt::StringFormat* format) override;
  zt::DataVerdict ReadData(std::string_view data) const override;

  static std::string GetDigitPattern(char digit, int set) { return zt::eanupc::DigitPattern(digit, set); }

 protected:
  size_t ShownDigits() const override { return 7; }
  zt::eanupc::Pieces SymbolPieces() const override;
};
