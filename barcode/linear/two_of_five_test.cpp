#include "barcode/linear/two_of_five.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "barcode/linear/linear_test_util.h"
#include "barcode/linear/two_of_five_tables.h"
#include "barcode/symbology_table.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

using testing::Decode;
using testing::ModulesToWidths;
using testing::NarrowWideModules;
using testing::RenderWidths;

TEST(TwoOfFiveTable, TwoWideOfFiveByWeights) {
  const int weights[5] = {1, 2, 4, 7, 0};
  std::set<std::string> seen;
  for (int d = 0; d < 10; ++d) {
    std::string p = kTwoOfFiveDigits[static_cast<size_t>(d)];
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(std::count(p.begin(), p.end(), 'w'), 2) << d;
    int sum = 0;
    for (int i = 0; i < 5; ++i) sum += p[static_cast<size_t>(i)] == 'w' ? weights[i] : 0;
    EXPECT_EQ(sum, d == 0 ? 11 : d) << d;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(two_of_five::DigitPattern('0'), "nnwwn");
  EXPECT_EQ(two_of_five::DigitPattern('1'), "wnnnw");
  EXPECT_EQ(two_of_five::DigitPattern('9'), "nwnwn");
  EXPECT_EQ(two_of_five::DigitPattern('x'), "");
}

TEST(TwoOfFiveRules, PairPatterns) {
  EXPECT_EQ(two_of_five::PairPattern(0), "nnnnwwwwnn");
  EXPECT_EQ(two_of_five::PairPattern(1), "nwnnwnwnnw");
  EXPECT_EQ(two_of_five::PairPattern(100), "");
  EXPECT_EQ(two_of_five::PairPattern(-1), "");
}

TEST(TwoOfFiveRules, CheckDigit) {
  struct Case {
    const char* data;
    int check;
  } cases[] = {
      {"12345", 7},    // 5x3 + 4 + 3x3 + 2 + 1x3 = 33
      {"1234567", 0},  // 60
      {"55", 0},       // 5x3 + 5 = 20: a multiple of 10 gives 0
      {"", 0},
      {"1", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(two_of_five::CheckDigit(c.data), c.check) << c.data;
}

TEST(TwoOfFivePatterns, InterleavedDecodedByAReader) {
  for (std::string digits : {"123457", "0123456789", "99887766554433221100"}) {
    std::string m = NarrowWideModules("nnnn", 3);
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
      m += NarrowWideModules(two_of_five::PairPattern((digits[i] - '0') * 10 + digits[i + 1] - '0'), 3);
    m += NarrowWideModules("wnn", 3);
    auto d = Decode(RenderWidths(ModulesToWidths(m)), "ITF");
    ASSERT_TRUE(d.ok) << digits;
    EXPECT_EQ(d.text, digits);
  }
}


int I2of5Width(const std::string& data, int check, int bearer, int thickness, int quiet) {
  CI2OF5Encoder e;
  e.Setup({.checkDigit = check, .data = data, .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 3.0}, bearer, thickness,
          quiet);
  return e.GetSymbolWidth();
}

TEST(CI2OF5Encoder, WidthWithCheckDigitAndBearers) {
  // Start 4, each pair 2 x (3 narrow + 2 wide) = 2 x 9 = 18, stop 5.
  EXPECT_EQ(I2of5Width("12345", 1, 0, 0, 0), 4 + 3 * 18 + 5);
  EXPECT_EQ(I2of5Width("1234", 0, 0, 0, 0), 4 + 2 * 18 + 5);
  const int plain = I2of5Width("1234", 0, 0, 2, 10);
  EXPECT_EQ(I2of5Width("1234", 0, CI2OF5Encoder::bearerRectangle, 2, 10), plain + 24);
  EXPECT_EQ(I2of5Width("1234", 0, CI2OF5Encoder::bearerTopBottom, 2, 10), plain + 20);
  CI2OF5Encoder e;
  e.SetData("12345");
  EXPECT_EQ(e.GetCheckDigitText(), "7");
  // Settings that only a damaged file holds stay within 0..15 module widths.
  EXPECT_EQ(I2of5Width("1234", 0, CI2OF5Encoder::bearerRectangle, -5, 1000000000), plain + 2 * 15);
  EXPECT_EQ(I2of5Width("1234", 0, CI2OF5Encoder::bearerRectangle, 1000000000, -1), plain + 2 * 15);
}

TEST(CS2OF5Encoder, WidthCheckDigitAndFixedStartStop) {
  CS2OF5Encoder e;
  e.Setup({.checkDigit = 1, .data = "1234567", .moduleWidth = 1.0, .barHeight = 100.0, .ratio = 3.0});
  // Start 8 modules, stop 7; each digit 2 wide bars, 3 narrow bars and 5 spaces: 2 x 3 + 3 + 5 = 14.
  EXPECT_EQ(e.GetSymbolWidth(), 8 + 8 * 14 + 7);
  EXPECT_EQ(e.GetCheckDigitText(), "0");
  CS2OF5Encoder two;
  two.Setup({.data = "1", .moduleWidth = 1.0, .barHeight = 100.0});
  EXPECT_EQ(two.GetSymbolWidth(), 8 + (2 * 2 + 3 + 5) + 7);
}


using testing::kTestModule;

struct I2of5Case {
  std::string data;
  int32_t check;
  int32_t bearer;
  std::string read;
};

TEST(I2of5Drawn, DecodedByAReader) {
  const I2of5Case cases[] = {
      {"123456", 0, CI2OF5Encoder::bearerNone, "123456"},
      {"12345", 1, CI2OF5Encoder::bearerNone, "123457"},
      {"01234567", 0, CI2OF5Encoder::bearerNone, "01234567"},
      {"9876543210", 0, CI2OF5Encoder::bearerTopBottom, "9876543210"},
      {"9876543210", 0, CI2OF5Encoder::bearerRectangle, "9876543210"},
  };
  for (const auto& c : cases) {
    CBarcodeGenerator generator;
    testing::Configure(generator, kSymI2OF5, c.data, c.check);
    generator.SetBearerBarType(c.bearer);
    generator.SetBearerBarThickness(2);
    generator.SetQuietZone(10);
    auto d = testing::Decode(testing::DrawToImage(generator), "ITF");
    ASSERT_TRUE(d.ok) << c.data << " " << d.error;
    EXPECT_EQ(d.text, c.read);
  }
}

// Dark at pixel (x, y) of a test drawing.
bool Dark(const testing::GreyImage& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * image.width + x] < 128;
}

TEST(I2of5Drawn, BearerBarsFrameTheSymbol) {
  const int quietPx = static_cast<int>(testing::kTestQuiet * testing::kPixelsPerTwip);
  const int barsPx = 120;  // 1200 twips of bars, no text
  for (int32_t type : {CI2OF5Encoder::bearerTopBottom, CI2OF5Encoder::bearerRectangle}) {
    CBarcodeGenerator generator;
    testing::Configure(generator, kSymI2OF5, "123456");
    generator.SetBearerBarType(type);
    generator.SetBearerBarThickness(2);
    generator.SetQuietZone(10);
    const int32_t width = generator.GetSymbolWidth();
    const int widthPx = static_cast<int>(width * testing::kPixelsPerTwip);
    auto image = testing::DrawToImage(generator);
    const int top = quietPx + 3, bottom = quietPx + barsPx - 3, middle = quietPx + barsPx / 2;
    // Horizontal bearers run over quiet zones and symbol, 2 modules (6 pixels) thick.
    for (int x = quietPx + 1; x < quietPx + widthPx - 1; x += 2) {
      EXPECT_TRUE(Dark(image, x, top)) << type << " " << x;
      EXPECT_TRUE(Dark(image, x, bottom)) << type << " " << x;
    }
    EXPECT_FALSE(Dark(image, quietPx + widthPx / 2, quietPx + 8));
    // Rectangle adds vertical bearers at both ends; inside them (or at the ends of Top/Bottom) a quiet zone.
    const int bearerPx = type == CI2OF5Encoder::bearerRectangle ? 2 * testing::kPixelsPerModule : 0;
    EXPECT_EQ(Dark(image, quietPx + 1, middle), bearerPx > 0) << type;
    EXPECT_EQ(Dark(image, quietPx + widthPx - 2, middle), bearerPx > 0) << type;
    for (int m = 0; m < 10; ++m) {
      EXPECT_FALSE(Dark(image, quietPx + bearerPx + m * 3 + 1, middle)) << type << " " << m;
      EXPECT_FALSE(Dark(image, quietPx + widthPx - bearerPx - m * 3 - 2, middle)) << type << " " << m;
    }
    EXPECT_TRUE(Dark(image, quietPx + bearerPx + 31, middle)) << "start bar " << type;
  }
}

TEST(I2of5Drawn, CircularFormIsRingsOfTheLinearSymbol) {
  // With stretch to fit and an aperture of 40 percent, 63 modules fill 30 percent of the diameter on each side:
  // a diameter of 6310 twips gives a module of 30 twips (1893 / 63 = 30.05, truncated).
  const std::string data = "123456";
  CBarcodeGenerator straight;
  testing::Configure(straight, kSymI2OF5, data);
  const int modules = straight.GetSymbolWidth() / kTestModule;
  ASSERT_EQ(modules, 63);
  const std::string expected = testing::ReadModules(testing::DrawToImage(straight), modules);

  CBarcodeGenerator circular;
  testing::Configure(circular, kSymI2OF5, data);
  circular.SetCircular(1);
  circular.SetAperture(40.0);
  BarcodeDrawParams params;
  params.stretchToFit = 1;
  const int32_t diameter = 6310;
  auto image = testing::DrawToImage(circular, params, diameter, diameter);
  const int quietPx = static_cast<int>(testing::kTestQuiet * testing::kPixelsPerTwip);
  const int centre = quietPx + static_cast<int>(diameter / 2 * testing::kPixelsPerTwip);
  // Left of the centre the row crosses the rings from the outside in: the linear symbol's modules.
  EXPECT_EQ(testing::ReadModules(image, modules, centre), expected);
  // Right of the centre the same, mirrored.
  std::string right;
  for (int i = 0; i < modules; ++i)
    right += Dark(image, quietPx + static_cast<int>(diameter * testing::kPixelsPerTwip) - i * 3 - 2, centre) ? '1' : '0';
  EXPECT_EQ(right, expected);
  // The centre is blank, and so are the corners of the bounding square.
  EXPECT_FALSE(Dark(image, centre, centre));
  EXPECT_FALSE(Dark(image, quietPx + 10, quietPx + 10));
  // The width of a circular symbol is its bounds' width.
  params.bounds = RectL{0, 0, diameter, diameter};
  circular.SetDrawParams(&params);
  EXPECT_EQ(circular.GetSymbolWidth(), diameter);
}

// The runs of image rows that hold dark pixels, top to bottom, as [first, last] pairs.
std::vector<std::pair<int, int>> DarkRowRuns(const testing::GreyImage& image) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < image.height; ++y) {
    bool dark = false;
    for (int x = 0; x < image.width && !dark; ++x) dark = Dark(image, x, y);
    if (!dark) continue;
    if (!runs.empty() && runs.back().second == y - 1)
      runs.back().second = y;
    else
      runs.emplace_back(y, y);
  }
  return runs;
}

