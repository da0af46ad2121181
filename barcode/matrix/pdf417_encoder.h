// The PDF417 encoder (symbology 7): runs the PDF417 engine at set-up and paints its rows.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/barcode_encoder.h"
#include "barcode/entry_forms.h"
#include "barcode/matrix/pdf417_engine.h"

namespace zt::pdf417 {

// Every letter and raw byte, up to the 2710 digits the largest symbol holds; its columns and error correction level
// judge the room of any data.
extern const EntryRow kEntryRow;

}  // namespace zt::pdf417

class CPDF417Encoder : public CBarcodeEncoder {
 public:
  bool DrawsModuleGrid() const override { return true; }
  static constexpr size_t kMaxDataLength = 2710;

  CPDF417Encoder();
  ~CPDF417Encoder() override;

  // rowHeight: module widths per row. columns: 0 or negative automatic, else 1..30 (clamped); errorLevel:
  // -1 automatic, else the level asked for. Both are written back with what the symbol uses; they are left
  // alone when the data does not fit.
  // The set-up's check flag is not used: the symbol has none.
  void Setup(EncoderSetup setup, int32_t rowHeight, int32_t* columns, int32_t* errorLevel, int32_t truncated);
  int32_t IsDataTooLong() const override { return m_engine.GetErrorFlag() == 1 ? 1 : 0; }
  bool TakesUnits() const override { return true; }
  // Every letter and raw byte; no function character; not empty. Once set up: no more data codewords than the
  // symbol holds at the columns and error correction level asked for, else the refusal names both counts.
  zt::DataVerdict CheckData() override;

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  int32_t GetBarHeight() override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

  const CPDF417Engine& GetEngine() const { return m_engine; }
  int32_t GetRowHeight() const { return m_nRowHeight; }
  const std::string& GetModuleString() const { return m_strModules; }

 private:
  CPDF417Engine m_engine;
  int32_t m_nRowHeight = 0;
  std::string m_strModules;
};
