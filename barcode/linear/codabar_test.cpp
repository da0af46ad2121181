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
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(codabar::Pattern('0'), "nnnnnwwn");
  EXPECT_EQ(codabar::Pattern('A'), "nnwwnwnn");
  EXPECT_EQ(codabar::Pattern('E'), "");
}

TEST(CodabarRules, StartStopRepair) {
  struct Case {
    std::string data;
    std::string expected;
  } cases[] = {
      {"123", "A123A"},   {"A1", "A01A"}, {"AB", "A00B"},      {"12D", "A12D"},
      {"b", "B00B"},      {"5", "A05A"},  {"x", "A00000000D"}, {"a1e2d", "A12D"},
      {"", "A00000000D"}, {"C+:/.$-9D", "C+:/.$-9D"},          {"1A2", "A12A"},
  };
  for (auto c : cases) {
    std::string given = c.data;
    EXPECT_EQ(codabar::Validate(given, "A00000000D"), c.expected) << c.data;
  }
}

// The text given stays as it is: an encoder's data is what it draws.
TEST(CodabarRules, ValidationLeavesTheGivenText) {
  std::string data = "a1e2d";
  EXPECT_EQ(codabar::Validate(data, "A00000000D"), "A12D");
  EXPECT_EQ(data, "a1e2d");
}

TEST(CodabarRules, LongDataKeepsItsStopCharacter) {
  std::string data = "B" + std::string(300, '7') + "C";
  std::string v = codabar::Validate(data, "A00000000D");
  ASSERT_EQ(v.size(), 255u);
  EXPECT_EQ(v.front(), 'B');
  EXPECT_EQ(v.back(), 'C');
  EXPECT_EQ(v.substr(1, 253), std::string(253, '7'));
}

TEST(CodabarRules, SplitStartStop) {
  char start = 0, stop = 0;
  std::string middle;
  ASSERT_TRUE(codabar::SplitStartStop("A123B", start, middle, stop));
  EXPECT_EQ(start, 'A');
  EXPECT_EQ(stop, 'B');
  EXPECT_EQ(middle, "123");
  EXPECT_FALSE(codabar::SplitStartStop("123B", start, middle, stop));
  EXPECT_FALSE(codabar::SplitStartStop("", start, middle, stop));
}

TEST(CodabarPatterns, DecodedByAReader) {
  for (std::string data : {"A123A", "B-$:/.+0987654D", "C40156D"}) {
    std::string m;
    for (char c : data) m += NarrowWideModules(codabar::Pattern(c), 3);
    auto d = Decode(RenderWidths(ModulesToWidths(m)), "Codabar");
    ASSERT_TRUE(d.ok) << data;
    EXPECT_EQ(d.text, data.substr(1, data.size() - 2));
  }
}


TEST(CCodabarEncoder, TextKeepsStartAndStop) {
  CCodabarEncoder e;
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
  refused.Setup({.data = "a123b", .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 3.0});
  EXPECT_EQ(refused.GetText(1, 1), "");
  EXPECT_EQ(refused.GetSymbolWidth(), 0);
}

TEST(CCodabarEncoder, Validation) {
  CCodabarEncoder e;
  std::string data = "a1e2d";
  EXPECT_EQ(e.ValidateData(data, 0), "A12D");
  EXPECT_EQ(data, "a1e2d");
  const testing::StrictCase cases[] = {{"", 2}, {"A" + std::string(254, '1') + "B", 1}, {"123B", 4}, {"A1X2B", 4}};
  for (const auto& c : cases) EXPECT_EQ(testing::StrictErrorCode(e, c.data), c.code) << c.data;
}


TEST(CodabarDrawn, DecodedByAReader) {
  struct Case {
    std::string data;
    double ratio;
    std::string read;
  } cases[] = {
      {"A40156B", 3.0, "40156"},
      {"123", 2.0, "123"},
      {"c-$:/.+9d", 2.5, "-$:/.+9"},
      {"", 3.0, "00000000"},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator generator;
    testing::Configure(generator, kSymCodabar, c.data, 1, c.ratio);
    auto d = testing::Decode(testing::DrawToImage(generator), "Codabar");
    ASSERT_TRUE(d.ok) << c.data << " " << d.error;
    EXPECT_EQ(d.text, c.read) << c.data;
  }
}

TEST(CodabarDrawn, GeneratorValidationUpperCasesTheData) {
  CBarcodeGenerator generator;
  generator.SetSymbology(kSymCodabar);
  EXPECT_EQ(generator.ValidateData("b12c", 0), "B12C");
  BarcodeDrawParams params;
  params.showStartStop = 1;
  generator.SetDrawParams(&params);
  generator.SetData("B12C");
  EXPECT_EQ(generator.GetText(), "B12C");
  EXPECT_EQ(generator.GetCheckDigitText(), "");
}

}  // namespace
}  // namespace zt
