/*
 * Checks the RM4SCC four-state encoder in two steps: first the table and check character functions
 * alone, then the encoder that frames their output into a bar string. Bars are written as digits:
 * '0' has an ascender and a descender, '1' only an ascender, '2' only a descender, '3' neither.
 * The last test compares whole symbols with those of Zint, so it does not lean on the table under
 * test.
 */
#include "barcode/gs1/royal_mail.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "barcode/gs1/postal_test_support.h"

using namespace zt;

namespace {

const char kLetters[4] = {'0', '1', '2', '3'};

// A fresh encoder for each string, so no state passes from one case to the next.
std::string BarsOf(const std::string& data) {
  CRoyalMailEncoder e;
  e.Setup({.checkDigit = 1, .data = data, .moduleWidth = 10.0, .barHeight = 10.0});
  return e.GetBarString();
}

// Each of the 36 characters has its own four bars, two of them with an ascender and two with a descender.
TEST(RoyalMailTable, CharacterBars) {
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::set<std::string> seen;
  for (char c : alphabet) {
    const std::string bars = rm4scc::CharacterBars(c);
    ASSERT_EQ(bars.size(), 4u);
    int ascenders = 0, descenders = 0;
    for (char b : bars) {
      ascenders += b == '0' || b == '1';
      descenders += b == '0' || b == '2';
    }
    EXPECT_EQ(ascenders, 2) << c;
    EXPECT_EQ(descenders, 2) << c;
    seen.insert(bars);
  }
  // Two ascenders can stand on four bars in 6 ways and two descenders in 6, so 36 different
  // patterns use up every combination.
  EXPECT_EQ(seen.size(), 36u);
  EXPECT_EQ(rm4scc::CharacterBars('0'), "3300");
  EXPECT_EQ(rm4scc::CharacterBars('1'), "3210");
  EXPECT_EQ(rm4scc::CharacterBars('A'), "2121");
  EXPECT_EQ(rm4scc::CharacterBars('Z'), "0033");
  // Lower case is not folded to upper case. The digit 8 is none of the four bar states, so the
  // result cannot pass for a real character.
  for (char c : {'a', ' ', '(', ')', '-', '\xC4'}) EXPECT_EQ(rm4scc::CharacterBars(c), "8888") << c;
}

TEST(RoyalMail, CheckCharacters) {
  // The Royal Mail example: postcode SN3 4RD, delivery point 1A, check character K.
  EXPECT_EQ(rm4scc::CheckCharacter("SN34RD1A"), 'K');
  EXPECT_EQ(rm4scc::CheckCharacter("0000000"), '0');  // sums 7: remainder 1, 1
  CRoyalMailEncoder e;
  e.SetData("SN34RD1A");
  EXPECT_EQ(e.GetCheckDigitText(), "K");
  // The number is the character's distance from '0': K gives 75 - 48 = 27, not its place in the
  // alphabet.
  EXPECT_EQ(e.CalcCheckDigit(), 'K' - '0');
  e.SetData("0000000");
  EXPECT_EQ(e.GetCheckDigitText(), "0");
  EXPECT_EQ(e.CalcCheckDigit(), 0);
}

TEST(RoyalMail, BarStringFramesDataAndCheck) {
  std::string expected = "1";
  // Seven zeros and their check character, also '0', make eight equal groups: 1 + 8 * 4 + 1 = 34
  // bars.
  for (int i = 0; i < 8; ++i) expected += "3300";
  expected += "0";
  EXPECT_EQ(BarsOf("0000000"), expected);
  EXPECT_EQ(BarsOf("SN34RD1A"), "1" + rm4scc::CharacterBars('S') + rm4scc::CharacterBars('N') +
                                    rm4scc::CharacterBars('3') + rm4scc::CharacterBars('4') +
                                    rm4scc::CharacterBars('R') + rm4scc::CharacterBars('D') +
                                    rm4scc::CharacterBars('1') + rm4scc::CharacterBars('A') +
                                    rm4scc::CharacterBars('K') + "0");
}

TEST(RoyalMail, TextIsDataAndCheckWhateverTheFlags) {
  CRoyalMailEncoder e;
  e.Setup({.checkDigit = 1, .data = "0000000", .moduleWidth = 10.0, .barHeight = 10.0});
  for (int a : {0, 1})
    for (int b : {0, 1}) EXPECT_EQ(e.GetText(a, b), "00000000");
  e.SetTextFormat("?? ??");  // the mask is not applied
  e.Setup({.checkDigit = 1, .data = "SN34RD1A", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetText(1, 0), "SN34RD1AK");
}

// Data holding a character the code lacks is refused: no bars, no check character.
TEST(RoyalMail, SetupOfRefusedData) {
  CRoyalMailEncoder e;
  e.Setup({.checkDigit = 1, .data = "SN3-4RD", .moduleWidth = 10.0, .barHeight = 10.0});
  EXPECT_EQ(e.GetBarString(), "");
  EXPECT_EQ(e.GetCheckDigitText(), "");
  EXPECT_EQ(e.GetSymbolWidth(), 0);
}

TEST(RoyalMail, MatchesZint) {
  for (std::string data : {"SN34RD1A", "0000000", "LE28HS9Z", "BX11LT1A", "ZZ999ZZ", "EC1A1BB", "W1J0LW1"}) {
    EXPECT_EQ(BarsOf(data), zt::testing::ZintFourStateBars("RM4SCC", data, kLetters)) << data;
  }
}

}  // namespace
