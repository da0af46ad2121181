/*
 * Checks Code 93 from its single symbol patterns up to whole drawn images. The first tests compare
 * the functions of the code93 namespace with fixed patterns, symbol values and check characters.
 * The later ones join those functions into a full module string, or let the encoder or the
 * generator draw, and hand the result to a reader. Reading back covers the order of start, data,
 * C, K and stop, which comparing single values cannot show. No test shares state with another.
 */
#include "barcode/linear/code93.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "barcode/linear/code93_tables.h"
#include "barcode/symbology_table.h"
#include "barcode/linear/linear_test_util.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

using testing::BarSpaceModules;
using testing::Decode;
using testing::ModulesToWidths;
using testing::RenderWidths;

// Run lengths of a module pattern.
std::vector<int> Runs(std::string_view modules) {
  std::vector<int> runs;
  // No pattern letter equals 0, so the first one takes the push_back branch and runs.back() is not
  // called on an empty vector. "bsbsbbbbs" gives 1, 1, 1, 1, 4, 1.
  char last = 0;
  for (char m : modules) {
    if (m == last)
      ++runs.back();
    else
      runs.push_back(1);
    last = m;
  }
  return runs;
}

TEST(Code93Table, ThreeBarsThreeSpacesInNineModules) {
  std::set<std::string> seen;
  for (int v = 0; v <= kCode93StartStop; ++v) {
    std::string p(code93::Pattern(v));
    // Asserted rather than expected, because front() and back() are undefined on an empty string.
    ASSERT_EQ(p.size(), 9u) << v;
    // A bar first and a space last keep neighbours apart: the last run of one symbol cannot merge
    // with the first run of the next.
    EXPECT_EQ(p.front(), 'b') << v;
    EXPECT_EQ(p.back(), 's') << v;
    auto runs = Runs(p);
    EXPECT_EQ(runs.size(), 6u) << v;
    for (int r : runs) EXPECT_LE(r, 4) << v;
    seen.insert(p);
  }
  // The set drops repeats, so its size counts distinct patterns; two values sharing one would be
  // unreadable.
  EXPECT_EQ(seen.size(), 48u);
  EXPECT_EQ(code93::Pattern(kCode93StartStop), "bsbsbbbbs");
  // The stop is the start pattern plus one bar, ten modules in all, since its last space needs a
  // bar to end it.
  EXPECT_EQ(code93::Pattern(kCode93Stop), "bsbsbbbbsb");
  EXPECT_EQ(code93::Pattern(49), "");
  EXPECT_EQ(code93::Pattern(-1), "");
}

TEST(Code93Rules, FullAsciiSymbols) {
  // The NUL case is built from a count, because a plain literal would end at its first NUL and
  // give an empty string.
  struct Case {
    std::string data;
    std::vector<int> values;
  } cases[] = {
      {"A", {10}},
      {"$%+/", {39, 42, 41, 40}},
      {std::string(1, '\0'), {44, 30}},  // (%)U
      {"\x01", {43, 10}},                // ($)A
      {"\x1B", {44, 10}},                // (%)A
      {"!", {45, 10}},                   // (/)A
      {":", {45, 35}},                   // (/)Z
      {"@", {44, 31}},                   // (%)V
      {"a", {46, 10}},                   // (+)A
      {"\x7F", {44, 29}},                // (%)T
      {"\xC8", {}},                      // no mapping: skipped
  };
  for (const auto& c : cases) EXPECT_EQ(code93::SymbolValues(c.data), c.values) << c.data;
}

TEST(Code93Rules, CheckCharacters) {
  struct Case {
    const char* data;
    const char* text;
  } cases[] = {
      {"TEST93", "+6"},
      {"CODE 93", "E0"},
  };
  for (const auto& c : cases) {
    // For TEST93 the values are 29, 14, 28, 29, 9, 3. Weighted 6 down to 1 they sum to 464, and
    // 464 % 47 = 41 is "+". K weights them 7 down to 2 and adds C once: 617 % 47 = 6.
    auto p = code93::CheckValues(code93::SymbolValues(c.data));
    EXPECT_EQ(code93::ValueText(p.c) + code93::ValueText(p.k), c.text) << c.data;
  }
  // The letter after a shift takes the lower weight: (+)A has C = 46*2 + 10*1.
  auto p = code93::CheckValues(code93::SymbolValues("a"));
  EXPECT_EQ(p.c, (46 * 2 + 10) % 47);
  EXPECT_EQ(code93::ValueText(43), "($)");
  EXPECT_EQ(code93::ValueText(46), "(+)");
}

TEST(Code93Rules, CheckWeightsWrap) {
  // 21 symbols of value 1: C weights run 1..20 then 1 again; K weights 1 (C), then 2..15, 1..6.
  std::vector<int> ones(21, 1);
  auto p = code93::CheckValues(ones);
  EXPECT_EQ(p.c, (210 + 1) % 47);
  int k = p.c;
  // C already holds weight 1, so the data starts at 2: i = 13 gives 15, i = 14 wraps to 1 and i =
  // 20 gives 7. These weights sum to 147, and with C = 23 the total 170 leaves K = 29.
  for (int i = 0; i < 21; ++i) k += (i + 1) % 15 + 1;
  EXPECT_EQ(p.k, k % 47);
}

