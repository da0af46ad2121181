// The DataBar symbols and GS1-128 drawn through the barcode generator, as a label draws them, read back by
// zxing-cpp, and (where that reader has no support) compared module by module with zint's own drawing: every
// data class gives its verdict, and what is carried is what the symbol reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/gs1/gs1_element_check.h"
#include "barcode/gs1/gs1_verdict_cases.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace {

using namespace zt;

constexpr int32_t kModule = 20;         // twips
constexpr float kPixelsPerTwip = 0.2f;  // 4 pixels a module
constexpr int32_t kPixelsPerModule = 4;
constexpr int32_t kQuietTwips = 12 * kModule;
constexpr int32_t kBarHeight = 40 * kModule;

struct Drawn {
  zt::testing::GreyImage image;
  int32_t width = 0;
  int32_t height = 0;
};

Drawn DrawToImage(CBarcodeGenerator& generator) {
  Drawn out;
  generator.GetSymbolSize(out.width, out.height);
  const int w = static_cast<int>((out.width + 2 * kQuietTwips) * kPixelsPerTwip);
  const int h = static_cast<int>((std::max(out.height, kBarHeight) + 2 * kQuietTwips) * kPixelsPerTwip);
  Bitmap bitmap(w, h);
  {
    Graphics graphics(bitmap);
    graphics.Clear(Color::White());
    graphics.SetPageUnit(Unit::Pixel);
    graphics.SetTransform(
        Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, kQuietTwips * kPixelsPerTwip, h - kQuietTwips * kPixelsPerTwip));
    SolidBrush black(Color::Black()), white(Color::White());
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    params.backgroundBrush = &white;
    // The box holds the symbol: a stacked form taller than the bar height would not print in a lower one.
    params.bounds = RectL{0, 0, out.width - 1, std::max(out.height, kBarHeight)};
    generator.SetDrawParams(&params);
    generator.Draw("");
  }
  out.image = zt::testing::ToGrey(bitmap);
  return out;
}

CBarcodeGenerator MakeGenerator(int32_t symbology, const std::string& data, int32_t inputFormat = 0) {
  CBarcodeGenerator g;
  g.SetSymbology(symbology);
  g.SetModuleWidth(kModule);
  g.SetBarHeight(kBarHeight);
  g.SetDataBar14InputFormat(inputFormat);
  g.SetDataBarLimitedInputFormat(inputFormat);
  g.SetData(data);
  return g;
}

// Module values (1 dark) of the drawn symbol, one string per module row from the top, `modules` wide.
std::vector<std::string> ModuleRows(const Drawn& d, int32_t modules, int32_t rows) {
  std::vector<std::string> out;
  const int x0 = kQuietTwips / kModule * kPixelsPerModule;
  const int yBottom = d.image.height - x0;  // the symbol's lower edge in pixels
  zt::testing::GreyImage image = d.image;
  for (int32_t r = 0; r < rows; ++r) {
    const int y = yBottom - (rows - r) * kPixelsPerModule + kPixelsPerModule / 2;
    std::string row;
    for (int32_t m = 0; m < modules; ++m)
      row += image.at(x0 + m * kPixelsPerModule + kPixelsPerModule / 2, y) < 128 ? '1' : '0';
    out.push_back(row);
  }
  return out;
}

// zint's own drawing of a symbol as module rows (its --dump output in hex, cut to the symbol width).
std::vector<std::string> ZintRows(const std::string& args, int32_t modules) {
  std::vector<std::string> rows;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("zint --dump " + args + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return rows;
  char line[512];
  while (fgets(line, sizeof line, pipe.get())) {
    std::string bits;
    for (const char* p = line; *p; ++p) {
      int v = -1;
      if (*p >= '0' && *p <= '9') v = *p - '0';
      if (*p >= 'A' && *p <= 'F') v = *p - 'A' + 10;
      if (v < 0) continue;
      for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
    }
    if (!bits.empty()) rows.push_back(bits.substr(0, static_cast<size_t>(modules)));
  }
  return rows;
}

// Expands rows drawn several modules tall to one line per module row as zint prints them.
std::vector<std::string> Collapse(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& r : rows)
    if (out.empty() || out.back() != r) out.push_back(r);
  return out;
}

// "(01)", the 13 digits and their check digit.
std::string Gtin(const std::string& digits) {
  return "(01)" + digits + static_cast<char>('0' + gs1::CalcMod10CheckDigit(digits));
}