TEST(I2of5Drawn, CircularTextGoesBelowOrAboveTheDisc) {
  const int32_t diameter = 3000;
  const int discPx = static_cast<int>(diameter * testing::kPixelsPerTwip);
  for (int32_t placement : {textPlacementBottom, textPlacementTop}) {
    CBarcodeGenerator generator;
    testing::Configure(generator, kSymI2OF5, "123456");
    generator.SetCircular(1);
    BarcodeDrawParams params;
    params.stretchToFit = 1;
    params.showText = 1;
    params.textPlacement = placement;
    // Bounds taller than the disc and a text line of the default 9-point font.
    auto runs = DarkRowRuns(testing::DrawToImage(generator, params, diameter, diameter + 800));
    ASSERT_EQ(runs.size(), 2u) << placement;
    // Image rows grow downward: the disc is the tall run, the text the short one.
    const auto& disc = placement == textPlacementTop ? runs[1] : runs[0];
    const auto& text = placement == textPlacementTop ? runs[0] : runs[1];
    EXPECT_NEAR(disc.second - disc.first + 1, discPx, 1) << placement;
    EXPECT_LT(text.second - text.first, 25) << placement;
    const int gap = placement == textPlacementTop ? disc.first - text.second : text.first - disc.second;
    // The text keeps to the disc, however tall the bounds.
    EXPECT_GT(gap, 0) << placement;
    EXPECT_LT(gap, 10) << placement;
  }
}

