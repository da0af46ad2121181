#include "barcode/linear/ean_upc_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "barcode/linear/ean_upc_tables.h"
#include "barcode/linear/ean_upc_test_support.h"
#include "platform/core/text.h"

namespace zt::eanupc {
namespace {

using testing::DecodeRetail;
using testing::ModuleRuns;

TEST(EanUpcRules, Gs1CheckDigits) {
  struct Case { const char* digits; int check; };
  const Case cases[] = {
      {"400638133393", 1}, {"03600029145", 2}, {"9638507", 4}, {"000000000000", 0},
      {"978316148410", 0}, {"977031784700", 1}, {"977000000000", 3}, {"04210000526", 4},
      {"01200000045", 4},  {"978030640615", 7}, {"979012345678", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(Gs1CheckDigit(c.digits), c.check) << c.digits;
}

TEST(EanUpcRules, LenientDigitsPadsCutsAndDropsNonDigits) {
  struct Case { const char* data; size_t n; const char* def; const char* out; };
  const Case cases[] = {
      {"", 12, "000000000000", "000000000000"},
      {"12345", 12, "000000000000", "000000012345"},
      {"978-3-16-148410-0", 12, "000000000000", "978316148410"},
      {"abc", 12, "000000000000", "000000000000"},
      {"036000291452", 11, "00000000000", "03600029145"},
      {"96385074", 7, "0000000", "9638507"},
      {"2", 2, "00", "02"},
      {"1234567", 5, "00000", "12345"},
  };
  for (const auto& c : cases) EXPECT_EQ(LenientDigits(c.data, c.n, c.def), c.out) << c.data;
}

TEST(EanUpcRules, StrictDigitsTestsLengthBeforeCharacters) {
  EXPECT_EQ(StrictDigitsError("123456789012", 12), 0);
  EXPECT_EQ(StrictDigitsError("12345", 12), 2);
  EXPECT_EQ(StrictDigitsError("", 12), 2);
  EXPECT_EQ(StrictDigitsError("1234567890123", 12), 1);
  EXPECT_EQ(StrictDigitsError("1234567890a2", 12), 4);
  EXPECT_EQ(StrictDigitsError("1234567890a23", 12), 1);
}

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

TEST(EanUpcRules, EveryUpcECodeExpandsToANumberWithACanonicalForm) {
  for (int v = 0; v < 1000000; v += 7) {
    std::string code = Format("%06d", v);
    std::string upcA = code;
    ExpandUPCE(upcA);
    ASSERT_EQ(upcA.size(), 11u) << code;
    std::string compressed = upcA;
    ASSERT_TRUE(CompressUPCA(compressed)) << code;
    std::string again = compressed.substr(1);
    ExpandUPCE(again);
    ASSERT_EQ(again, upcA) << code;
  }
}

TEST(EanUpcRules, DigitFieldRange) {
  EXPECT_TRUE(IsDigitFieldInRange("0123400999", 5, 5, 0, 999));
  EXPECT_FALSE(IsDigitFieldInRange("0123401000", 5, 5, 0, 999));
  EXPECT_FALSE(IsDigitFieldInRange("01234009a9", 5, 5, 0, 999));
  EXPECT_FALSE(IsDigitFieldInRange("0123", 2, 5, 0, 999));
}

TEST(EanUpcRules, UpcEParityFollowsCheckDigitAndNumberSystem) {
  const int check4[6] = {1, 0, 1, 1, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(UpcEParity('4', '0', i), check4[i]);
    EXPECT_EQ(UpcEParity('4', '1', i), 1 - check4[i]);
    EXPECT_EQ(UpcEParity('4', '2', i), 0) << "no row for number system 2";
  }
}

TEST(EanUpcRules, UpcEValidation) {
  struct Case { const char* data; int format; const char* out; };
  const Case cases[] = {
      {"04210000526", 0, "04210000526"}, {"01234567890", 0, "00000000000"}, {"", 0, "00000000000"},
      {"21234500007", 0, "00000000000"}, {"4210000526", 0, "04210000526"},  {"425261", 1, "425261"},
      {"", 1, "000000"},                 {"01234565", 1, "123456"},         {"45", 1, "000045"},
      {"1234567", 100, "234567"},        {"x", 1, "000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(LenientUpcEData(c.data, c.format), c.out) << c.data << " " << c.format;
  EXPECT_EQ(StrictUpcEError("04210000526", 0), 0);
  EXPECT_EQ(StrictUpcEError("01234567890", 0), 4);
  EXPECT_EQ(StrictUpcEError("0421000052", 0), 2);
  EXPECT_EQ(StrictUpcEError("425261", 1), 0);
  EXPECT_EQ(StrictUpcEError("4252610", 1), 1);
  EXPECT_EQ(StrictUpcEError("42526a", 100), 4);
}

TEST(EanUpcRules, AddOnParities) {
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

TEST(EanUpcRules, BookDataValidation) {
  struct Case { const char* data; int type; int format; bool isbn; const char* out; };
  const Case cases[] = {
      {"ISBN0306406152", 0, 0, true, "978030640615"},
      {"0306406152", 0, 0, true, "978006406152"},
      {"9781234567890", 3, 0, true, "978123456789"},
      {"012345678", 3, 1, true, "979012345678"},
      {"", 0, 0, true, "978000000000"},
      {"12345", 0, 0, false, "977000000045"},
      {"9771234567003", 0, 0, false, "977123456700"},
      {"03178471", 0, 1, false, "977003178471"},
      {"0317847X", 0, 1, false, "977000317847"},
      {"", 0, 1, false, "977000000000"},
  };
  for (const auto& c : cases) {
    std::string out = c.isbn ? LenientBookData(c.data, IsbnPrefix(c.type), c.format, true, 12, "978000000000")
                             : LenientBookData(c.data, "977", c.format, false, 12, "977000000000");
    EXPECT_EQ(out, c.out) << c.data;
  }
  EXPECT_EQ(StrictBookError("978123456789", 12, true), 0);
  EXPECT_EQ(StrictBookError("979123456789", 12, true), 0);
  EXPECT_EQ(StrictBookError("977123456789", 12, true), 4);
  EXPECT_EQ(StrictBookError("977123456789", 12, false), 0);
  EXPECT_EQ(StrictBookError("97712345678", 12, false), 2);
  EXPECT_EQ(StrictBookError("9771234567890", 12, false), 1);
  EXPECT_EQ(StrictBookError("97712345678x", 12, false), 4);
}

TEST(EanUpcRules, IsbnTexts) {
  struct Case { const char* digits; int type; const char* text; };
  const Case cases[] = {
      {"978030640615", 0, "ISBN 0-306-40615-2"},
      {"978030640615", 1, "ISBN 978-0-306-40615-7"},
      {"978316148410", 0, "ISBN 316148410X"},
      {"978316148410", 1, "ISBN 9783161484100"},
      {"979012345678", 2, "ISMN : M 1234 5678 5"},
      {"979012345678", 3, "ISMN M-1234-5678-5"},
      {"978000000000", 0, "ISBN 0-00-000000-0"},
      {"978000000000", 1, "ISBN 978-0-00-000000-2"},
      {"979030640615", 1, "ISBN 9790306406156"},
      {"978199901234", 0, "ISBN 1999012348"},
      {"978155000000", 0, "ISBN 1-55000-000-4"},
      {"978186980000", 1, "ISBN 978-1-869800-00-0"},
  };
  for (const auto& c : cases) EXPECT_EQ(IsbnTopText(c.digits, c.type), c.text) << c.digits << " " << c.type;
}

TEST(EanUpcRules, IsbnRegistrantRanges) {
  struct Case { char group; const char* r; int k; };
  const Case cases[] = {
      {'0', "19", 2}, {'0', "20", 3}, {'0', "69", 3}, {'0', "70", 4}, {'0', "84", 4}, {'0', "85", 5},
      {'0', "89", 5}, {'0', "90", 6}, {'0', "94", 6}, {'0', "95", 7}, {'0', "99", 7},
      {'1', "09", 2}, {'1', "10", 3}, {'1', "39", 3}, {'1', "40", 4}, {'1', "54", 4}, {'1', "5500", 5},
      {'1', "8697", 5}, {'1', "8698", 6}, {'1', "9989", 6}, {'1', "9990", 0}, {'1', "9999", 0},
      {'2', "19", 2}, {'2', "20", 3}, {'2', "34", 3}, {'2', "35", 5}, {'2', "39", 5}, {'2', "40", 3},
      {'2', "69", 3}, {'2', "70", 4}, {'2', "83", 4}, {'2', "84", 5}, {'2', "90", 6}, {'2', "95", 7},
      {'3', "00", 0}, {'9', "55", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IsbnRegistrantLength(c.group, c.r), c.k) << c.group << c.r;
}

TEST(EanUpcRules, IssnTexts) {
  EXPECT_EQ(IssnTopText("977031784700"), "ISSN 0317-8471");
  EXPECT_EQ(IssnTopText("977003178700"), "ISSN 0031-787X");
  EXPECT_EQ(IssnTopText("977000000000"), "ISSN 0000-0000");
  EXPECT_EQ(IssnTopText("977031784799"), "ISSN 0317-8471") << "variant digits are not part of the ISSN";
  EXPECT_EQ(IssnTopText("977"), "ISSN 0000-0000") << "short data reads as zeros";
}

TEST(EanUpcRules, CompositeValidation) {
  struct Case { int main; int addOn; int isbnType; int isbnFormat; int issnFormat; int upceFormat; const char* data;
                const char* out; };
  const Case cases[] = {
      {kMainEAN13, kAddOnTwo, 0, 0, 0, 0, "1234567890123", "01234567890123"},
      {kMainEAN13, kAddOnFive, 0, 0, 0, 0, "", "00000000000000000"},
      {kMainEAN13, kAddOnTwo, 0, 0, 0, 0, "123456789012345678", "12345678901234"},
      {kMainISBN, kAddOnFive, 1, 1, 0, 0, "316148410", "97800000316148410"},
      {kMainISBN, kAddOnTwo, 0, 0, 0, 0, "9783161484100", "97803161484100"},
      {kMainISBN, kAddOnTwo, 2, 1, 0, 0, "", "97800000000000"},
      {kMainISBN, kAddOnTwo, 3, 1, 0, 0, "1", "97900000000001"},
      {kMainISSN, kAddOnTwo, 0, 0, 0, 0, "", "97700000000000"},
      {kMainISSN, kAddOnFive, 0, 0, 1, 0, "03178471", "97700000003178471"},
      {kMainUPCA, kAddOnTwo, 0, 0, 0, 0, "03600029145212", "0360002914521"},
      {kMainUPCA, kAddOnFive, 0, 0, 0, 0, "", "0000000000000000"},
      {kMainEAN8, kAddOnTwo, 0, 0, 0, 0, "", "0000000000"},
      {kMainEAN8, kAddOnTwo, 0, 0, 0, 0, "96385071", "096385071"},
      {kMainEAN8, kAddOnFive, 0, 0, 0, 0, "", "0000000000000"},
      {kMainUPCE, kAddOnFive, 0, 0, 0, 0, "0123456789012345", "0000000000000000"},
      {kMainUPCE, kAddOnTwo, 0, 0, 0, 0, "0421000052612", "0421000052612"},
      {kMainUPCE, kAddOnTwo, 0, 0, 0, 0, "2123450000712", "0000000000000"},
      {kMainUPCE, kAddOnTwo, 0, 0, 0, 1, "012345678", "12345678"},
      {kMainUPCE, kAddOnFive, 0, 0, 0, 1, "", "00000000000"},
      {kMainUPCE, kAddOnTwo, 0, 0, 0, 1, "1234567890", "23456789"},
      {7, kAddOnTwo, 0, 0, 0, 0, "123", ""},
  };
  for (const auto& c : cases) {
    CompositeOptions o{c.main, c.addOn, c.isbnType, c.isbnFormat, c.issnFormat, c.upceFormat};
    EXPECT_EQ(LenientCompositeData(c.data, o), c.out) << c.main << " " << c.data;
  }
}

TEST(EanUpcRules, CompositeStrictValidation) {
  CompositeOptions isbn{kMainISBN, kAddOnTwo};
  EXPECT_EQ(StrictCompositeError("97812345678901", isbn), 0);
  EXPECT_EQ(StrictCompositeError("96812345678901", isbn), 4);
  EXPECT_EQ(StrictCompositeError("9781234567890", isbn), 2);
  EXPECT_EQ(StrictCompositeError("978123456789012", isbn), 1);
  CompositeOptions issn{kMainISSN, kAddOnFive};
  EXPECT_EQ(StrictCompositeError("97712345678901234", issn), 0);
  EXPECT_EQ(StrictCompositeError("97812345678901234", issn), 4);
  CompositeOptions upce{kMainUPCE, kAddOnTwo};
  EXPECT_EQ(StrictCompositeError("0421000052612", upce), 0);
  EXPECT_EQ(StrictCompositeError("0123456789012", upce), 4);
  CompositeOptions ean8{kMainEAN8, kAddOnTwo};
  EXPECT_EQ(StrictCompositeError("96385071a", ean8), 4);
}

TEST(EanUpcRules, AddOnPlacementByTextMode) {
  struct Case { int mode; int placement; int lower; int upper; };
  const Case cases[] = {
      {0, 0, 100, 900}, {1, 1, 100, 900}, {2, 1, 100, 849}, {3, 1, 151, 900},
      {4, 1, 75, 900},  {5, 0, 100, 849}, {6, 1, 100, 900}, {-1, 1, 100, 900},
  };
  for (const auto& c : cases) {
    AddOnVertical v = PlaceAddOnVertically(c.mode, 1, 100, 900, 51);
    EXPECT_EQ(v.placement, c.placement) << c.mode;
    EXPECT_EQ(v.lower, c.lower) << c.mode;
    EXPECT_EQ(v.upper, c.upper) << c.mode;
  }
  EXPECT_EQ(PlaceAddOnVertically(4, 0, 100, 900, -51).lower, 125) << "division toward zero";
}

TEST(EanUpcRules, MainWidthShares) {
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainEAN13, kAddOnTwo), 0.79);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainISBN, kAddOnFive), 0.65);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainUPCA, kAddOnTwo), 0.7925);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainUPCE, kAddOnFive), 0.5);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainEAN8, kAddOnTwo), 0.72);
}

