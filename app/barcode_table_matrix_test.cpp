// The two-dimensional symbols in the table of every symbology: QR Code, Micro QR Code, Data Matrix, PDF417 and
// MicroPDF417 carry exactly their data, letters beyond ISO 8859-1 as UTF-8 under ECI 000026 where the symbology has ECI,
// or the label is refused with its one line.
#include <string>

#include "app/barcode_table_testing.h"
#include "barcode/matrix/matrix_verdict_cases.h"
#include "barcode/matrix/micropdf417_tables.h"

namespace zt {
namespace {

using testing::BarcodeTable;
using testing::BarcodeTableRow;

const testing::TablesOf kTables{kSymQRCode, kSymMicroQR, kSymDataMatrix, kSymPDF417, kSymMicroPDF417};

constexpr int32_t kQrAutoMode = 0, kQrByteMode = 2, kQrKanjiMode = 3;
void QrByteMode(CLabelObject& o) { o.qrStartMode = kQrByteMode; }

// Data beyond the symbol's room is quoted as a refusal quotes long data, then what it needs and what is held.
std::string TooLong(const std::string& digits, const std::string& room) {
  return "\"" + digits.substr(0, 40) + (digits.size() > 40 ? "\u2026" : "") + "\": " + room;
}

// What every symbol with ECI carries: the letters of any script, control characters, nothing less or more.
std::vector<BarcodeTableRow> LetterRows() {
  return {
      {"valid", "Zentagra 2D 12345", "Zentagra 2D 12345"},
      {"Windows-1252 letters above 127", "M\u00FCller Caf\u00E9 Stra\u00DFe", "M\u00FCller Caf\u00E9 Stra\u00DFe"},
      {"Windows-1252 letter beyond ISO 8859-1", "Preis 5 \u20AC", "Preis 5 \u20AC"},
      {"letter beyond Windows-1252", "\u0141\u00F3d\u017A 7", "\u0141\u00F3d\u017A 7"},
      {"control character", "A[[CR]]B 9", "A\rB 9"},
  };
}

BarcodeTable QrTable() {
  BarcodeTable table{.symbology = kSymQRCode, .readerFormat = "QRCode", .rows = LetterRows(), .setup = QrByteMode};
  table.rows.push_back({"too short", "", "", "there is no data for a QR Code barcode"});
  table.rows.push_back({"too long", std::string(7090, '1'), "", TooLong(std::string(7090, '1'), "2957 data codewords are more than the 2334 the largest QR Code barcode (version "
                                                   "40) at error correction level M holds")});
  table.rows.push_back({"function character", "[[FNC1]]0104012345678901", "",
                        "\"[[FNC1]]0104012345678901\": FNC1 cannot be carried by a QR Code barcode"});
  return table;
}

BarcodeTable MicroQrTable() {
  BarcodeTable table{.symbology = kSymMicroQR, .readerFormat = "MicroQRCode", .setup = QrByteMode};
  table.rows = {
      {"valid", "MICRO 1", "MICRO 1"},
      {"valid digits", "0123456789", "0123456789"},
      {"Windows-1252 letters above 127", "Caf\u00E9", "Caf\u00E9"},
      {"Windows-1252 letter beyond ISO 8859-1", "5 \u20AC", "",
       "\"5 \u20AC\": the letter \"\u20AC\" cannot be carried by a Micro QR Code barcode"},
      {"letter beyond Windows-1252", "\u0141\u00F3d\u017A", "",
       "\"\u0141\u00F3d\u017A\": the letter \"\u0141\" cannot be carried by a Micro QR Code barcode"},
      {"too short", "", "", "there is no data for a Micro QR Code barcode"},
      {"too long", std::string(36, '1'), "", TooLong(std::string(36, '1'), "129 data bits are more than the 112 the largest Micro QR Code barcode (M4) at "
                                                "error correction level M holds")},
  };
  return table;
}

BarcodeTable DataMatrixTable() {
  BarcodeTable table{
      .symbology = kSymDataMatrix, .readerFormat = "DataMatrix", .rows = LetterRows()};
  table.rows.push_back(
      {"GS1 element strings", "[[FNC1]]0104012345678901[[FNC1]]10AB12", "0104012345678901\x1D" "10AB12"});
  table.rows.push_back({"too short", "", "", "there is no data for a Data Matrix barcode"});
  table.rows.push_back({"too long", std::string(3117, '1'), "", TooLong(std::string(3117, '1'), "the data needs more than the 1558 data codewords the largest square Data Matrix "
                                                  "barcode (144 \u00D7 144) holds")});
  return table;
}

BarcodeTable Pdf417Table() {
  BarcodeTable table{.symbology = kSymPDF417,
                     .readerFormat = "PDF417",
                     .rows = LetterRows(),
                     .slotInches = 1.4};
  table.rows.push_back({"too short", "", "", "there is no data for a PDF417 barcode"});
  table.rows.push_back({"too long", std::string(2711, '1'), "", TooLong(std::string(2711, '1'), "927 data codewords are more than the 178 a PDF417 barcode of 2 columns at error "
                                                  "correction level 0 holds")});
  table.rows.push_back(
      {"function character", "A[[FNC1]]B", "", "\"A[[FNC1]]B\": FNC1 cannot be carried by a PDF417 barcode"});
  return table;
}

// Auto and Kanji mode, whose typed data the label file holds in Shift JIS: a letter that Shift JIS lacks is
// carried as itself or refused, never printed as another.
BarcodeTable QrShiftJisModeTable(int32_t symbology, int32_t mode) {
  const bool micro = symbology == kSymMicroQR;
  BarcodeTable table{.symbology = symbology,
                     .readerFormat = micro ? "MicroQRCode" : "QRCode",
                     .setup = [mode](CLabelObject& o) { o.qrStartMode = mode; }};
  table.rows = {
      {"Kanji", "\u6570\u91CF 12", "\u6570\u91CF 12"},
      {"letter Shift JIS lacks", "M\u00FCller", "M\u00FCller"},
  };
  if (micro)
    table.rows.push_back({"letter beyond ISO 8859-1 and Shift JIS", "\u0141\u00F3d\u017A", "",
                          "\"\u0141\u00F3d\u017A\": the letter \"\u0141\" cannot be carried by a Micro QR Code barcode"});
  else
    table.rows.push_back({"letter beyond ISO 8859-1 and Shift JIS", "\u0141\u00F3d\u017A 7", "\u0141\u00F3d\u017A 7"});
  return table;
}

// GS1 Data Matrix (FNC1 first): its cases are the symbology's own list, held to the one GS1 check.
BarcodeTable Gs1DataMatrixTable() {
  BarcodeTable table{.symbology = kSymDataMatrix,
                     .readerFormat = "DataMatrix",
                     .setup = [](CLabelObject& o) { o.dataMatrixFunction = 1; }};
  for (const matrix::testing::VerdictCase& c : matrix::testing::Gs1DataMatrixCases())
    table.rows.push_back({c.dataClass, c.data, c.read, c.why});
  return table;
}

// The size a label chooses for a MicroPDF417 is the position of its columns and rows in the table of sizes.
int32_t MicroPdfSizeOf(const matrix::testing::SymbolSettings& settings) {
  for (int32_t k = 0; k < micropdf417::kSizeCount; ++k)
    if (micropdf417::kSizes[k].columns == settings.columns && micropdf417::kSizes[k].rows == settings.rows) return k;
  ADD_FAILURE() << "no MicroPDF417 size of " << settings.columns << " columns and " << settings.rows << " rows";
  return 0;
}

// MicroPDF417: its cases are the symbology's own list, each at the size it names. No reader here knows the
// symbology: each road's symbol is held to the typed road's.
BarcodeTable MicroPdf417Table() {
  BarcodeTable table{.symbology = kSymMicroPDF417, .slotInches = 1.4};
  for (const matrix::testing::VerdictCase& c : matrix::testing::MicroPdf417Cases()) {
    const int32_t size = MicroPdfSizeOf(c.settings);
    table.rows.push_back({c.dataClass, c.data, c.read, c.why, [size](CLabelObject& o) { o.microPdfSize = size; }});
  }
  return table;
}

TEST(MatrixTable, QrCode) { testing::RunBarcodeTable(QrTable()); }
TEST(MatrixTable, MicroQrCode) { testing::RunBarcodeTable(MicroQrTable()); }
TEST(MatrixTable, QrCodeAutoMode) { testing::RunBarcodeTable(QrShiftJisModeTable(kSymQRCode, kQrAutoMode)); }
TEST(MatrixTable, MicroQrCodeKanjiMode) { testing::RunBarcodeTable(QrShiftJisModeTable(kSymMicroQR, kQrKanjiMode)); }
TEST(MatrixTable, DataMatrix) { testing::RunBarcodeTable(DataMatrixTable()); }
TEST(MatrixTable, Pdf417) { testing::RunBarcodeTable(Pdf417Table()); }
TEST(MatrixTable, Gs1DataMatrix) { testing::RunBarcodeTable(Gs1DataMatrixTable()); }
TEST(MatrixTable, MicroPdf417) { testing::RunBarcodeTable(MicroPdf417Table()); }

}  // namespace
}  // namespace zt
