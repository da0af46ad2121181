#include "render/objects/text_object_draw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "model/fake_label_view_services_testing.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/golden_block_testing.h"
#include "render/print_check_testing.h"
#include "render/richtext/compose_token_text.h"
#include "render/richtext/rich_text_buffer.h"

namespace zt {
namespace {

const bool kFontsPinned = [] {
  setenv("FONTCONFIG_FILE", ZENTAGRA_TESTDATA_DIR "/fonts/fonts.conf", 1);
  return true;
}();

std::string Rtf(const std::string& text, int halfPoints = 32) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs" +
         std::to_string(halfPoints) + " " + text + "\\par}";
}

// 144 dpi: a pixel is ten twips; the label's top-left corner at the origin, y up.
struct Page {
  static constexpr int kSize = 600;
  Bitmap bitmap{kSize, kSize, 144.0, 144.0};
  Graphics g{bitmap};
  testing::RecordingEscapeSink sink;
  explicit Page(bool printer = false) {
    g.Clear(Color::White());
    g.SetTwipsWorld(0, true);
    if (printer) g.SetEscapeSink(&sink);
  }
  // Printed as every print road prints it: checked on the page, then drawn unless refused.
  void Draw(CLabelObject& o, int printing = 0, int pass = 0, const LabelViewServices* view = nullptr) {
    if (printing && testing::CheckForPrint(o, g, 1, 0, 0, view)) return;
    o.Draw(view, 0, 0, pass, g, 0, 0, nullptr, printing ? 1 : -10000, printing, 0);
  }
  bool Dark(int x, int y) const {
    const Color c = bitmap.GetPixel(x, y);
    return c.GetR() + c.GetG() + c.GetB() < 3 * 128;
  }
  int Ink() const {
    int n = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) n += Dark(x, y);
    return n;
  }
  // Ink bounds in twips: left, right, top (y up, the larger), bottom.
  struct Bounds {
    int left = 1 << 30, right = -(1 << 30), top = -(1 << 30), bottom = 1 << 30;
  };
  Bounds InkBounds() const {
    Bounds b;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (Dark(x, y)) {
          b.left = std::min(b.left, x * 10), b.right = std::max(b.right, x * 10 + 10);
          b.top = std::max(b.top, -y * 10), b.bottom = std::min(b.bottom, -y * 10 - 10);
        }
    return b;
  }
};

std::unique_ptr<CLabelObject> Text(const std::string& body, int left = 720, int top = -720, int width = 2880,
                                   int height = -720) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->left = left, o->top = top, o->width = width, o->height = height;
  o->text = Rtf(body);
  o->plainText = body;
  o->textFitMode = 1;
  return o;
}

TEST(TextObjectDraw, AnEmptyBodyDrawsNothingWhateverThePlainTextHolds) {
  for (int kind : {int(kindText), int(kindRfid)}) {
    for (int mode : {0, 1, 2}) {
      for (int rotation : {0, 90}) {
        Page page;
        auto o = Text("Visible", 3000, -3000, 1440, -720);
        o->kind = kind;
        o->text.clear();
        o->textFitMode = mode;
        o->rotation = rotation;
        page.Draw(*o);
        EXPECT_EQ(page.Ink(), 0) << kind << " " << mode << " " << rotation;
        o->text = Rtf("Visible");
        page.Draw(*o);
        EXPECT_GT(page.Ink(), 0) << kind << " " << mode << " " << rotation;
      }
    }
  }
}

