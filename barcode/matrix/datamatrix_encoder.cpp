/*
 * Connects Data Matrix encoding to the common barcode encoder. Setup turns the input into bytes,
 * has the symbol built, and keeps its size, mapping matrix and final codewords for drawing.
 * CheckData judges the same input again to give a verdict, and DrawBars rebuilds the modules from
 * the stored matrix and paints them. Data that fits no size is remembered as too long: it has no
 * width, draws nothing, and is refused with its codeword count and the largest size of its shape.
 * Setup has to run before measuring or drawing.
 */
#include "barcode/matrix/datamatrix_encoder.h"

#include "barcode/matrix/byte_intake.h"
#include "barcode/matrix/capacity_refusal.h"
#include "barcode/matrix/datamatrix_placement.h"
#include "barcode/matrix/datamatrix_symbol.h"
#include "barcode/matrix/datamatrix_tables.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/graphics.h"

using zt::datamatrix::kSizes;

namespace zt::datamatrix {

namespace {
// The upper bound is reached by digits alone, which go two to a codeword; other data fills the
// symbol sooner.
constexpr EntryLengths kLengths[] = {{1, static_cast<int32_t>(CDataMatrixEncoder::kMaxDataLength)}};
}  // namespace

constexpr EntryRow kEntryRow{.symbology = kSymDataMatrix,
                         .barcode = "a Data Matrix barcode",
                         .unit = "character",
                         .letters = EntryLetters::units,
                         .lengths = kLengths,
                         .check = EntryCheck::inSymbol,
                         .takes = "1 to 3116 characters, as many as its size holds",
                         .dataPageLimit = 5000, .twoDimensional = true, .supportedCharacters = "All characters"};

}  // namespace zt::datamatrix

CDataMatrixEncoder::CDataMatrixEncoder() = default;

CDataMatrixEncoder::~CDataMatrixEncoder() = default;

int32_t CDataMatrixEncoder::GetSymbolRows() const { return kSizes[m_nCurrentSize].symbolRows; }
int32_t CDataMatrixEncoder::GetSymbolColumns() const { return kSizes[m_nCurrentSize].symbolColumns; }

namespace {

constexpr int32_t kGs1FunctionCode = 1;  // FNC1 first: the data is GS1's
const char kGs1DataMatrix[] = "a GS1 Data Matrix barcode";

}  // namespace

void CDataMatrixEncoder::Setup(EncoderSetup setup, int32_t shape, int32_t functionCode) {
  m_nShape = shape;
  m_nFunctionCode = functionCode;
  m_bSetUp = 1;
  // Units given by the caller take precedence; the UTF-8 text is converted only when there are
  // none.
  if (setup.units.empty()) setup.units = zt::BarcodeData::FromUtf8(setup.data);
  zt::matrix::ByteText text;
  if (functionCode == kGs1FunctionCode) {
    // Only the text is used here; whether the GS1 data is acceptable is reported by CheckData,
    // which takes it in again.
    zt::matrix::Gs1Intake gs1 = zt::matrix::TakeGs1(setup.units, kGs1DataMatrix);
    text = std::move(gs1.text);
  } else {
    text = zt::matrix::TakeBytes(setup.units, true, true, zt::BarcodeOfSymbology(zt::kSymDataMatrix)).text;
  }
  zt::datamatrix::DataMatrixSymbol symbol = zt::datamatrix::BuildDataMatrixSymbol(text, shape, functionCode);
  m_nCurrentSize = symbol.sizeIndex;
  if (symbol.tooLong) {
    // The base Setup is skipped on this path, so the units are stored here for CheckData to read.
    m_units = std::move(setup.units);
    m_bTooLong = 1;
    m_nNeeded = symbol.neededCodewords;
    return;
  }
  m_bMatrixAllocated = 1;
  m_nMappingRows = kSizes[m_nCurrentSize].mappingRows;
  m_nMappingColumns = kSizes[m_nCurrentSize].mappingColumns;
  // symbol.mapping is moved from, so m_moduleValues is its only holder from here on.
  m_moduleValues = std::move(symbol.mapping);
  setup.ratio = 1.0;
  CBarcodeEncoder::Setup(std::move(setup));
  // Set after the base Setup, so the final codewords are what m_strData holds in the end.
  m_strData = std::move(symbol.finalCodewords);
  // Needs the module width, so it follows the base Setup; rows times that width makes the modules
  // square.
  m_nBarHeight = GetSymbolRows() * m_nModuleWidth;
}

