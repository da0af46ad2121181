// DataBar Expanded: encodation methods, symbol construction (the worked examples with check values 522 and
// 913), messages and text.
#include "barcode/gs1/rss_expanded.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const char kTooMany[] = "There are too many characters in the data to be encoded.";

std::unique_ptr<CRSS14ExpandedEncoder> Encode(const std::string& data, std::string* pattern = nullptr) {
  auto e = std::make_unique<CRSS14ExpandedEncoder>();
  std::string p = e->EncodeData(data, 0);
  if (pattern) *pattern = p;
  return e;
}

std::vector<int64_t> Values(const CRSS14ExpandedEncoder& e) {
  std::vector<int64_t> v;
  for (int32_t i = 0; i < e.GetDataChars(); ++i) v.push_back(e.GetCharValue(i));
  return v;
}

struct SymbolCase {
  std::string data;
  int32_t symbolChars;
  int32_t checkValue;  // -1: not checked
  size_t digits;
  int32_t modules;
};

TEST(RSSExpanded, WorkedSymbols) {
  const SymbolCase cases[] = {
      {"(01)90614141000015(3202)000150", 6, 522, 67, 151},
      {"(01)98898765432106(3202)012345(15)991231", 8, 913, 88, 200},
      {"(01)00012345678905", 5, -1, 59, 134},
      {"(10)ABC", 4, -1, 46, 102},
  };
  for (const auto& c : cases) {
    std::string pattern;
    auto e = Encode(c.data, &pattern);
    EXPECT_EQ(e->GetMessageText(), "") << c.data;
    EXPECT_EQ(e->GetSymbolChars(), c.symbolChars) << c.data;
    if (c.checkValue >= 0) {
      EXPECT_EQ(e->GetCheckValue(), c.checkValue) << c.data;
    }
    EXPECT_EQ(pattern.size(), c.digits) << c.data;
    EXPECT_EQ(databar::PatternModules(pattern), c.modules) << c.data;
    EXPECT_EQ(pattern.substr(0, 2), "11");
    EXPECT_EQ(pattern.substr(pattern.size() - 2), "11");
    EXPECT_EQ(e->GetText(0, 0), c.data);
  }
}

TEST(RSSExpanded, FixedWeightBits) {
  auto e = Encode("(01)90614141000015(3202)000150");
  EXPECT_EQ(e->GetBitString(), "0" "0101" "0000111101" "0110011110" "0001100100" "0000000001" "000000010010110");
  EXPECT_EQ(Values(*e), (std::vector<int64_t>{647, 2767, 200, 8, 150}));

  auto w = Encode("(01)90012345678908(3203)012345");
  EXPECT_EQ(w->GetBitString().substr(45), "101011101001001");  // 22345
}

TEST(RSSExpanded, WeightAndDateBits) {
  auto e = Encode("(01)98898765432106(3202)012345(15)991231");
  const std::string bits = e->GetBitString();
  ASSERT_EQ(bits.size(), 84u);
  EXPECT_EQ(bits.substr(1, 7), "0111101");
  EXPECT_EQ(bits.substr(48, 20), "00110011110101111001");  // 212345
  EXPECT_EQ(bits.substr(68), "1001010111111111");            // 99 x 384 + 11 x 32 + 31 = 38399

  // A third identifier that pairs with none: the general method with AI (01) first.
  auto g = Encode("(01)90012345678908(3103)001750(12)200101");
  EXPECT_EQ(g->GetBitString().substr(0, 2), "01");
}

// Mended: a compressed field that does not fit its method goes to the general method, so the label still
// has its barcode with the data as given.
TEST(RSSExpanded, FieldChecksFallBackToTheGeneralMethod) {
  const std::string cases[] = {
      "(01)90012345678908(3103)040000",   // weight above 32767
      "(01)90012345678908(3203)040000",   // above 22767
      "(01)90012345678908(3202)010000",   // above 9999
      "(01)10012345678902(3103)001750",   // no leading 9
      "(01)90012345678908(3925)123",      // decimal point digit 5
      "(01)90012345678908(3922)",         // no price
      "(01)90012345678908(3103)001750(11)201301",  // month 13
      "(01)90012345678908(3103)001750(11)200132",  // day 32
  };
  for (const auto& data : cases) {
    auto e = Encode(data);
    EXPECT_EQ(e->GetMessageText(), "") << data;
    EXPECT_EQ(e->GetBitString().substr(0, 2), "01") << data;  // method "1": AI (01) first, rest general
  }
}

TEST(RSSExpanded, DateZeroIsADateNotNoDate) {
  auto e = Encode("(01)90012345678908(3103)001750(11)000100");
  ASSERT_EQ(e->GetBitString().size(), 84u);
  EXPECT_EQ(e->GetBitString().substr(68), "0000000000000000");
}

TEST(RSSExpanded, GeneralMethodFields) {
  auto e = Encode("(01)00012345678905");
  EXPECT_EQ(e->GetLeadingBits().size(), 48u);
  EXPECT_EQ(e->GetDataChars(), 4);
  EXPECT_EQ(e->GetSymbolChars(), 5);
  EXPECT_EQ(e->GetBitString().substr(2, 2), "10");

  EXPECT_EQ(Encode("(10)1")->GetMessageText(),
            "Number of Data Segments is less than 4 as required by the Specifications.");
  auto abc = Encode("(10)ABC");
  EXPECT_EQ(abc->GetMessageText(), "");
  EXPECT_EQ(abc->GetDataChars(), 3);
}

