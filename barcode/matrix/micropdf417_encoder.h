// The MicroPDF417 encoder (symbology 35): a symbol of the size the caller fixed, drawn row by row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/entry_forms.h"

namespace zt::micropdf417 {

// Every letter and raw byte, up to the 366 digits the largest symbol holds; its size judges the room of any data.
extern const EntryRow kEntryRow;

}  // namespace zt::micropdf417

class CMicroPDF417Encoder : public CBarcodeEncoder {
 public:
  bool DrawsModuleGrid() const override { return true; }
  static constexpr size_t kMaxDataLength = 366;

  CMicroPDF417Encoder();
  ~CMicroPDF417Encoder() override;

  // Row height in module widths, stored as given.
  void SetRowHeight(int32_t height) { m_nRowHeight = height; }
  // A row count of some size (4, 6, 8 ... 44), else 0.
  void SetRows(int32_t rows);
  // 1 to 4; anything else keeps the count held.
  void SetColumns(int32_t columns);
  int32_t GetRowHeight() const { return m_nRowHeight; }
  int32_t GetRows() const { return m_nRows; }
  int32_t GetColumns() const { return m_nColumns; }

  // The common set-up with a ratio of 1, then the encoding; bar height = row height x module width x rows.
  void Setup(EncoderSetup setup);
  // 1 when the last encoding did not fit the size.
  int32_t IsDataTooLong() const override { return m_bTooLong == 1 ? 1 : 0; }

  // Builds the symbol of the data (its letters and raw bytes as bytes, UTF-8 under ECI 000026 when a letter lies
  // beyond ISO 8859-1) in the size set; sets the too-long flag.
  void EncodeMicroPDF417(const zt::BarcodeData& data);
  // Text taken as letters.
  void EncodeMicroPDF417(const std::string& text) { EncodeMicroPDF417(zt::BarcodeData::FromUtf8(text)); }
  // The steps after compaction for the size set: pad, error correction, rows. Too long when the codewords
  // exceed the size's data capacity.
  void EncodeCodewords(std::vector<int> dataCodewords);
  const std::vector<int>& GetDataCodewords() const { return m_dataCodewords; }
  const std::vector<int>& GetErrorCorrectionCodewords() const { return m_ecCodewords; }
  int32_t GetDataCapacity() const { return m_nDataCapacity; }
  // Per row, the bar-space widths (dark first) and the modules ('A' dark, 'a' light); empty when nothing fits.
  const std::vector<std::string>& GetRowPatterns() const { return m_rowPatterns; }
  const std::vector<std::string>& GetModuleRows() const { return m_moduleRows; }

  bool TakesUnits() const override { return true; }
  // Every letter and raw byte; no function character; not empty. Once set up: no more data codewords than the
  // size holds, else the refusal names both counts.
  zt::DataVerdict CheckData() override;

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  void DrawPattern(const std::string& pattern) override;
  int32_t GetPatternWidth(const std::string& pattern) override;

 private:
  void BuildRowPatterns(int sizeIndex);
  void BuildModuleRows();

  int32_t m_bTooLong = 0;
  int32_t m_nRowHeight = 2;
  int32_t m_nRows = 0;
  int32_t m_nColumns = 0;
  std::vector<int> m_dataCodewords;
  std::vector<int> m_ecCodewords;
  std::vector<std::string> m_rowPatterns;
  std::vector<std::string> m_moduleRows;
  int32_t m_nDataCapacity = 0;
  int32_t m_nNeeded = 0;  // data codewords of the last encoding, before padding
  int32_t m_nErrorCorrectionCount = 0;
};