struct DecodeCase {
  int32_t symbology;
  std::string data;
  std::string expected;  // zxing's text: the 14 digits of a GTIN, or the element string
  int32_t widthModules;
  bool pure;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.symbology << " " << c.data; }

class DataBarThroughGenerator : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DataBarThroughGenerator, Decodes) {
  const DecodeCase& c = GetParam();
  CBarcodeGenerator g = MakeGenerator(c.symbology, c.data);
  Drawn d = DrawToImage(g);
  if (c.widthModules) {
    EXPECT_EQ(d.width, c.widthModules * kModule);
  }
  const auto r = zt::testing::Decode(d.image, c.symbology == kSymDataBarExpanded ? "DataBarExpanded" : "DataBar",
                                     c.pure);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, DataBarThroughGenerator,
    ::testing::Values(
        DecodeCase{kSymDataBar14, "(01)0000000000000", "00000000000000", 96, false},
        DecodeCase{kSymDataBar14, "(01)12345678901231", "12345678901231", 96, false},
        DecodeCase{kSymDataBar14, "(01)99999999999997", "99999999999997", 96, false},
        DecodeCase{kSymDataBar14, "(01)20012345678909", "20012345678909", 96, false},
        DecodeCase{kSymDataBarTruncated, "(01)12345678901231", "12345678901231", 96, false},
        DecodeCase{kSymDataBarTruncated, "(01)0000000000000", "00000000000000", 96, false},
        DecodeCase{kSymDataBarStacked, "(01)12345678901231", "12345678901231", 50, true},
        DecodeCase{kSymDataBarStacked, "(01)0000000000000", "00000000000000", 50, true},
        DecodeCase{kSymDataBarStackedOmni, "(01)12345678901231", "12345678901231", 50, true},
        DecodeCase{kSymDataBarStackedOmni, "(01)0000000000000", "00000000000000", 50, true},
        DecodeCase{kSymDataBarExpanded, "(01)90614141000015(3202)000150", "(01)90614141000015(3202)000150", 151,
                   false},
        DecodeCase{kSymDataBarExpanded, "(01)98898765432106(3202)012345(15)991231",
                   "(01)98898765432106(3202)012345(15)991231", 200, false},
        DecodeCase{kSymDataBarExpanded, "(10)ABC", "(10)ABC", 102, false},
        // Two variable-length elements: the first one ends with FNC1.
        DecodeCase{kSymDataBarExpanded, "(10)ABC(21)123", "(10)ABC(21)123", 0, false},
        DecodeCase{kSymDataBarExpanded, "(10)12(21)xyz", "(10)12(21)xyz", 0, false},
        DecodeCase{kSymDataBarExpanded, "(01)90012345678908(10)LOT-7(21)A1b2", "(01)90012345678908(10)LOT-7(21)A1b2",
                   0, false},
        DecodeCase{kSymDataBarExpanded, "(01)90012345678908(3922)1234", "(01)90012345678908(3922)1234", 0, false},
        DecodeCase{kSymDataBarExpanded, "(01)90012345678908(3932)978123", "(01)90012345678908(3932)978123", 0,
                   false},
        DecodeCase{kSymDataBarExpanded, "(01)90012345678908(3103)001750(11)200101",
                   "(01)90012345678908(3103)001750(11)200101", 0, false}));

// zxing-cpp 1.4 does not read DataBar Limited: the symbol is compared with zint's drawing of the same GTIN.
TEST(DataBarLimitedThroughGenerator, EqualsZintModules) {
  for (const char* digits : {"0000000000000", "1234567890123", "1999999999999", "0000000000999", "1000000000001"}) {
    CBarcodeGenerator g = MakeGenerator(kSymDataBarLimited, Gtin(digits));
    ASSERT_TRUE(g.CheckData().ok) << digits;
    Drawn d = DrawToImage(g);
    EXPECT_EQ(d.width, 74 * kModule);
    const auto ours = Collapse(ModuleRows(d, 74, 10));
    const auto zint = ZintRows(std::string("-b 30 -d ") + digits, 74);
    ASSERT_EQ(ours.size(), 1u) << digits;
    ASSERT_FALSE(zint.empty()) << digits;
    EXPECT_EQ(ours[0], zint[0]) << digits;
  }
}

