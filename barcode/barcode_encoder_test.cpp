#include "barcode/barcode_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/graphics_capture.h"

namespace {

using zt::testing::GreyImage;

// Ten modules, bar first: the width of 100 modules is 1000 module widths.
constexpr const char* kPattern = "bsbbsssbbs";

// A symbology with a fixed bar pattern; empty data has no symbol at all.
class CFixedPatternEncoder : public CBarcodeEncoder {
 public:
  explicit CFixedPatternEncoder(const char* pattern = kPattern) : m_pattern(pattern) {}
  void DrawBars() override { DrawPattern(m_pattern); }
  int32_t GetSymbolWidth() override { return m_strData.empty() ? 0 : GetPatternWidth(m_pattern); }
  void DrawPattern(const std::string& pattern) override { DrawModulePattern(pattern); }
  int32_t GetPatternWidth(const std::string& pattern) override { return GetModulePatternWidth(pattern); }
  int32_t CalcCheckDigit() override { return check; }
  zt::DataVerdict CheckData() override { return zt::DataVerdict::Carries(m_strData); }
  std::string GetStartStopText(int32_t which) override { return which == 0 ? start : stop; }

  int32_t check = -1;
  std::string start, stop;
  using CBarcodeEncoder::m_nBarHeight;  // for the set-up checks
  using CBarcodeEncoder::m_nOriginY;

 private:
  std::string m_pattern;
};

TEST(RoundToInt, HalfUpForPositiveTruncationForNegative) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{2.5, 3}, {2.49, 2}, {-2.5, -2}, {-2.7, -2}, {0.5, 1}, {7.09, 7}, {0.0, 0}, {1.03, 1}};
  for (auto c : cases) EXPECT_EQ(CBarcodeEncoder::RoundToInt(c.in), c.out) << c.in;
}

TEST(Setup, ModuleWidthFittingAndSnappingToPrinterDots) {
  struct Case {
    int32_t boundsWidth;  // right - left; the pattern is 10 modules, so m = width / 10
    int32_t stretch;
    double moduleArg;
    int32_t dpi;
    int32_t expected;
  } cases[] = {
      {73, 1, 15, 203, 7},   // 7.3 twips: 1.03 dots -> 1 dot -> 7.09 -> 7
      {20, 1, 15, 300, 5},   // 2.0 twips: 0.42 dots -> 0; below one dot (4.8 -> 5) gives one dot
      {79, 1, 15, 0, 7},     // no resolution: 7.9 truncated
      {500, 0, 10, 203, 7},  // fixed: the argument snapped, 1.41 dots -> 1
      {500, 0, 21.3, 203, 21},
      {500, 0, 15.9, 0, 15},  // fixed, no resolution: truncated
  };
  for (const auto& c : cases) {
    BarcodeDrawParams p;
    p.stretchToFit = c.stretch;
    p.deviceResolution = c.dpi;
    p.bounds = {100, 200, 100 + c.boundsWidth, 900};
    CFixedPatternEncoder e;
    e.Setup({.data = "DATA", .moduleWidth = c.moduleArg, .barHeight = 333, .ratio = 2.5, .params = &p});
    EXPECT_EQ(e.GetModuleWidth(), c.expected) << c.boundsWidth << " " << c.dpi;
    EXPECT_EQ(e.GetPlainModuleWidth(), c.expected);
    EXPECT_EQ(e.GetWideWidth(), int32_t(c.expected * 2.5));
    EXPECT_EQ(e.GetBarHeight(), 700);  // the bounds' height replaces the argument
    EXPECT_EQ(e.GetOriginX(), 100);
    EXPECT_EQ(e.GetOriginY(), 200);
  }
}

TEST(Setup, WithoutARecordOnlyTheArgumentsCount) {
  CFixedPatternEncoder e;
  e.Setup({.checkDigit = 1,
           .data = "abc",
           .moduleWidth = 15.9,
           .barHeight = 400.7,
           .originX = 11,
           .originY = 22,
           .ratio = 3.0});
  EXPECT_EQ(e.GetModuleWidth(), 15);
  EXPECT_EQ(e.GetWideWidth(), 45);
  EXPECT_EQ(e.GetBarHeight(), 400);
  EXPECT_EQ(e.GetOriginX(), 11);
  EXPECT_EQ(e.GetOriginY(), 22);
  EXPECT_EQ(e.GetCheckDigit(), 1);
  EXPECT_EQ(e.GetGuardExtensionPercent(), 50);
  EXPECT_EQ(e.GetData(), "abc");
  EXPECT_EQ(e.GetDisplayData(), "abc");
  EXPECT_EQ(e.GetWorkingData(), "abc");
  EXPECT_EQ(e.GetDrawParams(), nullptr);

  CFixedPatternEncoder d;
  d.SetData("xyz");
  EXPECT_EQ(d.GetData(), "xyz");
  EXPECT_EQ(d.GetWorkingData(), "xyz");
  EXPECT_EQ(d.GetDisplayData(), "");
}

