// Right-to-left and complex scripts printed through the program as `zentagra -p` starts it: each line's ink sits
// where `pango-view` puts the same text in the same font, width and alignment, so Left, Centre and Right are the
// sides of the box whatever the paragraph's direction.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/graphics/bitmap.h"
#include "print/print_label_testing.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::GreyImage;
using testing::TempFolder;

constexpr int kDpi = 300;
constexpr int kBoxLeft = 144;     // twips
constexpr int kBoxWidth = 4320;   // 3 inches
constexpr int kLineStep = 600;    // twips between the lines' boxes
constexpr int kBoxHeight = 520;
constexpr int kInk = 160;         // darker than this is ink

struct Line {
  const char* script;
  const char* font;
  std::string text;
  bool rightToLeft;
};

const std::vector<Line> kLines = {
    {"Latin", "DejaVu Sans", "Batch 2026 lot", false},
    {"Arabic", "Noto Sans Arabic", "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", true},
    {"Hebrew", "Noto Sans Hebrew", "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", true},
};

struct Side {
  const char* name;
  const char* rtf;
  const char* pango;
};
const std::vector<Side> kSides = {{"Left", "\\ql", "left"}, {"Centre", "\\qc", "center"}, {"Right", "\\qr", "right"}};

std::string RtfOf(const Line& line, const Side& side) {
  std::string body;
  for (char32_t c : ToCodePoints(line.text)) {
    if (c < 0x80) {
      body += static_cast<char>(c);
    } else {
      for (char16_t unit : Utf8ToUtf16(FromCodePoints(std::u32string(1, c))))
        body += Format("\\u%d?", static_cast<int16_t>(unit));
    }
  }
  return std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ") + line.font + ";}}\\pard" + side.rtf +
         "\\f0\\fs24 " + body + "\\par}";
}

// The columns of a band of the image that hold ink, as [first, last]; {-1, -1} when none.
struct Ink {
  int first = -1, last = -1;
  std::vector<int> columns;  // ink per column, from x0
};
Ink InkOf(const GreyImage& image, int x0, int y0, int width, int height) {
  Ink ink;
  ink.columns.assign(size_t(width), 0);
  for (int x = 0; x < width; ++x)
    for (int y = y0; y < std::min(y0 + height, image.height); ++y)
      if (x0 + x < image.width && image.pixels[size_t(y) * image.width + size_t(x0 + x)] < kInk) ++ink.columns[size_t(x)];
  for (int x = 0; x < width; ++x)
    if (ink.columns[size_t(x)] > 0) {
      if (ink.first < 0) ink.first = x;
      ink.last = x;
    }
  return ink;
}

