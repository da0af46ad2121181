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
  // After PaintPDF417: the data codewords the text needs, the length descriptor and ECI included (-1 for a text
  // longer than kMaxTextLength, left uncounted), and the most the symbol holds at the columns and level in force.
  // The error flag is set when the first is more than the second; the level in force is then GetErrorLevel.
  int32_t GetNeededCodewords() const { return m_nNeeded; }
  int32_t GetCapacityCodewords() const { return m_nCapacity; }

  // All rows one after another, '1' dark and '0' light; empty when the data does not fit.
  // utf8: the bytes are UTF-8, announced by ECI 000026; else bytes of ISO 8859-1.
  std::string PaintPDF417(std::string_view text, bool utf8 = false);

  // After PaintPDF417: every codeword of the symbol, length descriptor first, error correction last.
  const std::vector<int>& GetCodewords() const { return m_codewords; }

  // The symbol of data codewords already compacted (without the length descriptor), as PaintPDF417 lays out its
  // own: the codewords of a MicroPDF417 symbol mean the same in PDF417, where a reader can read them.
  std::string PaintCodewords(const std::vector<int>& dataCodewords);

  // The steps, open to tests.
  static std::vector<PDF417Segment> SplitSegments(std::string_view text);
  // Appends the codewords of the segments; sets the error flag when they need more than 926 (all are appended).
  void EncodeSegments(std::string_view text, const std::vector<PDF417Segment>& segments);
  void EncodeText(std::string_view run);
  void EncodeNumeric(std::string_view digits);
  void EncodeBytes(std::string_view bytes);

 private:
  // Size, level, padding, error correction and rows of the data codewords in m_codewords (the length descriptor
  // first, filled in here).
  std::string PaintEncoded();
  // The most data codewords (length descriptor included) a symbol of the columns and level in force holds for n
  // data codewords, and that level (the automatic level depends on n).
  int Room(int n, int& level) const;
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
  int32_t m_nNeeded = -1;
  int32_t m_nCapacity = kMaxDataCodewords;
  std::vector<int> m_codewords;  // element 0: the symbol length descriptor
};