TEST(TextObjectDraw, ScreenTokensAndPrintValuesBySource) {
  struct Case {
    int source;
    std::string promptName;
    int pickBehaviour;
    std::string screenValue;
  };
  const Case cases[] = {
      {sourceCounter, "", 0, "[[Counter]]"},
      {sourcePrompt, "Batch", 0, "[[Batch]]"},
      {sourceDate, "", 0, "[[Date]]"},
      {sourceTime, "", 0, "[[Time]]"},
      {sourceLinkedField, "", 0, "[[Linked Field]]"},
      {sourcePickList, "", 0, "Red"},
      {sourcePickList, "", 1, "[[Pick List]]"},
  };
  for (const Case& c : cases) {
    auto o = Text("ignored");
    o->dataSource = c.source;
    o->promptName = c.promptName;
    o->textTemplate = Rtf("Lot <TextObject> end");
    o->plainText = "Lot <TextObject> end";
    o->fieldList = {"Red", "Green", "Blue"};
    o->tokenOption2 = 5;  // beyond the list: the first entry
    o->tokenOption1 = c.pickBehaviour;
    o->SetEvaluatedText(Rtf("Printed 00042"));
    EXPECT_EQ(ComposeRichText(*o, false), Rtf("Lot " + c.screenValue + " end")) << c.screenValue;
    EXPECT_EQ(PlainTextsToDraw(*o, false).narrow, "Lot " + c.screenValue + " end") << c.screenValue;
    EXPECT_EQ(ComposeRichText(*o, true), Rtf("Printed 00042")) << c.screenValue;
    EXPECT_EQ(PlainTextsToDraw(*o, true).narrow, Rtf("Printed 00042")) << c.screenValue;
  }
  // Typed-in and Database text: the body on the screen; printed, typed-in text stays and Database shows its value.
  auto typed = Text("Typed");
  typed->SetEvaluatedText("value");
  EXPECT_EQ(ComposeRichText(*typed, true), Rtf("Typed"));
  typed->dataSource = sourceDatabase;
  EXPECT_EQ(ComposeRichText(*typed, false), Rtf("Typed"));
  EXPECT_EQ(ComposeRichText(*typed, true), "value");
}

TEST(TextObjectDraw, RotatedLinesAndSpecialEncodingsTakeThePlainRoad) {
  struct Case {
    int mode, rotation, source, international, encoding;
    bool printing;
    TextRoad road;
  };
  const Case cases[] = {
      {1, 90, sourceUserInput, 0, 0, false, TextRoad::plainLines},
      {1, 0, sourceUserInput, 0, 0, false, TextRoad::rich},
      {0, 270, sourceUserInput, 0, 0, true, TextRoad::plainLines},
      {2, 90, sourceUserInput, 0, 0, false, TextRoad::circular},
      {2, 0, sourceUserInput, 0, 0, false, TextRoad::circular},
      {1, 0, sourcePrompt, 1, 2, true, TextRoad::plainLines},
      {1, 0, sourcePrompt, 1, 2, false, TextRoad::rich},
      {1, 0, sourcePrompt, 1, 1, true, TextRoad::rich},
      {1, 0, sourceDatabase, 1, 12, true, TextRoad::plainLines},
      {1, 0, sourceDatabase, 0, 12, true, TextRoad::rich},
  };
  for (const Case& c : cases) {
    auto o = Text("x");
    o->textFitMode = c.mode, o->rotation = c.rotation, o->dataSource = c.source;
    o->promptName = "Lot";
    o->textKindOption = c.international, o->encoding = c.encoding;
    EXPECT_EQ(ChooseTextRoad(*o, c.printing), c.road) << c.mode << " " << c.rotation << " " << c.source;
  }
}

TEST(TextObjectDraw, PlainLinesAdvanceOneLineOfTheFontEach) {
  // A turn of 360 degrees takes the plain road and leaves the text upright where it stands.
  auto o = Text("A\r\rB", 720, -720, 2880, -1440);
  o->text = Rtf("A\\par\\par B");
  o->rotation = 360;
  o->unrotatedHeight = -1440;
  ASSERT_EQ(ChooseTextRoad(*o, false), TextRoad::plainLines);
  Page page;
  page.Draw(*o);
  // Top rows of the two letters: A in the left half of its line, B likewise two lines down.
  auto topRow = [&](int fromRow) {
    for (int y = fromRow; y < Page::kSize; ++y)
      for (int x = 72; x < 120; ++x)
        if (page.Dark(x, y)) return y;
    return -1;
  };
  const int a = topRow(72);
  ASSERT_GT(a, 0);
  int b = -1;
  for (int y = a + 30; y < Page::kSize && b < 0; ++y)
    for (int x = 72; x < 120; ++x)
      if (page.Dark(x, y)) {
        b = y;
        break;
      }
  ASSERT_GT(b, 0);
  // Arial at 16 points: a line is about 357 twips, so B stands about 714 twips (71 pixels) below A.
  EXPECT_NEAR((b - a) * 10, 714, 30);
}