int Modules(const Pieces& p) { return static_cast<int>(JoinPatterns(p).size()); }

int BandModules(const Pieces& pieces, Band band) {
  int n = 0;
  for (const auto& p : pieces)
    if (p.band == band) n += static_cast<int>(p.pattern.size());
  return n;
}

TEST(EanUpcRules, SymbolWidthsAndDigitGroups) {
  EXPECT_EQ(Modules(Ean13Pieces("400638133393", 1)), 95);
  EXPECT_EQ(Modules(UpcAPieces("03600029145", 2)), 95);
  EXPECT_EQ(Modules(Ean8Pieces("9638507", 4)), 67);
  EXPECT_EQ(Modules(UpcEPieces("0425261", 4)), 51);
  EXPECT_EQ(Modules(AddOn2Pieces("12")), 20);
  EXPECT_EQ(Modules(AddOn5Pieces("52495")), 47);
  EXPECT_EQ(BandModules(Ean13Pieces("400638133393", 1), Band::kLeft), 42);
  EXPECT_EQ(BandModules(Ean13Pieces("400638133393", 1), Band::kRight), 42);
  EXPECT_EQ(BandModules(UpcAPieces("03600029145", 2), Band::kLeft), 35);
  EXPECT_EQ(BandModules(UpcAPieces("03600029145", 2), Band::kRight), 35);
  EXPECT_EQ(BandModules(Ean8Pieces("9638507", 4), Band::kLeft), 28);
  EXPECT_EQ(BandModules(Ean8Pieces("9638507", 4), Band::kRight), 28);
  EXPECT_EQ(BandModules(UpcEPieces("0425261", 4), Band::kLeft), 42);
  EXPECT_EQ(BandModules(UpcEPieces("0425261", 4), Band::kRight), 0);
  // A non-digit that reaches the drawing has no pattern.
  EXPECT_EQ(Modules(Ean13Pieces("4006381333x3", 1)), 88);
}

