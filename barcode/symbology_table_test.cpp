/*
 * Checks the filled symbology table: ids and key names, texts, a sample of the defaults, and rules
 * that hold across all rows. Most tests use a fixture that fills a table of its own, so they do
 * not depend on each other or on the shared program table. Two plain tests look at tables that
 * must still be empty.
 */
#include "barcode/symbology_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace zt {
namespace {

class SymbologyTableTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so the table is filled again each time.
  void SetUp() override { FillSymbologyTable(table); }
  // Dereferences without a check, so it may be called only with ids from 0 to 35 and after the
  // fill.
  const SymbologyInfo& Row(int32_t id) { return *table.Find(id); }
  SymbologyTable table;
};

// Not a fixture test, because SetUp would fill the table.
TEST(SymbologyTableEmpty, ReadersRefuseAnUnfilledTable) {
  SymbologyTable empty;
  EXPECT_EQ(empty.Find(0), nullptr);
  // The name exists in a filled table, so the -1 comes from the count of 0 and not from an unknown
  // name.
  EXPECT_EQ(empty.IdOfKeyName("EAN13"), -1);
}

TEST_F(SymbologyTableTest, HasThirtySixDistinctKeyNamesInIdOrder) {
  EXPECT_EQ(table.count, 36);
  std::set<std::string> names;
  for (int32_t id = 0; id < 36; ++id) {
    // Has to stop the test on null, since Row(id) in the next lines reads through the same
    // pointer.
    ASSERT_NE(table.Find(id), nullptr);
    // insert reports false in second for a name already in the set, which is how a duplicate key
    // name shows up.
    EXPECT_TRUE(names.insert(Row(id).keyName).second) << id;
    // The way back from name to id works only while names are unique, because the search returns
    // the first match.
    EXPECT_EQ(table.IdOfKeyName(Row(id).keyName), id);
  }
  EXPECT_EQ(table.Find(-1), nullptr);
  EXPECT_EQ(table.Find(36), nullptr);
  EXPECT_EQ(Row(kSymEAN13).keyName, "EAN13");
  EXPECT_EQ(Row(kSymCodabar).keyName, "RATIONALCODABAR");
  EXPECT_EQ(Row(kSymCode128C).keyName, "CODE128C");
  EXPECT_EQ(Row(kSymGS1_128).keyName, "GS1-128 (UCCEAN128)");
  EXPECT_EQ(Row(kSymDataBarStackedOmni).keyName,
            "GS1 DataBar Stacked Omnidirectional (RSS14STACKEDOMNIDIRECTIONAL)");
  EXPECT_EQ(Row(kSymMicroPDF417).keyName, "MICROPDF417");
  // Drops compare exactly.
  EXPECT_EQ(table.IdOfKeyName("code128"), -1);
}

TEST_F(SymbologyTableTest, TextsComeFromTheStringTableVerbatim) {
  EXPECT_EQ(Row(kSymCode128).description,
            "Code128 is a dense symbol that is widely in used especially for certain shipping labels.");
  EXPECT_EQ(Row(kSymCode128).codeExplanation, "Code 128");
  EXPECT_EQ(Row(kSymCode128).checkDigitExplanation, "CheckSum");
  EXPECT_EQ(Row(kSymCode128A).codeExplanation, "Code 128 Subset A\nNo lower case letters");
  EXPECT_EQ(Row(kSymCodabar).checkDigitExplanation, "");
  // Typographic quotes and ellipsis.
  EXPECT_NE(Row(kSymISBN).description.find("\u201C" "978\u201D"), std::string::npos);
  // The escape is encoded by the compiler, so this holds only if the loaded text uses the same
  // encoding as narrow literals.
  EXPECT_TRUE(Row(kSymGS1_128).description.ends_with("\u2026"));
  // The two spaces belong to the stored text; nothing may collapse them.
  EXPECT_NE(Row(kSymAusPost).description.find("Barcode  barcode"), std::string::npos);
  EXPECT_EQ(Row(kSymRoyalMail).codeExplanation, "7 to 9 characters  0..9, A..Z, '(', ')'");
  // The text ends in a space, and loading must not trim it.
  EXPECT_EQ(Row(kSymMicroPDF417).description.back(), ' ');
  // This description and the next are literals in the table and do not come from string ids. Just
  // their beginnings are compared.
  EXPECT_EQ(Row(kSymHIBC).description.substr(0, 20), "HIBC (Health Industr");
  EXPECT_EQ(Row(kSymUSPSOneCode).description.substr(0, 12), "USPS OneCode");
  EXPECT_FALSE(Row(kSymUSPSOneCode).codeExplanation.empty());
  for (int32_t id = 0; id < 36; ++id) EXPECT_FALSE(Row(id).description.empty()) << id;
}

