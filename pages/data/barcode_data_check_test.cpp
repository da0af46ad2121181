/*
 * Runs the Data page's checks on label objects built in memory and compares the check text, the
 * return code and the exact message wording. Most tests follow one path: Barcode makes the object,
 * a case's set-up changes its fields, and CheckDigitDisplayText or CheckBarcodeData reads it.
 * Messages go to a recorder that lives for one case, so a test can count and quote what the user
 * would have been told. Expected texts are written out in full or rebuilt around the case's
 * reason, so a change of wording in the engine shows up here.
 */
#include "pages/data/barcode_data_check.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "model/symbology_default_flags.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "render/label_refusal.h"
#include "render/values/barcode_data.h"

using namespace zt;

namespace {

// Each call gives a fresh object, so one case's settings cannot reach the next. The tests pass the
// same symbology again to the function under test, because the check takes it as an argument of
// its own.
std::unique_ptr<CLabelObject> Barcode(int32_t symbology, const std::string& data) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindBarcode;
  o->symbology = static_cast<uint32_t>(symbology);
  SetSymbologyCopy(*o, symbology);
  o->data = data;
  return o;
}

// The row vectors run in parallel and rowCount must match their length, so a row adds one entry to
// every vector even where the text is empty. A `custom` of 1 ends up in the row's segment flag.
void AddRow(CLabelObject& o, const std::string& ai, const std::string& data, int32_t custom = 0) {
  o.rowAi.push_back(ai);
  o.rowAiSuffix.push_back("");
  o.rowData1.push_back(data);
  o.rowData2.push_back("");
  o.rowData3.push_back("");
  o.rowFlags.push_back(custom);
  ++o.rowCount;
}

using zt::testing::SegmentFlags;

// The expected digits follow from the weighted sum. For 400638133393 the digits in odd places add
// up to 20 and those in even places to 23, so 20 + 3 × 23 = 89 and 1 completes the ten. UPC-E
// 425261 is first expanded to 04210000526, where 3 × 13 + 7 = 46 gives 4.
TEST(CheckDigitDisplay, EngineCheckDigitsAndTheBlankForMinus100) {
  struct Case {
    int32_t symbology;
    std::string data;
    bool upceFormat;
    std::string shown;
  } cases[] = {
      {kSymEAN13, "400638133393", false, "1"}, {kSymUPCA, "03600029145", false, "2"},
      {kSymUPCE, "012345", true, "7"},  // UPC-A 001234000057
      {kSymUPCE, "12345", true, " "},   // five digits are no UPC-E: nothing prints, no check digit is shown
      {kSymUPCE, "425261", true, "4"},         {kSymEAN8, "9638507", false, "4"},
  };
  for (const Case& c : cases) {
    auto o = Barcode(c.symbology, c.data);
    EXPECT_EQ(CheckDigitDisplayText(*o, c.symbology, c.upceFormat), c.shown) << c.symbology << " " << c.data;
    // Asking for the display text must leave the object as it was: no preview is switched on, and
    // the next line compares its generator's data with that of a new generator.
    EXPECT_EQ(o->barcodePreview, 0);
    EXPECT_EQ(o->generator.GetData(), CBarcodeGenerator().GetData()) << "the object's own generator is not used";
  }
}