// The separator rows of the stacked forms match zint's module for module.
TEST(DataBarStackedThroughGenerator, EqualsZintModules) {
  for (const char* digits : {"0000000000000", "1234567890123", "0000000012345"}) {
    CBarcodeGenerator stacked = MakeGenerator(kSymDataBarStacked, Gtin(digits));
    ASSERT_TRUE(stacked.CheckData().ok) << digits;
    Drawn d = DrawToImage(stacked);
    EXPECT_EQ(d.height, 13 * kModule);
    EXPECT_EQ(Collapse(ModuleRows(d, 50, 13)), ZintRows(std::string("-b 79 -d ") + digits, 50)) << digits;

    CBarcodeGenerator omni = MakeGenerator(kSymDataBarStackedOmni, Gtin(digits));
    Drawn o = DrawToImage(omni);
    EXPECT_EQ(o.height, 69 * kModule);
    EXPECT_EQ(Collapse(ModuleRows(o, 50, 69)), ZintRows(std::string("-b 80 -d ") + digits, 50)) << digits;
  }
}

// Expanded symbols equal zint's module for module (zxing-cpp 1.4 cannot read the five-character symbol of a
// lone GTIN, so this is where that one is checked).
TEST(DataBarExpandedThroughGenerator, EqualsZintModules) {
  for (const std::string data : {"(01)90614141000015(3202)000150", "(01)98898765432106(3202)012345(15)991231",
                                 "(01)00012345678905", "(10)ABC", "(10)ABC(21)123", "(01)90012345678908(3922)1234"}) {
    CBarcodeGenerator g = MakeGenerator(kSymDataBarExpanded, data);
    Drawn d = DrawToImage(g);
    const int32_t modules = d.width / kModule;
    const auto ours = Collapse(ModuleRows(d, modules, 10));
    std::string zintData = data;
    for (char& c : zintData) c = c == '(' ? '[' : c == ')' ? ']' : c;
    const auto zint = ZintRows("-b 31 -d '" + zintData + "'", modules);
    ASSERT_EQ(ours.size(), 1u) << data;
    ASSERT_EQ(zint.size(), 1u) << data;
    EXPECT_EQ(ours[0], zint[0]) << data;
  }
}

TEST(DataBarThroughGenerator, InputFormatOneTakesPlainDigitsAndDropsTheIdentifier) {
  for (const char* data : {"12345678901231", "(01)12345678901231"}) {
    CBarcodeGenerator g = MakeGenerator(kSymDataBar14, data, 1);
    EXPECT_EQ(g.CheckData().carried, "(01)12345678901231");
    Drawn d = DrawToImage(g);
    const auto r = zt::testing::Decode(d.image, "DataBar");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text, "12345678901231");
  }
}

TEST(DataBarThroughGenerator, ExpandedTooLongDrawsNothing) {
  CBarcodeGenerator g = MakeGenerator(kSymDataBarExpanded, "(10)" + std::string(60, 'a'));
  EXPECT_EQ(g.GetSymbolWidth(), 0);
}

// ---- every data class: the verdict, and the carried element strings read back from the drawn symbol

using zt::gs1carriers::testing::VerdictCase;

// Hands text to the generator as a label's road does: GS1-128's element strings pass the GS1 check first
// (refused there, they never reach the symbol) and go as units, FNC1 between elements (written "[[FNC1]]" in
// what the symbol carries); the DataBar symbols take their text as given and check it themselves.
DataVerdict SetAsALabelDoes(CBarcodeGenerator& g, int32_t symbology, std::string text) {
  if (symbology != kSymGS1_128) {
    g.SetData(text);
    return g.CheckData();
  }
  for (size_t at = text.find("[[FNC1]]"); at != std::string::npos; at = text.find("[[FNC1]]", at))
    text.replace(at, 8, 1, static_cast<char>(202));
  const zt::gs1_128::ElementCheck check =
      zt::gs1_128::CheckElementStrings(text, {}, zt::gs1_128::Gs1Symbol::gs1_128);
  if (!check.ok) return DataVerdict::Refuses(check.refusal.why);
  g.SetData(zt::testing::ByteData(check.text));
  return g.CheckData();
}

