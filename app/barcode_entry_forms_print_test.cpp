// Every symbology's entry forms as a user gives them, printed by `zentagra -p` and read back: the sample a new
// object of each symbology holds, and the forms each symbology documents beyond it (the GTIN before its check
// digit, a check character typed or added, hyphens between a number's groups, a value holding its own prefix or
// start and stop letters). Typed, each value is framed as a new object frames it (its prefix, its start and stop
// letters, its AI block); from a database field, a prompt answer and a counter it is the whole data. Each road
// is one job whose one tall label holds every form, one symbol a slot. Where a family's entry row documents its
// forms, the table of its forms is made from the row.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/barcode_table_testing.h"
#include "barcode/entry_forms.h"
#include "barcode/entry_forms_testing.h"
#include "barcode/matrix/micropdf417_tables.h"

namespace zt {
namespace {

using testing::BarcodeTable;
using testing::BarcodeTableRow;

const SymbologyTable& Symbologies() { return testing::FilledSymbologyTable(); }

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
// Element strings typed as the data, the AI box empty.
void ElementStringsAsData(CLabelObject& o) {
  o.aiCode.clear();
  o.aiSuffix.clear();
  o.aiData1.clear();
  o.aiData2.clear();
}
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
            Form(kSymISBN, "a whole ISBN-13", "030640615", "9780306406157", "9780306406157", "EAN13", Isbn13Text),
            Form(kSymISBN, "the worked example, hyphenated", "316148410", "9783161484100", "978-3-16-148410-0",
                 "EAN13"),
            Form(kSymISBN, "an ISBN-10 ending in X", "080442957", "9780804429573", "0-8044-2957-X", "EAN13"),
            Form(kSymISBN, "an ISBN-10", "030640615", "9780306406157", "0306406152", "EAN13"),
            Form(kSymISSN, "its EAN-13 with its check digit", "031784700", "9770317847001", "9770317847001", "EAN13"),
            Form(kSymISSN, "an ISSN ending in X, then its variant digits", "003178700", "9770031787003", "0031787X00",
                 "EAN13"),
            Sample(kSymUPCE, "04252614", "04252614", "UPCE"),
            Form(kSymUPCE, "its eight UPC-E digits", "425261", "04252614", "04252614", "UPCE", UpcEDigits),
            Form(kSymUPCE, "its eight UPC-E digits, the UPC-A option on", "4210000526", "04252614", "04252614",
                 "UPCE"),
            Form(kSymUPCE, "its number system and six UPC-E digits", "4210000526", "04252614", "0425261", "UPCE"),
            Form(kSymUPCE, "its six UPC-E digits", "4210000526", "04252614", "425261", "UPCE"),
            Form(kSymUPCE, "its UPC-A number with its check digit", "4210000526", "04252614", "042100005264",
                 "UPCE"),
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
            // FNC1 parts GS1-128's elements, which a reader gives as GS; DataBar Expanded's in brackets (zxing reads
            // no DataBar Expanded of one GTIN alone).
            Form(kSymGS1_128, "element strings in brackets", "(01)12345678901231(10)ABC",
                 "0112345678901231\x1D" "10ABC", {}, "Code128", ElementStringsAsData),
            Form(kSymGS1_128, "element strings as digits alone", "011234567890123110ABC",
                 "0112345678901231\x1D" "10ABC", {}, "Code128", ElementStringsAsData),
            Form(kSymDataBarExpanded, "element strings in brackets", "(01)12345678901231(10)ABC",
                 "(01)12345678901231(10)ABC", {}, "DataBarExpanded", ElementStringsAsData),
            Form(kSymDataBarExpanded, "element strings as digits alone", "011234567890123110ABC",
                 "(01)12345678901231(10)ABC", {}, "DataBarExpanded", ElementStringsAsData),
            Sample(kSymPostnet, "accepted"),
            Sample(kSymAusPost, "accepted", "1112345678"),
            Form(kSymAusPost, "spaces between its groups", "3998 7520", "accepted", "11 3998 7520"),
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

// The reader of a symbology whose forms its entry row documents; empty where no reader knows it.
std::string ReaderOf(int32_t symbology) {
  switch (symbology) {
    case kSymDataBar14:
      return "DataBar";
    case kSymCode128:
    case kSymCode128A:
    case kSymCode128B:
    case kSymCode128C:
    case kSymHIBC:
      return "Code128";
    case kSymI2OF5:
      return "ITF";
    case kSymCode39:
    case kSymCode39ASCII:
      return "Code39";
    case kSymCode93:
      return "Code93";
    case kSymCodabar:
      return "Codabar";
    case kSymEAN13:
      return "EAN13";
    case kSymUPCA:
      return "UPCA";
    case kSymEAN8:
      return "EAN8";
    case kSymPDF417:
      return "PDF417";
    case kSymDataMatrix:
      return "DataMatrix";
    case kSymQRCode:
      return "QRCode";
    case kSymMicroQR:
      return "MicroQRCode";
    default:
      return {};
  }
}

// The shortest data the reader reads: zxing reads Interleaved 2 of 5 of 6 digits or more, and Codabar of four
// characters or more, its start and stop letters among them.
int32_t ShortestRead(int32_t symbology) {
  switch (symbology) {
    case kSymI2OF5:
      return 6;
    case kSymCodabar:
      return 2;
    default:
      return 1;
  }
}

// The symbol's settings a row's forms need beyond a new object's: a MicroPDF417 of 2 columns and 11 rows, where a
// new object's 1 column holds 4 data codewords.
void SymbolSettings(int32_t symbology, CLabelObject& o) {
  if (symbology != kSymMicroPDF417) return;
  for (int32_t k = 0; k < micropdf417::kSizeCount; ++k)
    if (micropdf417::kSizes[k].columns == 2 && micropdf417::kSizes[k].rows == 11) o.microPdfSize = k;
}

// Every form an entry row documents, as a table of the rows of `symbologies`: the shortest and a longer length of
// each range (as long as a label's width holds), with the check flag off and on where the flag decides, and with
// the check character typed where the row takes it. Each prints as the row reads it.
BarcodeTable EntryRowForms(std::initializer_list<int32_t> symbologies, double slotInches) {
  constexpr int32_t kLongestPrinted = 20;
  BarcodeTable table{.slotInches = slotInches};
  for (int32_t symbology : symbologies) {
    const EntryRow& row = *EntryRowOf(symbology);
    // GS1 element strings are the element check's: their forms are the GS1 tables' (barcode_table_gs1_test.cpp).
    if (row.elementStrings) continue;
    const std::vector<bool> flags = row.check == EntryCheck::flagged ? std::vector<bool>{false, true}
                                                                    : std::vector<bool>{false};
    for (bool flag : flags) {
      const bool adds = row.check == EntryCheck::flagged ? flag
                                                          : row.check == EntryCheck::added ||
                                                                row.check == EntryCheck::addedOrTyped;
      const auto lengths = flag && !row.lengthsWithCheck.empty() ? row.lengthsWithCheck : row.lengths;
      for (const EntryLengths& range : lengths) {
        for (int32_t n : {range.min, std::min(range.max, kLongestPrinted)}) {
          n = std::max(n, ShortestRead(symbology));
          if (row.pairs && (n + (adds ? 1 : 0)) % 2 != 0) n = n + 1 <= range.max ? n + 1 : n - 1;
          if (n < range.min || n > range.max) continue;
          std::string data = testing::DigitsOf(row, static_cast<size_t>(n));
          // What the symbol carries, by the symbology's own rules: the data, its check character where one is
          // added, and Codabar's start and stop A where the data has none.
          const auto carriedOf = [&](const std::string& given) {
            // A GS1 key's digits that an identifier leads take zeros in front, as GS1 reads the identifier.
            const std::string digits =
                row.aiPrefix.empty() ? given : std::string(size_t(range.max) - given.size(), '0') + given;
            const char check = adds ? testing::StandardCheckCharacter(symbology, digits) : 0;
            std::string carried = check ? digits + check : digits;
            return symbology == kSymCodabar ? "A" + carried + "A" : carried;
          };
          // A full ASCII reader that does not check the check character takes it for data, and reads a shift
          // letter with nothing after it as no symbol: such data is for a reader that checks it.
          while (symbology == kSymCode39ASCII && flag &&
                 std::string_view("$%/+").find(carriedOf(data).back()) != std::string_view::npos)
            data.back() = data.back() == '9' ? '0' : static_cast<char>(data.back() + 1);
          const std::string carried = carriedOf(data);
          std::vector<std::string> forms = {data};
          // The check character typed, where data one longer is not a length of its own (it would read two ways).
          const bool longerIsData = std::any_of(lengths.begin(), lengths.end(), [n](const EntryLengths& l) {
            return n + 1 >= l.min && n + 1 <= l.max;
          });
          if (row.check == EntryCheck::addedOrTyped && !longerIsData) forms.push_back(carried);
          for (const std::string& value : forms) {
            // The digits a row leads with are a new object's prefix when typed, and a field's, a prompt's or a
            // counter's whole data holds them.
            const std::string whole = row.leads.empty() ? std::string() : std::string(row.leads) + value;
            const std::string reader = ReaderOf(symbology);
            std::string dataClass = std::string(row.barcode) + ", " + std::to_string(value.size()) + " " +
                                    std::string(row.unit) + "s";
            if (value.size() > data.size()) dataClass += " ending in their check " + std::string(row.unit);
            if (flag) dataClass += ", check flag on";
            const std::string decoded = reader.empty() ? "accepted" : carried;
            // HIBC's check character follows an object setting of its own.
            table.rows.push_back(
                Form(symbology, dataClass, value, decoded, whole, reader, [symbology, flag](CLabelObject& o) {
                  o.checkDigit = flag ? 1 : 0;
                  o.hibcCheck = flag ? 1 : 0;
                  SymbolSettings(symbology, o);
                }));
          }
        }
      }
    }
  }
  return table;
}

TEST(BarcodeEntryForms, EveryFormOfTheLinearEntryRows) {
  testing::RunBarcodeTable(
      EntryRowForms({kSymCodabar, kSymCode39, kSymCode39ASCII, kSymCode93, kSymMSI, kSymI2OF5, kSymS2OF5}, 1.0));
}
TEST(BarcodeEntryForms, EveryFormOfTheCode128EntryRows) {
  testing::RunBarcodeTable(EntryRowForms({kSymCode128, kSymCode128A, kSymCode128B, kSymCode128C, kSymHIBC}, 1.0));
}
TEST(BarcodeEntryForms, EveryFormOfTheGs1AndPostalEntryRows) {
  testing::RunBarcodeTable(EntryRowForms({kSymDataBar14, kSymDataBarTruncated, kSymDataBarStacked,
                                          kSymDataBarStackedOmni, kSymDataBarLimited, kSymPostnet, kSymRoyalMail,
                                          kSymUSPSOneCode},
                                         1.6));
}

// The EAN/UPC rows whose data is any digits of their lengths (the book and serial numbers and UPC-E, whose data
// follows a prefix, are forms of the tables above); a lone add-on, which zxing does not read, prints as typed.
TEST(BarcodeEntryForms, EveryFormOfTheEanUpcEntryRows) {
  testing::RunBarcodeTable(EntryRowForms({kSymEAN13, kSymUPCA, kSymEAN8, kSymUPCExt2, kSymUPCExt5}, 1.0));
}
TEST(BarcodeEntryForms, EveryFormOfTheAustraliaPostAndMatrixEntryRows) {
  testing::RunBarcodeTable(
      EntryRowForms({kSymAusPost, kSymPDF417, kSymMicroPDF417, kSymDataMatrix, kSymQRCode, kSymMicroQR}, 1.6));
}

TEST(BarcodeEntryForms, LinearSymbologies) { testing::RunBarcodeTable(kLinear); }
TEST(BarcodeEntryForms, Gs1PostalAndMatrixSymbologies) { testing::RunBarcodeTable(kGs1AndPostal); }

// DataBar Expanded's sample, in the AI block of a new object, is a 14-digit SSCC: an SSCC given fewer digits than
// its 18 is the key before its check digit with zeros in front, as GS1-128 reads (00), on every road.
TEST(BarcodeEntryForms, DataBarExpandedSampleIsAnSsccWithItsZeros) {
  testing::RunBarcodeTable({.rows = {{.dataClass = "the sample of DataBar Expanded",
                                      .value = Symbologies().Find(kSymDataBarExpanded)->sampleData,
                                      .decoded = "(00)000900000000000056",
                                      .setup = NewObject(kSymDataBarExpanded),
                                      .whole = "(00)90000000000005",
                                      .symbology = kSymDataBarExpanded,
                                      .readerFormat = "DataBarExpanded"}}});
}

}  // namespace
}  // namespace zt
