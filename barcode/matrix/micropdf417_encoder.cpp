/*
 * Builds and draws a MicroPDF417 symbol of a preset size. Data is compacted to codewords, padded
 * to the size's capacity and given error correction; each row then becomes a string of bar and
 * space widths, and that a string of modules. Rows and columns must be set first, as together they
 * select the size. Setup, DrawBars and GetSymbolWidth each encode m_units afresh, so the result
 * members describe the latest encoding and follow any change of size.
 */
#include "barcode/matrix/micropdf417_encoder.h"

#include <algorithm>

#include "barcode/matrix/byte_intake.h"
#include "barcode/matrix/capacity_refusal.h"
#include "barcode/matrix/micropdf417_compaction.h"
#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/matrix/pdf417_draw.h"
#include "barcode/matrix/pdf417_reed_solomon.h"
#include "barcode/matrix/pdf417_tables.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"

using namespace zt::micropdf417;

namespace zt::micropdf417 {

// The index returned also selects the entry of kRowAddressStarts, so both tables must keep the
// same order. A pair such as 2 columns and 6 rows gives -1.
int FindSize(int columns, int rows) {
  for (int i = 0; i < kSizeCount; ++i)
    if (kSizes[i].columns == columns && kSizes[i].rows == rows) return i;
  return -1;
}

}  // namespace zt::micropdf417

namespace {

constexpr int kPad = zt::pdf417::kLatchText;
constexpr int kEci = 927;
constexpr int kEciUtf8 = 26;

// The pattern number `offset` rows below `start`, 52 wrapping to 1.
int RowAddress(int start, int offset) { return (start - 1 + offset) % kRowAddressPatternCount + 1; }

}  // namespace

namespace zt::micropdf417 {

namespace {
constexpr EntryLengths kLengths[] = {{1, static_cast<int32_t>(CMicroPDF417Encoder::kMaxDataLength)}};
}  // namespace

// The header's extern declaration gives this external linkage; a constexpr at namespace scope
// would otherwise be local to the file.
constexpr EntryRow kEntryRow{.symbology = kSymMicroPDF417,
                         .barcode = "a MicroPDF417 barcode",
                         .unit = "character",
                         .letters = EntryLetters::units,
                         .lengths = kLengths,
                         .check = EntryCheck::inSymbol,
                         .takes = "1 to 366 characters, as many as its size holds",
                         .dataPageLimit = 500, .twoDimensional = true, .supportedCharacters = "All characters"};

}  // namespace zt::micropdf417

CMicroPDF417Encoder::CMicroPDF417Encoder() = default;

CMicroPDF417Encoder::~CMicroPDF417Encoder() = default;

// Checks the row count alone. Whether a size pairs it with the column count is settled by FindSize
// when encoding.
void CMicroPDF417Encoder::SetRows(int32_t rows) {
  const bool listed = std::any_of(std::begin(kSizes), std::end(kSizes), [rows](const MicroPDF417Size& s) {
    return s.rows == rows;
  });
  m_nRows = listed ? rows : 0;
}

void CMicroPDF417Encoder::SetColumns(int32_t columns) {
  if (columns >= 1 && columns <= 4) m_nColumns = columns;
}

void CMicroPDF417Encoder::Setup(EncoderSetup setup) {
  setup.ratio = 1.0;
  // Comes before the encoding, which reads the units and module width set up here; the bar height
  // is then computed over whatever the base left.
  CBarcodeEncoder::Setup(std::move(setup));
  EncodeMicroPDF417(m_units);
  m_nBarHeight = m_nRowHeight * m_nModuleWidth * m_nRows;
}

void CMicroPDF417Encoder::EncodeMicroPDF417(const zt::BarcodeData& data) {
  const zt::matrix::ByteIntake intake =
      zt::matrix::TakeBytes(data, false, true, zt::BarcodeOfSymbology(zt::kSymMicroPDF417));
  std::vector<int> codewords;
  // The two ECI codewords lead the data and count against the size's capacity.
  if (intake.text.utf8) codewords = {kEci, kEciUtf8};
  const std::vector<int> compacted = CompactData(intake.text.bytes);
  codewords.insert(codewords.end(), compacted.begin(), compacted.end());
  EncodeCodewords(std::move(codewords));
}

zt::DataVerdict CMicroPDF417Encoder::CheckData() {
  zt::DataVerdict verdict = zt::matrix::ByteVerdict(m_units, false, zt::kSymMicroPDF417);
  if (!verdict.ok) return verdict;
  // The flag comes from the last encoding and starts at 0, so before any encoding the data is held
  // to the entry row alone.
  if (!m_bTooLong) return zt::matrix::HeldToEntryRow(m_units, zt::kSymMicroPDF417, std::move(verdict));
  const std::string size = zt::matrix::CountOf(m_nColumns, "column") + " and " + zt::matrix::CountOf(m_nRows, "row");
  // An unlisted size has capacity 0 and would also look like an overflow; testing it first names
  // the size as the reason.
  if (FindSize(m_nColumns, m_nRows) < 0)
    return zt::DataVerdict::Refuses("no MicroPDF417 size has " + size);
  return zt::matrix::RefuseBeyondCapacity(m_units, m_nNeeded, m_nDataCapacity, "data codeword",
                                          "a MicroPDF417 barcode of " + size);
}

