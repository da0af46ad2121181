#include "barcode/gs1/gs1_ai_lint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gs1::Linter;

constexpr int32_t kYear = 2026;

struct LintCase {
  Linter linter;
  std::vector<std::string> good;
  std::vector<std::string> bad;
};

void PrintTo(const LintCase& c, std::ostream* os) { *os << gs1::kLinterNames[static_cast<int>(c.linter)]; }

class Gs1Lint : public ::testing::TestWithParam<LintCase> {};

TEST_P(Gs1Lint, PassesGoodValuesAndNamesTheFaultOfBadOnes) {
  const LintCase& c = GetParam();
  for (const std::string& value : c.good) EXPECT_EQ(gs1::Lint(c.linter, value, kYear), "") << value;
  for (const std::string& value : c.bad) EXPECT_NE(gs1::Lint(c.linter, value, kYear), "") << value;
}

INSTANTIATE_TEST_SUITE_P(
    EveryCheck, Gs1Lint,
    ::testing::Values(
        LintCase{Linter::csum, {"04012345678901", "4012345678901", "00", "123456789012345675"},
                 {"04012345678900", "4012345678902", "40123A5678901"}},
        // GS1's worked examples of the check character pair.
        LintCase{Linter::csumalpha,
                 {"1987654Ad4X4bL5ttr2310c2K", "12345678901234567890123NT", "12345_ABCDEFGHIJKLMCP", "22",
                  "00000!HV"},
                 {"1987654Ad4X4bL5ttr2310cXK", "1987654Ad4X4bL5ttr2310c2X", "33", "2", " 2345678901234567890123NT",
                  "12345678901234567890123 T"}},
        LintCase{Linter::gcppos1, {"0123", "01234A", "9501101"}, {"012", "012A45", "A1234"}},
        LintCase{Linter::gcppos2, {"00123", "X0123A"}, {"0012", "0A123"}},
        LintCase{Linter::yymmdd, {"260131", "240229", "000229", "991231"}, {"260132", "250229", "261301", "260100", "26013"}},
        LintCase{Linter::yymmd0, {"260200", "260131", "240229"}, {"260230", "261300", "2602000", "26A200"}},
        LintCase{Linter::yyyymmdd, {"20260131", "20000229"}, {"19000229", "20261301", "20260100", "260131"}},
        LintCase{Linter::hhmi, {"0000", "2359", "1230"}, {"2400", "1260", "123", "12:3"}},
        LintCase{Linter::hh, {"00", "23"}, {"24", "1", "x1"}},
        LintCase{Linter::mi, {"00", "59"}, {"60", "5"}},
        LintCase{Linter::ss, {"00", "59"}, {"60", "100"}},
        LintCase{Linter::iso3166, {"276", "840", "004"}, {"000", "999", "27", "2760"}},
        LintCase{Linter::iso3166999, {"276", "999"}, {"998", "000"}},
        LintCase{Linter::iso3166alpha2, {"DE", "US", "GB"}, {"XX", "de", "D", "DEU"}},
        LintCase{Linter::iso4217, {"978", "840", "826"}, {"000", "001", "97"}},
        LintCase{Linter::iso5218, {"0", "1", "2", "9"}, {"3", "8", "01"}},
        LintCase{Linter::pcenc, {"", "ABC%20XYZ", "%ff", "%00"}, {"%fg", "ABC%g", "%", "%2"}},
        LintCase{Linter::pieceoftotal, {"0102", "0202", "0199"}, {"0001", "0100", "0201", "010"}},
        // GS1 US's examples: the shortest code, and codes that stop short of a field.
        LintCase{Linter::couponcode,
                 {"012345612345611110123", "012345612345611110123" "1" "0" "1" "1" "1" "123" "9",
                  "012345612345611110123" "3" "261231" "4" "260101", "012345612345611110123" "9" "0" "0" "0" "0"},
                 {"", "a12345612345611110123", "71234567890123", "0123456123456", "01234561234560",
                  "012345612345611110123" "3" "261232", "012345612345611110123" "3" "260101" "4" "261231",
                  "012345612345611110123" "7", "012345612345611110123" "9" "3"}},
        LintCase{Linter::couponposoffer,
                 {"001234561234560123456", "101234561234560123456", "061234567890121234569123456789012345"},
                 {"", "201234561234560123456", "07", "00123456123456", "0012345612345601234567"}},
        LintCase{Linter::latitude, {"0000000000", "1800000000", "0279085848"}, {"1800000001", "027908584"}},
        LintCase{Linter::longitude, {"0000000000", "3600000000"}, {"3600000001", "36000000000"}},
        LintCase{Linter::mediatype, {"01", "10", "80", "99"}, {"00", "11", "79", "1"}},
        LintCase{Linter::hasnondigit, {"12A", "A"}, {"123", "0"}},
        LintCase{Linter::importeridx, {"-", "0", "A", "_", "z"}, {"", "AA", "!", "."}},
        LintCase{Linter::nonzero, {"0001", "1"}, {"0000", "0"}},
        LintCase{Linter::nozeroprefix, {"1", "10", "321"}, {"0", "01"}},
        LintCase{Linter::winding, {"0", "1", "9"}, {"2", "8"}},
        LintCase{Linter::zero, {"0"}, {"1", "00"}},
        LintCase{Linter::yesno, {"0", "1"}, {"2", "01"}},
        LintCase{Linter::packagetype, {"PX", "1A", "8", "X11", "ZZ"}, {"", "0", "00", "_9", "PX_"}},
        LintCase{Linter::iban, {"GB82WEST12345698765432", "DE89370400440532013000"},
                 {"GB82WEST12345698765431", "XX82WEST12345698765432", "GB82west12345698765432", "GB8"}},
        LintCase{Linter::posinseqslash, {"1/1", "2/3", "9/10", "100/100"},
                 {"", "1", "1/", "/1", "0/1", "1/02", "2/1", "10/9", "x/y"}},
        LintCase{Linter::hyphen, {"-"}, {"+", "a"}}));

