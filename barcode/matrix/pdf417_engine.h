// The PDF417 symbol engine: text in, the module rows of a full or truncated PDF417 symbol out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One run of the text: 'T' text, 'N' numeric or 'B' byte; [start, end) into the text.
struct PDF417Segment {
  char type;
  int start;
  int end;
  int Length() const { return end - start; }
};

class CPDF417Engine {
 public:
  static constexpr int kMaxTextLength = 5420;
  static constexpr int kMaxDataCodewords = 926;

  void Reset();

  void SetTruncated(int32_t flag) { m_bTruncated = flag; }
  int32_t GetTruncated() const { return m_bTruncated; }
  void SetColumns(int32_t columns) { m_nColumns = columns; }
  int32_t GetColumns() const { return m_nColumns; }
  void SetRows(int32_t rows) { m_nRows = rows; }
  int32_t GetRows() const { return m_nRows; }
  void SetErrorLevel(int32_t level) { m_nErrorLevel = level; }
  int32_t GetErrorLevel() const { return m_nErrorLevel; }
  void SetAutoColumns(int32_t flag) { m_bAutoColumns = flag; }
  int32_t GetAutoColumns() const { return m_bAutoColumns; }
  void SetAutoErrorLevel(int32_t flag) { m_bAutoErrorLevel = flag; }
  int32_t GetAutoErrorLevel() const { return m_bAutoErrorLevel; }
  void SetErrorFlag(int32_t flag) { m_bError = flag; }
  int32_t GetErrorFlag() const { return m_bError; }
  int32_t GetRowWidth() const { return m_nRowWidth; }

  // All rows one after another, '1' dark and '0' light; empty when the data does not fit.
  // utf8: the bytes are UTF-8, announced by ECI 000026; else bytes of ISO 8859-1.
  std::string PaintPDF417(std::string_view text, bool utf8 = false);

  // After PaintPDF417: every codeword of the symbol, length descriptor first, error correction last.
  const std::vector<int>& GetCodewords() const { return m_codewords; }

  // The steps, open to tests.
  static std::vector<PDF417Segment> SplitSegments(std::string_view text);
  // Appends the codewords of the segments; sets the error flag when they need more than 926.
  void EncodeSegments(std::string_view text, const std::vector<PDF417Segment>& segments);
  void EncodeText(std::string_view run);
  void EncodeNumeric(std::string_view digits);
  void EncodeBytes(std::string_view bytes);

 private:
  std::string BuildRows() const;

  int32_t m_bTruncated = 0;
  int32_t m_nRowWidth = 0;
  int32_t m_nRows = 0;
  int32_t m_nColumns = 0;
  int32_t m_nErrorLevel = 0;
  int32_t m_nTextLength = 0;
  int32_t m_bError = 0;
  int32_t m_bAutoColumns = 1;
  int32_t m_nDataCodewords = 0;
  int32_t m_bAutoErrorLevel = 1;
  std::vector<int> m_codewords;  // element 0: the symbol length descriptor
};