TEST(TextObjectDraw, CircularTextTurnsWithItsObject) {
  // Every character keeps the object's rotation: turned by 180 degrees the whole circle is mirrored through
  // the turning point (and moved by the frame's width and height), not its first character alone.
  auto o = Text("CIRCULAR TEXT", 2880, -2880, 2160, -2160);
  o->textFitMode = 2;
  o->textLayoutOption2 = 150;
  o->textLayoutOption5 = 1.0;
  Page upright;
  upright.Draw(*o);
  const Page::Bounds u = upright.InkBounds();
  o->rotation = 180;
  o->unrotatedHeight = -2160;
  Page turned;
  turned.Draw(*o);
  const Page::Bounds t = turned.InkBounds();
  // (px, py) goes to (2L - px + width, 2T - py + unrotated height).
  const int L = 2880, T = -2880, W = 2160, U = -2160;
  EXPECT_NEAR(t.left, 2 * L + W - u.right, 30);
  EXPECT_NEAR(t.right, 2 * L + W - u.left, 30);
  EXPECT_NEAR(t.top, 2 * T + U - u.bottom, 30);
  EXPECT_NEAR(t.bottom, 2 * T + U - u.top, 30);
}

TEST(TextObjectDraw, PhantomTextShowsOnTheScreenOnly) {
  auto o = Text("Phantom");
  o->phantom = 1;
  Page screen, paper;
  screen.Draw(*o, 0);
  o->SetEvaluatedText(Rtf("Phantom"));
  paper.Draw(*o, 1);
  EXPECT_GT(screen.Ink(), 100);
  EXPECT_EQ(paper.Ink(), 0);
}

TEST(TextObjectDraw, NativePassesSendOrSkipAndDrawOnlyTheirOwnMode) {
  struct Case {
    int pass, nativeMode;
    bool draws;
    size_t blocks;
  };
  const Case cases[] = {{1, 1, false, 1}, {3, 1, false, 1}, {2, 1, false, 0}, {2, 0, true, 0},
                        {4, 2, true, 0},  {4, 0, false, 0}, {1, 0, false, 0}, {0, 1, true, 0}};
  for (const Case& c : cases) {
    Page page(true);
    auto o = Text("Native");
    o->nativeMode = c.nativeMode;
    o->nativeValue = 1, o->jobValue1 = 1;
    page.Draw(*o, 1, c.pass);
    EXPECT_EQ(page.Ink() > 0, c.draws) << c.pass << " " << c.nativeMode;
    EXPECT_EQ(page.sink.sent.size(), c.blocks) << c.pass << " " << c.nativeMode;
  }
}

TEST(TextObjectDraw, TypedInStretchedTextGetsAFifthMoreRoom) {
  // A text a little wider and taller than its frame is not cut at the frame, but at a fifth beyond it.
  auto o = Text("WgWgWgWgWgWg", 720, -720, 1800, -300);
  o->textFitMode = 0;
  Page page;
  page.Draw(*o);
  const Page::Bounds b = page.InkBounds();
  EXPECT_GT(b.right, 720 + 1800 + 100);
  EXPECT_LE(b.right, 720 + 1800 * 6 / 5 + 10);
  EXPECT_LT(b.bottom, -720 - 300 - 20);

  // Without the fifth a Wrap to Box text stops at its frame.
  auto wrapped = Text("WgWgWgWgWgWg", 720, -720, 1800, -300);
  Page second;
  second.Draw(*wrapped);
  EXPECT_LE(second.InkBounds().right, 720 + 1800 + 10);
}

