// What the QR Code and Micro QR Code encoders share on top of the encoder base: the square module matrix,
// its drawing and sizes, and the too-long flag.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_encoder.h"
#include "barcode/entry_forms.h"
#include "barcode/matrix/qr_matrix.h"
#include "barcode/matrix/qr_segments.h"

namespace zt::qr {

// Every letter and raw byte, up to the 7089 digits of the largest QR Code symbol; the version and error correction
// level judge the room of any data (a Micro QR Code symbol's at most M4's).
extern const EntryRow kEntryRow;
extern const EntryRow kMicroEntryRow;

// One square of `moduleSize` per module, (x, y) the lower-left corner of the symbol and row 0 at the top
// (y grows upward). Dark modules take the bar brush, light ones the background brush when there is one.
void DrawModuleMatrix(const ModuleMatrix& m, const BarcodeDrawParams* params, int32_t x, int32_t y,
                      int32_t moduleSize);

// The level letter: L, M, Q, H as 0 to 3; anything else is L.
int LevelFromLetter(char letter);

}  // namespace zt::qr

class CQRFamilyEncoder : public CBarcodeEncoder {
 public:
  bool DrawsModuleGrid() const override { return true; }
  ~CQRFamilyEncoder() override;

  // 1 when the data does not fit (no version, or not the fixed one); such an encoder draws nothing.
  int32_t IsDataTooLong() const override { return m_bTooLong; }
  // After drawing: the mask pattern used (the chosen one when the choice was automatic).
  int32_t GetMask() const { return m_nMask; }

  bool TakesUnits() const override { return true; }
  // Every letter (Micro QR Code: those of ISO 8859-1 and of Shift JIS's Kanji set, it has no ECI) and raw byte;
  // no function character; not empty. Once set up: data the symbol's version and level cannot hold is refused
  // naming what it needs and what the symbol holds.
  zt::DataVerdict CheckData() override;

  int32_t GetSymbolWidth() override;
  // The symbol has no human-readable line.
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

 protected:
  CQRFamilyEncoder();
  virtual int32_t Symbology() const = 0;
  // The characters the data is encoded as (nothing for data the verdict refuses).
  zt::qr::QrText TextOf(const zt::BarcodeData& data) const;
  // The base set-up with square modules (ratio 1); the height follows the module width it settles on.
  void SetupSquare(int32_t modulesPerSide, EncoderSetup setup);
  void DrawMatrix(zt::qr::ModuleMatrix matrix);

  int32_t m_bTooLong = 0;
  zt::DataVerdict m_beyondRoom;  // the refusal of the set-up's data when too long
  int32_t m_nRows = 0;
  int32_t m_nColumns = 0;
  int32_t m_nMask = 8;
  zt::qr::ModuleMatrix m_drawn;
};
