// Colour emoji against a label's edges, judged from the print: a line of them and a wrapped text of them, upright
// and turned each quarter, printed as `zentagra -p` prints them (the program's entry, in a process of each text's
// own) with room around them and their ink (every pixel that is not white: an emoji's light colours are ink too)
// found on the page; then moved so that their ink stands 0, 1 and 4
// points inside each edge (it prints, its ink as with room) and 2 points past it (the job prints nothing and
// says that edge cuts 2 points of the letters). A colour glyph is a picture with margins of its own: the check
// reads the picture's inked pixels where the page paints them, not the picture's frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/label_edge_sweep_testing.h"
#include "app/label_pdf_testing.h"
#include "app/program_entry_testing.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

using testing::TempFolder;

constexpr int32_t kWide = 5760, kHigh = 5760;  // 4 in by 4 in
constexpr int kJudgedDpi = 300, kReadDpi = 600;
constexpr int kAnyInk = 255;
constexpr double kPoint = 20.0;  // twips

// Grinning face, red apple, check mark, package; then delivery truck, receipt, bookmark, pushpin.
constexpr const char* kLine = "\xF0\x9F\x98\x80\xF0\x9F\x8D\x8E\xE2\x9C\x85\xF0\x9F\x93\xA6";
constexpr const char* kTwoWords =
    "\xF0\x9F\x98\x80\xF0\x9F\x8D\x8E\xE2\x9C\x85\xF0\x9F\x93\xA6 \xF0\x9F\x9A\x9A\xF0\x9F\xA7\xBE\xF0\x9F\x94\x96"
    "\xF0\x9F\x93\x8C";

struct EmojiText {
  const char* name;
  const char* letters;
  int32_t rotation;
  int32_t across, along;  // its box before it is turned, twips: a line of four holds a word, the wrapped one not two
};

const EmojiText kTexts[] = {
    {"one line", kLine, 0, 2400, 500},
    {"one line, turned 90", kLine, 90, 2400, 500},
    {"one line, turned 180", kLine, 180, 2400, 500},
    {"one line, turned 270", kLine, 270, 2400, 500},
    {"wrapped", kTwoWords, 0, 1900, 1000},
    {"wrapped, turned 90", kTwoWords, 90, 1900, 1000},
    {"wrapped, turned 180", kTwoWords, 180, 1900, 1000},
    {"wrapped, turned 270", kTwoWords, 270, 1900, 1000},
};

// The letters as RTF: Unicode escapes, in UTF-16 units, for what is beyond ASCII.
std::string Rtf(const char* letters) {
  std::string rtf;
  for (const char16_t unit : Utf8ToUtf16(letters))
    rtf += unit < 0x80 ? std::string(1, char(unit)) : "\\u" + std::to_string(int16_t(unit)) + "?";
  return rtf;
}

std::unique_ptr<CLabelObject> Text(const EmojiText& text, int32_t left, int32_t top) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->textFitMode = 1, o->wordWrap = 1;
  o->plainText = text.letters;
  o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs32 " + Rtf(text.letters) + "\\par}";
  o->textLayoutOption2 = 140;
  const bool quarter = text.rotation % 180 != 0;
  const int32_t wide = quarter ? text.along : text.across, high = quarter ? text.across : text.along;
  o->left = left, o->top = top, o->width = wide, o->height = text.rotation ? high : -high;
  if (text.rotation) {
    // As the Rotation page leaves it: the box turned, the text's own size kept.
    o->rotation = o->rotationChoice = text.rotation;
    o->unrotatedWidth = text.across, o->unrotatedHeight = text.along;
    o->rotationLayoutValue = wide, o->referenceHeight = high;
  }
  return o;
}

testing::EdgePrint Print(const EmojiText& text, int32_t left, int32_t top) {
  const TempFolder temp;
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  testing::SetGridSheet(label.stock,
                        {kWide / 1440.0f, kHigh / 1440.0f, 1, 1, 0.0f, 0.0f, 0.0f, kWide / 1440.0f, kHigh / 1440.0f});
  label.objects.push_back(Text(text, left, top));
  const testing::LabelPdf printed{
      .ending = testing::RunProgramHere(
          temp, {"-p", testing::WriteLabelFile(temp, label), "-ff=" + (temp / "label.pdf")}, temp / "no-cups.sock"),
      .pdf = temp / "label.pdf"};
  testing::EdgePrint result{printed.ending, {}};
  if (printed.Printed()) result.ink = testing::InkOf(printed.SharpPage(kReadDpi), kAnyInk);
  return result;
}

// The text with room around it, then at each gap from each edge, swept in a process of its own.
testing::ForkedSweep Sweep(const EmojiText& text, const std::string& path) {
  return {text.name,
          [&text](const testing::EdgePrinter& print) {
            constexpr int32_t kRoomLeft = 2000, kRoomTop = -2800;
            const testing::EdgePrint room = print(kRoomLeft, kRoomTop);
            ASSERT_EQ(room.ending.exitCode, 0) << room.ending.standardError;
            ASSERT_FALSE(room.ink.Empty());
            testing::SweepGaps({room.ink, kRoomLeft, kRoomTop, kWide, kHigh, kJudgedDpi, kReadDpi},
                               {0.0, 1 * kPoint, 4 * kPoint, -2 * kPoint}, print,
                               "Zentagra: Nothing was printed: Label 1, text \"" + std::string(text.letters) +
                                   "\": the text would be cut off at the label's ",
                               true);
          },
          [&text](int32_t left, int32_t top) { return Print(text, left, top); }, path};
}

TEST(ColourEmojiEdgeTable, EmojiAreRefusedExactlyWhenTheEdgesWouldCutTheirPrintedInkAndSayHowMuch) {
  const TempFolder temp;
  std::vector<testing::ForkedSweep> sweeps;
  for (const EmojiText& text : kTexts) sweeps.push_back(Sweep(text, temp / (std::string(text.name) + ".prints")));
  testing::SweepEachInAProcessOfItsOwn(sweeps, sweeps.size());
}

}  // namespace
}  // namespace zt
