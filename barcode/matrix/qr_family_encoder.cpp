#include "barcode/matrix/qr_family_encoder.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "barcode/matrix/qr_segments.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/graphics.h"

namespace zt::qr {

namespace {
constexpr EntryLengths kLengths[] = {{1, static_cast<int32_t>(kQrMaxDataLength)}};
// The most a Micro QR Code holds: 35 digits in an M4 symbol at level L (ISO/IEC 18004, table 7).
constexpr int32_t kMicroQrMostDigits = 35;
constexpr EntryLengths kMicroLengths[] = {{1, kMicroQrMostDigits}};
}  // namespace

// QR Code and Micro QR Code take the same forms; the version and level chosen judge the room.
constexpr EntryRow kEntryRow{.symbology = kSymQRCode,
                         .barcode = "a QR Code barcode",
                         .unit = "character",
                         .letters = EntryLetters::units,
                         .lengths = kLengths,
                         .check = EntryCheck::inSymbol,
                         .takes = "1 to 7089 characters, as many as its version and error correction level hold",
                         .dataPageLimit = 5000,
                         .twoDimensional = true,
                         // Every letter, in UTF-8 or in Shift JIS where that holds it.
                         .supportedCharacters = "All characters"};
constexpr EntryRow kMicroEntryRow{.symbology = kSymMicroQR,
                              .barcode = "a Micro QR Code barcode",
                              .unit = "character",
                              .letters = EntryLetters::units,
                              .lengths = kMicroLengths,
                              .check = EntryCheck::inSymbol,
                              .takes = "1 to 35 characters, as many as its version and error correction level hold",
                              .dataPageLimit = kMicroQrMostDigits,
                              .twoDimensional = true,
                              .supportedCharacters = "ISO 8859-1 and Shift JIS characters"};

// IsDarkCell without a branch a module (every cell code is below 32): data modules are dark or light at random.
constexpr uint32_t kDarkCodes = 1u << kCellUnsetInverted | 1u << kCellDataDark | 1u << kCellFunctionDark;

void DrawModuleMatrix(const ModuleMatrix& m, const BarcodeDrawParams* params, int32_t x, int32_t y,
                      int32_t moduleSize) {
  if (!params || !params->graphics) return;
  const int rows = m.Size();
  const float size = static_cast<float>(moduleSize);
  const Brush* brushes[2] = {params->backgroundBrush, params->barBrush};
  // Solid fills of abutting modules in a row are merged by the graphics anyway: hand it the whole run at once.
  const bool solid[2] = {brushes[0] && brushes[0]->GetType() == Brush::Type::Solid,
                         brushes[1] && brushes[1]->GetType() == Brush::Type::Solid};
  if (rows > 0 && solid[1] && (!brushes[0] || solid[0]) && params->graphics->IsVectorTarget()) {
    // On a page the dark modules are one image, rows from the bottom up; the background one rectangle under it.
    const size_t wordsPerRow = (static_cast<size_t>(rows) + 31) / 32;
    thread_local std::vector<uint32_t> words;
    words.resize(wordsPerRow * static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      const uint8_t* cells = m.Row(r);
      uint32_t* bits = words.data() + static_cast<size_t>(rows - 1 - r) * wordsPerRow;
      for (int c = 0; c < rows; c += 32) {
        uint32_t word = 0;
        for (int k = 0; k < std::min(32, rows - c); ++k) word |= (kDarkCodes >> (cells[c + k] & 31) & 1u) << k;
        bits[c >> 5] = word;
      }
    }
    const float side = static_cast<float>(rows) * size;
    if (brushes[0]) params->graphics->FillRectangle(*brushes[0], RectF{float(x), float(y), side, side});
    if (params->graphics->FillCells(*brushes[1], RectF{float(x), float(y), size, size}, rows, rows, words)) return;
  }
  for (int r = 0; r < rows; ++r) {
    const uint8_t* cells = m.Row(r);
    const float top = static_cast<float>(y + (rows - 1 - r) * moduleSize);
    for (int c = 0; c < rows;) {
      const int dark = IsDarkCell(cells[c]);
      int end = c + 1;
      if (solid[dark])
        while (end < rows && IsDarkCell(cells[end]) == static_cast<bool>(dark)) ++end;
      if (const Brush* brush = brushes[dark])
        params->graphics->FillRectangle(
            *brush, RectF{static_cast<float>(x + c * moduleSize), top, static_cast<float>((end - c) * moduleSize), size});
      c = end;
    }
  }
}

int LevelFromLetter(char letter) {
  switch (letter) {
    case 'M': return 1;
    case 'Q': return 2;
    case 'H': return 3;
    default: return 0;
  }
}

}  // namespace zt::qr

CQRFamilyEncoder::CQRFamilyEncoder() = default;

CQRFamilyEncoder::~CQRFamilyEncoder() = default;

zt::qr::QrText CQRFamilyEncoder::TextOf(const zt::BarcodeData& data) const {
  return zt::qr::TakeQrText(data, Symbology() == zt::kSymQRCode, zt::BarcodeOfSymbology(Symbology())).text;
}

zt::DataVerdict CQRFamilyEncoder::CheckData() {
  const std::string barcode = zt::BarcodeOfSymbology(Symbology());
  const zt::EntryRow& row = Symbology() == zt::kSymQRCode ? zt::qr::kEntryRow : zt::qr::kMicroEntryRow;
  const zt::EntryReading length = zt::ReadEntryLength(row, zt::QuoteData(m_units), m_units.size());
  if (length.fault == zt::EntryReading::Fault::tooShort) return zt::DataVerdict::Refuses(length.why);
  const zt::qr::QrIntake intake = zt::qr::TakeQrText(m_units, Symbology() == zt::kSymQRCode, barcode);
  if (!intake.ok) return zt::DataVerdict::Refuses(intake.why);
  if (m_bTooLong) return m_beyondRoom;
  // Data an encoder that was not set up could not measure is held to the longest the largest symbol holds.
  if (!length.ok()) return zt::DataVerdict::Refuses(length.why);
  return zt::DataVerdict::Carries(m_units.Written());
}

int32_t CQRFamilyEncoder::GetSymbolWidth() { return m_bTooLong ? 0 : m_nColumns * m_nModuleWidth; }

std::string CQRFamilyEncoder::GetText(int32_t, int32_t) { return {}; }

void CQRFamilyEncoder::DrawPattern(const std::string&) {}

int32_t CQRFamilyEncoder::GetPatternWidth(const std::string&) { return 0; }

void CQRFamilyEncoder::SetupSquare(int32_t modulesPerSide, EncoderSetup setup) {
  m_nRows = m_nColumns = modulesPerSide;
  setup.ratio = 1.0;
  CBarcodeEncoder::Setup(std::move(setup));
  m_nBarHeight = m_nRows * m_nModuleWidth;
}

void CQRFamilyEncoder::DrawMatrix(zt::qr::ModuleMatrix matrix) {
  m_drawn = std::move(matrix);
  zt::qr::DrawModuleMatrix(m_drawn, m_pParams, m_nOriginX, m_nOriginY, m_nBarHeight / m_nRows);
}