// Picks rows whose values differ from the usual ones, so that a column shifted by one place is
// likely to be noticed.
TEST_F(SymbologyTableTest, DefaultsOfSampleRows) {
  const SymbologyInfo& ean = Row(kSymEAN13);
  EXPECT_EQ(ean.extendedStyle, 1);
  EXPECT_EQ(ean.startStopInText, kTextNever);
  EXPECT_EQ(ean.addOnAllowed, 1);
  EXPECT_EQ(ean.sampleData, "012345678901");
  EXPECT_EQ(ean.lengthLimit, -12);

  const SymbologyInfo& postnet = Row(kSymPostnet);
  EXPECT_EQ(postnet.placementFixed, 1);
  // 3 is Justified.
  EXPECT_EQ(postnet.defaultAlignment, 3);
  EXPECT_DOUBLE_EQ(postnet.defaultRatio, 2.0);
  EXPECT_EQ(postnet.fixedSize, 1);

  const SymbologyInfo& codabar = Row(kSymCodabar);
  EXPECT_EQ(codabar.startCharacter, 1);
  EXPECT_EQ(codabar.stopCharacter, 1);
  EXPECT_EQ(codabar.ratioKind, kRatioFree);

  EXPECT_EQ(Row(kSymS2OF5).ratioKind, kRatioWhole);
  EXPECT_EQ(Row(kSymS2OF5).checkDigitOption, kCheckOptionalOn);
  EXPECT_EQ(Row(kSymCode39).checkDigitOption, kCheckOptionalOff);
  EXPECT_EQ(Row(kSymCode128).dataEntryKind, kEntryFreeText);
  EXPECT_EQ(Row(kSymCode128).specialCharacters, 1);
  EXPECT_EQ(Row(kSymGS1_128).dataEntryKind, kEntryGS1);
  EXPECT_EQ(Row(kSymUPCE).dataEntryKind, kEntryUPCE);
  EXPECT_EQ(Row(kSymUPCE).prefix, "0");
  EXPECT_EQ(Row(kSymISSN).alignmentFreeExtended, 1);
  // 1 is Top: the text of the supplement stands above its bars.
  EXPECT_EQ(Row(kSymUPCExt2).defaultPlacement, 1);
  EXPECT_EQ(Row(kSymDataBar14).prefix, "01");
  EXPECT_EQ(Row(kSymAusPost).prefix, "11");
  EXPECT_EQ(Row(kSymUSPSOneCode).sampleData, "01234567094987654321");
  // 20 digits of tracking code plus at most 11 of routing code make 31.
  EXPECT_EQ(Row(kSymUSPSOneCode).lengthLimit, -31);
}

TEST_F(SymbologyTableTest, GS1128HasNoLengthLimit) {
  EXPECT_EQ(Row(kSymGS1_128).lengthLimit, 0);
}

// Three prefix digits and nine sample digits make twelve; the thirteenth digit of an EAN-13 is the
// check digit.
TEST_F(SymbologyTableTest, BookNumbersArePrefixPlusSampleOfTwelveDigits) {
  EXPECT_EQ(Row(kSymISSN).prefix + Row(kSymISSN).sampleData, "977026435900");
  EXPECT_EQ(Row(kSymISBN).prefix + Row(kSymISBN).sampleData, "978091126113");
}

TEST_F(SymbologyTableTest, EveryLimitIsNegatedAndSamplesFitIt) {
  for (int32_t id = 0; id < 36; ++id) {
    const SymbologyInfo& r = Row(id);
    EXPECT_LE(r.lengthLimit, 0) << id;
    // A limit of 0 means none. Without this test the 17 digits of the GS1-128 sample would be
    // measured against 0 and fail.
    if (r.lengthLimit != 0) {
      // The limit is negated back before comparing: for EAN-13 a sample of 12 characters against
      // 12, which just fits.
      EXPECT_LE(static_cast<int>(r.sampleData.size()), -r.lengthLimit) << id;
    }
    // The next four checks keep both columns within their enums, 0 to 3 and 1 to 4.
    EXPECT_GE(r.checkDigitOption, 0);
    EXPECT_LE(r.checkDigitOption, 3);
    EXPECT_GE(r.dataEntryKind, 1);
    EXPECT_LE(r.dataEntryKind, 4);
  }
}

// Holds only while nothing else in the same process has filled the shared table, so other tests
// must fill tables of their own.
TEST(SymbologyTableProgram, IsEmptyUntilFilled) {
  // Nothing in the barcode engine fills it; the main frame does.
  EXPECT_EQ(ProgramSymbologyTable().count, 0);
}

}  // namespace
}  // namespace zt