// Stretching a symbol that has no width must not divide by it: the given module width stays.
TEST(Setup, StretchToFitWithoutASymbolKeepsTheGivenModuleWidth) {
  BarcodeDrawParams p;
  p.stretchToFit = 1;
  p.bounds = {0, 0, 1000, 500};
  CFixedPatternEncoder e;
  e.Setup({.data = "", .moduleWidth = 15, .barHeight = 300, .params = &p});
  EXPECT_EQ(e.GetModuleWidth(), 15);
  EXPECT_EQ(e.GetWideWidth(), 30);
  p.deviceResolution = 203;
  CFixedPatternEncoder snapped;
  snapped.Setup({.data = "", .moduleWidth = 15, .barHeight = 300, .params = &p});
  EXPECT_EQ(snapped.GetModuleWidth(), 14);  // 2.1 dots -> 2 -> 14.2 -> 14
}

// Measuring to fit reads the symbol of the data as it is.
TEST(Setup, StretchToFitMeasuresTheDataAsItIs) {
  BarcodeDrawParams p;
  p.stretchToFit = 1;
  p.bounds = {0, 0, 1000, 500};
  CFixedPatternEncoder e;
  e.Setup({.data = "DATA", .moduleWidth = 15, .barHeight = 300, .params = &p});
  EXPECT_EQ(e.GetModuleWidth(), 100);  // 1000 / 1000 x 100
}

// A record that shows text leaves room for the text line, as the text drawing expects.
TEST(Setup, TextSpaceBelowOrAboveTheBars) {
  zt::Bitmap b(10, 10, 203, 203);
  zt::Graphics g(b);
  g.SetTwipsWorld(1440, true);
  zt::Font font("Arial", 180, zt::FontStyleRegular, zt::Unit::World);
  zt::RectF a = g.MeasureString("A", font, zt::RectF{-500000, -500000, 500000, 500000});
  const int32_t h = int32_t(a.Height);

  struct Case {
    int32_t showText, style, placement;
    int32_t barHeight, originY, textHeight;
  } cases[] = {
      {1, textStyleStandard, textPlacementBottom, int32_t(1000 - h - 43.2f), 100 + int32_t(h + 43.2f), h},
      {1, textStyleStandard, textPlacementTop, int32_t(1000 - h - 43.2f), 100, h},
      {0, textStyleExtended, textPlacementBottom, 1000 - h / 2, 100 + h / 2, 0},
      {0, textStyleExtended, textPlacementTop, 1000 - h / 2, 100, 0},
      {0, textStyleStandard, textPlacementBottom, 1000, 100, 0},
  };
  for (const auto& c : cases) {
    BarcodeDrawParams p;
    p.graphics = &g;
    p.font = &font;
    p.showText = c.showText;
    p.textStyle = c.style;
    p.textPlacement = c.placement;
    p.verticalTextOffset = 0.03;
    p.bounds = {0, 100, 2000, 1100};
    CFixedPatternEncoder e;
    e.Setup({.data = "DATA", .moduleWidth = 20, .params = &p});
    EXPECT_EQ(e.m_nBarHeight, c.barHeight) << c.showText << c.style << c.placement;
    EXPECT_EQ(e.m_nOriginY, c.originY);
    EXPECT_EQ(p.textHeight, c.textHeight);
  }
}

TEST(Setup, EmptyRecordFieldsGetTheDefaultFontAndBlackBrush) {
  BarcodeDrawParams p;
  CFixedPatternEncoder e;
  e.Setup({.data = "DATA", .moduleWidth = 20, .barHeight = 100, .params = &p});
  ASSERT_NE(p.font, nullptr);
  EXPECT_EQ(p.font->GetFamily(), "Arial");
  EXPECT_EQ(p.font->GetSize(), 180);
  EXPECT_EQ(p.font->GetUnit(), zt::Unit::World);
  ASSERT_NE(p.barBrush, nullptr);
  EXPECT_EQ(static_cast<const zt::SolidBrush*>(p.barBrush)->GetColor(), zt::Color(0, 0, 0));
  EXPECT_EQ(p.backgroundBrush, nullptr);
}