TEST(TextObjectDraw, PrinterFontIsAskedForWithAnUnderscoreFirst) {
  auto o = Text("Resident");
  o->usePrinterFont = 1;
  o->textFont.SetFaceName("Standard");
  RichTextBuffer control;
  o->richEditControl = &control;
  Page page(true);
  page.Draw(*o, 1, 2);  // a graphics pass of a native job draws it in the printer's font
  EXPECT_NE(control.GetRTF().find("_tandard"), std::string::npos);
  EXPECT_EQ(control.GetRTF().find("Standard"), std::string::npos);

  // On the screen outside native design the font stays the window system's.
  RichTextBuffer untouched;
  untouched.SetRTF(Rtf("before"));
  o->richEditControl = &untouched;
  Page screen;
  screen.Draw(*o, 0, 0);
  EXPECT_EQ(untouched.GetRTF().find("_tandard"), std::string::npos);
}

TEST(TextObjectDraw, FittedWrappedTextIsCentredWhateverItsAlignment) {
  // A short word fitted to a wide, low box: narrower than the box, so it is moved to the middle.
  for (int alignment : {1, 2, 3}) {
    FakeLabelViewServices view;
    RichTextBuffer hidden;
    hidden.SetRTF(Rtf("kept"));
    view.hiddenRichText = &hidden;
    auto o = Text("Hello", 720, -720, 4000, -400);
    o->textFitMode = 0;
    o->fitVariableData = 1, o->autoFit = 1;
    o->textOption13 = alignment;
    Page page;
    page.Draw(*o, 0, 0, &view);
    const Page::Bounds b = page.InkBounds();
    const int middle = (b.left + b.right) / 2;
    EXPECT_NEAR(middle, 720 + 2000, 80) << alignment;
    EXPECT_GT(b.left, 720 + 500) << alignment;
    RichTextBuffer expected;
    expected.SetRTF(Rtf("kept"));
    EXPECT_EQ(hidden.GetRTF(), expected.GetRTF()) << "the view's control gets its content back";
  }
}

TEST(TextObjectDraw, LongTextInALowBoxIsNotRewrappedWhileResized) {
  struct Case {
    int length, height, width;
    bool rewrapped;
  };
  const Case cases[] = {
      {151, -1000, 5000, false}, {150, -1000, 5000, true}, {151, -1440, 3600, true}, {151, -1440, 3000, false}};
  for (const Case& c : cases) {
    FakeLabelViewServices view;
    RichTextBuffer hidden;
    view.hiddenRichText = &hidden;
    auto o = Text(std::string(size_t(c.length), 'a'), 720, -720, c.width, c.height);
    o->textFitMode = 0;
    o->fitVariableData = 1, o->autoFit = 1;
    o->textOption11 = 0;
    o->textOption12 = Rtf("cached");
    view.resizingObject = o.get();
    Page page;
    page.Draw(*o, 0, 0, &view);
    EXPECT_EQ(o->textOption12 != Rtf("cached"), c.rewrapped) << c.length << " " << c.height << " " << c.width;
    // Not resizing: the cached wrap is kept.
    o->textOption12 = Rtf("cached");
    view.resizingObject = nullptr;
    page.Draw(*o, 0, 0, &view);
    EXPECT_EQ(o->textOption12, Rtf("cached"));
  }
}

TEST(TextObjectDraw, CircularTextStartsAtItsAngleAndRunsByDirection) {
  // Start angle 90: the first character at 12 o'clock; direction 0 goes on clockwise (to the right at the top).
  for (int direction : {0, 1}) {
    auto o = Text("IWWWW", 720, -720, 4000, -4000);
    o->textFitMode = 2;
    o->textLayoutOption2 = 90;
    o->textLayoutOption4 = direction;
    o->textLayoutOption5 = 1.0;
    o->textFont.height = 20;
    Page page;
    page.Draw(*o);
    const Page::Bounds b = page.InkBounds();
    const int centreX = 720 + 2000;
    EXPECT_GT(b.top, -720 - 700) << direction;  // the text lies along the top of the circle
    if (direction == 0) {
      EXPECT_GT(b.right - centreX, 1000);
      EXPECT_LT(centreX - b.left, 200);
    } else {
      EXPECT_GT(centreX - b.left, 1000);
      EXPECT_LT(b.right - centreX, 200);
    }
  }
}