// The EAN/UPC family reads typed data exactly: the check digit shown and the OK check are one answer, the
// data as it prints.
TEST(CheckDigitDisplay, TheEanUpcFamilyShowsTheCheckDigitOfWhatPrintsAndRefusesWhatCannot) {
  // `setUp` may be null here, so the loop tests it before the call. `refusal` holds just the
  // reason; the loop adds the fixed opening words and the full stop.
  struct Case {
    const char* name;
    int32_t symbology;
    std::string data;
    std::function<void(CLabelObject&)> setUp;
    std::string shown;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {"EAN-13", kSymEAN13, "590123412345", nullptr, "7", ""},
      {"EAN-13 with its check digit", kSymEAN13, "5901234123457", nullptr, "7", ""},
      {"EAN-13 wrong check digit", kSymEAN13, "5901234123450", nullptr, " ",
       "\"5901234123450\" ends in the check digit 0 where 7 belongs"},
      {"EAN-13 letter", kSymEAN13, "59O123412345", nullptr, " ", "\"59O123412345\": the letter \"O\" is not a digit"},
      {"EAN-13 short", kSymEAN13, "12345", nullptr, " ", "\"12345\" has 5 digits where an EAN-13 takes 12 or 13"},
      {"EAN-13 with a two-digit add-on", kSymEAN13, "59012341234512", [](CLabelObject& o) { o.addOn = 1; }, "7", ""},
      {"EAN-13 without its five-digit add-on", kSymEAN13, "590123412345", [](CLabelObject& o) { o.addOn = 2; }, " ",
       "\"590123412345\" has 12 digits where an EAN-13 with a five-digit add-on takes 17 or 18"},
      {"ISSN", kSymISSN, "031784700", [](CLabelObject& o) { o.dataPart1 = "977"; }, "1", ""},
      {"ISSN typed in part", kSymISSN, "0317", [](CLabelObject& o) { o.dataPart1 = "977"; }, " ",
       "\"9770317\" has 7 digits where an ISSN takes 10, 12 or 13"},
      {"ISMN", kSymISBN, "012345678",
       [](CLabelObject& o) {
         // Prefix and data are joined before the sum: 979012345678 gives 34 + 3 × 27 = 115, so the
         // check digit is 5.
         o.isbnOption = 1;
         o.dataPart1 = "979";
       },
       "5", ""},
      {"ISBN prefix 979 with the ISBN-13 text", kSymISBN, "100000000",
       [](CLabelObject& o) {
         // 979100000000 gives 18 + 3 × 8 = 42, hence 8. The next case has the same digits and
         // differs in isbn13 alone, which proves that its refusal comes from the ten-digit text
         // and not from the number.
         o.dataPart1 = "979";
         o.isbn13 = 1;
       },
       "8", ""},
      {"ISBN prefix 979 with the ISBN-10 text", kSymISBN, "100000000",
       [](CLabelObject& o) {
         o.dataPart1 = "979";
         o.isbn13 = 0;
       },
       " ", "\"979100000000\" begins with 979: such an ISBN has no ten-digit form for the text beside the symbol"},
      {"UPC-E digits", kSymUPCE, "425261",
       [](CLabelObject& o) {
         // With upceInput at 1 the six digits are read as UPC-E itself. The case after this one
         // leaves the field alone and gives a ten-digit number, which becomes a UPC-A number once
         // the 0 is put in front.
         o.upceInput = 1;
         o.dataPart1 = "0";
       },
       "4", ""},
      {"UPC-A number without a UPC-E form", kSymUPCE, "1234567890", [](CLabelObject& o) { o.dataPart1 = "0"; }, " ",
       "\"01234567890\" is a UPC-A number without a UPC-E form"},
      {"five-digit add-on", kSymUPCExt5, "52495", nullptr, "1", ""},
      {"five-digit add-on short", kSymUPCExt5, "5249", nullptr, " ",
       "\"5249\" has 4 digits where a five-digit add-on takes 5"},
  };
  for (const Case& c : cases) {
    auto o = Barcode(c.symbology, c.data);
    if (c.setUp) c.setUp(*o);
    // The button state is taken from the object's own upceInput, so the display and the check
    // below judge the data under one setting.
    EXPECT_EQ(CheckDigitDisplayText(*o, c.symbology, o->upceInput == 1), c.shown) << c.name;
    // The recorder is created after the display call and anew for each case, so what it holds
    // comes from the check alone. It is declared before the scope object that refers to it and is
    // therefore destroyed after it.
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    DataCheckInput input;
    input.enteredText = c.data;
    EXPECT_EQ(CheckBarcodeData(*o, c.symbology, input), c.refusal.empty() ? 0 : 1) << c.name;
    if (c.refusal.empty()) {
      EXPECT_TRUE(messages.shown.empty()) << c.name;
      continue;
    }
    // This has to be an ASSERT, because the lines below index the first message. A failure ends
    // the whole test, so the remaining cases do not run.
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;
    EXPECT_EQ(messages.shown[0].text, "This data cannot be printed as it is: " + c.refusal + ".") << c.name;
    EXPECT_EQ(messages.shown[0].title, "Invalid Data") << c.name;
  }
}