// One drawing sets up several encoders in turn with the same record; none may see a freed default font.
TEST(Setup, RecordDoesNotKeepADeletedEncodersDefaults) {
  zt::Bitmap b(10, 10, 203, 203);
  zt::Graphics g(b);
  BarcodeDrawParams p;
  p.graphics = &g;
  p.showText = 1;
  int32_t first = 0;
  {
    CFixedPatternEncoder e;
    e.Setup({.data = "DATA", .moduleWidth = 20, .params = &p});
    first = p.textHeight;
    EXPECT_NE(p.font, nullptr);
  }
  EXPECT_EQ(p.font, nullptr);
  EXPECT_EQ(p.barBrush, nullptr);
  CFixedPatternEncoder second;
  second.Setup({.data = "DATA", .moduleWidth = 20, .params = &p});
  EXPECT_EQ(p.textHeight, first);
  // A caller's own font and brush stay where they are.
  zt::Font own("Arial", 300, zt::FontStyleRegular, zt::Unit::World);
  zt::SolidBrush brush(zt::Color(1, 2, 3));
  BarcodeDrawParams q;
  q.font = &own;
  q.barBrush = &brush;
  {
    CFixedPatternEncoder e;
    e.Setup({.data = "DATA", .moduleWidth = 20, .params = &q});
  }
  EXPECT_EQ(q.font, &own);
  EXPECT_EQ(q.barBrush, &brush);
}

TEST(FormatMask, Cases) {
  struct Case {
    const char* text;
    const char* mask;
    const char* expected;
  } cases[] = {
      {"1234567", "?\?-?\?^?\?", "12-3467"},
      {"12", "?\\??", "1?2"},         // backslash: the next mask character is a literal
      {"12", "?\?-AB", "12-AB"},       // mask longer than the text: its literals are appended
      {"12", "??^^^", "12"},          // drop marks beyond the text do nothing
      {"12", "???\\", "12"},          // a backslash that ends the mask does nothing
      {"123456", "??", "123456"},     // mask used up: the rest of the text stays
      {"ABC", "", "ABC"},
      {"ABC", "^^^", ""},
      {"", "(?)\\^x", "()^x"},
      // Marks count letters, not the bytes of their UTF-8; a mask's letter is inserted whole.
      {"Ça va 1", "?-??????", "Ç-a va 1"},
      {"Ça€", "^?·?", "a·€"},
      {"12", "?\\é?", "1é2"},
  };
  for (const auto& c : cases) {
    CFixedPatternEncoder e;
    e.SetTextFormat(c.mask);
    EXPECT_EQ(e.ApplyTextFormat(c.text), c.expected) << c.text << " / " << c.mask;
  }
}

TEST(GetText, StartStopAndCheckFlagsThroughTheMask) {
  struct Case {
    int32_t s, c;
    const char* expected;
  } cases[] = {{1, 1, "*DATA7#"}, {1, 0, "*DATA#"}, {0, 1, "DATA7"}, {0, 0, "DATA"}, {2, 0, "*DATA7#"}, {0, -1, "*DATA7#"}};
  for (const auto& c : cases) {
    CFixedPatternEncoder e;
    e.Setup({.data = "DATA", .moduleWidth = 10, .barHeight = 10});
    e.check = 7;
    e.start = "*";
    e.stop = "#";
    EXPECT_EQ(e.GetText(c.s, c.c), c.expected) << c.s << "," << c.c;
  }
  CFixedPatternEncoder masked;
  masked.Setup({.data = "DATA", .moduleWidth = 10, .barHeight = 10});
  masked.SetTextFormat("?\?-?\?");
  EXPECT_EQ(masked.GetText(0, 0), "DA-TA");
}

TEST(GetCheckDigitText, EmptyWithoutACheckCharacter) {
  CFixedPatternEncoder e;
  EXPECT_EQ(e.GetCheckDigitText(), "");
  e.check = 42;
  EXPECT_EQ(e.GetCheckDigitText(), "42");
  CFixedPatternEncoder base;
  EXPECT_EQ(base.CBarcodeEncoder::CalcCheckDigit(), -1);
  EXPECT_EQ(base.GetTopText(), "");
}

// ---- Drawing end to end

constexpr int kDpi = 203;
constexpr int kPageTwips = 2880;  // a 2 x 2 inch label

double Px(double twips) { return twips / 1440.0 * kDpi; }

struct Canvas {
  zt::Bitmap bitmap{2 * kDpi, 2 * kDpi, kDpi, kDpi};
  zt::Graphics g{bitmap};
  zt::SolidBrush black{zt::Color(0, 0, 0)};
  Canvas() {
    g.Clear(zt::Color::White());
    g.SetTwipsWorld(kPageTwips, true);
  }
  GreyImage Grey() const { return zt::testing::ToGrey(bitmap); }
  // The pixel at a world point.
  static bool DarkAt(const GreyImage& img, double xTwips, double yTwips) {
    int x = int(Px(xTwips)), y = int(Px(kPageTwips - yTwips));
    return img.pixels[size_t(y) * img.width + x] < 128;
  }
};

