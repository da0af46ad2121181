#include "barcode/gs1/gs1_element_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/gs1/rss_expanded.h"
#include "barcode/symbology_table.h"

using namespace zt;
using zt::gs1_128::CheckElementStrings;
using zt::gs1_128::Gs1Symbol;

namespace {

const std::string kSep(1, static_cast<char>(202));
const std::string kGs = "\x1D";  // FNC1 as a reader transmits it
constexpr int32_t kYear = 2026;
constexpr int32_t kModule = 30;

struct AcceptedCase {
  const char* name;
  std::string data;
  std::string elements;  // what a reader of the printed GS1-128 reports
  // zxing does not find a DataBar Expanded of one GTIN alone (a test below holds it to zint's drawing): its
  // checked text is compared instead.
  bool expandedReads = true;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }

// The symbol the checked data draws, read back by a decoder.
zt::testing::Decoded DrawAndRead(int32_t symbology, const std::string& text, const std::vector<int32_t>& flags) {
  CBarcodeGenerator generator;
  generator.SetSymbology(symbology);
  generator.SetModuleWidth(kModule);
  int32_t six[6] = {};
  for (size_t i = 0; i < flags.size() && i < 6; ++i) six[i] = flags[i];
  generator.SetSegmentFlags(six);
  generator.SetData(zt::testing::ByteData(text));
  int32_t width = 0, height = 0;
  generator.GetSymbolSize(width, height);
  return zt::testing::Decode(zt::testing::DrawGeneratorToGrey(generator, width, 1200, 12 * kModule, 0.15f),
                             symbology == kSymGS1_128 ? "Code128" : "DataBarExpanded");
}

class Gs1AcceptedData : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(Gs1AcceptedData, PrintsTheElementsAsTheDataGivesThem) {
  const AcceptedCase& c = GetParam();
  for (int32_t symbology : {kSymGS1_128, kSymDataBarExpanded}) {
    SCOPED_TRACE(symbology);
    const Gs1Symbol symbol = symbology == kSymGS1_128 ? Gs1Symbol::gs1_128 : Gs1Symbol::dataBarExpanded;
    // DataBar Expanded data comes without separators: the brackets alone part the elements.
    std::string data = c.data;
    if (symbology == kSymDataBarExpanded)
      for (size_t at; (at = data.find(kSep)) != std::string::npos;) data.erase(at, 1);
    const auto check = CheckElementStrings(data, {}, symbol, kYear);
    ASSERT_TRUE(check.ok) << check.refusal.why;
    if (symbology == kSymDataBarExpanded && !c.expandedReads) {
      EXPECT_EQ(check.text, "(01)" + c.elements.substr(2));
      continue;
    }
    const auto read = DrawAndRead(symbology, check.text, check.flags);
    ASSERT_TRUE(read.ok) << read.error;
    std::string expected = c.elements;
    // A reader of DataBar Expanded puts the brackets back; of GS1-128 it gives the raw element string.
    if (symbology == kSymDataBarExpanded) expected = check.text;
    EXPECT_EQ(read.text, symbology == kSymGS1_128 ? c.elements : expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gs1AcceptedData,
    ::testing::Values(
        // GS1's own bracketed notation, several elements in one text, read as its elements.
        AcceptedCase{"BracketedNotation", "(01)04012345678901(17)260131(10)LOT42",
                     "0104012345678901" + kGs + "17260131" + kGs + "10LOT42"},
        AcceptedCase{"BracketedAfterSeparators", "(01)04012345678901" + kSep + "(10)AB-1" + kSep + "(21)7",
                     "0104012345678901" + kGs + "10AB-1" + kGs + "217"},
        // Fewer than 14 digits are a GTIN-14 before its check digit, with zeros in front, whatever their last digit:
        // twelve digits that end in a GTIN-12 check digit are no GTIN-12.
        AcceptedCase{"ThirteenDigits", "(01)4012345678901", "0140123456789010", false},
        AcceptedCase{"TwelveDigits", "(01)012345678905", "0100123456789050", false},
        AcceptedCase{"TwelveDigitsNoGtin12", "(01)012345678900", "0100123456789005", false},
        AcceptedCase{"EightDigits", "(01)96385074", "0100000963850742", false},
        AcceptedCase{"FiveDigits", "(01)12345", "0100000000123457", false},
        AcceptedCase{"SsccMissingCheckDigit", "(00)12345678901234567", "00123456789012345675"},
        // A date as a data source writes one goes into a date identifier as YYMMDD.
        AcceptedCase{"SpreadsheetDate", "(01)04012345678901(17)2026-01-31 00:00:00",
                     "0104012345678901" + kGs + "17260131"},
        AcceptedCase{"IsoDate", "(11)2025-12-01", "11251201"},
        AcceptedCase{"DayZero", "(15)260200", "15260200"},
        AcceptedCase{"PlainElementString", "010401234567890117260131", "0104012345678901" + kGs + "17260131"}));

struct RefusedCase {
  const char* name;
  std::string data;
  std::string ai;   // the identifier named
  std::string why;  // the reason given
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Gs1RefusedData : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Gs1RefusedData, IsRefusedWithTheReason) {
  const RefusedCase& c = GetParam();
  for (Gs1Symbol symbol : {Gs1Symbol::gs1_128, Gs1Symbol::dataBarExpanded}) {
    const auto check = CheckElementStrings(c.data, {}, symbol, kYear);
    EXPECT_FALSE(check.ok) << check.text;
    EXPECT_EQ(check.refusal.ai, c.ai);
    EXPECT_EQ(check.refusal.why, c.why);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gs1RefusedData,
    ::testing::Values(
        RefusedCase{"WrongCheckDigit", "(01)04012345678900", "01",
                    "(01) \"04012345678900\" ends in the check digit 0 where 1 belongs"},
        RefusedCase{"LettersInGtin", "(01)0401234ABC5678", "01",
                    "(01) \"0401234ABC5678\" holds \"A\", which (01) cannot carry"},
        RefusedCase{"FifteenDigits", "(01)040123456789012", "01",
                    "(01) \"040123456789012\" has 15 digits; (01) holds at most 14"},
        RefusedCase{"DayMonthYear", "(01)04012345678901(17)31.01.2026", "17",
                    "(17) \"31.01.2026\" is not a date (YYMMDD)"},
        RefusedCase{"NoSuchMonth", "(17)261301", "17", "(17) \"261301\" is not a date (YYMMDD)"},
        RefusedCase{"FebruaryThirtieth", "(17)260230", "17", "(17) \"260230\" is not a date (YYMMDD)"},
        RefusedCase{"CenturyOutOfReach", "(17)1926-01-31", "17",
                    "(17) \"1926-01-31\" lies outside the 100 years that a two-digit year can name"},
        RefusedCase{"EmptyDate", "(01)04012345678901(17)", "17", "(17) has no value"},
        RefusedCase{"TooLongBatch", "(10)ABCDEFGHIJKLMNOPQRSTU", "10",
                    "(10) \"ABCDEFGHIJKLMNOPQRSTU\" has 21 characters; (10) holds at most 20"},
        RefusedCase{"SpaceInBatch", "(10)AB C", "10", "(10) \"AB C\" holds a space, which (10) cannot carry"},
        RefusedCase{"ShortVariant", "(20)7", "20", "(20) \"7\" must have 2 digits"},
        RefusedCase{"NoIdentifier", "ABC", "", "\"ABC\" does not begin with an application identifier, such as (01)"},
        RefusedCase{"BracketInAValue", "(10)A\\(B", "10", "(10) \"A(B\" holds \"(\", which this barcode cannot carry"},
        RefusedCase{"UnknownIdentifier", "(05)123", "05", "(05) is not a GS1 application identifier"}));

TEST(Gs1RefusedData, DataBarExpandedBeyondItsBitsIsRefused) {
  // 41 letters fill the symbol; more do not fit, though the text is shorter than 74 characters.
  const auto fits = CheckElementStrings("(91)" + std::string(39, 'A'), {}, Gs1Symbol::dataBarExpanded, kYear);
  EXPECT_TRUE(fits.ok) << fits.refusal.why;
  const auto check = CheckElementStrings("(91)" + std::string(50, 'A'), {}, Gs1Symbol::dataBarExpanded, kYear);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.refusal.why, "the data does not fit in GS1 DataBar Expanded (at most 74 digits or 41 letters)");
}

TEST(Gs1AcceptedData, DataBarExpandedCarriesEveryGs1Identifier) {
  const auto check = CheckElementStrings("(01)04012345678901(7003)2601311230", {}, Gs1Symbol::dataBarExpanded, kYear);
  ASSERT_TRUE(check.ok) << check.refusal.why;
  EXPECT_EQ(check.text, "(01)04012345678901(7003)2601311230");
}

TEST(Gs1AcceptedData, CustomRowsKeepTheirIdentifierAndFlag) {
  const auto check =
      CheckElementStrings("(01)04012345678901" + kSep + "(7777)AB CD", {0, 1}, Gs1Symbol::gs1_128, kYear);
  ASSERT_TRUE(check.ok) << check.refusal.why;
  EXPECT_EQ(check.text, "(01)04012345678901" + kSep + "(7777)AB CD");
  EXPECT_EQ(check.flags, (std::vector<int32_t>{0, 1}));
}

}  // namespace

namespace {

// The modules of a DataBar Expanded pattern of element widths (a space first).
std::string Modules(const std::string& widths) {
  std::string modules;
  bool dark = false;
  for (char w : widths) {
    modules += std::string(static_cast<size_t>(w - '0'), dark ? '1' : '0');
    dark = !dark;
  }
  return modules;
}

TEST(Gs1AcceptedData, ADataBarExpandedOfAGtinAloneIsZintsSymbol) {
  CRSS14ExpandedEncoder encoder;
  const std::string ours = Modules(encoder.EncodeData("(01)04012345678901", 0));
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("zint --dump -b 31 --gs1 -d '[01]04012345678901' 2>&1", "r"),
                                             pclose);
  ASSERT_TRUE(pipe);
  std::string zint;
  for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
    const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    for (int b = 3; v >= 0 && b >= 0; --b) zint += ((v >> b) & 1) ? '1' : '0';
  }
  ASSERT_GE(zint.size(), ours.size()) << zint;
  EXPECT_EQ(zint.substr(0, ours.size()), ours);
}

}  // namespace