// What the drawn symbol is read as: zxing-cpp's text, or for the symbols it cannot read (DataBar Limited, an
// Expanded symbol of a lone GTIN) zint's drawing of the carried data compared module by module.
void ExpectReadsAsCarried(const VerdictCase& c, const std::string& data, const std::string& road) {
  CBarcodeGenerator g;
  g.SetSymbology(c.symbology);
  g.SetModuleWidth(kModule);
  g.SetBarHeight(kBarHeight);
  EXPECT_EQ(SetAsALabelDoes(g, c.symbology, data).carried, c.carried) << road;
  Drawn d = DrawToImage(g);
  const bool loneGtin =
      c.symbology == kSymDataBarExpanded && c.carried.size() == 18 && c.carried.rfind("(01)", 0) == 0;
  if (c.symbology == kSymDataBarLimited || loneGtin) {
    const int32_t modules = d.width / kModule;
    const std::string zintData = c.symbology == kSymDataBarLimited ? c.carried.substr(4) : "'[01]" + c.carried.substr(4) + "'";
    const auto zint = ZintRows(std::string(loneGtin ? "-b 31" : "-b 30") + " -d " + zintData, modules);
    const auto ours = Collapse(ModuleRows(d, modules, 10));
    ASSERT_EQ(ours.size(), 1u) << road;
    ASSERT_FALSE(zint.empty()) << road;
    EXPECT_EQ(ours[0], zint[0]) << road;
    return;
  }
  const bool stacked = c.symbology == kSymDataBarStacked || c.symbology == kSymDataBarStackedOmni;
  const char* format = c.symbology == kSymGS1_128         ? "Code128"
                       : c.symbology == kSymDataBarExpanded ? "DataBarExpanded"
                                                            : "DataBar";
  const auto r = zt::testing::Decode(d.image, format, stacked);
  ASSERT_TRUE(r.ok) << road << ": " << r.error;
  EXPECT_EQ(r.text, ZxingText(c)) << road;
  if (c.symbology == kSymGS1_128) {
    EXPECT_EQ(r.symbologyId, "]C1") << road;
  }
}

void CheckCases(const std::vector<VerdictCase>& cases) {
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(std::string(c.dataClass) + " \"" + c.data + "\"");
    CBarcodeGenerator g;
    g.SetSymbology(c.symbology);
    const DataVerdict verdict = SetAsALabelDoes(g, c.symbology, c.data);
    // Refused GS1-128 data never reaches the symbol.
    zt::testing::ExpectVerdict(g, c.symbology, verdict, c.carried, c.why, verdict.ok || c.symbology != kSymGS1_128);
    if (!verdict.ok) continue;
    ExpectReadsAsCarried(c, c.data, "as given");
    ExpectReadsAsCarried(c, c.carried, "as carried");
  }
}

TEST(Gs1CarrierVerdicts, DataBar14) { CheckCases(zt::gs1carriers::testing::DataBar14Cases(kSymDataBar14)); }
TEST(Gs1CarrierVerdicts, DataBarTruncated) { CheckCases(zt::gs1carriers::testing::DataBar14Cases(kSymDataBarTruncated)); }
TEST(Gs1CarrierVerdicts, DataBarStacked) { CheckCases(zt::gs1carriers::testing::DataBar14Cases(kSymDataBarStacked)); }
TEST(Gs1CarrierVerdicts, DataBarStackedOmnidirectional) {
  CheckCases(zt::gs1carriers::testing::DataBar14Cases(kSymDataBarStackedOmni));
}
TEST(Gs1CarrierVerdicts, DataBarLimited) { CheckCases(zt::gs1carriers::testing::DataBarLimitedCases()); }
TEST(Gs1CarrierVerdicts, DataBarExpanded) { CheckCases(zt::gs1carriers::testing::DataBarExpandedCases()); }
TEST(Gs1CarrierVerdicts, Gs1128) { CheckCases(zt::gs1carriers::testing::Gs1128Cases()); }
TEST(Gs1CarrierVerdicts, GtinAtEveryLength) {
  for (int32_t symbology : {kSymGS1_128, kSymDataBarExpanded, kSymDataBar14, kSymDataBarLimited})
    CheckCases(zt::gs1carriers::testing::GtinLengthCases(symbology));
}
TEST(Gs1CarrierVerdicts, KeysEndingInACheckDigit) {
  for (int32_t symbology : {kSymGS1_128, kSymDataBarExpanded})
    CheckCases(zt::gs1carriers::testing::CheckDigitKeyCases(symbology));
}

}  // namespace
