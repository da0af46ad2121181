// The columns of the symbology defaults that the property pages read, row by row.
#include <gtest/gtest.h>

#include "barcode/entry_forms.h"
#include "barcode/symbology_table.h"

namespace zt {
namespace {

// Marks the rows whose code explanation is their key.
const char kKeyMark[] = "";
// The address of kKeyMark is the mark, not its text. The loop below compares pointers, so a row
// must use kKey itself, and a string literal with the same text would not count as the mark.
const char* const kKey = kKeyMark;

// Short aliases keep each row of expected values within a line or two.
constexpr DataPageKeys kAscii = DataPageKeys::ascii, kDigits = DataPageKeys::digits,
                       kCodabar = DataPageKeys::codabar, kCode39 = DataPageKeys::code39,
                       kCode93 = DataPageKeys::code93, k128A = DataPageKeys::code128A,
                       k128B = DataPageKeys::code128B, kRoyalMail = DataPageKeys::royalMail;

// The expected values are written out here and not taken from the table's own rows, so a changed
// default has to be changed in both places. A mismatch prints the id of its row, since all rows
// share the same checks.
TEST(SymbologyPageColumnsTest, EveryRowHoldsThePagesValues) {
  // One expected row, initialized by position. Neighbouring numbers share a type, so two swapped
  // values still compile and show up only as failed checks.
  struct Row {
    int32_t id;
    const char* key;
    // Checked against dataEntryKind: 1 fields, 2 free text, 3 GS1, 4 UPC-E. Row 12 is the only one
    // with 4 and row 11 the only one with 3.
    int32_t style;
    // Not a column of SymbologyInfo; it is checked against the entry row of the same id.
    DataPageKeys keys;
    // The limit is negated as in the record, so -12 allows 12 characters and 0 means no limit.
    // checkShown is compared with checkDigitField and special with specialCharacters.
    int32_t limit, checkShown, special;
    const char* sample;
    const char* codeExplanation;  // nullptr: not read by the pages
    const char* checkExplanation;
    // checkRule holds CheckDigitOption values: 0 always, 1 never, 2 optional and on, 3 optional
    // and off. Code 39 has 3, while both 2 of 5 codes have 2.
    int32_t checkRule, addOn;
    const char* prefix;
  };
  // Each row is looked up by its id, so the order here is only for reading. The loop checks just
  // the rows listed, so a new symbology needs a row of its own besides the new count.
  const Row rows[] = {
      {0, "EAN13", 1, kDigits, -12, 1, 0, "012345678901", "Country Code\n+Product Specific Code", "Check Digit (1 Digit)", 0,
       1, ""},
      {1, "RATIONALCODABAR", 1, kCodabar, -255, 0, 0, "12345678", "Codabar Code", "", 1, 0, ""},
      {2, "CODE128", 2, kAscii, -255, 1, 1, "12345678", "Code 128", "CheckSum", 0, 0, ""},
      {3, "CODE128A", 1, k128A, -255, 1, 0, "12345678", "Code 128 Subset A\nNo lower case letters", "CheckSum", 0, 0, ""},
      {4, "CODE128B", 1, k128B, -255, 1, 0, "12345678", "Code 128 Subset B\nNo Control Characters", "CheckSum", 0, 0, ""},
      {5, "CODE128C", 1, kDigits, -256, 1, 0, "12345678", "Code 128 Subset C\nNumeric Only", "CheckSum", 0, 0, ""},
      {6, "CODE93", 1, kCode93, -255, 1, 0, "12345678", "Code 93", "Modulo 47 Check Character C\nModulo 47 Check Character K",
       0, 0, ""},
      {7, "PDF417", 2, kAscii, -5000, 0, 1, "12345678", "PDF417", "", 1, 0, ""},
      {8, "UPCA", 1, kDigits, -11, 1, 0, "01234567890", "Number System Character\n+Manufacturer's Number\n+Product Number",
       "Check Digit (1 Digit)", 0, 1, ""},
      {9, "ISSN", 1, kDigits, -9, 1, 0, "026435900",
       "Part I (4 Digits)\n+Part II (3 Digits)\n+Issue Code (2 Digits) [00 - for Normal Issues]",
       "Check Digit (1 Digit)", 0, 1, "977"},
      {10, "ISBN", 1, kDigits, -9, 1, 0, "091126113",
       "Group Identifier (1 to 5 Digits)\n+Publisher Prefix (1 to 7 Digits)\n+Title Identifier (1 to 6 Digits)",
       "Check Digit (1 Digit)", 0, 1, "978"},
      {11, "GS1-128 (UCCEAN128)", 3, kAscii, 0, 1, 0, "12345678901234567", "GS1-128 (UCCEAN128)",
       "Check Digit (1 Digit) Not shown in Human Readable text label", 0, 0, ""},
      {12, "UPCE", 4, kDigits, -10, 1, 0, "4210000526", "Manufacturer's Number\n+ Product Number", "Check Digit (1 Digit)", 0,
       1, "0"},
      {13, "UPCEXT2", 1, kDigits, -2, 0, 0, "01",
       "Two digit supplementary code, used in combination with other barcodes such as ISBN and EAN.", "", 1, 0, ""},
      {14, "UPCEXT5", 1, kDigits, -5, 0, 0, "12345", "Five digit supplementary code", "", 1, 0, ""},
      {15, "POSTNET", 1, kDigits, -11, 1, 0, "97264",
       "Zip (5 Digit)\n+ Mail Stop (4 Digit) (Optional)\n+ Delivery Point (2 Digit) (Optional)",
       "Check Digit (1 Digit)", 0, 0, ""},
      {16, "CODE39ASCII", 2, kAscii, -255, 1, 1, "12345678", "Code 39 Full Ascii",
       "Check Digit Character (1 Character) (Optional)", 3, 0, ""},
      {17, "EAN8", 1, kDigits, -7, 1, 0, "1234567", "Country Code\n+Product Specific Code", "Check Digit (1 Digit)", 0, 1,
       ""},
      {18, "S2OF5", 1, kDigits, -255, 1, 0, "12345678", "Industrial 2 of 5 Code",
       "Check Digit Character (1 Character) (Optional)", 2, 0, ""},
      {19, "I2OF5", 1, kDigits, -255, 1, 0, "1234567", "Interleave 2 of 5 Code",
       "Check Digit Character (1 Character) (Optional)", 2, 0, ""},
      {20, "CODE39", 1, kCode39, -255, 1, 0, "12345678", "Code 39", "Check Digit Character (1 Character) (Optional)", 3, 0,
       ""},
      {21, "MSI", 1, kDigits, -34, 1, 0, "12345678", "MSI", "Check Digit Character (1 Character)", 0, 0, ""},
      {22, "GS1 DataBar-14 (RSS14)", 1, kDigits, -13, 1, 0, "2001234567890", kKey, "Check Digit Character (1 Character)", 1,
       0, "01"},
      {23, "GS1 DataBar Truncated (RSS14Truncated)", 1, kDigits, -13, 1, 0, "0001234567890", kKey,
       "Check Digit Character (1 Character)", 1, 0, "01"},
      {24, "GS1 DataBar Stacked (RSS14Stacked)", 1, kDigits, -13, 1, 0, "0001234567890", kKey,
       "Check Digit Character (1 Character)", 1, 0, "01"},
      {25, "GS1 DataBar Stacked Omnidirectional (RSS14STACKEDOMNIDIRECTIONAL)", 1, kDigits, -13, 1, 0, "0003456789012", kKey,
       "Check Digit Character (1 Character)", 1, 0, "01"},
      {26, "GS1 DataBar Limited (RSS14Limited)", 1, kDigits, -13, 1, 0, "1501234567890", kKey,
       "Check Digit Character (1 Character)", 1, 0, "01"},
      {27, "DATAMATRIX", 2, kAscii, -5000, 0, 1, "12345678", "DATAMATRIX", "", 0, 0, ""},
      {28, "QR", 2, kAscii, -5000, 0, 1, "12345678", "QR Code", "", 0, 0, ""},
      {29, "HIBC", 1, kCode39, -250, 1, 0, "12345678", "HIBC", "CheckSum", 0, 0, ""},
      {30, "MICRO QR", 2, kAscii, -35, 0, 1, "12345678", "MicroQR Code", "", 0, 0, ""},
      {31, "AUSTRALIAN POST 4-STATE", 1, kDigits, -8, 0, 0, "12345678", "(8 Digits)", "Check Digit (1 Digit)", 1, 0, "11"},
      {32, "ROYAL MAIL CUSTOMER BARCODE", 1, kRoyalMail, -9, 1, 0, "12345678", "7 to 9 characters  0..9, A..Z, '(', ')'",
       "Check Digit (1 Digit)", 0, 0, ""},
      {33, "USPS ONECODE", 1, kAscii, -31, 0, 0, "01234567094987654321", nullptr, "Check Digit (1 Digit)", 0, 0, ""},
      {34, "GS1 DataBar-14 Expanded (RSS14 Expanded)", 1, kAscii, -200, 0, 0, "9000000000000",
       "GS1 DataBar-14 (RSS14 Expanded)", "Check Digit Character (1 Character)", 0, 0, ""},
      {35, "MICROPDF417", 2, kAscii, -500, 0, 1, "12345", "MICROPDF417", "", 1, 0, ""},
  };
  // A local table leaves the one of ProgramSymbologyTable() as it is.
  SymbologyTable table;
  FillSymbologyTable(table);
  // A wrong count ends the test at once, before the single rows are compared.
  ASSERT_EQ(table.count, 36);
  for (const Row& r : rows) {
    const SymbologyInfo* info = table.Find(r.id);
    // ASSERT stops the test here, because the checks below read through the pointer.
    ASSERT_NE(info, nullptr) << r.id;
    // A std::string against a const char*, so the contents are compared and not the addresses.
    EXPECT_EQ(info->keyName, r.key) << r.id;
    EXPECT_EQ(info->dataEntryKind, r.style) << r.id;
    // The entry row is read without a null check, so each id listed above must have one in the
    // entry forms.
    EXPECT_EQ(EntryRowOf(r.id)->dataPageKeys, r.keys) << r.id;
    // The limit is worked out from the entry row during the fill, so this also notices a change in
    // the entry forms. Code 128 C has -256 where Code 128 A and B have -255.
    EXPECT_EQ(info->lengthLimit, r.limit) << r.id;
    EXPECT_EQ(info->checkDigitField, r.checkShown) << r.id;
    EXPECT_EQ(info->specialCharacters, r.special) << r.id;
    EXPECT_EQ(info->sampleData, r.sample) << r.id;
    // This branch comes first because kKey is not null either, and the next one would compare the
    // mark's own text. Row 22 must then explain itself as "GS1 DataBar-14 (RSS14)", its key. Row
    // 34 spells its text out, since its explanation differs from its key.
    if (r.codeExplanation == kKey) {
      EXPECT_EQ(info->codeExplanation, r.key) << r.id;
    } else if (r.codeExplanation) {
      // Row 33 has nullptr and takes neither branch; comparing a std::string with a null pointer
      // would be undefined.
      EXPECT_EQ(info->codeExplanation, r.codeExplanation) << r.id;
    }
    EXPECT_EQ(info->checkDigitExplanation, r.checkExplanation) << r.id;
    EXPECT_EQ(info->checkDigitOption, r.checkRule) << r.id;
    EXPECT_EQ(info->addOnAllowed, r.addOn) << r.id;
    EXPECT_EQ(info->prefix, r.prefix) << r.id;
    // Codabar is the only symbology whose start and stop characters the user chooses, so they are
    // worked out from the id and need no columns in Row.
    EXPECT_EQ(info->startCharacter, r.id == kSymCodabar ? 1 : 0) << r.id;
    EXPECT_EQ(info->stopCharacter, r.id == kSymCodabar ? 1 : 0) << r.id;
    // The wording is not compared here, only that the string table or the literal gave some text.
    EXPECT_FALSE(info->description.empty()) << r.id;
  }
  // 36 is the first id past the end and -1 the nearest one below the range, so both bounds of Find
  // are tried.
  EXPECT_EQ(table.Find(36), nullptr);
  EXPECT_EQ(table.Find(-1), nullptr);
}

}  // namespace
}  // namespace zt