TEST(EanUpcRules, ExtendedPiecesAreGuardsAndUpcAOuterDigits) {
  auto upcA = UpcAPieces("03600029145", 2);
  int extended = 0;
  for (const auto& p : upcA) extended += p.extended;
  EXPECT_EQ(extended, 5);
  EXPECT_TRUE(upcA[1].extended) << "number-system digit";
  EXPECT_TRUE(upcA[upcA.size() - 2].extended) << "check digit";
  for (const auto& p : Ean13Pieces("400638133393", 1))
    EXPECT_EQ(p.extended, p.pattern == kNormalGuard || p.pattern == kCentreGuard);
}

TEST(EanUpcRules, Ean13WithLeadingZeroEqualsUpcA) {
  EXPECT_EQ(JoinPatterns(Ean13Pieces("003600029145", 2)), JoinPatterns(UpcAPieces("03600029145", 2)));
}

TEST(EanUpcRules, AddOnNumberSets) {
  auto sets = [](const Pieces& p) {
    std::string s;
    for (const auto& piece : p)
      if (piece.pattern.size() == 7) s += (std::count(piece.pattern.begin(), piece.pattern.end(), 'b') % 2) ? 'A' : 'B';
    return s;
  };
  EXPECT_EQ(sets(AddOn2Pieces("12")), "AA");
  EXPECT_EQ(sets(AddOn2Pieces("53")), "AB");
  EXPECT_EQ(sets(AddOn2Pieces("02")), "BA");
  EXPECT_EQ(sets(AddOn5Pieces("52495")), "BABAA");
  EXPECT_EQ(sets(AddOn5Pieces("00000")), "BBAAA");
  EXPECT_EQ(sets(UpcEPieces("0425261", 4)), "BABBAA");
  EXPECT_EQ(sets(UpcEPieces("1425261", 4)), "ABAABB");
  EXPECT_EQ(Modules(AddOn2Pieces("1A")), 13) << "guarded: the non-digit draws nothing";
}

