/*
 * Feeds element strings to gs1::CheckElementStrings and compares what it makes of them, either the
 * string a symbol would carry or the refusal. Two parameterized suites hold the bulk as tables:
 * accepted data against its element string, refused data against the AI named and the exact
 * phrase. Single tests below them cover what a table row cannot show, such as several segments,
 * custom rows and the kind of fault. All of them go through the Check helpers, which fix the year
 * so that results do not move with the clock.
 */
#include "barcode/gs1/gs1_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gs1::Carrier;

// Passed as currentYear, from which the century of a two-digit year is judged; the overload
// without a year would follow the clock.
constexpr int32_t kYear = 2026;
// The FNC1 separator as the tests write it, the control character GS (29).
const std::string kGs = "\x1D";

// Without a carrier the data is held to GS1-128, so its limit of 48 characters applies to every
// test that names none. Segments only view their text, which must live until the call returns; the
// elements and the refusal that come back own their strings.
gs1::Checked Check(const std::vector<gs1::Segment>& segments, Carrier carrier = Carrier::gs1_128) {
  return gs1::CheckElementStrings(segments, carrier, kYear);
}

// The whole text becomes one segment that is not custom, so no FNC1 cuts it. Tests that need a cut
// or a custom row pass a vector of segments instead.
gs1::Checked Check(std::string_view text, Carrier carrier = Carrier::gs1_128) {
  return Check(std::vector<gs1::Segment>{{text}}, carrier);
}

struct Accepted {
  // Becomes the end of the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P, so it
  // must be unique in its table and hold only letters, digits and underscores.
  const char* name;
  std::string data;
  std::string elements;  // the element string the symbol carries, FNC1 as GS
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Accepted. It puts the row's name in the output instead of a dump of the struct's bytes.
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }

class Gs1ElementsAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(Gs1ElementsAccepted, AreEncodedAsGiven) {
  // Only the data is passed, so an accepted row must also fit GS1-128.
  const gs1::Checked checked = Check(GetParam().data);
  // Stops the case here, so that a refusal is shown with its reason and not as a mismatch of
  // strings.
  ASSERT_TRUE(checked.ok) << checked.refusal.why;
  EXPECT_EQ(checked.ElementString(kGs), GetParam().elements);
}