TEST(Gs1Lint, EveryCheckOfTheDictionaryIsTested) {
  // The cases above name each check once; a check added to the program needs its case.
  EXPECT_EQ(std::size(gs1::kLinterNames), 34u);
}

TEST(Gs1Charsets, HoldGs1sCharacters) {
  for (char c : std::string("!\"%&'()*+,-./09:;<=>?AZ_az"))
    EXPECT_TRUE(gs1::IsCharsetChar(gs1::Charset::X, static_cast<unsigned char>(c))) << c;
  for (char c : std::string(" #$@[\\]^`{|}~\x7f"))
    EXPECT_FALSE(gs1::IsCharsetChar(gs1::Charset::X, static_cast<unsigned char>(c))) << c;
  for (char c : std::string("#-/09AZ")) EXPECT_TRUE(gs1::IsCharsetChar(gs1::Charset::Y, static_cast<unsigned char>(c)));
  for (char c : std::string("a.+ ")) EXPECT_FALSE(gs1::IsCharsetChar(gs1::Charset::Y, static_cast<unsigned char>(c)));
  for (char c : std::string("-_09AZaz")) EXPECT_TRUE(gs1::IsCharsetChar(gs1::Charset::Z, static_cast<unsigned char>(c)));
  for (char c : std::string("+/=.")) EXPECT_FALSE(gs1::IsCharsetChar(gs1::Charset::Z, static_cast<unsigned char>(c)));
  EXPECT_FALSE(gs1::IsCharsetChar(gs1::Charset::N, 'A'));
  EXPECT_FALSE(gs1::IsCharsetChar(gs1::Charset::X, 0xE9));
}

TEST(Gs1Dates, CenturyWindowAndDayZero) {
  EXPECT_EQ(gs1::FullYear(26, 2026), 2026);
  EXPECT_EQ(gs1::FullYear(76, 2026), 2076);
  EXPECT_EQ(gs1::FullYear(77, 2026), 1977);
  EXPECT_EQ(gs1::FullYear(10, 2090), 2110);
  EXPECT_TRUE(gs1::IsDate(2024, 2, 29, false));
  EXPECT_FALSE(gs1::IsDate(2100, 2, 29, false));
  EXPECT_TRUE(gs1::IsDate(2026, 2, 0, true));
  EXPECT_FALSE(gs1::IsDate(2026, 2, 0, false));
}

}  // namespace
