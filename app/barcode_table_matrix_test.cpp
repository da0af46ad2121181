// The two-dimensional symbols in the table of every symbology: QR Code, Micro QR Code, Data Matrix and PDF417
// carry exactly their data, letters beyond ISO 8859-1 as UTF-8 under ECI 000026 where the symbology has ECI,
// or the label is refused with its one line.
#include <string>

#include "app/barcode_table_testing.h"

namespace zt {
namespace {

using testing::BarcodeTable;
using testing::BarcodeTableRow;

const testing::TablesOf kTables{kSymQRCode, kSymMicroQR, kSymDataMatrix, kSymPDF417};

// Five dots a module at the reading resolution: zxing 1.4 misses some Micro QR Code and Data Matrix symbols
// whose modules alternate between 3 and 4 dots (libdmtx reads them).
void WholeDots(CLabelObject& o) { o.moduleWidth = o.moduleWidthShown = 24 / 1440.0; }

// Typed data in QR Code's byte start mode is the program's text (Auto and Kanji store Shift JIS).
constexpr int32_t kQrByteMode = 2;
void QrByteMode(CLabelObject& o) {
  o.qrStartMode = kQrByteMode;
  WholeDots(o);
}

std::string TooLong(const std::string& barcode) {
  return "the data is more than " + barcode + " of this size and error correction level holds";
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
  table.rows.push_back({"too long", std::string(7090, '1'), "", TooLong("a QR Code barcode")});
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
      {"too long", std::string(36, '1'), "", TooLong("a Micro QR Code barcode")},
  };
  return table;
}

BarcodeTable DataMatrixTable() {
  BarcodeTable table{
      .symbology = kSymDataMatrix, .readerFormat = "DataMatrix", .rows = LetterRows(), .setup = WholeDots};
  table.rows.push_back(
      {"GS1 element strings", "[[FNC1]]0104012345678901[[FNC1]]10AB12", "0104012345678901\x1D" "10AB12"});
  table.rows.push_back({"too short", "", "", "there is no data for a Data Matrix barcode"});
  table.rows.push_back({"too long", std::string(3117, '1'), "", TooLong("a Data Matrix barcode")});
  return table;
}

BarcodeTable Pdf417Table() {
  BarcodeTable table{.symbology = kSymPDF417,
                     .readerFormat = "PDF417",
                     .rows = LetterRows(),
                     .setup = WholeDots,
                     .slotInches = 1.4};
  table.rows.push_back({"too short", "", "", "there is no data for a PDF417 barcode"});
  table.rows.push_back({"too long", std::string(2711, '1'), "", TooLong("a PDF417 barcode")});
  table.rows.push_back(
      {"function character", "A[[FNC1]]B", "", "\"A[[FNC1]]B\": FNC1 cannot be carried by a PDF417 barcode"});
  return table;
}

TEST(MatrixTable, QrCode) { testing::RunBarcodeTable(QrTable()); }
TEST(MatrixTable, MicroQrCode) { testing::RunBarcodeTable(MicroQrTable()); }
TEST(MatrixTable, DataMatrix) { testing::RunBarcodeTable(DataMatrixTable()); }
TEST(MatrixTable, Pdf417) { testing::RunBarcodeTable(Pdf417Table()); }

}  // namespace
}  // namespace zt
