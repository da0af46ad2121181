// Every symbology's entry forms as a user gives them, printed by `zentagra -p` and read back: the sample a new
// object of each symbology holds, and the forms each symbology documents beyond it (the GTIN before its check
// digit, a check character typed or added, hyphens between a number's groups, a value holding its own prefix or
// start and stop letters). Typed, each value is framed as a new object frames it (its prefix, its start and stop
// letters, its AI block); from a database field, a prompt answer and a counter it is the whole data. Each road
// is one job whose one tall label holds every form, one symbol a slot.
#include <string>
#include <vector>

#include "app/barcode_table_testing.h"

namespace zt {
namespace {

using testing::BarcodeTable;
using testing::BarcodeTableRow;

const SymbologyTable& Symbologies() {
  static const SymbologyTable table = [] {
    SymbologyTable t;
    FillSymbologyTable(t);
    return t;
  }();
  return table;
}

// The data settings a new object of the symbology takes from its row of the table (the harness gives the
// prefix); `more` are the form's own.
std::function<void(CLabelObject&)> NewObject(int32_t symbology, std::function<void(CLabelObject&)> more = {}) {
  return [symbology, more](CLabelObject& o) {
    const SymbologyInfo& row = *Symbologies().Find(symbology);
    o.dataPart2 = row.startCharacter ? "A" : "";
    o.dataPart3 = row.stopCharacter ? "A" : "";
    if (row.dataEntryKind == kEntryGS1) {
      o.aiCode = "00";
      o.aiSuffix.clear();
      o.aiData2.clear();
      o.aiData1 = "5";
    }
    if (more) more(o);
  };
}

BarcodeTableRow Form(int32_t symbology, std::string dataClass, std::string typed, std::string decoded,
                     std::string whole = {}, std::string readerFormat = {},
                     std::function<void(CLabelObject&)> more = {}) {
  return {.dataClass = std::move(dataClass),
          .value = std::move(typed),
          .decoded = std::move(decoded),
          .setup = NewObject(symbology, std::move(more)),
          .whole = std::move(whole),
          .symbology = symbology,
          .readerFormat = std::move(readerFormat)};
}

// The sample data of the symbology's row, typed as a new object holds it.
BarcodeTableRow Sample(int32_t symbology, std::string decoded, std::string whole = {}, std::string readerFormat = {},
                       std::function<void(CLabelObject&)> more = {}) {
  return Form(symbology, "the sample of " + Symbologies().Find(symbology)->keyName, Symbologies().Find(symbology)->sampleData,
              std::move(decoded), std::move(whole), std::move(readerFormat), std::move(more));
}

void NoCheckDigit(CLabelObject& o) { o.checkDigit = 0; }
void CheckDigit(CLabelObject& o) { o.checkDigit = 1; }
void UpcEDigits(CLabelObject& o) { o.upceInput = 1; }
void Isbn13Text(CLabelObject& o) { o.isbn13 = 1; }
void HibcWithoutCheck(CLabelObject& o) { o.hibcCheck = 0; }
void CodabarBAndC(CLabelObject& o) {
  o.dataPart2 = "B";
  o.dataPart3 = "C";
}

// Where no reader knows the symbology its rows name no format: every road must print the typed symbol.
const BarcodeTable kLinear = {
    .rows =
        {
            Sample(kSymEAN13, "0123456789012", "0123456789012", "EAN13"),
            Form(kSymEAN13, "hyphens between its groups", "978-3-16-148410-0", "9783161484100", {}, "EAN13"),
            Sample(kSymUPCA, "012345678905", "012345678905", "UPCA"),
            Sample(kSymEAN8, "12345670", "12345670", "EAN8"),
            Sample(kSymISSN, "9770264359008", "9770264359008", "EAN13"),
            Form(kSymISSN, "its EAN-13 from a field", "026435900", "9770264359008", "9770264359008", "EAN13"),
            Sample(kSymISBN, "9780911261134", "9780911261134", "EAN13"),
            Form(kSymISBN, "a whole ISBN-13, hyphenated", "030640615", "9780306406157", "978-0-306-40615-7", "EAN13",
                 Isbn13Text),
            Sample(kSymUPCE, "04252614", "04252614", "UPCE"),
            Form(kSymUPCE, "its eight UPC-E digits", "425261", "04252614", "04252614", "UPCE", UpcEDigits),
            Sample(kSymUPCExt2, "accepted"),
            Sample(kSymUPCExt5, "accepted"),
            Sample(kSymCodabar, "A12345678A", "A12345678A", "Codabar"),
            Form(kSymCodabar, "its own start and stop letters", "12345678", "B12345678C", "B12345678C", "Codabar",
                 CodabarBAndC),
            Sample(kSymCode128, "12345678", {}, "Code128"),
            Sample(kSymCode128A, "12345678", {}, "Code128"),
            Sample(kSymCode128B, "12345678", {}, "Code128"),
            Sample(kSymCode128C, "12345678", {}, "Code128"),
            Sample(kSymCode93, "12345678", {}, "Code93"),
            Sample(kSymCode39, "12345678", {}, "Code39", NoCheckDigit),
            Sample(kSymCode39ASCII, "12345678", {}, "Code39", NoCheckDigit),
            Sample(kSymI2OF5, "12345670", {}, "ITF", CheckDigit),
            Sample(kSymS2OF5, "accepted"),
            Sample(kSymMSI, "accepted"),
            Sample(kSymHIBC, "12345678-", {}, "Code128"),
            Form(kSymHIBC, "primary data and its check character", "+A123BJC5D6E71", "+A123BJC5D6E71G", {}, "Code128"),
            Form(kSymHIBC, "its check character typed, the flag off", "+A123BJC5D6E71G", "+A123BJC5D6E71G", {},
                 "Code128", HibcWithoutCheck),
        },
    .slotInches = 1.0,
};

const BarcodeTable kGs1AndPostal = {
    .rows =
        {
            Sample(kSymDataBar14, "20012345678909", "2001234567890", "DataBar"),
            Form(kSymDataBar14, "13 digits that are also a GTIN-13", "6142197489375", "61421974893756", {}, "DataBar"),
            Form(kSymDataBar14, "14 digits with their check digit", "61421974893756", "61421974893756",
                 "(01)61421974893756", "DataBar"),
            Sample(kSymDataBarTruncated, "accepted"),
            Sample(kSymDataBarStacked, "accepted"),
            Sample(kSymDataBarStackedOmni, "accepted"),
            Sample(kSymDataBarLimited, "accepted"),
            // A reader transmits GS1-128's element strings without brackets.
            Sample(kSymGS1_128, "00123456789012345675", "(00)123456789012345675", "Code128"),
            Sample(kSymPostnet, "accepted"),
            Sample(kSymAusPost, "accepted", "1112345678"),
            Sample(kSymRoyalMail, "accepted"),
            Form(kSymRoyalMail, "8 characters whose last is the check character of the first 7", "SN34RD19", "accepted"),
            Form(kSymRoyalMail, "9 characters", "SN34RD19J", "accepted"),
            Sample(kSymUSPSOneCode, "accepted"),
            Sample(kSymPDF417, "12345678", {}, "PDF417"),
            Sample(kSymMicroPDF417, "accepted"),
            Sample(kSymDataMatrix, "12345678", {}, "DataMatrix"),
            Sample(kSymQRCode, "12345678", {}, "QRCode"),
            Sample(kSymMicroQR, "12345678", {}, "MicroQRCode"),
        },
    .slotInches = 1.6,
};

TEST(BarcodeEntryForms, LinearSymbologies) { testing::RunBarcodeTable(kLinear); }
TEST(BarcodeEntryForms, Gs1PostalAndMatrixSymbologies) { testing::RunBarcodeTable(kGs1AndPostal); }

// DataBar Expanded's sample, in the AI block of a new object, is a 14-digit SSCC: the table's own text, which
// GS1 does not define, so the label is refused as every road refuses it.
TEST(BarcodeEntryForms, DataBarExpandedSampleIsRefused) {
  testing::RunBarcodeTable({.rows = {{.dataClass = "the sample of DataBar Expanded",
                                      .value = Symbologies().Find(kSymDataBarExpanded)->sampleData,
                                      .decoded = {},
                                      .why = "(00) \"90000000000005\" must have 18 digits",
                                      .setup = NewObject(kSymDataBarExpanded),
                                      .whole = "(00)90000000000005",
                                      .symbology = kSymDataBarExpanded}}});
}

}  // namespace
}  // namespace zt