BarcodeDrawParams BarParams(zt::Graphics& g, const zt::Brush& bar) {
  BarcodeDrawParams p;
  p.graphics = &g;
  p.barBrush = &bar;
  p.bounds = {300, 400, 2000, 1400};
  p.deviceResolution = kDpi;
  return p;
}

TEST(Draw, BarsLandWhereModuleWidthAndSnappingPutThem) {
  Canvas c;
  BarcodeDrawParams p = BarParams(c.g, c.black);
  CFixedPatternEncoder e;
  e.Setup({.data = "DATA", .moduleWidth = 21.3, .params = &p});
  ASSERT_EQ(e.GetModuleWidth(), 21);  // three dots at 203 dpi
  e.Draw();
  GreyImage img = c.Grey();
  std::string pattern = kPattern;
  for (size_t i = 0; i < pattern.size(); ++i) {
    double mid = 300 + 21 * (i + 0.5);
    EXPECT_EQ(Canvas::DarkAt(img, mid, 900), pattern[i] == 'b') << "module " << i;
    EXPECT_EQ(Canvas::DarkAt(img, mid, 410), pattern[i] == 'b') << "module " << i;
  }
  EXPECT_FALSE(Canvas::DarkAt(img, 300 - 10, 900));          // nothing left of the symbol
  EXPECT_FALSE(Canvas::DarkAt(img, 300 + 210 + 10, 900));    // nor right of its 10 modules
  EXPECT_FALSE(Canvas::DarkAt(img, 310, 1400 + 15));         // nor above the bounds
  EXPECT_FALSE(Canvas::DarkAt(img, 310, 400 - 15));          // nor below them
  EXPECT_EQ(c.g.GetSmoothingMode(), zt::SmoothingMode::AntiAlias);  // later drawing is smooth
}

// Drawn at one pixel a twip, every module edge is visible: the snapped widths are what the bars get.
TEST(Draw, SnappedModulesOnAOnePixelPerTwipImage) {
  struct Case {
    int32_t boundsWidth, stretch;
    double moduleArg;
    int32_t dpi, module;
  } cases[] = {{73, 1, 15, 203, 7}, {20, 1, 15, 300, 5}, {79, 1, 15, 0, 7}, {500, 0, 10, 203, 7}, {500, 0, 31, 300, 29}};
  for (const auto& c : cases) {
    zt::Bitmap bitmap(400, 100, 1440, 1440);
    zt::Graphics g(bitmap);
    g.Clear(zt::Color::White());
    g.SetTwipsWorld(100, true);
    zt::SolidBrush black(zt::Color(0, 0, 0));
    BarcodeDrawParams p;
    p.graphics = &g;
    p.barBrush = &black;
    p.stretchToFit = c.stretch;
    p.deviceResolution = c.dpi;
    p.bounds = {20, 10, 20 + c.boundsWidth, 90};
    CFixedPatternEncoder e;
    e.Setup({.data = "DATA", .moduleWidth = c.moduleArg, .params = &p});
    e.Draw();
    GreyImage img = zt::testing::ToGrey(bitmap);
    std::string pattern = kPattern;
    std::string seen;
    for (int x = 20; x < 20 + 10 * c.module; ++x) seen += img.pixels[size_t(50) * img.width + x] < 128 ? 'b' : 's';
    std::string expected;
    for (char m : pattern) expected += std::string(size_t(c.module), m);
    EXPECT_EQ(seen, expected) << c.boundsWidth << " at " << c.dpi;
    EXPECT_GE(img.pixels[size_t(50) * img.width + 20 + 10 * c.module], 128);  // the symbol ends there
  }
}

TEST(Draw, StretchedSymbolFillsTheBoundsWidth) {
  Canvas c;
  BarcodeDrawParams p = BarParams(c.g, c.black);
  p.stretchToFit = 1;
  p.deviceResolution = 0;
  p.bounds = {300, 400, 300 + 1500, 1400};
  CFixedPatternEncoder e("bbbbbbbbbb");
  e.Setup({.data = "DATA", .moduleWidth = 10, .params = &p});
  EXPECT_EQ(e.GetModuleWidth(), 150);
  e.Draw();
  GreyImage img = c.Grey();
  EXPECT_TRUE(Canvas::DarkAt(img, 310, 900));
  EXPECT_TRUE(Canvas::DarkAt(img, 1790, 900));
  EXPECT_FALSE(Canvas::DarkAt(img, 1815, 900));
}