TEST(TextObjectDraw, EllipticalBorderOnlyAroundCircularText) {
  for (int mode : {0, 1, 2}) {
    auto o = Text(".", 1440, -1440, 2880, -2880);
    o->textFitMode = mode;
    o->circularText = 1;  // the border flag
    o->textBorderOption2 = 1;
    o->textBorderOption1 = 5;    // 80 twips
    o->borderColor2 = 0x0000FF;  // red as a colour reference
    Page page;
    page.Draw(*o);
    // The middle of the border's left edge, a border width outside the frame: on the ellipse and on a
    // rectangle alike.
    const Color c = page.bitmap.GetPixel(136, 288);
    const bool red = c.GetR() > 200 && c.GetG() < 80 && c.GetB() < 80;
    EXPECT_EQ(red, mode == 2) << mode;
    // A rectangle's corner is never drawn.
    const Color corner = page.bitmap.GetPixel(136, 136);
    EXPECT_FALSE(corner.GetR() > 200 && corner.GetG() < 80) << mode;
  }
  // A rectangular border is drawn whatever the style.
  auto o = Text(".", 1440, -1440, 2880, -2880);
  o->textFitMode = 0;
  o->circularText = 1;
  o->textBorderOption1 = 5;
  o->borderColor2 = 0x0000FF;
  Page page;
  page.Draw(*o);
  EXPECT_GT(page.bitmap.GetPixel(136, 200).GetR(), 200);
  EXPECT_LT(page.bitmap.GetPixel(136, 200).GetG(), 80);
}

// A Wrap to Box text with Word Wrap is drawn into its frame at its own size and what falls below the frame is
// cut, the same on the screen and in print; a printed label whose text is cut would show other than its data,
// so it is refused, saying how many lines the text needs and how many its box holds.
TEST(TextObjectDraw, AWrappedTextThatItsBoxCutsOffIsRefusedToPrint) {
  struct Case {
    const char* name;
    int width, height, mode, wordWrap;
    const char* refusal;  // empty: the label prints
    bool fitWithWrapping = false;
  };
  const Case cases[] = {
      {"three lines in a box of three", 1440, -1200, 1, 1, ""},
      {"three lines in a box of two", 1440, -760, 1, 1,
       "Label 4, text \"Batch 2026 Lot 42\": the text needs 3 lines, its box holds 2 lines; the label is not "
       "printed."},
      {"three lines in a box of one", 1440, -400, 1, 1,
       "Label 4, text \"Batch 2026 Lot 42\": the text needs 3 lines, its box holds 1 line; the label is not "
       "printed."},
      {"one line without Word Wrap", 1440, -760, 1, 0, ""},
      {"stretched to fit", 1440, -760, 0, 1, ""},
      // Fit with Wrapping scales stretched text only: wrapped to its box, the text keeps its size.
      {"fit with wrapping, wrapped to its box", 1440, -760, 1, 1,
       "Label 4, text \"Batch 2026 Lot 42\": the text needs 3 lines, its box holds 2 lines; the label is not "
       "printed.",
       true},
      {"fit with wrapping, stretched to fit", 1440, -760, 0, 1, "", true},
  };
  int threeLinesBottom = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Text("Batch 2026 Lot 42", 720, -720, c.width, c.height);
    o->textFitMode = c.mode;
    o->wordWrap = c.wordWrap;
    if (c.fitWithWrapping) o->fitVariableData = o->autoFit = 1;
    EXPECT_EQ(RefusedCutText(*o, 0, 4).value_or(""), c.refusal);

    Page screen, printed;
    screen.Draw(*o);
    printed.Draw(*o, 1);
    int differing = 0, red = 0;
    for (int y = 0; y < Page::kSize; ++y)
      for (int x = 0; x < Page::kSize; ++x) {
        differing += screen.Dark(x, y) != printed.Dark(x, y);
        const Color p = screen.bitmap.GetPixel(x, y);
        red += p.GetR() > 150 && p.GetG() < 80 && p.GetB() < 80;
      }
    if (c.refusal[0] == '\0') {
      EXPECT_EQ(differing, 0) << "the screen shows the text as it prints";
      EXPECT_EQ(red, 0);
    } else {
      // The design view shows the text the print refuses as it shows a refused barcode: crossed out in red.
      EXPECT_GT(red, 200) << "the box crossed out on the screen";
    }
    const Page::Bounds b = printed.InkBounds();
    if (c.mode == 1) {
      EXPECT_GE(b.bottom, -720 + c.height - 10) << "cut at the frame";
      EXPECT_LE(b.right, 720 + c.width + 10);
    }
    if (c.mode == 1 && c.wordWrap && c.refusal[0] == '\0') threeLinesBottom = b.bottom;
    if (c.refusal[0] != '\0') {
      EXPECT_GT(b.bottom, threeLinesBottom + 300) << "the last line is not drawn";
    }
  }
}