// How alike two ink profiles are, each from its own first inked column: 1 for the same letters in the same order.
double Likeness(const Ink& a, const Ink& b) {
  const int n = std::max(a.last - a.first, b.last - b.first) + 1;
  double ab = 0, aa = 0, bb = 0;
  for (int i = 0; i < n; ++i) {
    const double va = a.first + i <= a.last ? a.columns[size_t(a.first + i)] : 0;
    const double vb = b.first + i <= b.last ? b.columns[size_t(b.first + i)] : 0;
    ab += va * vb, aa += va * va, bb += vb * vb;
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// pango-view's drawing of the line, at the label's width and in its unhinted metrics.
GreyImage PangoView(const TempFolder& temp, const Line& line, const Side& side, const std::string& name) {
  const std::string text = temp / (name + ".txt"), png = temp / (name + ".png");
  testing::WriteBytes(text, std::vector<uint8_t>(line.text.begin(), line.text.end()));
  // Under --rtl pango-view lays the paragraph out right to left and reads --align as mirrored (its "left" is
  // the side the paragraph starts on), so the box's side is asked for by its mirror.
  const std::string align = !line.rightToLeft           ? side.pango
                            : std::string(side.pango) == "left" ? "right"
                            : std::string(side.pango) == "right" ? "left"
                                                                 : side.pango;
  std::string command = "pango-view -q --margin=0 --dpi=" + std::to_string(kDpi) + " --hinting=none --hint-metrics=off" +
                        " --width=" + std::to_string(kBoxWidth / 20) + " --align=" + align +
                        (line.rightToLeft ? " --rtl --no-auto-dir" : "") + " --font='" + line.font + " 12' -o '" + png +
                        "' '" + text + "'";
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::unique_ptr<Bitmap> bitmap = Bitmap::FromFile(png);
  return bitmap ? testing::ToGrey(*bitmap) : GreyImage{};
}

TEST(ComplexScriptsPrint, AlignmentMeansTheSidesOfTheBoxInEveryDirection) {
  if (std::system("pango-view --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "pango-view is not installed";
  TempFolder temp;
  LabelState label = testing::PromptItemLabel();
  label.stock.PaperHeight = label.stock.ShapeHeight = 11.0f;
  label.objects.clear();
  // Unwrapped, the program places the line in its box; wrapped to the box, Pango aligns it there.
  const int wraps[] = {0, 1};
  auto top = [&](size_t w, size_t l, size_t s) {
    return 200 + int(((w * kLines.size() + l) * kSides.size() + s) * kLineStep);
  };
  for (int wrap : wraps)
    for (size_t l = 0; l < kLines.size(); ++l)
      for (size_t s = 0; s < kSides.size(); ++s) {
        auto text = std::make_unique<CLabelObject>();
        text->kind = kindText;
        text->dataSource = sourceUserInput;
        text->left = kBoxLeft, text->width = kBoxWidth;
        text->top = -top(size_t(wrap), l, s), text->height = -kBoxHeight;
        text->textFitMode = 1;
        text->wordWrap = wrap;
        text->text = RtfOf(kLines[l], kSides[s]);
        text->plainText = kLines[l].text;
        label.objects.push_back(std::move(text));
      }
  const testing::LabelPdf job = testing::PrintLabelToPdf(temp, label);
  ASSERT_EQ(job.ending.exitCode, 0) << job.ending.standardError;
  const GreyImage page = job.Page(kDpi);
  ASSERT_GT(page.width, 0);

  const int boxWidth = kBoxWidth * kDpi / 1440;
  for (int wrap : wraps)
    for (size_t l = 0; l < kLines.size(); ++l)
      for (size_t s = 0; s < kSides.size(); ++s) {
        const Line& line = kLines[l];
        const Side& side = kSides[s];
        const std::string what = std::string(line.script) + ", " + side.name + (wrap ? ", wrapped" : "");
        const GreyImage reference = PangoView(temp, line, side, std::to_string(l) + "-" + std::to_string(s));
        ASSERT_GT(reference.width, 0) << what << ": pango-view drew nothing";
        const Ink want = InkOf(reference, 0, 0, std::min(reference.width, boxWidth), reference.height);
        const Ink got = InkOf(page, kBoxLeft * kDpi / 1440, top(size_t(wrap), l, s) * kDpi / 1440, boxWidth,
                              kBoxHeight * kDpi / 1440);
        ASSERT_GE(want.first, 0) << what;
        ASSERT_GE(got.first, 0) << what << ": nothing printed";
        // Both are the same glyphs rasterised by two hands: a few pixels apart at most, never the other side.
        EXPECT_NEAR(got.first, want.first, 6) << what;
        EXPECT_NEAR(got.last, want.last, 6) << what;
        EXPECT_GT(Likeness(got, want), 0.9) << what;
      }
}

TEST(ComplexScriptsPrint, CircularArabicIsJoined) {
  if (std::system("pango-view --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "pango-view is not installed";
  TempFolder temp;
  const Line word{"Arabic", "Noto Sans Arabic", "\u0628\u0628\u0628\u0628\u0628\u0628", true};
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->dataSource = sourceUserInput;
  // A circle of 3.5 in: the word lies near its top, where the arc is almost straight.
  text->left = 144, text->top = -144, text->width = 5040, text->height = -5040;
  text->textFitMode = 2;
  text->textLayoutOption2 = 90;  // starting at 12 o'clock, going on clockwise
  text->textLayoutOption5 = 1.0;
  text->textFont.height = 12;
  text->textFont.SetFaceName(word.font);
  text->text = RtfOf(word, kSides[0]);
  text->plainText = word.text;
  label.objects.push_back(std::move(text));
  const testing::LabelPdf job = testing::PrintLabelToPdf(temp, label);
  ASSERT_EQ(job.ending.exitCode, 0) << job.ending.standardError;
  const GreyImage page = job.Page(kDpi);
  ASSERT_GT(page.width, 0);
  const GreyImage whole = PangoView(temp, word, kSides[0], "whole");
  Line alone = word;
  alone.text.clear();
  for (int i = 0; i < 6; ++i) alone.text += "\u0628\u200C";  // zero-width non-joiners keep each letter alone
  const GreyImage apart = PangoView(temp, alone, kSides[0], "apart");
  ASSERT_GT(whole.width, 0);
  ASSERT_GT(apart.width, 0);
  const Ink joined = InkOf(whole, 0, 0, whole.width, whole.height);
  const Ink separate = InkOf(apart, 0, 0, apart.width, apart.height);
  ASSERT_GE(joined.first, 0);
  ASSERT_GE(separate.first, 0);
  const double joinedWidth = joined.last - joined.first, separateWidth = separate.last - separate.first;
  ASSERT_GT(separateWidth, joinedWidth * 1.3) << "the letters alone are wider than joined";
  // The top band of the circle, where the word lies.
  const Ink got = InkOf(page, 0, 144 * kDpi / 1440, page.width, 700 * kDpi / 1440);
  ASSERT_GE(got.first, 0) << "nothing printed at the top of the circle";
  const double printed = got.last - got.first;
  EXPECT_LT(std::abs(printed - joinedWidth), (separateWidth - joinedWidth) / 3)
      << "printed " << printed << " px, joined " << joinedWidth << ", apart " << separateWidth;
}

// A wrapped text its box cuts off is refused at print with the line that names it, its data in its own letters.
TEST(ComplexScriptsPrint, ATextItsBoxCutsOffIsNamedAtPrint) {
  TempFolder temp;
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->dataSource = sourceUserInput;
  text->left = 144, text->top = -200, text->width = 4320, text->height = -60;
  text->textFitMode = 1;
  text->wordWrap = 1;
  text->text = RtfOf(kLines[1], kSides[2]);
  text->plainText = kLines[1].text;
  label.objects.push_back(std::move(text));
  const testing::LabelPdf job = testing::PrintLabelToPdf(temp, label);
  EXPECT_EQ(job.ending.exitCode, 1);
  EXPECT_EQ(job.ending.standardError, "Zentagra: Nothing was printed: Label 1, text \"" + kLines[1].text +
                                      "\": the text needs 1 line, its box holds 0 lines; the label is not printed.\n");
}

}  // namespace
}  // namespace zt