TEST(I2of5Drawn, FactoryWritesTheDotAperture) {
  CBarcodeGenerator generator;
  testing::Configure(generator, kSymI2OF5, "1234");
  BarcodeDrawParams params;
  params.dotAperture = 12.0;
  generator.SetDrawParams(&params);
  generator.CreateEncoder(kSymI2OF5);
  EXPECT_EQ(generator.GetEncoder()->GetDrawParams()->dotAperture, 0.0);
  generator.ReleaseEncoder();
  generator.SetCircular(1);
  generator.SetAperture(50.0);
  generator.CreateEncoder(kSymI2OF5);
  EXPECT_EQ(generator.GetEncoder()->GetDrawParams()->dotAperture, 50.0);
  generator.ReleaseEncoder();
}


// Run widths of a module string with every run of `from` modules made `to` modules.
std::vector<int> RunsWith(const std::string& modules, int from, int to) {
  std::vector<int> runs = testing::ModulesToWidths(modules);
  for (int& r : runs)
    if (r == from) r = to;
  return runs;
}

std::string DrawnModules(CBarcodeGenerator& generator) {
  return testing::ReadModules(testing::DrawToImage(generator), generator.GetSymbolWidth() / kTestModule);
}

TEST(S2of5Drawn, MatchesTheIndependentReference) {
  struct Case {
    std::string data;
    int32_t check;
  } cases[] = {{"1234567", 1}, {"0123456789", 0}, {"90", 1}, {"5", 0}};
  for (const auto& c : cases) {
    const std::string reference = testing::ZintModules("-b 7 -d " + c.data + (c.check ? " --vers=1" : ""));
    ASSERT_FALSE(reference.empty()) << "zint did not run";
    // The reference draws every wide bar 3 modules, start and stop included.
    CBarcodeGenerator ratio3;
    testing::Configure(ratio3, kSymS2OF5, c.data, c.check, 3.0);
    const std::string ours = DrawnModules(ratio3);
    EXPECT_EQ(ours.substr(0, 8), "11011010");
    EXPECT_EQ(ours.substr(ours.size() - 7), "1101011");
    EXPECT_EQ(ours.substr(8, ours.size() - 15), reference.substr(10, reference.size() - 19)) << c.data;
    // At ratio 2 the whole symbol is the reference with its wide bars two modules wide.
    CBarcodeGenerator ratio2;
    testing::Configure(ratio2, kSymS2OF5, c.data, c.check, 2.0);
    EXPECT_EQ(testing::ModulesToWidths(DrawnModules(ratio2)), RunsWith(reference, 3, 2)) << c.data;
  }
}

}  // namespace
}  // namespace zt