TEST(Draw, SpacesTakeTheBackgroundBrushAndMissingBrushesPaintNothing) {
  Canvas c;
  zt::SolidBrush grey(zt::Color(128, 128, 128));
  BarcodeDrawParams p = BarParams(c.g, c.black);
  p.backgroundBrush = &grey;
  CFixedPatternEncoder e;
  e.Setup({.data = "DATA", .moduleWidth = 21.3, .params = &p});
  e.Draw();
  EXPECT_EQ(c.bitmap.GetPixel(int(Px(300 + 21 * 1.5)), int(Px(kPageTwips - 900))), zt::Color(128, 128, 128));
}

// Rotation turns the symbol about its lower-left corner, on top of the caller's own transform, and the
// caller's transform is back afterwards.
TEST(Draw, RotationAboutTheLowerLeftCornerComposesWithTheCallersTransform) {
  Canvas c;
  c.g.TranslateTransform(100, 50);  // the caller's own placement
  zt::Matrix before = c.g.GetTransform();
  BarcodeDrawParams p = BarParams(c.g, c.black);
  p.bounds = {1300, 400, 2500, 1200};
  p.rotation = 90;
  CFixedPatternEncoder e;
  e.Setup({.data = "DATA", .moduleWidth = 21.3, .params = &p});
  e.Draw();
  zt::Matrix after = c.g.GetTransform();
  EXPECT_TRUE(after.m11 == before.m11 && after.m12 == before.m12 && after.m21 == before.m21 &&
              after.m22 == before.m22 && after.dx == before.dx && after.dy == before.dy);
  GreyImage img = c.Grey();
  // Turned a quarter (x toward y): module i lies at y = 400 + 21 i, the bars reach from x = 1300 back to
  // 1300 - bar height; the caller's translation moves all of it by (100, 50).
  std::string pattern = kPattern;
  for (size_t i = 0; i < pattern.size(); ++i) {
    double y = 50 + 400 + 21 * (i + 0.5);
    EXPECT_EQ(Canvas::DarkAt(img, 100 + 1300 - 400, y), pattern[i] == 'b') << "module " << i;
  }
  EXPECT_FALSE(Canvas::DarkAt(img, 100 + 1300 + 30, 50 + 400 + 10));  // nothing where it stood unrotated
}

TEST(Draw, NoRotationForZeroOrNegativeAngles) {
  for (int angle : {0, -90}) {
    Canvas c;
    c.g.ScaleTransform(1.0f, 1.0f);
    BarcodeDrawParams p = BarParams(c.g, c.black);
    p.rotation = angle;
    CFixedPatternEncoder e;
    e.Setup({.data = "DATA", .moduleWidth = 21.3, .params = &p});
    e.Draw();
    EXPECT_EQ(e.GetRotationState(), 0u);
    EXPECT_TRUE(Canvas::DarkAt(c.Grey(), 300 + 10, 900)) << angle;
  }
}

// One rotation spans two encoders: the first leaves it set, the second ends it.
TEST(Draw, SkippedRotationEndIsEndedByTheNextEncoder) {
  Canvas c;
  zt::Matrix before = c.g.GetTransform();
  BarcodeDrawParams p1 = BarParams(c.g, c.black);
  p1.bounds = {1300, 400, 2000, 1200};
  p1.rotation = 90;
  BarcodeDrawParams p2 = p1;
  p2.bounds = {1600, 400, 2200, 1200};
  for (bool handOver : {true, false}) {
    c.g.Clear(zt::Color::White());
    // Encoders serve one drawing each: a fresh pair every time.
    CFixedPatternEncoder main, addOn;
    main.Setup({.data = "DATA", .moduleWidth = 21.3, .params = &p1});
    addOn.Setup({.data = "DATA", .moduleWidth = 21.3, .params = &p2});
    main.SetSkipRotationEnd(1);
    addOn.SetSkipRotationStart(1);
    main.Draw();
    if (handOver) addOn.SetRotationState(main.GetRotationState());
    addOn.Draw();
    zt::Matrix after = c.g.GetTransform();
    EXPECT_EQ(after.dx, before.dx);
    EXPECT_EQ(after.dy, before.dy);
    EXPECT_EQ(after.m22, before.m22);
    EXPECT_EQ(c.g.GetLastSavedState(), 0u);
    GreyImage img = c.Grey();
    // The add-on drew inside the main symbol's rotation: 300 twips further along the turned x axis, i.e. up.
    EXPECT_TRUE(Canvas::DarkAt(img, 1300 - 400, 400 + 300 + 10)) << handOver;
  }
}

