/*
 * Tests the number rules on plain strings, with no symbol built or drawn. Tables of known numbers
 * cover both directions of UPC-E conversion and their refusals, and a sweep over many codes then
 * confirms that the directions agree. The parity tests include input that has no table row.
 */
#include "barcode/linear/ean_upc_rules.h"

#include <gtest/gtest.h>

#include "platform/core/text.h"

namespace zt::eanupc {
namespace {

// The lengths vary from 7 to 12 digits because weighting starts at the last one. The all-zero
// number guards the case where the result must be 0 and not 10.
TEST(EanUpcRules, Gs1CheckDigits) {
  struct Case { const char* digits; int check; };
  const Case cases[] = {
      {"400638133393", 1}, {"03600029145", 2}, {"9638507", 4}, {"000000000000", 0},
      {"978316148410", 0}, {"977031784700", 1}, {"977000000000", 3}, {"04210000526", 4},
      {"01200000045", 4},  {"978030640615", 7}, {"979012345678", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(Gs1CheckDigit(c.digits), c.check) << c.digits;
}

// Refused rows lie just past a limit: item number 1000 where 999 is the most, 100 where 99 is, 10
// where 9 is, and 4 where 5 is the least.
TEST(EanUpcRules, UpcACompressionRows) {
  struct Case { const char* upcA; const char* compressed; };  // nullptr: no UPC-E form
  const Case cases[] = {
      {"04210000526", "0425261"}, {"01200000045", "0120450"}, {"01230000045", "0123453"},
      {"01234000005", "0123454"}, {"01234500007", "0123457"}, {"11234500007", "1123457"},
      {"00000000000", "0000000"}, {"01210000999", "0129991"}, {"01234567890", nullptr},
      {"01234500004", nullptr},   {"01200001000", nullptr},   {"01230000100", nullptr},
      {"01234000010", nullptr},   {"0123450000", nullptr},    {"0123450000a", nullptr},
      // Number systems without UPC-E parity rows have no UPC-E form.
      {"21234500007", nullptr},   {"91200000045", nullptr},
  };
  for (const auto& c : cases) {
    std::string t = c.upcA;
    bool ok = CompressUPCA(t);
    EXPECT_EQ(ok, c.compressed != nullptr) << c.upcA;
    // A refused number must come back unchanged, so the input itself is then the expected text.
    EXPECT_EQ(t, c.compressed ? c.compressed : c.upcA) << c.upcA;
  }
}

TEST(EanUpcRules, UpcEExpansionRows) {
  struct Case { const char* upcE; const char* upcA; };
  const Case cases[] = {
      {"425261", "04210000526"}, {"120453", "01200000045"}, {"123453", "01230000045"},
      {"123454", "01234000005"}, {"123457", "01234500007"}, {"000000", "00000000000"},
      {"12345a", ""},            {"123", ""},
  };
  for (const auto& c : cases) {
    std::string t = c.upcE;
    ExpandUPCE(t);
    EXPECT_EQ(t, c.upcA) << c.upcE;
  }
}

// The comparison is between expanded numbers, not codes, because several codes can name one
// number: 120453 expands to 01200000045, which compresses to 120450. A step of 7 shares no factor
// with 10, so all ten last digits occur.
TEST(EanUpcRules, EveryUpcECodeExpandsToANumberWithACanonicalForm) {
  for (int v = 0; v < 1000000; v += 7) {
    std::string code = Format("%06d", v);
    std::string upcA = code;
    ExpandUPCE(upcA);
    ASSERT_EQ(upcA.size(), 11u) << code;
    std::string compressed = upcA;
    ASSERT_TRUE(CompressUPCA(compressed)) << code;
    // Expansion takes only the six digits, so the leading number-system digit is removed first.
    std::string again = compressed.substr(1);
    ExpandUPCE(again);
    ASSERT_EQ(again, upcA) << code;
  }
}

TEST(EanUpcRules, DigitFieldRange) {
  EXPECT_TRUE(IsDigitFieldInRange("0123400999", 5, 5, 0, 999));
  EXPECT_FALSE(IsDigitFieldInRange("0123401000", 5, 5, 0, 999));
  EXPECT_FALSE(IsDigitFieldInRange("01234009a9", 5, 5, 0, 999));
  // Five characters from index 2 would run past the end of a four-character text.
  EXPECT_FALSE(IsDigitFieldInRange("0123", 2, 5, 0, 999));
}

TEST(EanUpcRules, UpcEParityFollowsCheckDigitAndNumberSystem) {
  // A 1 means set B, so check digit 4 gives BABBAA in number system 0 and the exact inverse in
  // system 1.
  const int check4[6] = {1, 0, 1, 1, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(UpcEParity('4', '0', i), check4[i]);
    EXPECT_EQ(UpcEParity('4', '1', i), 1 - check4[i]);
    EXPECT_EQ(UpcEParity('4', '2', i), 0) << "no row for number system 2";
  }
}

TEST(EanUpcRules, AddOnParities) {
  // The odd places sum to 14 and the even ones to 11, so 3 x 14 + 9 x 11 = 141 and the value is 1.
  EXPECT_EQ(AddOn5CheckValue("52495"), 1);
  EXPECT_EQ(AddOn5CheckValue("00000"), 0);
  EXPECT_EQ(AddOn5CheckValue("12345"), 1);
  EXPECT_EQ(AddOn2ParityRow("12"), 0);
  EXPECT_EQ(AddOn2ParityRow("53"), 1);
  EXPECT_EQ(AddOn2ParityRow("02"), 2);
  EXPECT_EQ(AddOn2ParityRow("00"), 0);
  EXPECT_EQ(AddOn2ParityRow("99"), 3);
  // Characters that are not digits select no row of the table; row 0 stands in.
  EXPECT_EQ(AddOn2ParityRow("1A"), 0);
  EXPECT_EQ(AddOn2ParityRow("!!"), 0);
  EXPECT_EQ(AddOn2ParityRow(""), 0);
}

}  // namespace
}  // namespace zt::eanupc