TEST(CheckDigitDisplay, TheEnginesMinus100ShowsAsABlank) {
  // UPC-E checked as typed: fewer than six digits have no check digit.
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymUPCE);
  generator.SetUPCEInputFormat(100);
  generator.SetData("12345");
  const std::string engine = generator.GetCheckDigitText();
  // The raw engine text is pinned first. Without this, a blank below could come from an engine
  // that answers with a blank itself, and the translation would go untested.
  ASSERT_EQ(engine, "-100");
  EXPECT_EQ(ShownCheckDigit(engine), " ");
  generator.SetData("425261");
  EXPECT_EQ(ShownCheckDigit(generator.GetCheckDigitText()), "4");
  // An empty text stays empty: the blank belongs to "-100" and does not replace everything that
  // has no digit.
  EXPECT_EQ(ShownCheckDigit(""), "");
}

// The block is the thirteen digits plus aiData1, 09501101530003. Its last digit is right, since 3
// × 11 + 14 = 47 leaves 3, so SetGeneratorData accepts it and the test can look at the joining
// alone.
TEST(CheckDigitDisplay, Gs1_128RowsJoinWithFnc1AndSixSegmentFlags) {
  auto o = Barcode(kSymGS1_128, "0950110153000");
  o->aiCode = "01";
  o->aiData1 = "3";
  AddRow(*o, "91", "FREE TEXT", 1);
  AddRow(*o, "10", "LOT7");
  AddRow(*o, "21", "");  // no data: not joined, its flag still counted

  // The lambda holds the object by reference and builds the data anew on each call, so every later
  // use sees the rowMode and dataSource set just before it.
  auto typed = [&o] { return BarcodeData::FromUtf8(BuildBarcodeData(*o, kSymGS1_128)); };
  CBarcodeGenerator generator;
  ASSERT_TRUE(SetGeneratorData(*o, generator, kSymGS1_128, typed()).verdict.ok);
  EXPECT_EQ(generator.GetData(), "(01)09501101530003[[FNC1]](91)FREE TEXT[[FNC1]](10)LOT7");
  // The first flag belongs to the block and the following ones to the rows in order. Row (91) was
  // added with 1, so the second flag is set. Setting rowMode below turns on the first flag and
  // leaves the row's flag as it is.
  EXPECT_EQ(SegmentFlags(generator), (std::array<int32_t, 6>{0, 1, 0, 0, 0, 0}));
  o->rowMode = 1;
  SetGeneratorData(*o, generator, kSymGS1_128, typed());
  EXPECT_EQ(SegmentFlags(generator), (std::array<int32_t, 6>{1, 1, 0, 0, 0, 0}));
  // Put back to 0 so that the comparisons below start from the object as it was first built.
  o->rowMode = 0;

  // The display shows the check character of the joined data, not of the block alone.
  CBarcodeGenerator reference;
  // The expected text comes from a separate generator filled through the same SetGeneratorData
  // call, so the test holds the display to the joined data without fixing a check character by
  // hand.
  SetGeneratorData(*o, reference, kSymGS1_128, typed());
  const std::string withRows = CheckDigitDisplayText(*o, kSymGS1_128, false);
  EXPECT_EQ(withRows, reference.GetCheckDigitText());
  EXPECT_FALSE(withRows.empty());
  // The rows are still in the object; only the source changes, and with it what is joined. The
  // last comparison makes sure the two texts differ, as otherwise a display that ignored the rows
  // would pass both checks.
  o->dataSource = sourcePrompt;
  CBarcodeGenerator blockOnly;
  SetGeneratorData(*o, blockOnly, kSymGS1_128, typed());
  EXPECT_EQ(CheckDigitDisplayText(*o, kSymGS1_128, false), blockOnly.GetCheckDigitText());
  EXPECT_NE(blockOnly.GetCheckDigitText(), withRows);
}