struct TextCase {
  int32_t placement;
  int32_t alignment;
  const char* text;
};

// The ink of the text (dark pixels outside the bars) in world coordinates.
struct Ink {
  double left = 1e9, right = -1e9, low = 1e9, high = -1e9;
  int count = 0;
};

Ink FindInk(const GreyImage& img, double barLow, double barHigh) {
  Ink ink;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (img.pixels[size_t(y) * img.width + x] >= 128) continue;
      double wx = (x + 0.5) * 1440.0 / kDpi, wy = kPageTwips - (y + 0.5) * 1440.0 / kDpi;
      if (wy > barLow && wy < barHigh) continue;
      ink.left = std::min(ink.left, wx);
      ink.right = std::max(ink.right, wx);
      ink.low = std::min(ink.low, wy);
      ink.high = std::max(ink.high, wy);
      ++ink.count;
    }
  return ink;
}

// The text line sits inside the bounds, below the bars for "Bottom" and above them for "Top", and the
// alignment places it against the symbol's width.
TEST(DrawText, PlacementAndAlignmentCases) {
  const TextCase cases[] = {
      {textPlacementBottom, textAlignCenter, "HHH"}, {textPlacementBottom, textAlignLeft, "HHH"},
      {textPlacementBottom, textAlignRight, "HHH"},  {textPlacementBottom, textAlignJustified, "HHH"},
      {textPlacementTop, textAlignCenter, "HHH"},    {textPlacementTop, textAlignLeft, "HHH"},
      {textPlacementTop, textAlignRight, "HHH"},     {textPlacementTop, textAlignJustified, "HHH"},
      {textPlacementBottom, textAlignRight, "HHHHHHHHHHHH"},  // wider than the symbol: starts left of the bounds
      {textPlacementBottom, textAlignJustified, "H"},         // one character: at the left edge
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(tc.text) + " placement " + std::to_string(tc.placement) + " alignment " +
                 std::to_string(tc.alignment));
    Canvas c;
    zt::Font font("Arial", 180, zt::FontStyleBold, zt::Unit::World);
    BarcodeDrawParams p = BarParams(c.g, c.black);
    p.deviceResolution = 0;
    p.bounds = {1000, 400, 2000, 1400};
    p.font = &font;
    p.showText = 1;
    p.textPlacement = tc.placement;
    p.textAlignment = tc.alignment;
    p.verticalTextOffset = 0.03;
    CFixedPatternEncoder e("bsbsbsbsbsbsbsbsbsbs");  // 20 modules of 30 twips: 600 wide
    e.Setup({.data = tc.text, .moduleWidth = 30, .params = &p});
    const int32_t h = p.textHeight;
    ASSERT_GT(h, 150);
    const double ov = 43.2;
    // Bars: "Bottom" raises them above the text line and the gap; "Top" keeps them on the lower edge.
    double barLow = tc.placement == textPlacementBottom ? 400 + int32_t(h + ov) : 400;
    double barHigh = barLow + e.GetBarHeight();
    EXPECT_NEAR(barHigh, tc.placement == textPlacementBottom ? 1400 : 1400 - h - ov, 1);
    e.Draw();
    GreyImage img = c.Grey();
    EXPECT_TRUE(Canvas::DarkAt(img, 1000 + 15, barLow + 20));
    EXPECT_FALSE(Canvas::DarkAt(img, 1000 + 45, barLow + 20));

    Ink ink = FindInk(img, barLow - 8, barHigh + 8);
    ASSERT_GT(ink.count, 20);
    // The text line: the lowest h of the bounds, or the highest.
    double lineLow = tc.placement == textPlacementBottom ? 400 : 1400 - h;
    EXPECT_GE(ink.low, lineLow - 8);
    EXPECT_LE(ink.high, lineLow + h + 8);

    zt::RectF t = c.g.MeasureString(tc.text, font, zt::PointF{});
    const double w = 600;
    double x = 1000;
    if (tc.alignment == textAlignCenter) x = 1000 + (w - t.Width) / 2;
    if (tc.alignment == textAlignRight) x = 1000 + w - t.Width;
    if (tc.alignment == textAlignJustified) {
      // Characters spread from the left edge to the symbol's right edge.
      EXPECT_NEAR(ink.left, 1000, 40);
      if (std::string(tc.text).size() > 1) {
        EXPECT_NEAR(ink.right, 1600, 40);
      }
    } else {
      // Ink lies inside the text's box, and "H" reaches close to both of its ends.
      EXPECT_GE(ink.left, x - 8);
      EXPECT_LE(ink.right, x + t.Width + 8);
      EXPECT_NEAR(ink.left, x, 40);
      EXPECT_NEAR(ink.right, x + t.Width, 40);
    }
    if (std::string(tc.text).size() > 10) {
      EXPECT_LT(ink.left, 1000);
    }
  }
}

