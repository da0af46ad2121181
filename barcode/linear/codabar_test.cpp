/*
 * Tests Codabar from its pattern table up to whole drawn symbols. The table is checked by counting
 * wide elements, and the patterns are then decoded by a reader, first joined directly and later as
 * drawn by the generator. Between these, the encoder's text and width are compared with values
 * worked out by hand.
 */
#include "barcode/linear/codabar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "barcode/linear/codabar_tables.h"
#include "barcode/symbology_table.h"
#include "barcode/linear/linear_test_util.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

using testing::Decode;
using testing::ModulesToWidths;
using testing::NarrowWideModules;
using testing::RenderWidths;

// Bars stand at the even positions 0 to 6; position 7 is the gap between characters and is not
// counted. In "nnnnnwwn" the wide element at 6 is a bar and the one at 5 a space.
int WideBars(const std::string& p) {
  int n = 0;
  for (size_t i = 0; i < 7; i += 2) n += p[i] == 'w';
  return n;
}
int WideSpaces(const std::string& p) {
  int n = 0;
  for (size_t i = 1; i < 7; i += 2) n += p[i] == 'w';
  return n;
}

TEST(CodabarTable, WideElementsByCharacterClass) {
  std::set<std::string> seen;
  for (const auto& s : kCodabarSymbols) {
    std::string p = s.pattern;
    ASSERT_EQ(p.size(), 8u) << s.ch;
    EXPECT_EQ(p.back(), 'n') << s.ch;
    if ((s.ch >= '0' && s.ch <= '9') || s.ch == '-' || s.ch == '$') {
      EXPECT_EQ(WideBars(p), 1) << s.ch;
      EXPECT_EQ(WideSpaces(p), 1) << s.ch;
    } else if (codabar::IsStartStop(s.ch)) {
      EXPECT_EQ(WideBars(p), 1) << s.ch;
      EXPECT_EQ(WideSpaces(p), 2) << s.ch;
    } else {
      EXPECT_EQ(WideBars(p), 3) << s.ch;
      EXPECT_EQ(WideSpaces(p), 0) << s.ch;
    }
    seen.insert(p);
  }
  // The set drops duplicates, so a size of 20 shows that no two characters share a pattern.
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(codabar::Pattern('0'), "nnnnnwwn");
  EXPECT_EQ(codabar::Pattern('A'), "nnwwnwnn");
  EXPECT_EQ(codabar::Pattern('E'), "");
}

TEST(CodabarRules, SplitStartStop) {
  char start = 0, stop = 0;
  std::string middle;
  ASSERT_TRUE(codabar::SplitStartStop("A123B", start, middle, stop));
  EXPECT_EQ(start, 'A');
  EXPECT_EQ(stop, 'B');
  EXPECT_EQ(middle, "123");
  EXPECT_FALSE(codabar::SplitStartStop("123B", start, middle, stop));
  // Empty data has to be turned away before front() and back() are called, as both need at least
  // one character.
  EXPECT_FALSE(codabar::SplitStartStop("", start, middle, stop));
}

TEST(CodabarPatterns, DecodedByAReader) {
  for (std::string data : {"A123A", "B-$:/.+0987654D", "C40156D"}) {
    std::string m;
    // The patterns are joined without a separator because each already ends in its narrow gap.
    for (char c : data) m += NarrowWideModules(codabar::Pattern(c), 3);
    auto d = Decode(RenderWidths(ModulesToWidths(m)), "Codabar");
    ASSERT_TRUE(d.ok) << data;
    EXPECT_EQ(d.text, data.substr(1, data.size() - 2));
  }
}


TEST(CCodabarEncoder, TextKeepsStartAndStop) {
  CCodabarEncoder e;
  // With module width 1 and ratio 3 a narrow element measures 1 and a wide one 3. A and B take 5 +
  // 9 = 14 each and the three digits 6 + 6 = 12 each, so the width is 28 + 36 = 64.
  e.Setup({.data = "A123B", .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 3.0});
  EXPECT_EQ(e.GetText(1, 0), "A123B");
  EXPECT_EQ(e.GetText(0, 0), "123");
  EXPECT_EQ(e.GetText(0, 1), "123");  // no check character
  // Digits: one wide bar and one wide space; A..D one wide bar, two wide spaces; plus the gap.
  EXPECT_EQ(e.GetSymbolWidth(), 2 * (5 + 3 * 3) + 3 * (6 + 2 * 3));

  // Data without a start letter gets "A", which the symbol and its text then show.
  CCodabarEncoder open;
  open.Setup({.data = "123B", .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 3.0});
  EXPECT_EQ(open.GetText(1, 1), "A123B");
  CCodabarEncoder refused;
  // Lower-case letters are refused rather than raised to A and B, so the encoder has neither text
  // nor width.
  refused.Setup({.data = "a123b", .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 3.0});
  EXPECT_EQ(refused.GetText(1, 1), "");
  EXPECT_EQ(refused.GetSymbolWidth(), 0);
}

TEST(CodabarDrawn, DecodedByAReader) {
  // The reader leaves out the start and stop letters, so read holds the middle alone. "123" has
  // none of its own and is drawn as "A123A".
  struct Case {
    std::string data;
    double ratio;
    std::string read;
  } cases[] = {
      {"A40156B", 3.0, "40156"},
      {"123", 2.0, "123"},
      {"C-$:/.+9D", 2.5, "-$:/.+9"},
      {"A00000000D", 3.0, "00000000"},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator generator;
    testing::Configure(generator, kSymCodabar, c.data, 1, c.ratio);
    auto d = testing::Decode(testing::DrawToImage(generator), "Codabar");
    ASSERT_TRUE(d.ok) << c.data << " " << d.error;
    EXPECT_EQ(d.text, c.read) << c.data;
  }
}

TEST(CodabarDrawn, GeneratorTextShowsStartAndStop) {
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymCodabar);
  BarcodeDrawParams params;
  params.showStartStop = 1;
  generator.SetDrawParams(&params);
  generator.SetData("B12C");
  EXPECT_EQ(generator.GetText(), "B12C");
  EXPECT_EQ(generator.GetCheckDigitText(), "");
}

}  // namespace
}  // namespace zt