// A row of country codes prints as whole codes; another length is refused naming the AI, as the builder does.
TEST(Gs1RowData, CountryCodesPrintAsWholeCodes) {
  struct Case {
    std::string countries;
    bool ok;
  };
  // Country codes have three digits. 276528040208056 splits into 276, 528, 040, 208 and 056, while
  // 2765 leaves a digit over after 276 and 27 does not fill one code.
  for (const Case& c : {Case{"276", true}, Case{"276528040208056", true}, Case{"2765", false}, Case{"27", false}}) {
    auto o = Barcode(kSymGS1_128, "0950110153000");
    o->aiCode = "01";
    o->aiData1 = "3";
    AddRow(*o, "425", c.countries);
    CBarcodeGenerator generator;
    const auto checked =
        SetGeneratorData(*o, generator, kSymGS1_128, BarcodeData::FromUtf8(BuildBarcodeData(*o, kSymGS1_128)));
    // The verdict is compared before the text, and its reason is printed on failure, so a wrong
    // refusal can be told from a wrong join.
    EXPECT_EQ(checked.verdict.ok, c.ok) << c.countries << ": " << checked.verdict.why;
    if (c.ok) EXPECT_EQ(generator.GetData(), "(01)09501101530003[[FNC1]](425)" + c.countries);
    else EXPECT_NE(checked.verdict.why.find("(425) \"" + c.countries + "\""), std::string::npos) << checked.verdict.why;
  }
}

TEST(IssnData, SplitsAndNormalIssues) {
  // Nine digits are cut 4 + 3 + 2 and what follows is the extension. The add-on sets the expected
  // length to 9, 11 or 14, and data one digit short gets a zero in front: 31784701 is read as
  // 031784701. Without an add-on, ten digits are not shifted; the tenth becomes the extension.
  // Empty data gives zeros in the three fixed parts and no extension.
  struct SplitCase {
    std::string data;
    uint32_t addOn;
    IssnParts parts;
  } splits[] = {
      {"031784701", 0, {"0317", "847", "01", ""}},
      {"31784701", 0, {"0317", "847", "01", ""}},
      {"03178470112", 1, {"0317", "847", "01", "12"}},
      {"3178470112", 1, {"0317", "847", "01", "12"}},
      {"03178470112345", 2, {"0317", "847", "01", "12345"}},
      {"0317847011", 0, {"0317", "847", "01", "1"}},
      {"", 0, {"0000", "000", "00", ""}},
  };
  for (const SplitCase& c : splits) {
    const IssnParts p = SplitIssnData(c.data, c.addOn);
    EXPECT_EQ(p.partOne, c.parts.partOne) << c.data;
    EXPECT_EQ(p.partTwo, c.parts.partTwo) << c.data;
    EXPECT_EQ(p.issueCode, c.parts.issueCode) << c.data;
    EXPECT_EQ(p.extension, c.parts.extension) << c.data;
  }
  // The check text is placed in the row as given and not worked out from the data, so any digit
  // serves here.
  EXPECT_EQ(IssnListRow("03178470112", 1, "5"), (std::vector<std::string>{"977", "0317", "847", "01", "5", "12"}));

  // The issue code is found from the end, in front of the add-on. With five add-on digits,
  // 12345678901234 keeps 01234, and the 89 before it becomes 00. Data too short for this is filled
  // up: 1234 becomes the add-on 01234 with 00 in front. Empty data gives just 00, even with an
  // add-on.
  struct IssueCase {
    std::string data;
    uint32_t addOn;
    std::string result;
  } issues[] = {
      {"031784701", 0, "031784700"},
      {"1", 0, "00"},
      {"", 2, "00"},
      {"123456789012", 1, "123456780012"},  // the ninth and tenth characters, the add-on kept
      {"123", 1, "0023"},
      {"12345678901234", 2, "12345670001234"},
      {"123456", 2, "0023456"},
      {"12345", 2, "0012345"},
      {"1234", 2, "0001234"},
  };
  for (const IssueCase& c : issues) EXPECT_EQ(SetNormalIssue(c.data, c.addOn), c.result) << c.data;
}

// `setUp` is a plain function pointer, so the lambdas in the table may capture nothing. An empty
// `message` means that no message may appear, and `title` is then not looked at.
struct CheckCase {
  const char* name;
  int32_t symbology;
  std::string data;
  void (*setUp)(CLabelObject&);
  int result;
  std::string message;
  std::string title;
};

// The loop calls setUp without testing for null, so a case that changes nothing must name this
// function.
void NoSetUp(CLabelObject&) {}