TEST(DrawText, TextBrushBackgroundAndOffsets) {
  Canvas c;
  zt::SolidBrush red(zt::Color(255, 0, 0));
  zt::SolidBrush yellow(zt::Color(255, 255, 0));
  BarcodeDrawParams p = BarParams(c.g, c.black);
  p.deviceResolution = 0;
  p.bounds = {1000, 400, 2000, 1400};
  p.showText = 1;
  p.textBrush = &red;
  p.backgroundBrush = &yellow;
  p.horizontalTextOffset = 0.25;  // 360 twips to the right
  CFixedPatternEncoder e("bbbbbbbbbb");
  e.Setup({.data = "HH", .moduleWidth = 30, .params = &p});
  e.Draw();
  int red_ = 0;
  zt::RectF t = c.g.MeasureString("HH", *p.font, zt::PointF{});
  double x = 1000 + (300 - t.Width) / 2 + 360;
  for (int y = 0; y < c.bitmap.GetHeight(); ++y)
    for (int px = 0; px < c.bitmap.GetWidth(); ++px) {
      zt::Color col = c.bitmap.GetPixel(px, y);
      if (col.GetR() > 200 && col.GetG() < 60 && col.GetB() < 60) {
        ++red_;
        double wx = (px + 0.5) * 1440.0 / kDpi;
        EXPECT_GE(wx, x - 8);
      }
    }
  EXPECT_GT(red_, 20);
  // The background runs over the bounds' width under the text line.
  EXPECT_EQ(c.bitmap.GetPixel(int(Px(1980)), int(Px(kPageTwips - 420))), zt::Color(255, 255, 0));
}

TEST(Draw, ExtendedStyleWithoutATextHookShortensBarsButDrawsNoText) {
  Canvas c;
  BarcodeDrawParams p = BarParams(c.g, c.black);
  p.deviceResolution = 0;
  p.bounds = {1000, 400, 2000, 1400};
  p.textStyle = textStyleExtended;
  CFixedPatternEncoder e("bbbbbbbbbb");
  e.Setup({.data = "HHHH", .moduleWidth = 30, .params = &p});
  zt::RectF a = c.g.MeasureString("A", *p.font, zt::PointF{});
  int32_t h = int32_t(a.Height);
  EXPECT_EQ(e.GetBarHeight(), 1000 - h / 2);
  p.showText = 1;  // even shown, the base hook writes nothing in this style
  e.Draw();
  GreyImage img = c.Grey();
  Ink ink = FindInk(img, 400 + h / 2 - 8, 1400 + 8);
  EXPECT_EQ(ink.count, 0);
  EXPECT_TRUE(Canvas::DarkAt(img, 1010, 400 + h / 2 + 10));
  EXPECT_FALSE(Canvas::DarkAt(img, 1010, 400 + h / 2 - 20));
}

TEST(DrawCaption, CentredJustAboveTheMiddleOnAWhiteBox) {
  for (bool withCaption : {false, true}) {
    Canvas c;
    BarcodeDrawParams p = BarParams(c.g, c.black);
    p.deviceResolution = 0;
    p.bounds = {1000, 400, 2000, 1400};
    CFixedPatternEncoder e("bbbbbbbbbbbbbbbbbbbb");  // solid black, 600 wide
    e.Setup({.data = "DATA", .moduleWidth = 30, .params = &p});
    if (withCaption) e.SetCaption("Field");
    e.Draw();
    GreyImage img = c.Grey();
    zt::RectF cap = c.g.MeasureString("Field", *p.font, zt::PointF{});
    double x0 = 1000 + (600 - cap.Width) / 2;
    int32_t h = int32_t(c.g.MeasureString("D", *p.font, zt::PointF{}).Height);
    double middle = 400 + 1000 / 2;
    int whiteInBox = 0, whiteOutside = 0;
    for (double y = 410; y < 1390; y += 7)
      for (double x = 1005; x < 1595; x += 7) {
        if (Canvas::DarkAt(img, x, y)) continue;
        bool inBox = x >= x0 - 8 && x <= x0 + cap.Width + 8 && y >= middle - 8 && y <= middle + h + 8;
        (inBox ? whiteInBox : whiteOutside)++;
      }
    EXPECT_EQ(whiteOutside, 0);
    if (withCaption)
      EXPECT_GT(whiteInBox, 100);
    else
      EXPECT_EQ(whiteInBox, 0);
  }
}

