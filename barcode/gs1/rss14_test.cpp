// DataBar-14 family: the worked examples, data handling and the geometry of the four forms.
#include "barcode/gs1/rss14.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int32_t X = 20;

std::unique_ptr<CRSS14Encoder> Encoded(int64_t value) {
  auto e = std::make_unique<CRSS14Encoder>();
  e->Encode(value);
  return e;
}

TEST(RSS14, ValueZero) {
  auto& e = *Encoded(0);
  EXPECT_EQ(e.GetCharacterValues(), (std::array<int64_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(e.GetCharacterPattern(1), "11112181");
  EXPECT_EQ(e.GetCharacterPattern(3), "11112181");
  EXPECT_EQ(e.GetCharacterPattern(2), "11111127");
  EXPECT_EQ(e.GetCharacterPattern(4), "11111127");
  EXPECT_EQ(e.GetChecksum(), 3);
  EXPECT_EQ(e.GetLeftFinder(), "38211");
  EXPECT_EQ(e.GetRightFinder(), "31911");
}

TEST(RSS14, WorkedExample) {
  auto& e = *Encoded(1234567890123);
  EXPECT_EQ(e.GetCharacterValues(), (std::array<int64_t, 4>{170, 616, 1262, 547}));
  EXPECT_EQ(e.GetChecksum(), 61);
  EXPECT_EQ(e.GetLeftFinder(), "23811");
  EXPECT_EQ(e.GetRightFinder(), "13911");
}

TEST(RSS14, FinderNumbersSkipTheUnusedPairs) {
  EXPECT_EQ(CRSS14Encoder::GetFinderPattern(0), "38211");
  EXPECT_EQ(CRSS14Encoder::GetFinderPattern(8), "13911");
  EXPECT_EQ(CRSS14Encoder::GetFinderPattern(9), "");
  EXPECT_EQ(CRSS14Encoder::GetFinderPattern(-1), "");
}

struct ReadingCase {
  int32_t inputFormat;
  std::string data;
  std::string carried;  // empty: refused
};

// Data the symbol carries reads as the GTIN element it carries, which carries itself in either input format;
// other data is refused, nothing repaired or cut.
TEST(RSS14, CarriesTheGtinElementOfItsData) {
  const ReadingCase cases[] = {
      {0, "(01)12345678901231", "(01)12345678901231"},
      // Thirteen digits are the GTIN-14 before its check digit.
      {0, "(01)4012345678901", "(01)40123456789010"},
      // Fewer digits are the GTIN-14 before its check digit with zeros in front, whatever their last digit.
      {0, "(01)012345678905", "(01)00123456789050"},
      {0, "(01)96385074", "(01)00000963850742"},
      {0, "(01)123", "(01)00000000001236"},
      {0, "(01)1234567890123", "(01)12345678901231"},
      {0, "(01)12345678901230", ""},
      {0, "(01)12-34", ""},
      {0, "(02)12345678901231", ""},
      {0, "", ""},
      // Digits alone, as a field or a prompt gives them, can only be the GTIN of the symbol's one field.
      {0, "12345678901231", "(01)12345678901231"},
      {1, "12345678901231", "(01)12345678901231"},
      // The identifier given with plain-digit input is not taken as two digits of the GTIN.
      {1, "(01)12345678901231", "(01)12345678901231"},
      {1, "6142197489375", "(01)61421974893756"},
      {1, "1234567890123", "(01)12345678901231"},
      {1, "", ""},
  };
  for (const auto& c : cases) {
    CRSS14Encoder e;
    e.SetInputFormat(c.inputFormat);
    e.SetData(c.data);
    const zt::DataVerdict verdict = e.CheckData();
    EXPECT_EQ(verdict.ok, !c.carried.empty()) << c.inputFormat << " " << c.data;
    EXPECT_EQ(verdict.carried, c.carried) << c.inputFormat << " " << c.data;
    if (c.carried.empty()) continue;
    for (int32_t format : {0, 1}) {
      CRSS14Encoder again;
      again.SetInputFormat(format);
      again.SetData(c.carried);
      EXPECT_EQ(again.CheckData().carried, c.carried) << format << " " << c.carried;
    }
  }
}

TEST(RSS14, CheckDigitAndText) {
  CRSS14Encoder dataOnly;
  dataOnly.SetData("(01)12345678901231");
  EXPECT_EQ(dataOnly.CalcCheckDigit(), 1);
  CRSS14Encoder e;
  e.Setup({.data = "(01)12345678901231", .moduleWidth = X, .barHeight = 1000});
  EXPECT_EQ(e.GetText(0, 1), "(01)12345678901231");
  EXPECT_EQ(e.GetText(0, 0), "(01)1234567890123");
  // Thirteen digits are shown with the check digit the symbol adds.
  CRSS14Encoder g;
  g.Setup({.data = "6142197489375", .moduleWidth = X, .barHeight = 1000});
  EXPECT_EQ(g.GetText(0, 1), "(01)61421974893756");
  CRSS14Encoder d;
  d.Setup({.data = "(01)0000000000000", .moduleWidth = X, .barHeight = 1000});
  EXPECT_EQ(d.GetText(0, 1), "(01)00000000000000");
}

TEST(RSS14, WidthsAndHeightsOfTheForms) {
  const int32_t widths[] = {96, 96, 50, 50};
  const int32_t heights[] = {1000, 13, 13, 69};
  for (int32_t variant = 0; variant < 4; ++variant) {
    CRSS14Encoder e;
    e.Setup({.data = "(01)12345678901231", .moduleWidth = X, .barHeight = 1000}, variant);
    EXPECT_EQ(e.GetSymbolWidth(), widths[variant] * X) << variant;
    EXPECT_EQ(e.GetBarHeight(), variant == 0 ? 1000 : heights[variant] * X) << variant;
    // The width is said without encoding: every encoded row is that wide, whatever the value.
    for (const int64_t value : {int64_t{0}, int64_t{1234567890123}, int64_t{9999999999999}}) {
      e.Encode(value);
      for (int32_t row = 0; row < (variant < 2 ? 1 : 2); ++row) {
        int32_t drawn = 0;
        for (const std::string& p : e.RowPatterns(row)) drawn += e.GetPatternWidth(p);
        EXPECT_EQ(drawn, widths[variant] * X) << variant << " " << value << " row " << row;
      }
    }
    EXPECT_EQ(e.GetData(), "(01)12345678901231");  // untouched by measuring
  }
}

TEST(RSS14, StackedRowsAndSeparators) {
  CRSS14Encoder e;
  e.Setup({.data = "(01)0000000000000", .moduleWidth = X, .barHeight = 1000}, CRSS14Encoder::kStackedOmnidirectional);
  e.Encode(0);
  e.FillModules();
  EXPECT_EQ(e.GetTopRow()[0], 0);     // the top row begins with a space
  EXPECT_EQ(e.GetBottomRow()[0], 1);  // the bottom row with a bar
  EXPECT_EQ(e.GetSpaceNext(), 1);
  for (const auto& sep : {e.MakeStackedSeparator(), e.MakeTopSeparator(), CRSS14Encoder::MakeMiddleSeparator(),
                          e.MakeBottomSeparator()})
    for (int32_t i : {0, 1, 2, 3, 46, 47, 48, 49}) EXPECT_EQ(sep[i], 0) << i;
  // Right finder 3 reversed under modules 19 to 31: the separator's own shape there.
  const auto bottom = e.MakeBottomSeparator();
  for (int32_t i = 19; i <= 31; ++i) EXPECT_EQ(bottom[i], i == 29 ? 1 : 0) << i;
  const auto middle = CRSS14Encoder::MakeMiddleSeparator();
  EXPECT_EQ(middle[4], 0);
  EXPECT_EQ(middle[45], 1);
}

TEST(RSS14, PatternWithoutSpaceBrushStillAdvances) {
  CRSS14Encoder e;
  e.Setup({.data = "(01)0000000000000", .moduleWidth = X, .barHeight = 1000, .originX = 100});
  e.DrawPattern("38211");
  EXPECT_EQ(e.GetOriginX(), 100 + 15 * X);
  EXPECT_EQ(e.GetSpaceNext(), 0);  // five elements: the next one is a bar
}

// With the text above the bars, the forms that set their own height move the text area to their bars.
TEST(RSS14, TextAboveTheFixedHeightForms) {
  zt::Bitmap bitmap(200, 200);
  zt::Graphics graphics(bitmap);
  zt::SolidBrush black(zt::Color::Black());
  const int32_t expectedTop[] = {0, 100, 100 + 8 * X, 0};
  for (int32_t variant : {CRSS14Encoder::kTruncated, CRSS14Encoder::kStacked}) {
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    params.showText = 1;
    params.textPlacement = textPlacementTop;
    params.verticalTextOffset = 0.05;  // 72 twips
    params.bounds = zt::RectL{0, 100, 96 * X, 100 + 2000};
    CRSS14Encoder e;
    e.Setup({.data = "(01)12345678901231", .moduleWidth = X, .barHeight = 2000, .params = &params}, variant);
    e.DrawBars();
    EXPECT_GT(params.textHeight, 0);
    EXPECT_EQ(e.GetSymbolRect().top, expectedTop[variant]) << variant;
    EXPECT_EQ(e.GetSymbolRect().bottom, 100 + 13 * X + params.textHeight + 72) << variant;
  }
}

}  // namespace