// The figures in the messages can be worked out. 3000 letters in a QR Code take 4 mode bits, 16
// count bits and 24000 data bits, 24020 together, which fill 3003 codewords. 2500 letters need
// 2503, more than the 2334 of level M, so that case passes by choosing level L. Forty digits in a
// Micro QR Code take 3 + 6 + 134 = 143 bits.
TEST(CheckBarcodeData, RefusalsWithTheRealEngine) {
  const CheckCase cases[] = {
      // DataBar Expanded asks the print job's one question: a GTIN the job refuses is refused for its reason,
      // and a weight after a GTIN that does not begin with 9 prints as the job prints it.
      // Thirteen digits are a GTIN-14 before its check digit, which the symbol adds.
      {"DataBarGtinThirteenDigits", kSymDataBarExpanded, "900123456789",
       [](CLabelObject& o) {
         // aiData1 keeps its default digit, 5, as the refusal text of the next case shows. The
         // twelve digits of the data and this one make the thirteen.
         o.aiCode = "01";
         AddRow(o, "3103", "001750");
       },
       0, "", ""},
      {"DataBarGtinWrongCheckDigit", kSymDataBarExpanded, "8001234567890",
       [](CLabelObject& o) {
         // 8001234567890 gives 3 × 28 + 25 = 109, so 1 belongs at the end, but the default 5 is
         // appended. The row's data plays no part in the refusal.
         o.aiCode = "01";
         AddRow(o, "392x", "1299");
       },
       1, "This data cannot be printed as it is: (01) \"80012345678905\" ends in the check digit 5 where 1 belongs.",
       "Invalid Data"},
      {"DataBarWeightAfterAGtinBeginningWith0", kSymDataBarExpanded, "0401234567890",
       [](CLabelObject& o) {
         // 0401234567890 gives 3 × 20 + 29 = 89, so the 1 below is the right check digit and
         // nothing but the leading 0 is under test. The GS1-128 cases further down use the same
         // number.
         o.aiCode = "01";
         o.aiData1 = "1";
         AddRow(o, "3103", "001750");
       },
       0, "", ""},
      {"DataBarGtinAccepted", kSymDataBarExpanded, "9001234567890",
       [](CLabelObject& o) {
         o.aiCode = "01";
         o.aiData1 = "8";
         AddRow(o, "3103", "001750");
       },
       0, "", ""},
      {"DataBarOtherFirstRow", kSymDataBarExpanded, "800123456789",
       [](CLabelObject& o) {
         o.aiCode = "01";
         o.aiData1 = "7";  // a GTIN-13 with its check digit
         AddRow(o, "10", "LOT7");
       },
       0, "", ""},
      {"DataBarTooManyCharacters", kSymDataBarExpanded, std::string(60, 'A'),
       [](CLabelObject& o) {
         o.aiCode = "10";
         // Cleared so that no default digit can join the letters: the message must count exactly
         // 60. It quotes the first 40 characters and an ellipsis.
         o.aiData1.clear();
       },
       1,
       "This data cannot be printed as it is: (10) \"" + std::string(40, 'A') +
           "...\" has 60 characters; (10) holds at most 20.",
       "Invalid Data"},
      {"DataBarTooManyInTheRows", kSymDataBarExpanded, "ABC",
       [](CLabelObject& o) {
         o.aiCode = "10";
         o.aiData1.clear();
         // The limit applies to each row by itself. Thirty characters break the limit of (21),
         // while the thirty in (240) are within its own, so the message names (21).
         AddRow(o, "21", std::string(30, 'B'));
         AddRow(o, "240", std::string(30, 'C'));
       },
       1,
       "This data cannot be printed as it is: (21) \"" + std::string(30, 'B') +
           "\" has 30 characters; (21) holds at most 20.",
       "Invalid Data"},
      {"DataBarFromADatabase", kSymDataBarExpanded, std::string(60, 'A'),
       [](CLabelObject& o) {
         o.aiCode = "10";
         // The 60 characters refused for (10) above are accepted here without a message, because
         // the data comes from a database and is not the text that was typed.
         o.dataSource = sourceDatabase;
       },
       0, "", ""},
      // GS1 data prints as typed or is refused: a wrong check digit is not replaced by the right one.
      {"Gs1_128WrongCheckDigit", kSymGS1_128, "0401234567890",
       [](CLabelObject& o) {
         o.aiCode = "01";
         o.aiData1 = "0";
       },
       1,
       "This data cannot be printed as it is: (01) \"04012345678900\" ends in the check digit 0 where 1 belongs.",
       "Invalid Data"},
      {"Gs1_128RightCheckDigit", kSymGS1_128, "0401234567890",
       [](CLabelObject& o) {
         o.aiCode = "01";
         o.aiData1 = "1";
         AddRow(o, "17", "260131");
       },
       0, "", ""},
      {"Gs1_128BadDateRow", kSymGS1_128, "0401234567890",
       [](CLabelObject& o) {
         o.aiCode = "01";
         o.aiData1 = "1";
         // The month is 13. The GTIN in front is the accepted one from the case before, so the
         // date is the one thing left to refuse.
         AddRow(o, "17", "261331");
       },
       1, "This data cannot be printed as it is: (17) \"261331\" is not a date (YYMMDD).", "Invalid Data"},
      {"DataBarLettersInGtin", kSymDataBarExpanded, "040123ABC7890",
       [](CLabelObject& o) {
         // Three letters are wrong, and the message names the first of them. The quoted text
         // includes the digit from aiData1, so it is the composed data that is judged.
         o.aiCode = "01";
         o.aiData1 = "1";
       },
       1, "This data cannot be printed as it is: (01) \"040123ABC78901\" holds \"A\", which (01) cannot carry.",
       "Invalid Data"},
      {"QrTooLong", kSymQRCode, std::string(3000, 'a'), NoSetUp, 1,
       "This data cannot be printed as it is: \"" + std::string(40, 'a') +
           "\u2026\": 3003 data codewords are more than the 2334 the largest QR Code barcode (version 40) "
                    "at error correction level M holds.",
       "Invalid Data"},
      {"QrFits", kSymQRCode, std::string(2000, 'a'), NoSetUp, 0, "", ""},
      {"QrFitsOnlyAtLevelL", kSymQRCode, std::string(2500, 'a'), [](CLabelObject& o) { o.qrErrorLevel = 'L'; }, 0, "",
       ""},
      {"MicroQrTooLong", kSymMicroQR, std::string(40, '7'), NoSetUp, 1,
       "This data cannot be printed as it is: \"" + std::string(40, '7') +
           "\": 143 data bits are more than the 112 the largest Micro QR Code barcode (M4) at error correction level "
           "M holds.",
       "Invalid Data"},
      {"MicroQrMask5IsAutomatic", kSymMicroQR, "12345", [](CLabelObject& o) { o.qrMask = 5; }, 0, "", ""},
      {"MicroQrMask7IsAutomatic", kSymMicroQR, "12345", [](CLabelObject& o) { o.qrMask = 7; }, 0, "", ""},
      {"MicroPdfSmallestSizeTooSmall", kSymMicroPDF417, std::string(60, 'x'),
       [](CLabelObject& o) { o.microPdfSize = 0; }, 1,
       "This data cannot be printed as it is: \"" + std::string(40, 'x') +
           "\u2026\": 32 data codewords are more than the 4 a MicroPDF417 barcode of 1 column and 11 rows "
                    "holds.",
       "Invalid Data"},
      {"MicroPdfLargestSizeHoldsIt", kSymMicroPDF417, std::string(60, 'x'),
       [](CLabelObject& o) { o.microPdfSize = 33; }, 0, "", ""},
      // A size outside the table (a hand-made file) is the nearest size, as printing draws it.
      {"MicroPdfSizeBeyondTheTable", kSymMicroPDF417, "00", [](CLabelObject& o) { o.microPdfSize = 34; }, 0, "", ""},
      {"MicroPdfNegativeSize", kSymMicroPDF417, "00", [](CLabelObject& o) { o.microPdfSize = -1; }, 0, "", ""},
      {"DataMatrixTooLong", kSymDataMatrix, std::string(3000, 'a'), NoSetUp, 1,
       "This data cannot be printed as it is: \"" + std::string(40, 'a') +
           "\u2026\": 2002 data codewords are more than the 1558 the largest square Data Matrix barcode "
                    "(144 \u00D7 144) holds.",
       "Invalid Data"},
      {"DataMatrixFits", kSymDataMatrix, "ZENTAGRA", NoSetUp, 0, "", ""},
      {"Pdf417Fits", kSymPDF417, "ZENTAGRA", NoSetUp, 0, "", ""},
      {"Code128TooLong", kSymCode128, std::string(256, 'a'), NoSetUp, 1,
       "This data cannot be printed as it is: \"" + std::string(40, 'a') +
           "\u2026\": 256 characters are more than the 255 a Code 128 barcode carries.",
       "Invalid Data"},
      {"Code128LetterBeyondTheCodePage", kSymCode128, "Gda\u0144sk", NoSetUp, 1,
       "This data cannot be printed as it is: \"Gda\u0144sk\": the letter \"\u0144\" cannot be carried by a "
                "Code 128 barcode.",
       "Invalid Data"},
      {"Code128CarriesLatinLetters", kSymCode128, "M\u00FCller", NoSetUp, 0, "", ""},
      {"Code128ALowerCase", kSymCode128A, "abc", NoSetUp, 1,
       "This data cannot be printed as it is: \"abc\": the letter \"a\" cannot be carried by a Code 128A barcode.",
       "Invalid Data"},
      // In every mode the data is the program's text (Auto and Kanji mode store Shift JIS only in the file).
      {"QrCarriesTheLetter", kSymQRCode, "Gda\u0144sk", [](CLabelObject& o) { o.qrStartMode = 4; }, 0, "",
       ""},
      {"QrCarriesKanjiTypedInKanjiMode", kSymQRCode, "\u6570\u91CF 12", [](CLabelObject& o) { o.qrStartMode = 3; },
       0, "", ""},
      // A letter that Shift JIS lacks, typed in Auto or Kanji mode, is carried as itself (never as "?").
      {"QrCarriesALetterShiftJisLacksInAutoMode", kSymQRCode, "M\u00FCller", [](CLabelObject& o) { o.qrStartMode = 0; },
       0, "", ""},
      {"MicroQrCarriesALetterShiftJisLacksInKanjiMode", kSymMicroQR, "M\u00FCller",
       [](CLabelObject& o) { o.qrStartMode = 3; }, 0, "", ""},
  };
  // Every case runs on its own object and recorder. The case's data is given twice, in the object
  // and as the entered text, as the page does after saving its fields to the object.
  for (const CheckCase& c : cases) {
    auto o = Barcode(c.symbology, c.data);
    c.setUp(*o);
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    DataCheckInput input;
    input.enteredText = c.data;
    EXPECT_EQ(CheckBarcodeData(*o, c.symbology, input), c.result) << c.name;
    if (c.message.empty()) {
      // The text after << is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(messages.shown.empty()) << c.name << ": " << messages.shown.front().text;
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u) << c.name;
    EXPECT_EQ(messages.shown[0].text, c.message) << c.name;
    EXPECT_EQ(messages.shown[0].title, c.title) << c.name;
    // A refusal offers OK alone: the user is told and not asked, so the result cannot depend on an
    // answer.
    EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION) << c.name;
  }
}