zt::testing::GreyImage Render(const std::string& modules) { return zt::testing::RenderWidths(ModuleRuns(modules)); }

TEST(EanUpcRules, ElementSequencesDecode) {
  struct Case { std::string modules; const char* format; const char* text; };
  const Case cases[] = {
      {JoinPatterns(Ean13Pieces("400638133393", 1)), "EAN-13", "4006381333931"},
      {JoinPatterns(Ean13Pieces("978316148410", 0)), "EAN-13", "9783161484100"},
      {JoinPatterns(UpcAPieces("03600029145", 2)), "UPC-A", "036000291452"},
      {JoinPatterns(Ean8Pieces("9638507", 4)), "EAN-8", "96385074"},
      {JoinPatterns(UpcEPieces("0425261", 4)), "UPC-E", "04252614"},
      {JoinPatterns(UpcEPieces("1123457", Gs1CheckDigit("11234500007"))), "UPC-E",
       nullptr},
  };
  for (const auto& c : cases) {
    auto d = DecodeRetail(Render(c.modules), false);
    ASSERT_TRUE(d.ok) << c.modules << " " << d.error;
    if (c.text) {
      EXPECT_EQ(d.format, c.format);
      EXPECT_EQ(d.text, c.text);
    }
  }
}

TEST(EanUpcRules, ElementSequencesWithAddOnsDecode) {
  const std::string gap(8, 's');
  struct Case { std::string modules; const char* text; };
  const Case cases[] = {
      {JoinPatterns(Ean13Pieces("400638133393", 1)) + gap + JoinPatterns(AddOn2Pieces("12")), "4006381333931 12"},
      {JoinPatterns(Ean13Pieces("978316148410", 0)) + gap + JoinPatterns(AddOn5Pieces("52495")),
       "9783161484100 52495"},
      {JoinPatterns(UpcAPieces("03600029145", 2)) + gap + JoinPatterns(AddOn2Pieces("53")), "036000291452 53"},
      {JoinPatterns(Ean8Pieces("9638507", 4)) + gap + JoinPatterns(AddOn5Pieces("00000")), "96385074 00000"},
      {JoinPatterns(UpcEPieces("0425261", 4)) + gap + JoinPatterns(AddOn2Pieces("02")), "04252614 02"},
  };
  for (const auto& c : cases) {
    auto d = DecodeRetail(Render(c.modules), true);
    ASSERT_TRUE(d.ok) << c.text << " " << d.error;
    EXPECT_EQ(d.text, c.text);
  }
}

}  // namespace
}  // namespace zt::eanupc