namespace {

// GS1 data reaches the element check as units: FNC1 parts it where it stands as a unit, and a letter keeps its
// place whole, whatever bytes its UTF-8 holds (U+0280 begins with the byte 202, U+0410 with 208, which once stood
// for FNC1 in the check's text).
TEST(Gs1ElementCheck, DataGivenAsUnitsIsPartedAtItsFnc1UnitsAlone) {
  const BarcodeUnit fnc1 = BarcodeUnit::Function(FunctionChar::fnc1);
  const auto units = [fnc1](std::initializer_list<std::string_view> pieces) {
    BarcodeData data;
    for (std::string_view piece : pieces)
      if (piece.empty())
        data.push_back(fnc1);
      else
        data.append(BarcodeData::FromUtf8(piece));
    return data;
  };
  struct Case {
    int32_t symbology;
    BarcodeData data;
    std::string carried;  // empty: refused
    std::string why;      // what the refusal says
  } cases[] = {
      {kSymDataBarExpanded, units({"(01)12345678901231", "", "(10)ABC"}), "(01)12345678901231(10)ABC", ""},
      {kSymDataBarExpanded, units({"(10)A\u0280B"}), "", "\"\u0280\""},
      {kSymDataBarExpanded, units({"(10)A\u0410B"}), "", "\"\u0410\""},
      {kSymGS1_128, units({"(01)12345678901231", "", "(10)ABC"}), "(01)12345678901231[[FNC1]](10)ABC", ""},
      {kSymGS1_128, units({"(10)A\u0280B"}), "", "\"\u0280\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.Written());
    const gs1_128::ElementCheck check = gs1_128::CheckElementUnits(
        c.data, c.symbology == kSymGS1_128 ? Gs1Symbol::gs1_128 : Gs1Symbol::dataBarExpanded);
    EXPECT_EQ(check.ok, !c.carried.empty()) << check.refusal.why;
    if (check.ok) {
      EXPECT_EQ(check.units.Written(), c.carried);
    } else {
      EXPECT_NE(check.refusal.why.find(c.why), std::string::npos) << check.refusal.why;
    }
    if (c.symbology != kSymDataBarExpanded) continue;
    // The encoder's own verdict reads the units it is given in the same way.
    CBarcodeGenerator generator;
    generator.SetSymbology(c.symbology);
    generator.SetData(c.data);
    const DataVerdict verdict = generator.CheckData();
    EXPECT_EQ(verdict.ok, !c.carried.empty()) << verdict.why;
    if (verdict.ok) {
      EXPECT_EQ(verdict.carried, c.carried);
    } else {
      EXPECT_NE(verdict.why.find(c.why), std::string::npos) << verdict.why;
    }
  }
}

}  // namespace