zt::DataVerdict CDataMatrixEncoder::CheckData() {
  zt::DataVerdict verdict;
  // Until Setup has run, the function code is not consulted and the data is judged as plain bytes.
  if (m_bSetUp && m_nFunctionCode == kGs1FunctionCode) {
    const zt::matrix::Gs1Intake gs1 = zt::matrix::TakeGs1(m_units, kGs1DataMatrix);
    verdict = gs1.ok ? zt::DataVerdict::Carries(gs1.carried) : zt::DataVerdict::Refuses(gs1.why);
  } else {
    verdict = zt::matrix::ByteVerdict(m_units, true, zt::kSymDataMatrix);
  }
  // Unacceptable content is reported before size, so a capacity refusal is given only for data
  // that could otherwise be encoded.
  if (!verdict.ok) return verdict;
  if (!m_bTooLong) return zt::matrix::HeldToEntryRow(m_units, zt::kSymDataMatrix, std::move(verdict));
  const zt::datamatrix::DataMatrixSize& largest = kSizes[m_nShape == 0 ? zt::datamatrix::kLargestSquare
                                                                        : zt::datamatrix::kLargestRectangular];
  return zt::matrix::RefuseBeyondCapacity(
      m_units, m_nNeeded, largest.dataCodewords, "data codeword",
      std::string("the largest ") + (m_nShape == 0 ? "square" : "rectangular") + " Data Matrix barcode (" +
          std::to_string(largest.symbolRows) + " \u00D7 " + std::to_string(largest.symbolColumns) + ")");
}

int32_t CDataMatrixEncoder::GetSymbolWidth() {
  if (m_bTooLong) return 0;
  return GetSymbolColumns() * m_nModuleWidth;
}

// Text and the string patterns of linear barcodes play no part here; DrawBars does all the
// drawing.
std::string CDataMatrixEncoder::GetText(int32_t, int32_t) { return {}; }

void CDataMatrixEncoder::DrawPattern(const std::string&) {}

int32_t CDataMatrixEncoder::GetPatternWidth(const std::string&) { return 0; }

void CDataMatrixEncoder::DrawBars() {
  if (m_bTooLong || !m_bMatrixAllocated || !m_pParams || !m_pParams->graphics) return;
  const int32_t rows = GetSymbolRows();
  const int32_t w = m_nModuleWidth;
  // Whole-number division: a bar height that is not a multiple of the rows loses the remainder.
  const int32_t h = m_nBarHeight / rows;
  const auto modules = zt::datamatrix::BuildSymbolModules(m_nCurrentSize, m_moduleValues);
  zt::Graphics* g = m_pParams->graphics;
  for (int32_t r = 0; r < rows; ++r) {
    // Row 0 gets the largest y: with 10 rows of height 3 it lies 27 above m_nOriginY in value, and
    // the last row lies at the origin.
    const float y = static_cast<float>(m_nOriginY + (rows - 1 - r) * h);
    for (int32_t c = 0; c < modules.columns; ++c) {
      // Light modules are painted too, with the background brush; a missing brush leaves its
      // modules unpainted.
      const zt::Brush* brush = modules.Dark(r, c) ? m_pParams->barBrush : m_pParams->backgroundBrush;
      if (!brush) continue;
      g->FillRectangle(*brush, static_cast<float>(m_nOriginX + static_cast<int32_t>(c) * w), y,
                       static_cast<float>(w), static_cast<float>(h));
    }
  }
}