TEST(Draw, WithoutGraphicsNothingHappens) {
  BarcodeDrawParams p;
  CFixedPatternEncoder e;
  e.Setup({.data = "DATA", .moduleWidth = 20, .barHeight = 100, .params = &p});
  e.Draw();
  CFixedPatternEncoder bare;
  bare.Setup({.data = "DATA", .moduleWidth = 20, .barHeight = 100});
  bare.Draw();
  EXPECT_EQ(bare.GetOriginX(), 0);
}

TEST(DrawTextChar, MeasuresFillsAndDraws) {
  Canvas c;
  zt::SolidBrush yellow(zt::Color(255, 255, 0));
  BarcodeDrawParams p = BarParams(c.g, c.black);
  p.backgroundBrush = &yellow;
  CFixedPatternEncoder e;
  e.Setup({.data = "DATA", .moduleWidth = 21.3, .params = &p});
  c.g.ScaleTransform(1, -1);  // the flipped text space
  int32_t w = e.DrawTextChar(&c.g, 1, "MW", 100, -2000, nullptr, 1);
  EXPECT_EQ(w, int32_t(c.g.MeasureString("W", *p.font, zt::PointF{}).Width));
  EXPECT_EQ(e.DrawTextChar(&c.g, 5, "MW", 100, -2000, nullptr, 1), 0);  // no such character
  EXPECT_EQ(e.DrawTextChar(&c.g, 0, "MW", 100, -2000, nullptr, 0), int32_t(c.g.MeasureString("M", *p.font, zt::PointF{}).Width));
  EXPECT_EQ(e.DrawTextChar(&c.g, 0, "MW", 100, -2500, nullptr, 2), 0);
  // Mode 0 filled its box (reaching down from y 2000 on the label) with the background; mode 2 did not.
  EXPECT_EQ(c.bitmap.GetPixel(int(Px(102)), int(Px(kPageTwips - 1998))), zt::Color(255, 255, 0));
  EXPECT_EQ(c.bitmap.GetPixel(int(Px(102)), int(Px(kPageTwips - 2498))), zt::Color::White());
}

// The same drawing on a PDF page rasterises to the same bars, and a hatched background shows in both.
TEST(Draw, PdfPageRasterisesToTheSameBars) {
  zt::HatchBrush hatch(zt::HatchStyle::Percent50, zt::Color(0, 0, 0), zt::Color(255, 255, 255));
  zt::SolidBrush black(zt::Color(0, 0, 0));
  auto drawOn = [&](zt::Graphics& g) {
    g.SetTwipsWorld(kPageTwips, true);
    BarcodeDrawParams p = BarParams(g, black);
    p.backgroundBrush = &hatch;
    p.rotation = 0;
    CFixedPatternEncoder e;
    e.Setup({.data = "DATA", .moduleWidth = 21.3, .params = &p});
    e.Draw();
  };
  Canvas c;
  drawOn(c.g);
  GreyImage image = c.Grey();

  std::string path = zt::testing::TempPath(".pdf");
  auto doc = zt::PageDocument::CreateFile(zt::PageDocument::Kind::Pdf, path, 2, 2);
  ASSERT_TRUE(doc);
  drawOn(doc->BeginPage(2, 2));
  ASSERT_TRUE(doc->Finish());
  GreyImage pdf = zt::testing::RasterisePdf(path, kDpi);
  std::remove(path.c_str());
  ASSERT_EQ(pdf.width, image.width);
  ASSERT_EQ(pdf.height, image.height);

  std::string pattern = kPattern;
  for (size_t i = 0; i < pattern.size(); ++i) {
    double mid = 300 + 21 * (i + 0.5);
    if (pattern[i] == 'b') {
      EXPECT_TRUE(Canvas::DarkAt(image, mid, 900));
      EXPECT_TRUE(Canvas::DarkAt(pdf, mid, 900)) << "module " << i;
    } else {
      // A hatched space: both dark and light pixels down the module.
      for (const GreyImage* img : {&image, &pdf}) {
        int dark = 0, light = 0;
        for (double y = 420; y < 1380; y += 3) (Canvas::DarkAt(*img, mid, y) ? dark : light)++;
        EXPECT_GT(dark, 20) << "module " << i;
        EXPECT_GT(light, 20) << "module " << i;
      }
    }
  }
  EXPECT_FALSE(Canvas::DarkAt(pdf, 300 - 20, 900));
  EXPECT_FALSE(Canvas::DarkAt(pdf, 300 + 210 + 20, 900));
}

}  // namespace