// Mended: FNC1 ends a variable-length element that is followed by another, and numeric mode follows it
// without a latch.
TEST(RSSExpanded, Fnc1AfterVariableLengthElements) {
  auto e = Encode("(10)ABC(21)123");
  EXPECT_EQ(e->GetBitString(), "0" "00" "00" "0010011" "0000" "100000" "100001" "100010" "01111" "0011111"
                               "0010101" "0110011");
  EXPECT_EQ(e->GetText(0, 0), "(10)ABC(21)123");
  // Predefined lengths need no FNC1: (11) is always six digits.
  auto d = Encode("(11)200101(10)AB");
  EXPECT_EQ(d->GetBitString().substr(5, 28), "0010100" "0011110" "0001001" "0001001");  // 11 20 01 01
}

TEST(RSSExpanded, Messages) {
  EXPECT_EQ(Encode("")->GetMessageText(), "No Application Identifier specified.");
  EXPECT_EQ(Encode("0123456789")->GetMessageText(), "No Application Identifier specified.");
  std::string pattern = "x";
  auto e = Encode("(10)" + std::string(60, 'a'), &pattern);
  EXPECT_EQ(e->GetMessageText(), kTooMany);
  EXPECT_EQ(pattern, "");
  std::string many;
  for (int i = 0; i < 51; ++i) many += "()";
  EXPECT_EQ(Encode(many)->GetMessageText(), kTooMany);
  // A ")" in the data has no code: dropped from the symbol, kept in the text.
  auto paren = Encode("(10)A)BC");
  EXPECT_EQ(paren->GetMessageText(), "");
}

TEST(RSSExpanded, TwentyTwoSymbolCharactersUseAllElevenFinders) {
  // 21 data characters: the general method with a long numeric run.
  std::string data = "(01)90012345678908(10)";
  for (int i = 0; data.size() < 50; ++i) data += static_cast<char>('0' + i % 10);
  std::string pattern;
  auto e = Encode(data, &pattern);
  while (e->GetSymbolChars() < 22 && e->GetMessageText().empty()) {
    data += "1";
    e = Encode(data, &pattern);
  }
  ASSERT_EQ(e->GetMessageText(), "");
  EXPECT_EQ(e->GetSymbolChars(), 22);
  EXPECT_EQ(pattern.size(), 4u + 8 * 22 + 5 * 11);
  data += "1234";
  auto over = Encode(data);
  EXPECT_EQ(over->GetMessageText(), kTooMany);
}

TEST(RSSExpanded, FinderCountsAndTables) {
  EXPECT_EQ(CRSS14ExpandedEncoder::GetFinderCount(4), 2);
  EXPECT_EQ(CRSS14ExpandedEncoder::GetFinderCount(5), 3);
  EXPECT_EQ(CRSS14ExpandedEncoder::GetFinderCount(22), 11);
  EXPECT_EQ(CRSS14ExpandedEncoder::GetFinderCount(3), 0);
  EXPECT_EQ(CRSS14ExpandedEncoder::GetFinderCount(23), 0);
  EXPECT_EQ(CRSS14ExpandedEncoder::GetFinderSequenceRow(23), 0);
  EXPECT_EQ(CRSS14ExpandedEncoder::GetFinderSequenceRow(22), 9);
  EXPECT_EQ(CRSS14ExpandedEncoder::GetChecksumWeights("Z1L"), nullptr);
  ASSERT_NE(CRSS14ExpandedEncoder::GetChecksumWeights("A2L"), nullptr);
  EXPECT_EQ(CRSS14ExpandedEncoder::GetChecksumWeights("A2L")[0], 20);  // 3^8 mod 211
  EXPECT_STREQ(CRSS14ExpandedEncoder::GetFinderWidths("B2"), "11463");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetFinderWidths("G1"), nullptr);
  int32_t w[4] = {9, 9, 9, 9};
  CRSS14ExpandedEncoder::GetCharacterWidths(4192, 1, w);
  EXPECT_EQ(std::vector<int32_t>(w, w + 4), (std::vector<int32_t>{0, 0, 0, 0}));
  CRSS14ExpandedEncoder::GetCharacterWidths(0, 1, w);
  EXPECT_EQ(std::vector<int32_t>(w, w + 4), (std::vector<int32_t>{1, 1, 3, 7}));
  EXPECT_TRUE(CRSS14ExpandedEncoder::MatchAIMask("(3103)", "(310x)"));
  EXPECT_FALSE(CRSS14ExpandedEncoder::MatchAIMask("(39", "(392x)"));
  EXPECT_FALSE(CRSS14ExpandedEncoder::MatchAIMask("(31031)", "(310x)"));
}

// The symbol's check character is its own, in the bars: the data has none.
TEST(RSSExpanded, HasNoCheckDigitOfTheData) {
  CRSS14ExpandedEncoder e;
  EXPECT_EQ(e.CalcCheckDigit(), 0);
}

TEST(RSSExpanded, TextFollowsTheEncodingAndIsReadyBeforeDrawing) {
  CRSS14ExpandedEncoder fresh;
  EXPECT_EQ(fresh.GetText(0, 0), "");
  EXPECT_EQ(fresh.GetMessageText(), "");
  CRSS14ExpandedEncoder e;
  e.Setup({.data = "(01)90614141000015(3202)000150", .moduleWidth = 20, .barHeight = 1000});
  EXPECT_EQ(e.GetText(1, 1), "(01)90614141000015(3202)000150");
  EXPECT_EQ(e.GetSymbolWidth(), 151 * 20);
  EXPECT_EQ(e.GetData(), "(01)90614141000015(3202)000150");
}

}  // namespace