std::string SymbolModules(std::string_view data) {
  auto values = code93::SymbolValues(data);
  // Worked out before anything is appended, or the check values would enter their own sums. C is
  // then appended ahead of K, whose sum includes it.
  auto check = code93::CheckValues(values);
  values.push_back(check.c);
  values.push_back(check.k);
  std::string m = BarSpaceModules(code93::Pattern(kCode93StartStop));
  for (int v : values) m += BarSpaceModules(code93::Pattern(v));
  m += BarSpaceModules(code93::Pattern(kCode93Stop));
  return m;
}

TEST(Code93Patterns, DecodedByAReader) {
  struct Case {
    std::string data;
    std::string read;
  } cases[] = {
      {"TEST93", "TEST93"},
      {"CODE 93", "CODE 93"},
      {"-.$/+%", "-.$/+%"},
      {"Code 93!", "Code 93!"},  // the reader resolves the shifts itself
  };
  for (const auto& c : cases) {
    auto modules = SymbolModules(c.data);
    // The 3 stands for start, C and K. "Code 93!" has 12 symbols because four of its characters
    // need a shift, so it takes 9 * 15 + 10 = 145 modules.
    EXPECT_EQ(modules.size(), 9 * (code93::SymbolValues(c.data).size() + 3) + 10);
    auto d = Decode(RenderWidths(ModulesToWidths(modules)), "Code93");
    ASSERT_TRUE(d.ok) << c.data;
    EXPECT_EQ(d.text, c.read);
  }
}


TEST(CCode93Encoder, WidthAndCheckText) {
  CCode93Encoder e;
  e.Setup({.checkDigit = 1, .data = "TEST93", .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 1.0});
  EXPECT_EQ(e.GetSymbolWidth(), 9 * (6 + 3) + 10);
  EXPECT_EQ(e.GetCheckDigitText(), "+6");
  EXPECT_EQ(e.GetText(1, 1), "*TEST93+6*");
  CCode93Encoder shifted;
  shifted.Setup({.checkDigit = 1, .data = "a", .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 1.0});
  EXPECT_EQ(shifted.GetSymbolWidth(), 9 * (2 + 3) + 10);  // the shift counts as a symbol
}

TEST(Code93Drawn, DecodedByAReader) {
  struct Case {
    std::string data;
    std::string read;
  } cases[] = {
      {"TEST93", "TEST93"},
      {"CODE 93", "CODE 93"},
      {"A-B.C $/+%", "A-B.C $/+%"},
      {"00000000", "00000000"},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator generator;
    // The ratio is no concern of Code 93: the factory hands it 1.0.
    testing::Configure(generator, kSymCode93, c.data, 0, 2.7);
    auto d = testing::Decode(testing::DrawToImage(generator), "Code93");
    ASSERT_TRUE(d.ok) << c.data << " " << d.error;
    EXPECT_EQ(d.text, c.read);
    // Counting one symbol per character works only while no case here needs a shift.
    EXPECT_EQ(generator.GetSymbolWidth(), (9 * (static_cast<int>(c.read.size()) + 3) + 10) * testing::kTestModule);
  }
}

TEST(Code93Drawn, TheEncoderDrawsItsShifts) {
  // The encoder itself (the generator draws only data its verdict carries).
  const int32_t symbols = 11;  // C (+)O (+)D (+)E 9 3 (/)A
  const int32_t width = (9 * (symbols + 3) + 10) * testing::kTestModule;
  zt::Bitmap bitmap(static_cast<int>((width + 2 * testing::kTestQuiet) * testing::kPixelsPerTwip),
                    static_cast<int>((1200 + 2 * testing::kTestQuiet) * testing::kPixelsPerTwip));
  {
    // The inner scope destroys the Graphics before the bitmap is read back.
    zt::Graphics graphics(bitmap);
    graphics.Clear(zt::Color::White());
    graphics.SetPageUnit(zt::Unit::Pixel);
    // The negative vertical scale makes y grow upwards, with the symbol's origin one quiet zone in
    // from the left and bottom edges.
    graphics.SetTransform(zt::Matrix(testing::kPixelsPerTwip, 0, 0, -testing::kPixelsPerTwip,
                                     testing::kTestQuiet * testing::kPixelsPerTwip,
                                     static_cast<float>(bitmap.GetHeight()) - testing::kTestQuiet * testing::kPixelsPerTwip));
    zt::SolidBrush black(zt::Color::Black());
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    params.bounds = zt::RectL{0, 0, width - 1, 1199};
    CCode93Encoder encoder;
    encoder.Setup({.data = "Code93!", .moduleWidth = testing::kTestModule, .ratio = 1.0, .params = &params});
    encoder.Draw();
  }
  auto d = testing::Decode(testing::ToGrey(bitmap), "Code93");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "Code93!");
}

TEST(Code93Drawn, GeneratorTexts) {
  CBarcodeGenerator generator;
  testing::Configure(generator, kSymCode93, "TEST93");
  EXPECT_EQ(generator.GetCheckDigitText(), "+6");
  EXPECT_EQ(testing::TextWith(generator, 1, 1), "*TEST93+6*");
}

}  // namespace
}  // namespace zt