void CMicroPDF417Encoder::EncodeCodewords(std::vector<int> dataCodewords) {
  m_bTooLong = 0;
  // Cleared before any early return, so data that does not fit leaves no rows of an earlier symbol
  // behind.
  m_ecCodewords.clear();
  m_rowPatterns.clear();
  m_moduleRows.clear();
  const int size = FindSize(m_nColumns, m_nRows);
  m_nDataCapacity = size >= 0 ? kSizes[size].dataCodewords : 0;
  m_nErrorCorrectionCount = size >= 0 ? kSizes[size].ecCodewords : 0;
  m_dataCodewords = std::move(dataCodewords);
  m_nNeeded = static_cast<int32_t>(m_dataCodewords.size());
  if (static_cast<int32_t>(m_dataCodewords.size()) > m_nDataCapacity) {
    m_bTooLong = 1;
    return;
  }
  // Larger inputs have returned above, so this never cuts. "0000" in 1 column by 14 rows has five
  // codewords and gains two pads of 900.
  m_dataCodewords.resize(static_cast<size_t>(m_nDataCapacity), kPad);
  m_ecCodewords = zt::pdf417::ErrorCorrectionCodewords(m_dataCodewords, m_nErrorCorrectionCount);
  // Without a size the capacity is 0, so only an empty codeword list gets this far;
  // BuildRowPatterns could not index its table with -1.
  if (size < 0) return;
  BuildRowPatterns(size);
  BuildModuleRows();
}

void CMicroPDF417Encoder::BuildRowPatterns(int sizeIndex) {
  std::vector<int> codewords = m_dataCodewords;
  codewords.insert(codewords.end(), m_ecCodewords.begin(), m_ecCodewords.end());
  const RowAddressStart& start = kRowAddressStarts[sizeIndex];
  const int columns = m_nColumns;
  for (int r = 0; r < m_nRows; ++r) {
    // Clusters run 0, 3, 6 and round again from the size's starting one: a start of 6 gives 6 in
    // row 0 and 0 in row 1.
    const int cluster = (start.cluster / 3 + r) % 3 * 3;
    const auto codeword = [&](int c) {
      return zt::pdf417::CodewordWidthText(codewords[static_cast<size_t>(r * columns + c)], cluster);
    };
    std::string row = std::to_string(kRowAddressPatterns[RowAddress(start.left, r)].side);
    // Three columns put the centre address after the first codeword, four after the second; one
    // and two have none. With 10 modules per address, 17 per codeword and 1 for the stop, the rows
    // are 38, 55, 82 and 99 modules wide.
    const int beforeCentre = columns == 3 ? 1 : columns == 4 ? 2 : columns;
    for (int c = 0; c < beforeCentre; ++c) row += codeword(c);
    if (columns >= 3) {
      row += std::to_string(kRowAddressPatterns[RowAddress(start.centre, r)].centre);
      for (int c = beforeCentre; c < columns; ++c) row += codeword(c);
    }
    row += std::to_string(kRowAddressPatterns[RowAddress(start.right, r)].side);
    row += '1';  // the stop element
    m_rowPatterns.push_back(std::move(row));
  }
}

// Expands widths to modules: "221311" becomes AAaaAaaaAa. Address patterns have six elements and
// codewords eight, both even, so each pattern begins dark and the stop element is dark too.
void CMicroPDF417Encoder::BuildModuleRows() {
  for (const std::string& pattern : m_rowPatterns) {
    std::string modules;
    bool dark = true;
    for (char d : pattern) {
      modules.append(static_cast<size_t>(d - '0'), dark ? 'A' : 'a');
      dark = !dark;
    }
    m_moduleRows.push_back(std::move(modules));
  }
}

void CMicroPDF417Encoder::DrawBars() {
  m_nBarHeight = m_nRowHeight * m_nModuleWidth * m_nRows;
  EncodeMicroPDF417(m_units);
  // The last row first, at the origin: y grows upward, so row 0 ends on top.
  const int32_t h = m_nRowHeight * m_nModuleWidth;
  const int32_t x0 = m_nOriginX;
  int32_t x = x0;
  for (int32_t r = m_nRows - 1; r >= 0; --r) {
    // There are no module rows when the data did not fit; the origin still climbs the full height,
    // 11 rows of 20 making 220, while x stays at its start.
    if (static_cast<size_t>(r) < m_moduleRows.size())
      x = zt::pdf417::DrawModuleRow(m_pParams, m_moduleRows[static_cast<size_t>(r)], 'A', x0, m_nOriginY,
                                    m_nModuleWidth, h);
    m_nOriginY += h;
  }
  m_nOriginX = x;
}

int32_t CMicroPDF417Encoder::GetSymbolWidth() {
  EncodeMicroPDF417(m_units);
  if (m_moduleRows.empty()) return 0;
  // Every row has the same number of modules, so the first stands for all: 38 modules of width 10
  // give 380.
  return static_cast<int32_t>(m_moduleRows[0].size()) * GetPatternWidth("A");
}

// Empty because DrawBars paints whole module rows itself.
void CMicroPDF417Encoder::DrawPattern(const std::string&) {}

int32_t CMicroPDF417Encoder::GetPatternWidth(const std::string&) { return m_nModuleWidth; }
