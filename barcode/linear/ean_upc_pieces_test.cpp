/*
 * Checks the piece lists without any encoder, first by counting modules and flags, then by
 * rendering the joined patterns and decoding them. Expected widths and number sets are written out
 * as constants, so an altered table or builder shows up here. The decoding tests confirm that the
 * sequences are readable symbols, alone and with an add-on beside them.
 */
#include "barcode/linear/ean_upc_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "barcode/linear/ean_upc_rules.h"
#include "barcode/linear/ean_upc_tables.h"
#include "barcode/linear/ean_upc_test_support.h"

namespace zt::eanupc {
namespace {

using testing::DecodeRetail;
using testing::ModuleRuns;

// A pattern has one character per module, so the length of the joined text is the symbol's width.
int Modules(const Pieces& p) { return static_cast<int>(JoinPatterns(p).size()); }

int BandModules(const Pieces& pieces, Band band) {
  int n = 0;
  for (const auto& p : pieces)
    if (p.band == band) n += static_cast<int>(p.pattern.size());
  return n;
}

TEST(EanUpcPieces, SymbolWidthsAndDigitGroups) {
  // An EAN-13 adds up as 3 + 42 + 5 + 42 + 3 = 95, with seven modules for each of the twelve drawn
  // digits.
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

TEST(EanUpcPieces, ExtendedPiecesAreGuardsAndUpcAOuterDigits) {
  auto upcA = UpcAPieces("03600029145", 2);
  int extended = 0;
  // A flag counts as 1: three guards and the two outer digits make 5.
  for (const auto& p : upcA) extended += p.extended;
  EXPECT_EQ(extended, 5);
  EXPECT_TRUE(upcA[1].extended) << "number-system digit";
  EXPECT_TRUE(upcA[upcA.size() - 2].extended) << "check digit";
  for (const auto& p : Ean13Pieces("400638133393", 1))
    EXPECT_EQ(p.extended, p.pattern == kNormalGuard || p.pattern == kCentreGuard);
}

// A leading zero selects set A for the whole left half, as in UPC-A. Only the joined patterns are
// compared, because the two builders mark their outer digits differently.
TEST(EanUpcPieces, Ean13WithLeadingZeroEqualsUpcA) {
  EXPECT_EQ(JoinPatterns(Ean13Pieces("003600029145", 2)), JoinPatterns(UpcAPieces("03600029145", 2)));
}

TEST(EanUpcPieces, AddOnNumberSets) {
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

// Rendering straight from a pattern string keeps encoders and drawing settings out of the result.
zt::testing::GreyImage Render(const std::string& modules) { return zt::testing::RenderWidths(ModuleRuns(modules)); }

TEST(EanUpcPieces, ElementSequencesDecode) {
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
    // The case with number system 1 has no expected text and only has to decode. Its check digit
    // is computed from the expanded number 11234500007, not from the six digits shown in the bars.
    if (c.text) {
      EXPECT_EQ(d.format, c.format);
      EXPECT_EQ(d.text, c.text);
    }
  }
}

TEST(EanUpcPieces, ElementSequencesWithAddOnsDecode) {
  // Eight light modules separate the two symbols, the same gap that the generator's pair widths
  // include.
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
  // The two-digit add-ons 12, 53 and 02 have remainders 0, 1 and 2 modulo 4, so three different
  // parity rows are read back.
  for (const auto& c : cases) {
    auto d = DecodeRetail(Render(c.modules), true);
    ASSERT_TRUE(d.ok) << c.text << " " << d.error;
    EXPECT_EQ(d.text, c.text);
  }
}

}  // namespace
}  // namespace zt::eanupc
