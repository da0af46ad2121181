#include "barcode/matrix/datamatrix_encoder.h"

#include "barcode/matrix/datamatrix_placement.h"
#include "barcode/matrix/datamatrix_symbol.h"
#include "barcode/matrix/datamatrix_tables.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/graphics.h"

using zt::datamatrix::kSizes;

CDataMatrixEncoder::CDataMatrixEncoder() {
  m_strDefaultData = "000000";
}

CDataMatrixEncoder::~CDataMatrixEncoder() = default;

int32_t CDataMatrixEncoder::GetSymbolRows() const { return kSizes[m_nCurrentSize].symbolRows; }
int32_t CDataMatrixEncoder::GetSymbolColumns() const { return kSizes[m_nCurrentSize].symbolColumns; }

void CDataMatrixEncoder::Setup(EncoderSetup setup, int32_t shape, int32_t functionCode) {
  m_nShape = shape;
  m_nFunctionCode = functionCode;
  if (setup.units.empty()) setup.units = zt::BarcodeData::FromUtf8(setup.data);
  const zt::matrix::ByteIntake intake =
      zt::matrix::TakeBytes(setup.units, true, true, zt::BarcodeOfSymbology(zt::kSymDataMatrix));
  zt::datamatrix::DataMatrixSymbol symbol = zt::datamatrix::BuildDataMatrixSymbol(intake.text, shape, functionCode);
  m_nCurrentSize = symbol.sizeIndex;
  if (symbol.tooLong) {
    m_units = std::move(setup.units);
    m_bTooLong = 1;
    return;
  }
  m_bMatrixAllocated = 1;
  m_nMappingRows = kSizes[m_nCurrentSize].mappingRows;
  m_nMappingColumns = kSizes[m_nCurrentSize].mappingColumns;
  m_moduleValues = std::move(symbol.mapping);
  setup.ratio = 1.0;
  CBarcodeEncoder::Setup(std::move(setup));
  m_strData = std::move(symbol.finalCodewords);
  m_nBarHeight = GetSymbolRows() * m_nModuleWidth;
}

zt::DataVerdict CDataMatrixEncoder::CheckData() { return zt::matrix::ByteVerdict(m_units, true, zt::kSymDataMatrix); }

int32_t CDataMatrixEncoder::GetSymbolWidth() {
  if (m_bTooLong) return 0;
  return GetSymbolColumns() * m_nModuleWidth;
}

std::string CDataMatrixEncoder::GetText(int32_t, int32_t) { return {}; }

void CDataMatrixEncoder::DrawPattern(const std::string&) {}

int32_t CDataMatrixEncoder::GetPatternWidth(const std::string&) { return 0; }

// The lenient validation of the Part (no road that prints uses it): every byte can be encoded (128-255 through
// Upper Shift), so nothing is dropped; long data is cut.
std::string CDataMatrixEncoder::ValidateData(std::string& data, int32_t /*strict*/) {
  if (data.empty()) return m_strDefaultData;
  return data.substr(0, kMaxDataLength);
}

void CDataMatrixEncoder::DrawBars() {
  if (m_bTooLong || !m_bMatrixAllocated || !m_pParams || !m_pParams->graphics) return;
  const int32_t rows = GetSymbolRows();
  const int32_t w = m_nModuleWidth;
  const int32_t h = m_nBarHeight / rows;
  const auto modules = zt::datamatrix::BuildSymbolModules(m_nCurrentSize, m_moduleValues);
  zt::Graphics* g = m_pParams->graphics;
  for (int32_t r = 0; r < rows; ++r) {
    const float y = static_cast<float>(m_nOriginY + (rows - 1 - r) * h);
    for (int32_t c = 0; c < modules.columns; ++c) {
      const zt::Brush* brush = modules.Dark(r, c) ? m_pParams->barBrush : m_pParams->backgroundBrush;
      if (!brush) continue;
      g->FillRectangle(*brush, static_cast<float>(m_nOriginX + static_cast<int32_t>(c) * w), y,
                       static_cast<float>(w), static_cast<float>(h));
    }
  }
}