// Short keys, worked: "123" under (01) has the weighted sum 3*3 + 2*1 + 1*3 = 14, so the check
// digit is 6 and zeros fill the front to 14 digits. FortyEightCharacters sits exactly on the
// limit: 16 for (01), 22 for (10), 1 for the FNC1 and 9 for (21). SameAiSameValueTwice splits its
// literal around "\x1D" because a hex escape takes every hex digit after it, here the "10A" of the
// next element.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gs1ElementsAccepted,
    ::testing::Values(
        Accepted{"Bracketed", "(01)04012345678901(17)260131(10)LOT42", "010401234567890117260131" "10LOT42"},
        Accepted{"PlainDigits", "010401234567890117260131", "010401234567890117260131"},
        Accepted{"ThirteenDigitsTakeTheirCheckDigit", "(01)1234567890128", "0112345678901286"},
        Accepted{"SsccMissingCheckDigit", "(00)09501101530003000", "00095011015300030000"},
        // An SSCC or a GTIN given fewer digits is the key before its check digit, with zeros in front, whatever its
        // last digit: three digits of an SSCC and of a GTIN, the thirteen of the GTIN-13 978020137962(4) without
        // its check digit, and twelve digits that end as a GTIN-12 does.
        Accepted{"SsccOfThreeDigits", "(00)123", "00000000000000001236"},
        Accepted{"GtinOfThreeDigits", "(01)123", "0100000000001236"},
        Accepted{"Gtin13WithoutItsCheckDigit", "(01)978020137962", "0109780201379624"},
        Accepted{"TwelveDigitsAreNoGtin12", "(01)036000291452", "0100360002914522"},
        // A key typed without its leading zero keeps its own check digit.
        Accepted{"GlnWithoutItsLeadingZero", "(414)036000291452", "4140036000291452"},
        Accepted{"Gtin13InAMadeToOrderGtin", "(03)4006381333931", "0304006381333931"},
        Accepted{"ValidSellByDate", "(16)260131", "16260131"},
        Accepted{"DayZeroWhereAllowed", "(15)260200", "15260200"},
        Accepted{"DateAsDataSourcesWriteIt", "(17)2026-01-31 00:00:00", "17260131"},
        Accepted{"GraiWithSerial", "(8003)04012345678901ABC", "800304012345678901ABC"},
        Accepted{"ItipPieceOfTotal", "(8006)040123456789010102", "8006040123456789010102"},
        Accepted{"AlphanumericCheckPair", "(8013)1987654Ad4X4bL5ttr2310c2K", "80131987654Ad4X4bL5ttr2310c2K"},
        Accepted{"OptionalParts", "(423)276528", "423276528"},
        Accepted{"EmptyAiBoxBracketed", "()(01)04012345678901(17)260131", "010401234567890117260131"},
        Accepted{"EmptyAiBoxPlain", "()010401234567890117260131", "010401234567890117260131"},
        Accepted{"EscapedBracket", "(10)A\\(1", "10A(1"},
        // GS1 asks for (10)'s companion GTIN, which may stand in another barcode of the item: not required here.
        Accepted{"RequiredPartnerMayBeElsewhere", "(10)ABC", "10ABC"},
        Accepted{"SameAiSameValueTwice", "(10)A(10)A", "10A" "\x1D" "10A"},
        Accepted{"FortyEightCharacters", "(01)04012345678901(10)" + std::string(20, '7') + "(21)" + std::string(7, '8'),
                 "0104012345678901" "10" + std::string(20, '7') + kGs + "21" + std::string(7, '8')}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  std::string data;
  // Empty where the refusal is about the whole data or no AI could be read.
  std::string ai;
  // Compared as a whole, so rewording a refusal means changing its rows here.
  std::string why;
  // Last and with a default, so that only rows about another carrier's rules need to name one.
  Carrier carrier = Carrier::gs1_128;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class Gs1ElementsRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(Gs1ElementsRefused, NameTheAiAndWhy) {
  const Refused& c = GetParam();
  const gs1::Checked checked = Check(c.data, c.carrier);
  // Does not stop the case: if the data is wrongly accepted, the output shows the element string
  // it gave.
  EXPECT_FALSE(checked.ok) << checked.ElementString(kGs);
  EXPECT_EQ(checked.refusal.ai, c.ai);
  EXPECT_EQ(checked.refusal.why, c.why);
}

// The lengths count AI digits, values and separators: 16 + 22 + 1 + 22 = 61 for GS1-128, and 16 +
// 22 + 1 + 42 = 81 for DataBar Expanded. In ItipPieceBeyondTotal "0302" is piece 03 of a total of
// 02. Where two AIs clash, the refusal carries the first, as (3100) before (3102). An unknown AI
// is named when brackets mark it off, while plain digits give no AI and quote the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gs1ElementsRefused,
    ::testing::Values(
        Refused{"GraiWrongCheckDigit", "(8003)04012345678902ABC", "8003",
                "(8003) \"04012345678902ABC\": its part \"4012345678902\" ends in the check digit 2 where 1 belongs"},
        Refused{"ItipWrongCheckDigit", "(8006)040123456789000102", "8006",
                "(8006) \"040123456789000102\": its part \"04012345678900\" ends in the check digit 0 where 1 "
                "belongs"},
        Refused{"ItipPieceBeyondTotal", "(8006)040123456789010302", "8006",
                "(8006) \"040123456789010302\": its part \"0302\" is not a piece number of its total (neither 0, "
                "piece <= total)"},
        // Only an SSCC's and a GTIN's check digit is computed: a GLN one digit short is judged with zeros in front,
        // and a key the short-key reading does not name as it is given.
        Refused{"GlnOneDigitShort", "(414)401234567890", "414",
                "(414) \"401234567890\" ends in the check digit 0 where 3 belongs"},
        Refused{"PartyGlnOneDigitShort", "(417)401234567890", "417", "(417) \"401234567890\" must have 13 digits"},
        Refused{"GlnTooLong", "(410)40063813339310", "410",
                "(410) \"40063813339310\" has 14 digits; (410) holds at most 13"},
        Refused{"ImpossibleSellByDate", "(16)261301", "16", "(16) \"261301\" is not a date (YYMMDD)"},
        Refused{"ImpossibleSellByDateInDataBarExpanded", "(16)260230", "16", "(16) \"260230\" is not a date (YYMMDD)",
                Carrier::dataBarExpanded},
        Refused{"DayZeroWhereNotAllowed", "(4326)260200", "4326", "(4326) \"260200\" is not a date (YYMMDD)"},
        Refused{"UnknownAi", "(05)123", "05", "(05) is not a GS1 application identifier"},
        Refused{"WithdrawnAi", "(8100)123456", "8100", "(8100) is not a GS1 application identifier"},
        Refused{"UnknownAiInPlainDigits", "0512345", "",
                "\"0512345\" does not begin with an application identifier, such as (01)"},
        Refused{"EmptyAi", "()()", "", "() names no application identifier"},
        Refused{"WrongCheckPair", "(8013)1987654Ad4X4bL5ttr2310cXK", "8013",
                "(8013) \"1987654Ad4X4bL5ttr2310cXK\" ends in the check characters \"XK\" where \"2K\" belong"},
        Refused{"NotACountry", "(422)999", "422", "(422) \"999\" is not an ISO 3166 country code"},
        Refused{"PartCut", "(423)2765", "423", "(423) \"2765\" has 4 digits, a length that the parts of (423) do not make"},
        Refused{"LetterInDigits", "(01)0401234ABC5678", "01", "(01) \"0401234ABC5678\" holds \"A\", which (01) cannot carry"},
        Refused{"OutsideTheCharacterSet", "(10)AB#", "10", "(10) \"AB#\" holds \"#\", which (10) cannot carry"},
        Refused{"TooLong", "(10)" + std::string(21, 'A'), "10",
                "(10) \"AAAAAAAAAAAAAAAAAAAAA\" has 21 characters; (10) holds at most 20"},
        Refused{"InvalidPair", "(01)04012345678901(02)04012345678901", "01", "(01) and (02) must not appear together"},
        Refused{"TwoWeightsInOneUnit", "(3100)000100(3102)000100", "3100", "(3100) and (3102) must not appear together"},
        Refused{"OneAiTwoValues", "(10)A(10)B", "10", "(10) is given twice with two values, \"A\" and \"B\""},
        Refused{"Gs1128Beyond48", "(01)04012345678901(10)" + std::string(20, '7') + "(21)" + std::string(20, '8'), "",
                "the data has 61 characters; GS1-128 holds at most 48"},
        Refused{"DataBarExpandedBeyond74", "(01)04012345678901(21)" + std::string(20, '1') + "(91)" +
                    std::string(40, '2'),
                "", "the data has 81 characters; GS1 DataBar Expanded holds at most 74 digits (41 letters)",
                Carrier::dataBarExpanded},
        Refused{"DataBarCarriesOneGtin", "(01)04012345678901(10)A", "01", "GS1 DataBar carries one GTIN (01) alone",
                Carrier::dataBar},
        Refused{"DataBarLimitedGtinBeginsWith0Or1", "(01)24012345678905", "01",
                "(01) \"24012345678905\" begins with 2: GS1 DataBar Limited carries only GTINs that begin with 0 or 1",
                Carrier::dataBarLimited},
        Refused{"NoData", "", "", "the barcode has no data"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gs1Elements, SegmentsEndVariableLengthValues) {
  const std::vector<gs1::Segment> rows = {{"10ABC"}, {"17260131"}, {"(7777)AB CD", true}};
  const gs1::Checked checked = Check(rows);
  ASSERT_TRUE(checked.ok) << checked.refusal.why;
  // Must stop on a wrong count, since the lines below index three elements.
  ASSERT_EQ(checked.elements.size(), 3u);
  EXPECT_EQ(checked.elements[0].value, "ABC");
  EXPECT_TRUE(checked.elements[0].fnc1After);
  EXPECT_FALSE(checked.elements[1].fnc1After);
  EXPECT_TRUE(checked.elements[2].custom);
  // GS stands after "ABC" because (10) has no predefined length; (17) always ends after six
  // digits, so the custom row follows it directly.
  EXPECT_EQ(checked.ElementString(kGs), "10ABC" + kGs + "17260131" "7777AB CD");
  EXPECT_EQ(checked.Bracketed(), "(10)ABC(17)260131(7777)AB CD");
}

TEST(Gs1Elements, WithoutASeparatorAVariableValueRunsOn) {
  // "10ABC17260131" in one segment is a batch of eleven characters: only an FNC1 could end it sooner.
  const gs1::Checked checked = Check("10ABC17260131");
  ASSERT_TRUE(checked.ok) << checked.refusal.why;
  ASSERT_EQ(checked.elements.size(), 1u);
  EXPECT_EQ(checked.elements[0].value, "ABC17260131");
}

TEST(Gs1Elements, TenThousandAisAreRefusedAtOnce) {
  std::string data;
  // Each value differs, so the data also gives one AI many values; the fault expected is still the
  // length.
  for (int i = 0; i < 10000; ++i) data += "(21)" + std::to_string(i);
  const gs1::Checked checked = Check(data);
  EXPECT_FALSE(checked.ok);
  EXPECT_EQ(checked.refusal.fault, gs1::Refusal::Fault::tooLong);
}

TEST(Gs1Elements, TwoDCarriersHaveNoLengthLimitHere) {
  // Counts 61 characters, as 16 + 22 + 1 + 22. The GS1-128 refusal shows that the data is over
  // that limit, so the two acceptances after it do test its absence.
  const std::string data = "(01)04012345678901(10)" + std::string(20, 'A') + "(21)" + std::string(20, 'B');
  EXPECT_FALSE(Check(data, Carrier::gs1_128).ok);
  EXPECT_TRUE(Check(data, Carrier::dataMatrix).ok);
  EXPECT_TRUE(Check(data, Carrier::composite).ok);
}

TEST(Gs1Elements, CustomRowsHoldTheirOwnCharacters) {
  // Neither an identifier of digits nor GS1's character set is asked of a custom row: "#" passes
  // here, though (10) refuses it in the table above.
  EXPECT_TRUE(Check({{"(X#1)a{b}~", true}}).ok);
  const gs1::Checked checked = Check({{"(7777)AB?C", true}});
  EXPECT_FALSE(checked.ok);
  EXPECT_EQ(checked.refusal.why, "(7777) \"AB?C\" holds \"?\", which a custom identifier cannot carry");
  // DataBar Expanded takes no custom row, however short; "AB" holds only characters that passed
  // for GS1-128 in the segments test.
  EXPECT_FALSE(Check({{"(7777)AB", true}}, Carrier::dataBarExpanded).ok);
}

// (20) holds exactly two digits, so three are too long and one is too short. "1A" has the right
// length and fails on its letter, which falls under other.
TEST(Gs1Elements, FaultsTellLengthFromOtherFaults) {
  EXPECT_EQ(Check("(20)123").refusal.fault, gs1::Refusal::Fault::tooLong);
  EXPECT_EQ(Check("(20)1").refusal.fault, gs1::Refusal::Fault::tooShort);
  EXPECT_EQ(Check("(20)1A").refusal.fault, gs1::Refusal::Fault::other);
}

}  // namespace
