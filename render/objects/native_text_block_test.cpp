/*
 * Checks the blocks that reach the escape sink against golden blocks written field by field at
 * fixed offsets. NativeText builds an object, Send runs one pass on a Printer whose sink records
 * the block, and Common or Definition builds what is expected from the same numbers. The cases
 * cover the room kept for variable text, the cut to the frame, upper case by face and family, the
 * first and last flags, and the calls that send nothing.
 */
#include "render/objects/native_text_block.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/fake_label_view_services_testing.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/golden_block_testing.h"

namespace zt {
namespace {

using testing::ExpectSameBlock;
using testing::GoldenBlock;

// The text goes in as it stands, so a backslash or brace in it would be read as RTF.
std::string Rtf(const std::string& text) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs32 " + text +
         "\\par}";
}

// The graphics gets the address of this object's own sink, so whatever a test sends is found in
// sink.sent. The bitmap stands before g because g is built on it.
struct Printer {
  Bitmap bitmap{10, 10};
  Graphics g{bitmap};
  testing::RecordingEscapeSink sink;
  Printer() { g.SetEscapeSink(&sink); }
};

// A resident-font text of printer family 2, sequence 2 of 3 in a job of print mode 1 with 4 graphics objects.
std::unique_ptr<CLabelObject> NativeText(const std::string& text) {
  // Weight 700 and italic become the flags 1 | 2 in Definition, and height 12 becomes 240 twips
  // there.
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->text = Rtf(text);
  o->usePrinterFont = 1;
  o->textFont.SetFaceName("Standard");
  o->textFont.height = 12;
  o->textFont.weight = 700;
  o->textFont.italic = 1;
  o->textFont.pitchAndFamily = 0x31;
  o->textFitMode = 0;
  o->wordWrap = 1;
  o->textFontOption = 2;
  o->viewValue2 = 0x1202;  // the printer class is the low byte
  return o;
}

void Send(const CLabelObject& o, Printer& p, const std::string& rtf, int pass, int sequence = 2, int count = 3,
          const LabelViewServices* view = nullptr) {
  // Common and Definition repeat these numbers: the job values 1 and 4, the origin 100, 200 and
  // the frame. A change here has to be made there too.
  SendNativeTextBlock(o, view, 100, 200, rtf, pass, p.g, sequence, count, 1, 4, 1440, -2880, 2880, 720);
}

// Offsets 0 to 96 as both passes write them.
GoldenBlock Common(int mode, int subMode, int sequence, int count) {
  // Definition passes mode 3 and subMode 0, the data pass cases 1 and 1. Offsets 88 and 92 flag
  // the first and last object; 1 of 1 sets both, 2 of 3 neither.
  GoldenBlock golden;
  golden.I32(12, 4152).I32(16, 1).I32(20, mode).I32(24, sequence).I32(28, 1).I32(32, 4).I32(68, subMode);
  golden.I32(88, sequence == 1 ? 1 : 0).I32(92, sequence == count ? 1 : 0).I32(96, count);
  return golden;
}

// Fixed to sequence 2 of 3, so it matches only blocks sent with the defaults of Send.
GoldenBlock Definition(int room, int source, const std::string& text) {
  GoldenBlock golden = Common(3, 0, 2, 3);
  golden.I32(72, 1440 + 100).I32(76, -2880 + 720 - 1 - 200).I32(80, 2880).I32(84, 720);
  golden.I32(224, room).I32(228, source).I32(400, 2).F64(416, 12.0).Str(900, "Standard");
  golden.I32(1028, 0).I32(1032, 1).I32(1036, 1 | 2).I32(1040, 240).I32(1044, 0).I32(1048, 0x31);
  golden.Text(text);
  return golden;
}

TEST(NativeTextBlock, DefinitionPassDescribesTheObjectAndItsRoom) {
  struct Case {
    int source, padMode, width;
    std::string text;
    int room;
  };
  // The counter rows tell the pad modes apart: modes 2 and 3 add the width (1 + 5 + 2 = 8, 1 + 4 +
  // 2 = 7), while modes 0 and 1 leave it out, so width 9 still gives 3. Prompt and database text
  // ask for no room.
  const Case cases[] = {
      {sourceUserInput, 0, 5, "Lot 7", 5}, {sourceDate, 0, 5, "12/31/99", 18}, {sourceTime, 0, 5, "10:00", 15},
      {sourceCounter, 2, 5, "1", 8},       {sourceCounter, 0, 5, "1", 3},      {sourceCounter, 1, 9, "1", 3},
      {sourceCounter, 3, 4, "1", 7},       {sourcePrompt, 0, 5, "Batch", 0},   {sourceDatabase, 0, 5, "x", 0},
  };
  for (const Case& c : cases) {
    Printer p;
    auto o = NativeText(c.text);
    o->dataSource = c.source, o->padMode = c.padMode, o->counterWidth = c.width;
    Send(*o, p, o->text, 1);
    // ASSERT, not EXPECT: with nothing recorded, sent[0] below would read past the end.
    ASSERT_EQ(p.sink.sent.size(), 1u);
    ExpectSameBlock(p.sink.sent[0], Definition(c.room, c.source, c.text));
  }
}

TEST(NativeTextBlock, DesignTextBeyond3071CharactersIsCut) {
  Printer p;
  // Quotes escape to four characters each, so the cut falls inside the escaped text.
  auto o = NativeText(std::string(1000, '"'));
  Send(*o, p, o->text, 1);
  ASSERT_EQ(p.sink.sent.size(), 1u);
  std::string escaped;
  for (int i = 0; i < 1000; ++i) escaped += "~034";
  // The 1000 quotes make 4000 characters; 3071 of them are 767 whole escapes and the first three
  // characters of the next.
  ExpectSameBlock(p.sink.sent[0], Definition(3071, sourceUserInput, escaped.substr(0, 3071)));
  EXPECT_EQ(testing::BlockInt32(p.sink.sent[0], 1072), 3071);
}

TEST(NativeTextBlock, DataPassCutsWrappedAndVariableTextToWhatFits) {
  struct Case {
    int mode, source;
    bool asked;
    std::string sent;
  };
  const Case cases[] = {
      {1, sourceUserInput, true, "ABCD"},       // Wrap to Box: cut to the four characters that fit
      {0, sourceCounter, true, "ABCD"},         // stretched variable text too
      {0, sourceUserInput, false, "ABCDEFGH"},  // typed-in stretched text never
      {2, sourceCounter, false, "ABCDEFGH"},
  };
  for (const Case& c : cases) {
    Printer p;
    FakeLabelViewServices view;
    int asked = 0;
    view.residentFontFit = [&](int32_t family, const std::string& text, int32_t width, const LogFont& font,
                               int32_t size) {
      // The checks in this lambda run only when it is called, so the count is what shows whether
      // the view was asked at all.
      ++asked;
      EXPECT_EQ(family, 2);
      EXPECT_EQ(text, "ABCDEFGH");
      EXPECT_EQ(width, 2880);
      EXPECT_EQ(font.GetFaceName(), "Standard");
      EXPECT_EQ(size, 12);
      return 4;
    };
    // The object holds "design" while Send passes other RTF: the data pass must take its text from
    // the argument, not from the object.
    auto o = NativeText("design");
    o->textFitMode = c.mode, o->dataSource = c.source;
    Send(*o, p, Rtf("ABCDEFGH"), 3, 2, 3, &view);
    EXPECT_EQ(asked > 0, c.asked) << c.mode << " " << c.source;
    ASSERT_EQ(p.sink.sent.size(), 1u);
    GoldenBlock golden = Common(1, 1, 2, 3);
    golden.I32(400, 2).Text(c.sent);
    ExpectSameBlock(p.sink.sent[0], golden);
  }
  // An answer of the whole length or more, or none, leaves the text whole.
  for (int answer : {8, 20, 0, -1}) {
    Printer p;
    FakeLabelViewServices view;
    view.residentFontFit = [&](int32_t, const std::string&, int32_t, const LogFont&, int32_t) { return answer; };
    auto o = NativeText("design");
    o->textFitMode = 1;
    Send(*o, p, Rtf("ABCDEFGH"), 3, 2, 3, &view);
    // at(0) throws when nothing was sent, so no size check is needed first.
    EXPECT_EQ(testing::BlockText(p.sink.sent.at(0)), "ABCDEFGH") << answer;
  }
}

TEST(NativeTextBlock, OcrAIsUpperCaseOnlyForTheFamily) {
  struct Case {
    std::string face;
    int family;
    std::string sent;
  };
  // Face and family must both match: family 4 leaves "OCR A" in lower case, and family 2 leaves
  // "Standard" so.
  const Case cases[] = {
      {"OCR A", 2, "LOT 7A"}, {"Bold", 1, "LOT 7A"}, {"OCR A", 4, "lot 7a"}, {"Standard", 2, "lot 7a"}};
  for (const Case& c : cases) {
    Printer p;
    auto o = NativeText("design");
    o->textFont.SetFaceName(c.face);
    o->viewValue2 = c.family;
    Send(*o, p, Rtf("lot 7a"), 3);
    EXPECT_EQ(testing::BlockText(p.sink.sent.at(0)), c.sent) << c.face << " " << c.family;
  }
}

TEST(NativeTextBlock, FirstAndLastFlagsAndPlainTextOfTheRtf) {
  struct Case {
    int sequence, count;
  };
  // An only object, then the first, a middle and the last of three.
  for (const Case& c : {Case{1, 1}, Case{1, 3}, Case{2, 3}, Case{3, 3}}) {
    Printer p;
    auto o = NativeText("design");
    // Two paragraphs: the break becomes a space.
    Send(*o, p, "{\\rtf1\\ansi\\pard one\\par two\\par}", 3, c.sequence, c.count);
    GoldenBlock golden = Common(1, 1, c.sequence, c.count);
    golden.I32(400, 2).Text("one two");
    ExpectSameBlock(p.sink.sent.at(0), golden);
  }
  // No sink, or another pass: nothing.
  Bitmap b(10, 10);
  Graphics g(b);
  auto o = NativeText("x");
  // Without a sink there is nothing to inspect; the call only has to return.
  SendNativeTextBlock(*o, nullptr, 0, 0, o->text, 1, g, 1, 1, 1, 0, 0, 0, 10, 10);
  Printer p;
  Send(*o, p, o->text, 2);
  EXPECT_TRUE(p.sink.sent.empty());
}

}  // namespace
}  // namespace zt
