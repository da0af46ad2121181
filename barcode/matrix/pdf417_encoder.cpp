/*
 * Feeds the set-up data through the PDF417 engine and paints the module string it returns. Setup
 * passes the column, level and truncation choices to m_engine, stores the rows in m_strModules and
 * only then runs the common set-up; drawing and measuring read those two members afterwards. When
 * the data does not fit, the engine keeps its error flag and counts, and CheckData builds the
 * refusal from them.
 */
#include "barcode/matrix/pdf417_encoder.h"

#include "barcode/matrix/byte_intake.h"
#include "barcode/matrix/capacity_refusal.h"
#include "barcode/matrix/pdf417_draw.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"

namespace zt::pdf417 {

namespace {
// 2710 digits need exactly 926 codewords: the descriptor, the numeric latch, 61 groups of 44 at 15
// each and 9 for the last 26 digits. Other text fills the symbol sooner.
constexpr EntryLengths kLengths[] = {{1, static_cast<int32_t>(CPDF417Encoder::kMaxDataLength)}};
}  // namespace

constexpr EntryRow kEntryRow{.symbology = kSymPDF417,
                         .barcode = "a PDF417 barcode",
                         .unit = "character",
                         .letters = EntryLetters::units,
                         .lengths = kLengths,
                         .check = EntryCheck::inSymbol,
                         .takes = "1 to 2710 characters, as many as its columns and error correction level hold",
                         .dataPageLimit = 5000, .twoDimensional = true, .supportedCharacters = "All characters"};

}  // namespace zt::pdf417

CPDF417Encoder::CPDF417Encoder() = default;

CPDF417Encoder::~CPDF417Encoder() = default;

void CPDF417Encoder::Setup(EncoderSetup setup, int32_t rowHeight, int32_t* columns, int32_t* errorLevel,
                           int32_t truncated) {
  // Back to automatic columns and level, so that a choice from an earlier set-up does not carry
  // over.
  m_engine.Reset();
  if (columns && *columns > 0) {
    m_engine.SetAutoColumns(0);
    m_engine.SetColumns(*columns > 30 ? 30 : *columns);
  }
  m_nRowHeight = rowHeight;
  if (errorLevel && *errorLevel != -1) {
    m_engine.SetAutoErrorLevel(0);
    m_engine.SetErrorLevel(*errorLevel);
  }
  m_engine.SetTruncated(truncated);
  if (setup.units.empty()) setup.units = zt::BarcodeData::FromUtf8(setup.data);
  // When the letters come as UTF-8, the engine spends two more codewords on the ECI.
  const zt::matrix::ByteIntake intake =
      zt::matrix::TakeBytes(setup.units, false, true, zt::BarcodeOfSymbology(zt::kSymPDF417));
  m_strModules = m_engine.PaintPDF417(intake.text.bytes, intake.text.utf8);
  // The symbol exists before the common set-up, whose fitting to the object measures it.
  setup.checkDigit = 0;
  CBarcodeEncoder::Setup(std::move(setup));
  if (m_engine.GetErrorFlag()) return;
  if (columns) *columns = m_engine.GetColumns();
  if (errorLevel) *errorLevel = m_engine.GetErrorLevel();
}

void CPDF417Encoder::DrawBars() {
  const int32_t rowHeight = m_nModuleWidth * m_nRowHeight;
  const int32_t rows = m_engine.GetRows();
  m_nBarHeight = rows * rowHeight;
  // y is a row's lower edge and grows upward, so the top row starts rows - 1 row heights above the
  // origin.
  m_nOriginY += (rows - 1) * rowHeight;
  // The module string starts with the top row.
  const size_t rowWidth = static_cast<size_t>(m_engine.GetRowWidth());
  int32_t y = m_nOriginY;
  // A failed symbol has row width 0 and an empty string; without the rowWidth test the loop would
  // never advance.
  for (size_t start = 0; rowWidth > 0 && start + rowWidth <= m_strModules.size(); start += rowWidth) {
    zt::pdf417::DrawModuleRow(m_pParams, std::string_view(m_strModules).substr(start, rowWidth), '1', m_nOriginX, y,
                              m_nModuleWidth, rowHeight);
    y -= rowHeight;
  }
}

int32_t CPDF417Encoder::GetSymbolWidth() {
  if (m_engine.GetErrorFlag()) return -1;
  return m_engine.GetRowWidth() * m_nModuleWidth;
}

int32_t CPDF417Encoder::GetBarHeight() {
  if (m_nRowHeight > 0) m_nBarHeight = m_nModuleWidth * m_nRowHeight * m_engine.GetRows();
  return m_nBarHeight;
}

zt::DataVerdict CPDF417Encoder::CheckData() {
  zt::DataVerdict verdict = zt::matrix::ByteVerdict(m_units, false, zt::kSymPDF417);
  if (!verdict.ok) return verdict;
  if (!m_engine.GetErrorFlag()) return zt::matrix::HeldToEntryRow(m_units, zt::kSymPDF417, std::move(verdict));
  std::string symbol = "a PDF417 barcode";
  // Data beyond every symbol is not counted to the end: it is held to the largest.
  if (m_engine.GetNeededCodewords() < 0)
    return zt::matrix::RefuseBeyondCapacity(m_units, -1, CPDF417Engine::kMaxDataCodewords, "data codeword", symbol);
  // A failed run leaves the column count as asked for, so the text names the caller's choice.
  if (!m_engine.GetAutoColumns()) symbol += " of " + zt::matrix::CountOf(m_engine.GetColumns(), "column");
  // Error correction alone can fill a narrow symbol: there is then no room at all, not a room below none.
  if (const int32_t room = m_engine.GetCapacityCodewords(); room <= 0) {
    // Adding the correction back gives the whole grid: 1 column at level 6 has room 90 - 128 =
    // -38, so the refusal says 90 held and 128 taken.
    const int32_t correction = 2 << m_engine.GetErrorLevel();
    return zt::DataVerdict::Refuses(zt::QuoteData(m_units) + ": " + symbol + " holds " +
                                    zt::matrix::CountOf(room + correction, "codeword") + ", and error correction level " +
                                    std::to_string(m_engine.GetErrorLevel()) + " takes " + std::to_string(correction) +
                                    " of them: no room is left for data");
  }
  // With both automatic, the level has already dropped to 0 by the time data is refused, so it is
  // left out.
  if (!m_engine.GetAutoColumns() || !m_engine.GetAutoErrorLevel())
    symbol += " at error correction level " + std::to_string(m_engine.GetErrorLevel());
  return zt::matrix::RefuseBeyondCapacity(m_units, m_engine.GetNeededCodewords(), m_engine.GetCapacityCodewords(),
                                          "data codeword", symbol);
}

void CPDF417Encoder::DrawPattern(const std::string&) {}

int32_t CPDF417Encoder::GetPatternWidth(const std::string&) { return -1; }