// OK on typed data that prints, in a symbol the print on the designer's printer would refuse, says why in the
// print's own words and keeps the data: the printer and the symbol's size may still change.
TEST(CheckBarcodeData, ASymbolThePrintWouldRefuseIsTakenWithThePrintsReason) {
  // One dot at 203 dpi is 1/203 in, about 0.0049 in. Bars of 0.001 in are a fifth of a dot and
  // bars of 0.01 in about two dots. The twenty characters of the second case need 22 × 11 + 13 =
  // 255 modules, which at 0.04 in make 10.2 in.
  struct Case {
    const char* what;
    const char* data;
    double moduleInches;
    int32_t printerDpi;
    int32_t result;
    const char* reason;  // empty: nothing said
  } cases[] = {
      {"bars of 0.001 in at 203 dpi", "ZT-4711", 0.001, 203, 0,
       "narrower than one dot (0.0049 in) of a printer at 203 dpi"},
      {"bars of 0.04 in past the label's right edge", "ZT-2026/Lot 00417abc", 0.04, 203, 0,
       "the barcode would be cut off at the label's right edge"},
      {"bars of 0.01 in at 203 dpi", "ZT-4711", 0.01, 203, 0, ""},
      {"no printer to judge for", "ZT-4711", 0.001, 0, 0, ""},
      {"data Code 128 cannot carry in bars too fine", "\u0645", 0.001, 203, 1, "This data cannot be printed as it is: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LabelState label;
    label.stock.PaperOrientation = 'P';
    label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 1.5f;
    auto o = Barcode(kSymCode128, c.data);
    // Automatic sizing is switched off so that the case's module width is the one judged, and the
    // readable text is left out so that the bars alone decide.
    o->autoSize = 0;
    o->hrShowText = 0;
    o->moduleWidth = o->moduleWidthShown = c.moduleInches;
    o->left = 144, o->top = -144, o->width = 5000, o->height = -1000;
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    DataCheckInput input;
    input.enteredText = o->data;
    input.printerDpi = c.printerDpi;
    // The edges come from the same label that LabelRefusal judges at the end, so both answers rest
    // on one rectangle.
    input.labelEdges = LabelEdges(label);
    EXPECT_EQ(CheckBarcodeData(*o, kSymCode128, input), c.result);
    // Checked in every case, including those where the symbol was measured for the printer: that
    // measuring must not leave data in the object's generator either.
    EXPECT_EQ(o->generator.GetData(), CBarcodeGenerator().GetData()) << "the object's own generator is not used";
    if (!*c.reason) {
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& said = messages.shown[0].text;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    // Data that cannot print is refused first. The bars of this case are too fine as well, yet one
    // message appears, about the data, and the result is 1 and not 0.
    if (c.result == 1) {
      EXPECT_EQ(messages.shown[0].title, "Invalid Data") << "data that cannot print is refused as before";
      continue;
    }
    // The reason is cut out from behind the first ": " up to the full stop. In a text of 20
    // characters with the colon at 5 it starts at 7 and is 20 - 5 - 3 = 12 characters long, which
    // leaves out the last one.
    EXPECT_EQ(messages.shown[0].title, "Note");
    // The reason is the print's: the print of the same label refuses it with these very words.
    const std::string why = said.substr(said.find(": ") + 2, said.size() - said.find(": ") - 3);
    // The label takes over the object here, and `o` is null afterwards, so every check on the
    // object has to come before this line.
    label.objects.push_back(std::move(o));
    const std::optional<std::string> refused = LabelRefusal(label, 1, 1, c.printerDpi);
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find(why), std::string::npos) << *refused << "\n" << why;
  }
}

TEST(CheckBarcodeData, RichTextBytesGoToTheDebugStreamAndTheRtfIsKept) {
  auto o = Barcode(kSymQRCode, "\x93\xFA\x96\x7B");
  o->qrStartMode = 3;
  std::ostringstream out;
  DataCheckInput input;
  input.enteredText = "\x93\xFA\x96\x7B";
  input.fromRichEdit = true;
  input.richTextRtf = "{\\rtf1 kanji}";
  input.debug = true;
  // Without a stream of its own the check would write to standard error, and the text compared
  // below would be empty.
  input.debugOut = &out;
  EXPECT_EQ(CheckBarcodeData(*o, kSymQRCode, input), 0);
  EXPECT_EQ(o->dataRtf, "{\\rtf1 kanji}");
  // The dump works on single bytes and does not join the bytes of a two-byte character, so four
  // bytes give four lines and 0x7b appears as a brace.
  EXPECT_EQ(out.str(), "0x93 (\x93)\n0xfa (\xFA)\n0x96 (\x96)\n0x7b ({)\n");

  std::ostringstream quiet;
  // The stream is still handed over, so it is the switch alone that keeps it empty.
  input.debug = false;
  input.debugOut = &quiet;
  CheckBarcodeData(*o, kSymQRCode, input);
  EXPECT_TRUE(quiet.str().empty());
  // The length is given because a string made from the literal alone would end at the zero byte,
  // and the "(null)" line would not be tested.
  EXPECT_EQ(RichTextByteLines(std::string("A\0", 2)), (std::vector<std::string>{"0x41 (A)", "0x0 (null)"}));
}

// With no rows and no columns there is no room for data, so even two characters must be reported
// as too long. The draw parameters are all zero too, which leaves no usable size for a division.
TEST(MicroPdfSizes, TheGeneratorRefusesZeroByZeroWithoutDividingByIt) {
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymMicroPDF417);
  generator.SetRows(0);
  generator.SetColumns(0);
  generator.SetRowHeight(2);
  generator.SetData("00");
  const BarcodeDrawParams zeroed{};
  generator.SetDrawParams(&zeroed);
  EXPECT_EQ(generator.IsDataTooLong(), 1);
  // Starting from -1 shows that GetSymbolSize really writes the height: a call that left it alone
  // would fail the next check.
  int32_t width = -1, height = -1;
  generator.GetSymbolSize(width, height);
  EXPECT_EQ(height, 0);
}

}  // namespace
