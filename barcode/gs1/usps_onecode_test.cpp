/*
 * Checks the encoding from its tables up to the finished bars. The table tests count distinct
 * entries to prove that nothing is missing or doubled, and the parameterized test compares every
 * intermediate result with a worked example, so a failure points to the stage that broke. The
 * remaining tests cover splitting by length, the largest values, refused data and the absence of
 * check and start/stop text. The last one compares whole bar strings with those of zint.
 */
#include "barcode/gs1/usps_onecode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "barcode/gs1/postal_test_support.h"
#include "barcode/gs1/usps_onecode_tables.h"

using namespace zt;

namespace {

// Passed to the zint helper so that its bars are spelled with the same letters as BarString uses.
const char kLetters[4] = {'F', 'A', 'D', 'T'};

TEST(USPSOneCodeTables, CharacterTablesHoldEveryValueOnce) {
  std::set<uint16_t> five(imb::kFiveOf13.begin(), imb::kFiveOf13.end());
  std::set<uint16_t> two(imb::kTwoOf13.begin(), imb::kTwoOf13.end());
  // There are 1287 ways to set 5 of 13 bits and 78 ways to set 2, so a set of the full table size
  // means no entry is repeated.
  EXPECT_EQ(five.size(), 1287u);
  EXPECT_EQ(two.size(), 78u);
  for (uint16_t v : five) EXPECT_EQ(std::popcount(v), 5);
  for (uint16_t v : two) EXPECT_EQ(std::popcount(v), 2);
  // Pairs of a value and its reverse from the front; the symmetric values fill the end.
  EXPECT_EQ(imb::kFiveOf13[0], 0x001F);
  EXPECT_EQ(imb::kFiveOf13[1], 0x1F00);
  EXPECT_EQ(imb::kFiveOf13[1286], imb::Reverse13(imb::kFiveOf13[1286]));
  EXPECT_EQ(imb::kTwoOf13[0], 0x0003);
  EXPECT_EQ(imb::kTwoOf13[1], 0x1800);
  EXPECT_EQ(imb::kTwoOf13[77], imb::Reverse13(imb::kTwoOf13[77]));
  int symmetricFive = 0;
  for (uint16_t v : imb::kFiveOf13) symmetricFive += v == imb::Reverse13(v);
  // A symmetric value with five bits has the middle bit set and two of the six mirrored pairs,
  // which gives 15 choices.
  EXPECT_EQ(symmetricFive, 15);
}

TEST(USPSOneCodeTables, EveryCharacterBitDrivesOneBarEnd) {
  std::set<int> used;
  for (const imb::BarSource& s : imb::kBarSources) {
    ASSERT_LT(s.descenderChar, 10);
    ASSERT_LT(s.ascenderChar, 10);
    ASSERT_LT(s.descenderBit, 13);
    ASSERT_LT(s.ascenderBit, 13);
    // Numbers the character bits 0 to 129. The limits asserted above keep two different bits from
    // sharing a number.
    used.insert(s.descenderChar * 13 + s.descenderBit);
    used.insert(s.ascenderChar * 13 + s.ascenderBit);
  }
  // 65 bars with two ends each use 130 bits, exactly the 10 x 13 available, so no bit is left out
  // or used twice.
  EXPECT_EQ(used.size(), 130u);
}

// The worked examples of USPS-B-3200 (tracking code 01234567094987654321 with no routing code and with the
// routing codes 01234, 012345678 and 01234567891), and the default data.
struct PublishedExample {
  std::string data;
  std::string valueText;
  uint16_t fcs;
  std::array<int32_t, 10> codewords;  // before orientation and frame check adjust A and J
  // As drawn, after the codeword adjustment and the complementing.
  std::array<int32_t, 10> characters;
  std::string bars;
};

class USPSPublished : public ::testing::TestWithParam<PublishedExample> {};

TEST_P(USPSPublished, ValueFrameCheckCodewordsCharactersAndBars) {
  const PublishedExample& x = GetParam();
  CUSPSOneCodeEncoder e;
  e.Setup({.checkDigit = 1, .data = x.data, .moduleWidth = 10.0, .barHeight = 500.0});
  EXPECT_EQ(e.GetValueText(), x.valueText);
  EXPECT_EQ(e.GetFrameCheckSequence(), x.fcs);
  // The encoder keeps only the adjusted codewords, so the plain ones are computed again from its
  // three fields.
  const imb::Value value = imb::BinaryValue(e.GetBarcodeId(), e.GetTrackingCode(), e.GetRoutingCode());
  EXPECT_EQ(imb::Codewords(value), x.codewords);
  // The adjustment is repeated here without calling AdjustCodewords, so that function is tested
  // too. For the nine-digit routing code, A goes from 0 to 659 and J from 513 to 1026.
  std::array<int32_t, 10> adjusted = x.codewords;
  adjusted[9] *= 2;
  if (x.fcs & 0x400) adjusted[0] += 659;
  EXPECT_EQ(e.GetCodewords(), adjusted);
  EXPECT_EQ(e.GetCharacters(), x.characters);
  EXPECT_EQ(e.GetBarString(), x.bars);
}

// The first two frame check sequences have bit 10 clear and the other three have it set, so both
// cases of codeword A are covered. The all-zero data still has a value above zero, because an
// eleven-digit routing code adds 1000100001 even when it is all zeros.
INSTANTIATE_TEST_SUITE_P(
    Standard, USPSPublished,
    ::testing::Values(
        PublishedExample{"01234567094987654321",
                         "00000000001122103b5c2004b1",
                         0x051,
                         {0, 0, 0, 0, 559, 202, 508, 451, 124, 17},
                         {0x1FE0, 0x001F, 0x001F, 0x001F, 0x0ADB, 0x01A3, 0x1BC3, 0x1838, 0x012B, 0x0076},
                         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        PublishedExample{"0123456709498765432101234",
                         "0000000d138a87bab5cf3804b1",
                         0x065,
                         {0, 0, 15, 14, 290, 567, 385, 48, 388, 333},
                         {0x1FE0, 0x001F, 0x02BF, 0x0057, 0x0255, 0x18DB, 0x1B17, 0x009D, 0x030B, 0x0583},
                         "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        PublishedExample{"01234567094987654321012345678",
                         "000202bdc097711204d21804b1",
                         0x606,
                         {0, 110, 1113, 1363, 198, 413, 470, 468, 1333, 513},
                         {0x1154, 0x1F07, 0x01FE, 0x0110, 0x019A, 0x1298, 0x03A2, 0x03A1, 0x0084, 0x14EE},
                         "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        PublishedExample{"0123456709498765432101234567891",
                         "016907b2a24abc16a2e5c004b1",
                         0x751,
                         {14, 787, 607, 1022, 861, 19, 816, 1294, 35, 301},
                         {0x0DCB, 0x085C, 0x08E4, 0x0B06, 0x06DD, 0x1740, 0x17C6, 0x1200, 0x123F, 0x1B2B},
                         "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
        PublishedExample{"0000000000000000000000000000000",
                         "00a1932aa477a6bba026880000",
                         0x411,
                         {6, 714, 1192, 537, 1169, 170, 325, 749, 999, 276},
                         {0x172B, 0x0626, 0x1123, 0x12C4, 0x0D5E, 0x016A, 0x1628, 0x0C2C, 0x124A, 0x048D},
                         "FFADDDDDDDTADTDFTDDTTTATFADFDATFTAFADTAAADTADFTFDTTAFTTTDTDAADAAT"}));

// One encoder is set up three times with ever shorter data, which also shows that no routing code
// is left over from the set-up before.
TEST(USPSOneCode, SplitsTheDataByLength) {
  CUSPSOneCodeEncoder e;
  e.Setup({.checkDigit = 1, .data = "0123456709498765432101234567891", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetBarcodeId(), "01");
  EXPECT_EQ(e.GetTrackingCode(), "234567094987654321");
  EXPECT_EQ(e.GetRoutingCode(), "01234567891");
  e.Setup({.checkDigit = 1, .data = "0123456709498765432101234", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetRoutingCode(), "01234");
  e.Setup({.checkDigit = 1, .data = "01234567094987654321", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetRoutingCode(), "");
}

// The largest data of each length stays inside the 102 bits, and its codeword A inside 0..658.
TEST(USPSOneCode, LargestDataFitsTheValueRange) {
  // 94 is the largest identifier, as its second digit stops at 4. With eleven nines the routing
  // part is 101000100000 and the value about 5.050 x 10^30, just under 2^102, which is about 5.071
  // x 10^30.
  for (std::string routing : {"", "99999", "999999999", "99999999999"}) {
    const imb::Value v = imb::BinaryValue("94", std::string(18, '9'), routing);
    EXPECT_EQ(v >> 102, 0u) << routing;
    // A above 658 would run into the range that marks a set bit 10 of the frame check sequence.
    EXPECT_LE(imb::Codewords(v)[0], 658) << routing;
  }
}

// Data the symbol cannot carry never reaches the encoding, and nothing stands in for it: no bars.
TEST(USPSOneCode, SetupDrawsNothingForDataItCannotCarry) {
  // In turn: empty data, a second digit of 5, too few digits, a letter in the last of 20 places,
  // and too many digits.
  for (std::string bad : {std::string(), std::string("05234567094987654321"), std::string("1234"),
                          std::string("0123456709498765432x"), std::string(40, '1')}) {
    CUSPSOneCodeEncoder e;
    e.Setup({.checkDigit = 1, .data = bad, .moduleWidth = 10.0, .barHeight = 10.0});
    EXPECT_EQ(e.GetBarString(), "") << bad;
    EXPECT_EQ(e.GetSymbolWidth(), 0) << bad;
  }
}

// The set-up asks for a check digit, yet none is reported and the text stays as given.
TEST(USPSOneCode, NoCheckDigitOrStartStopText) {
  CUSPSOneCodeEncoder e;
  e.Setup({.checkDigit = 1, .data = "01234567094987654321", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetCheckDigitText(), "");
  EXPECT_EQ(e.CalcCheckDigit(), 0);
  EXPECT_EQ(e.GetStartStopText(0), "");
  EXPECT_EQ(e.GetStartStopText(1), "");
  EXPECT_EQ(e.GetText(1, 1), "01234567094987654321");
}

// The same bars as the zint program draws for the same data.
TEST(USPSOneCode, MatchesZint) {
  for (std::string data : {"01234567094987654321", "0123456709498765432101234", "01234567094987654321012345678",
                           "0123456709498765432101234567891", "00270123456200800001987654321",
                           "4430012345678901234599999999999", "53402101234567890123", "00000000000000000000"}) {
    CUSPSOneCodeEncoder e;
    e.Setup({.checkDigit = 1, .data = data, .moduleWidth = 10.0, .barHeight = 10.0});
    // Zint expects a hyphen between the tracking code and the routing code; this encoder takes the
    // digits without one.
    const std::string zintData = data.size() > 20 ? data.substr(0, 20) + "-" + data.substr(20) : data;
    EXPECT_EQ(e.GetBarString(), zt::testing::ZintFourStateBars("USPS_IMAIL", zintData, kLetters)) << data;
  }
}

}  // namespace