// The lines of a wrapped text are counted as they are drawn: a paragraph break and a line break each start a
// line, lines without ink are not needed, and a line whose letters reach below the box is not held.
TEST(TextObjectDraw, TheLinesAWrappedTextNeedsAndItsBoxHolds) {
  struct Case {
    const char* body;
    int height;
    int lines, held;
  } cases[] = {
      {"Batch\\par 2026\\line Lot 42", -1200, 3, 3},
      {"Batch\\par 2026\\line Lot 42", -560, 3, 1},
      {"Batch\\par\\par\\par", -400, 1, 1},
      {"Batch", -200, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto o = Text(c.body, 720, -720, 2880, c.height);
    o->wordWrap = 1;
    const WrappedTextFit fit = PrintedWrappedTextFit(*o, 2880, -c.height);
    EXPECT_EQ(fit.lines.lines, c.lines);
    EXPECT_EQ(fit.lines.held, c.held);
    EXPECT_EQ(RefusedCutText(*o, 0, 1).has_value(), c.held < c.lines);
  }
}

TEST(RfidObjectDraw, PrintsOnlyItsBlocksOnAnEncoderPrinterOfTheFamily) {
  struct Case {
    int pass, nativeMode, capability, jobValueA;
    size_t blocks;
  };
  const Case cases[] = {{1, 1, 1, 1, 1},       {3, 1, 1, 3, 1}, {1, 1, 1, 0, 0}, {1, 1, 1, 2, 0}, {1, 1, 0, 1, 0},
                        {3, 1, 0x80001, 1, 1}, {2, 1, 1, 1, 0}, {1, 0, 1, 1, 0}, {0, 1, 1, 1, 0}};
  for (const Case& c : cases) {
    Page page(true);
    auto o = Text("EPC 3000");
    o->kind = kindRfid;
    o->dataSource = sourceCounter;
    o->SetEvaluatedText("3000");
    o->nativeMode = c.nativeMode, o->viewFlags = c.capability, o->jobValue2 = c.jobValueA;
    o->nativeValue = 1, o->jobValue1 = 1;
    page.Draw(*o, 1, c.pass);
    EXPECT_EQ(page.Ink(), 0);
    EXPECT_EQ(page.sink.sent.size(), c.blocks) << c.pass << " " << c.capability << " " << c.jobValueA;
    if (c.pass == 3 && c.blocks == 1) {
      EXPECT_EQ(testing::BlockText(page.sink.sent[0]), "3000");
    }
  }
  // On the screen: the double orange frame, at 1440 dpi so that a pixel is a twip.
  Bitmap fine(1700, 900, 1440.0, 1440.0);
  Graphics g(fine);
  g.Clear(Color::White());
  g.SetTwipsWorld(0, true);
  auto o = Text("EPC", 100, -100, 1440, -720);
  o->kind = kindRfid;
  o->Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, -10000, 0, 0);
  auto orange = [&](int x, int y) {
    const Color c = fine.GetPixel(x, y);
    return c.GetR() > 150 && c.GetB() < 100 && c.GetG() > 60 && c.GetG() < 200;
  };
  auto orangeNear = [&](int x, int y) { return orange(x - 1, y) || orange(x, y); };
  EXPECT_TRUE(orangeNear(100, 500));   // outer frame, left edge
  EXPECT_TRUE(orangeNear(128, 500));   // inner frame, 28 twips in
  EXPECT_FALSE(orangeNear(114, 500));  // nothing between them
  EXPECT_TRUE(orangeNear(1540, 500));  // outer frame, right edge
}

}  // namespace
}  // namespace zt
