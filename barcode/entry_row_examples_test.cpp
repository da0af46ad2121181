// Worked examples, a few for every symbology's entry row, taken from the symbology's standard or its best-known
// published example, each with the literal text the symbol carries or the literal refusal. The generated sweep
// (entry_forms_test.cpp, app/barcode_entry_forms_print_test.cpp) walks every length a row names; these hold the
// rows to the standards' own answers, computed by hand and written out, never by the program.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/entry_forms.h"
#include "barcode/gs1/gs1_element_check.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"

namespace zt {
namespace {

struct Example {
  int32_t symbology;
  std::string data;     // as typed whole, as a field or a prompt gives it
  std::string carried;  // what the symbol carries; empty when refused
  std::string why = {};  // the refusal; empty when carried
  int32_t checkFlag = 0;  // the object's Check Digit option (HIBC: its own HIBC check option)
};

// Check characters worked by the standards' rules: GS1's modulo 10 with weights 3 and 1 from the right (EAN/UPC,
// DataBar, Interleaved 2 of 5), Code 39's and HIBC's modulo 43, Royal Mail's row and column sums modulo 6, MSI's
// Luhn modulo 10, POSTNET's sum to a multiple of 10.
const std::vector<Example> kExamples = {
    // EAN-13: GS1's check digit example; an ISBN-13 with its groups hyphenated; a wrong check digit.
    {kSymEAN13, "400638133393", "4006381333931"},
    {kSymEAN13, "978-3-16-148410-0", "9783161484100"},
    {kSymEAN13, "4006381333932", "", "\"4006381333932\" ends in the check digit 2 where 1 belongs"},
    // UPC-A: the number system 0 item 36000 29145; too short.
    {kSymUPCA, "03600029145", "036000291452"},
    {kSymUPCA, "036000291452", "036000291452"},
    {kSymUPCA, "0360002914", "", "\"0360002914\" has 10 digits where a UPC-A takes 11 or 12"},
    // EAN-8.
    {kSymEAN8, "9638507", "96385074"},
    {kSymEAN8, "96385073", "", "\"96385073\" ends in the check digit 3 where 4 belongs"},
    // ISBN (ISO 2108): an ISBN-10 becomes its EAN-13 under 978 with a new check digit; an ISBN-13 as printed.
    {kSymISBN, "0-306-40615-2", "9780306406157"},
    {kSymISBN, "978-0-306-40615-7", "9780306406157"},
    {kSymISBN, "0-8044-2957-X", "9780804429573"},
    // ISSN (ISO 3297): 0317-8471 with the variant digits 00 is the EAN-13 977 0317847 00 1.
    {kSymISSN, "0317847100", "9770317847001"},
    {kSymISSN, "0031787X00", "9770031787003"},
    {kSymISSN, "9770317847001", "9770317847001"},
    // UPC-E: the UPC-A number 04210000526(4) suppresses its zeros to 0 425261 4.
    {kSymUPCE, "042100005264", "04252614"},
    {kSymUPCE, "04252614", "04252614"},
    // The add-ons carry their digits as given.
    {kSymUPCExt2, "12", "12"},
    {kSymUPCExt2, "123", "", "\"123\" has 3 digits where a two-digit add-on takes 2"},
    {kSymUPCExt5, "52495", "52495"},
    {kSymUPCExt5, "5249", "", "\"5249\" has 4 digits where a five-digit add-on takes 5"},
    // Codabar: A is the start and stop a missing one becomes; the data's own are kept.
    {kSymCodabar, "40156", "A40156A"},
    {kSymCodabar, "B40156C", "B40156C"},
    {kSymCodabar, "40E56", "", "\"40E56\": \"E\" is not a character a Codabar barcode carries"},
    // Code 128 carries what it is given; its check character is the symbol's own.
    {kSymCode128, "Wikipedia", "Wikipedia"},
    {kSymCode128, "", "", "there is no data for a Code 128 barcode"},
    {kSymCode128A, "CODE 128", "CODE 128"},
    {kSymCode128A, "Code", "", "\"Code\": the letter \"o\" cannot be carried by a Code 128A barcode"},
    {kSymCode128B, "Code 128", "Code 128"},
    {kSymCode128B, "", "", "there is no data for a Code 128B barcode"},
    {kSymCode128C, "01234567", "01234567"},
    {kSymCode128C, "12345", "",
     "\"12345\": a Code 128C barcode carries digits in pairs, and 5 digits leave one without its pair"},
    // Code 93: its two check characters are the symbol's own.
    {kSymCode93, "TEST93", "TEST93"},
    {kSymCode93, "T\u00C9ST", "",
     "\"T\u00C9ST\": \"\u00C9\" is not a character a Code 93 barcode carries (it carries ASCII only)"},
    // Code 39: the modulo 43 check character with the flag on (CODE39 + W).
    {kSymCode39, "CODE39", "CODE39W", "", 1},
    {kSymCode39, "CODE39", "CODE39"},
    {kSymCode39, "code39", "",
     "\"code39\": \"c\" is a lower-case letter, which a Code 39 barcode does not carry (Code 39 full ASCII does)"},
    {kSymCode39ASCII, "Code39", "Code39"},
    {kSymCode39ASCII, "CODE39", "CODE39W", "", 1},
    {kSymCode39ASCII, "\u00C9", "",
     "\"\u00C9\": \"\u00C9\" is not a character a Code 39 full ASCII barcode carries (it carries ASCII only)"},
    // Interleaved 2 of 5: 1234567 with its modulo 10 check digit 0 makes an even count.
    {kSymI2OF5, "1234567", "12345670", "", 1},
    {kSymI2OF5, "1234", "1234"},
    {kSymI2OF5, "123", "",
     "\"123\" has 3 digits, an odd number, where an Interleaved 2 of 5 barcode without a check digit takes an even "
     "number"},
    {kSymS2OF5, "1234", "1234"},
    {kSymS2OF5, "12A4", "", "\"12A4\": \"A\" is not a digit a Standard 2 of 5 barcode carries"},
    // MSI: its Luhn check digit is always added (1234567 4, 80523 4).
    {kSymMSI, "1234567", "12345674"},
    {kSymMSI, "80523", "805234"},
    {kSymMSI, "8052A", "", "\"8052A\": \"A\" is not a digit an MSI barcode carries"},
    // GS1 DataBar: GS1's example GTIN 0950110153000(3); the (01) before it is its identifier.
    {kSymDataBar14, "0950110153000", "(01)09501101530003"},
    {kSymDataBar14, "(01)09501101530003", "(01)09501101530003"},
    {kSymDataBar14, "09501101530004", "", "(01) \"09501101530004\" ends in the check digit 4 where 3 belongs"},
    {kSymDataBarTruncated, "0950110153000", "(01)09501101530003"},
    // Its first twelve digits are another GTIN's thirteen, with a zero in front.
    {kSymDataBarTruncated, "095011015300", "(01)00950110153007"},
    {kSymDataBarTruncated, "095011015300037", "",
     "(01) \"095011015300037\" has 15 digits: GS1 DataBar takes up to 13 digits of a GTIN-14 before its check "
     "digit (zeros in front), which it adds, or all 14"},
    {kSymDataBarStacked, "0950110153000", "(01)09501101530003"},
    {kSymDataBarStacked, "(01)09501101530003", "(01)09501101530003"},
    {kSymDataBarStackedOmni, "0950110153000", "(01)09501101530003"},
    {kSymDataBarStackedOmni, "0950110153000A", "", "(01) \"0950110153000A\" holds \"A\", which (01) cannot carry"},
    // DataBar Limited: GS1's example 1501234567890(7); its GTIN begins with 0 or 1.
    {kSymDataBarLimited, "1501234567890", "(01)15012345678907"},
    {kSymDataBarLimited, "2501234567890", "",
     "(01) \"25012345678904\" begins with 2: GS1 DataBar Limited carries only GTINs that begin with 0 or 1"},
    // GS1-128 and DataBar Expanded: element strings, judged by the element check. GS1's example GTIN with a
    // batch number (GS1-128's elements parted by FNC1), a wrong check digit, GS1's example SSCC.
    {kSymGS1_128, "(01)09501101530003(10)ABC", "(01)09501101530003[[FNC1]](10)ABC"},
    {kSymGS1_128, "(01)09501101530004", "", "(01) \"09501101530004\" ends in the check digit 4 where 3 belongs"},
    {kSymGS1_128, "(00)106141411234567897", "(00)106141411234567897"},
    {kSymDataBarExpanded, "(01)09501101530003(17)201231", "(01)09501101530003(17)201231"},
    {kSymDataBarExpanded, "(17)201331", "", "(17) \"201331\" is not a date (YYMMDD)"},
    // POSTNET: a ZIP+4 (555551237) and its correction digit 2; a ZIP code alone; a letter.
    {kSymPostnet, "555551237", "5555512372"},
    {kSymPostnet, "12345", "123455"},
    {kSymPostnet, "1234A", "", "\"1234A\": \"A\" is not a digit a POSTNET barcode carries"},
    // Royal Mail 4-State: SN34RD1A and its check character K.
    {kSymRoyalMail, "SN34RD1A", "SN34RD1AK"},
    {kSymRoyalMail, "sn34rd1a", "",
     "\"sn34rd1a\": \"s\" is not a letter or digit a Royal Mail barcode carries (it carries capitals only)"},
    {kSymRoyalMail, "SN34RD", "",
     "\"SN34RD\" has 6 characters where a Royal Mail barcode takes 7 to 9, to which it adds its check character"},
    // Intelligent Mail: its tracking code (barcode identifier 01, service 234, mailer 567094, serial 987654321)
    // and routing code 01234567891, the worked example USPS publishes for the symbol.
    {kSymUSPSOneCode, "0123456709498765432101234567891", "0123456709498765432101234567891"},
    {kSymUSPSOneCode, "01234567094987654321", "01234567094987654321"},
    {kSymUSPSOneCode, "012345670949876543210", "",
     "\"012345670949876543210\" has 21 digits where a USPS Intelligent Mail barcode takes 20 (the tracking code) or "
     "25, 29 or 31 (with a routing code of 5, 9 or 11)"},
    // Australia Post: format control code 11 and delivery point identifier 39987520, its groups spaced.
    {kSymAusPost, "11 3998 7520", "1139987520"},
    {kSymAusPost, "1139987520", "1139987520"},
    {kSymAusPost, "5939987520", "",
     "\"5939987520\" begins with the format control code 59 where an Australia Post standard customer barcode has 11"},
    // The two-dimensional symbols carry what they are given.
    {kSymPDF417, "PDF417 Symbology Standard", "PDF417 Symbology Standard"},
    {kSymPDF417, "", "", "there is no data for a PDF417 barcode"},
    {kSymMicroPDF417, "MicroPDF417", "MicroPDF417"},
    {kSymMicroPDF417, "", "", "there is no data for a MicroPDF417 barcode"},
    {kSymDataMatrix, "Wikipedia, the free encyclopedia", "Wikipedia, the free encyclopedia"},
    {kSymDataMatrix, "", "", "there is no data for a Data Matrix barcode"},
    {kSymQRCode, "01234567", "01234567"},
    {kSymQRCode, "", "", "there is no data for a QR Code barcode"},
    {kSymMicroQR, "01234567", "01234567"},
    {kSymMicroQR, "\u0141", "", "\"\u0141\": the letter \"\u0141\" cannot be carried by a Micro QR Code barcode"},
    // HIBC: the primary data +A123BJC5D6E71 and its modulo 43 check character G, added with the Check Digit
    // option off; with the HIBC check option off the data is carried as typed.
    {kSymHIBC, "+A123BJC5D6E71", "+A123BJC5D6E71G", "", 1},
    {kSymHIBC, "+A123BJC5D6E71G", "+A123BJC5D6E71G", "", 0},
    {kSymHIBC, "+a123", "", "\"+a123\": the letter \"a\" cannot be carried by an HIBC barcode, whose letters are upper case",
     1},
};

TEST(EntryRowExamples, EachRowGivesItsStandardsAnswers) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(SymbologyName(e.symbology) + " \"" + e.data + "\"" + (e.checkFlag ? ", check flag on" : ""));
    CBarcodeGenerator generator;
    generator.SetSymbology(e.symbology);
    generator.SetCheckDigit(e.symbology == kSymHIBC ? 0 : e.checkFlag);
    generator.SetHIBCCheck(e.checkFlag);
    // A MicroPDF417 of 2 columns and 11 rows (a new object's 1 column holds 4 data codewords).
    if (e.symbology == kSymMicroPDF417) {
      generator.SetColumns(2);
      generator.SetRows(11);
    }
    generator.SetData(e.data);
    DataVerdict verdict = generator.CheckData();
    // GS1-128's element strings are judged by the element check on the label's road, before its encoder.
    if (e.symbology == kSymGS1_128) {
      const gs1_128::ElementCheck check =
          gs1_128::CheckElementStrings(e.data, {}, gs1_128::Gs1Symbol::gs1_128);
      verdict = check.ok ? DataVerdict::Carries(check.units.Written()) : DataVerdict::Refuses(check.refusal.why);
    }
    EXPECT_EQ(verdict.ok, e.why.empty());
    EXPECT_EQ(verdict.carried, e.carried);
    EXPECT_EQ(verdict.why, e.why);
  }
}

// Every symbology's row has examples of its own, a new row among them.
TEST(EntryRowExamples, EveryRowHasItsExamples) {
  std::map<int32_t, int32_t> examples;
  for (const Example& e : kExamples) ++examples[e.symbology];
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    SCOPED_TRACE(SymbologyName(id));
    ASSERT_NE(EntryRowOf(id), nullptr);
    EXPECT_GE(examples[id], 2);
  }
}

}  // namespace
}  // namespace zt
