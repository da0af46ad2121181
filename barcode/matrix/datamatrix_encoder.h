// The Data Matrix ECC 200 encoder (symbology 27): the smallest symbol of the chosen shape that holds the
// data, drawn module by module from the symbol's lower-left corner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/entry_forms.h"

namespace zt::datamatrix {

// Every letter, raw byte and FNC1 (or GS1 element strings with FNC1 as the leading function code), up to the 3116
// digits the largest symbol holds; its size judges the room of any data.
extern const EntryRow kEntryRow;

}  // namespace zt::datamatrix

class CDataMatrixEncoder : public CBarcodeEncoder {
 public:
  bool DrawsModuleGrid() const override { return true; }
  CDataMatrixEncoder();
  ~CDataMatrixEncoder() override;

  // shape: 0 square, 1 rectangular. functionCode: 0 none, 1 FNC1, 2 Macro 05, 3 Macro 06, 4 reader
  // programming. The ratio is not used: modules are square.
  void Setup(EncoderSetup setup, int32_t shape, int32_t functionCode);
  // 1 when the data did not fit the largest symbol of the shape. Valid after Setup.
  int32_t IsDataTooLong() const override { return m_bTooLong; }

  bool TakesUnits() const override { return true; }
  // Every letter and raw byte, and FNC1; no other function character; not empty. Once set up with FNC1 first
  // (GS1 Data Matrix): GS1 element strings that pass the one GS1 check, carried as their bracketed notation.
  // Once set up: data beyond the largest symbol of the shape is refused naming both counts.
  zt::DataVerdict CheckData() override;

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

  int32_t GetShape() const { return m_nShape; }
  int32_t GetFunctionCode() const { return m_nFunctionCode; }
  // Index into the size table (0-23 square, 24-29 rectangular).
  int32_t GetCurrentSize() const { return m_nCurrentSize; }
  int32_t GetSymbolRows() const;
  int32_t GetSymbolColumns() const;

  // Most data codewords a symbol holds, twice over: a string of digits this long fills 144x144.
  static constexpr size_t kMaxDataLength = 3116;

 private:
  int32_t m_bTooLong = 0;
  int32_t m_bSetUp = 0;
  int32_t m_nNeeded = -1;  // data codewords of the data when too long; -1 when not counted
  int32_t m_bMatrixAllocated = 0;
  int32_t m_nFunctionCode = 0;
  int32_t m_nShape = 0;
  int32_t m_nMappingRows = 0;
  int32_t m_nMappingColumns = 0;
  std::vector<int32_t> m_moduleValues;  // mapping rows x columns, row by row
  int32_t m_nCurrentSize = 0;
};
