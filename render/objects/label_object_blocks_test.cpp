/*
 * Checks the binary blocks that label objects send to the page's escape sink. Each test lets an
 * object draw or send on a fresh Page, then compares what the recording sink caught with a
 * GoldenBlock of expected values at byte offsets. Shapes go through Draw, which chooses between
 * sending and drawing; RFID and control blocks are sent by direct calls. SetJob must run before
 * Draw, which takes the sequence, count and job values from the object's fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/golden_block_testing.h"

namespace zt {
namespace {

using testing::ExpectSameBlock;
using testing::GoldenBlock;

// The order of the members matters: g is constructed on bitmap, so bitmap must come first. g also
// holds the address of sink, so a Page must stay where it was built.
struct Page {
  Bitmap bitmap{100, 100, 144.0, 144.0};
  Graphics g{bitmap};
  testing::RecordingEscapeSink sink;
  Page() {
    g.SetTwipsWorld(0, true);
    g.SetEscapeSink(&sink);
  }
};

// Job values as the print job hands them to every object: object count, job value A (print mode), job value B.
void SetJob(CLabelObject& o, int sequence, int count) {
  o.nativeValue = sequence;
  o.jobValue1 = count;
  o.jobValue2 = 3;
  o.jobValue3 = 7;
}

std::unique_ptr<CLabelObject> Shape(int kind, int left, int top, int width, int height) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->left = left, o->top = top, o->width = width, o->height = height;
  o->lineThicknessIndex = 5;  // 80 twips
  return o;
}

// A block is first when its sequence is 1 and last when that equals the count, so a single object
// is both. The page offset is added to x and subtracted from y: 720 + 100 = 820 and -360 - 200 =
// -560. Width and height go out as stored, the negative height included.
TEST(LabelObjectBlocks, RectangleFirstAndLastFlags) {
  struct Case {
    int sequence, count, first, last;
  };
  const Case cases[] = {{1, 1, 1, 1}, {1, 3, 1, 0}, {2, 3, 0, 0}, {3, 3, 0, 1}};
  for (const auto& t : cases) {
    Page page;
    auto o = Shape(kindRectangle, 720, -360, 2160, -360);
    SetJob(*o, t.sequence, t.count);
    o->Draw(nullptr, 100, 200, 1, page.g, 0, 0, nullptr, 1, 1, 0);
    ASSERT_EQ(page.sink.sent.size(), 1u);
    GoldenBlock golden;
    golden.Common(1076, 3, 4, t.sequence, 7, 0, t.first, t.last, t.count)
        .I32(72, 820).I32(76, -560).I32(80, 2160).I32(84, -360).I32(564, 0).I32(568, 80);
    ExpectSameBlock(page.sink.sent[0], golden);
    EXPECT_EQ(testing::BlockInt32(page.sink.sent[0], 96), t.count);
  }
}

// In these cases a width of 1 or -1 makes the line vertical, and the sign of the height picks 90
// or 270; a height of 1 or -1 makes it horizontal, and the sign of the width picks 0 or 180. The
// slanted 1440 x 720 line is sent with angle 0.
TEST(LabelObjectBlocks, LineAngles) {
  struct Case {
    int width, height, angle;
  };
  const Case cases[] = {{1, 1440, 90}, {1, -1440, 270}, {-1, -1440, 270}, {1440, 1, 0}, {-1440, 1, 180},
                        {1440, -1, 0}, {1440, 720, 0}};
  for (const auto& t : cases) {
    Page page;
    auto o = Shape(kindLine, 1440, -1440, t.width, t.height);
    SetJob(*o, 2, 2);
    o->Draw(nullptr, 0, 0, 1, page.g, 0, 0, nullptr, 1, 1, 0);
    ASSERT_EQ(page.sink.sent.size(), 1u);
    GoldenBlock golden;
    golden.Common(1076, 3, 5, 2, 7, 0, 0, 1, 2)
        .I32(72, 1440).I32(76, -1440).I32(80, t.width).I32(84, t.height).I32(564, t.angle).I32(568, 80);
    ExpectSameBlock(page.sink.sent[0], golden);
  }
}

TEST(LabelObjectBlocks, ShapesSendOnlyInPassOne) {
  for (int kind : {int(kindRectangle), int(kindLine)})
    for (int pass : {0, 2, 3, 4}) {
      Page page;
      auto o = Shape(kind, 720, -360, 2160, -360);
      SetJob(*o, 1, 1);
      o->Draw(nullptr, 0, 0, pass, page.g, 0, 0, nullptr, 1, 1, 0);
      EXPECT_TRUE(page.sink.sent.empty()) << kind << " pass " << pass;
    }
  // Rounded rectangles, arrows and ellipses are drawn, never sent.
  auto rounded = Shape(kindRectangle, 720, -360, 2160, -360);
  // 0.1 is over the 0.001 from which Draw treats corners as rounded, and that branch comes before
  // the one that sends on pass 1.
  rounded->cornerWidth = 0.1;
  auto ellipse = Shape(kindEllipse, 720, -360, 2160, -360);
  for (CLabelObject* o : {rounded.get(), ellipse.get()}) {
    Page page;
    SetJob(*o, 1, 1);
    o->Draw(nullptr, 0, 0, 1, page.g, 0, 0, nullptr, 1, 1, 0);
    EXPECT_TRUE(page.sink.sent.empty());
  }
}

std::unique_ptr<CLabelObject> Rfid() {
  auto o = Shape(kindRfid, 720, -360, 2160, -360);
  o->rfidOption1 = 1;        // tag type ISO 15693
  o->rfidOption2 = 2;        // data encoding: decimal, sent as 3 for this tag type
  o->rfidOption3 = 9;        // EPC format
  o->passThroughValue1 = 12; // start block
  o->lockData = 1;
  o->nativeBarcodeOption = 5;
  return o;
}

// Pass 1 sends a description placed by the page offset alone, x 100 and y -200; the four zeros are
// a frame the method ignores. Pass 3 sends the text and pass 2 nothing, hence two blocks from
// three calls.
TEST(LabelObjectBlocks, RfidPassesOneAndThree) {
  Page page;
  auto o = Rfid();
  o->SendRfidDataBlock(100, 200, 1, page.g, 2, 3, 3, 7, "3034F87", 0, 0, 0, 0);
  o->SendRfidDataBlock(100, 200, 3, page.g, 2, 3, 3, 7, "3034F87", 0, 0, 0, 0);
  o->SendRfidDataBlock(100, 200, 2, page.g, 2, 3, 3, 7, "3034F87", 0, 0, 0, 0);
  ASSERT_EQ(page.sink.sent.size(), 2u);
  GoldenBlock description;
  description.Common(1076, 3, 2, 2, 7, 0, 0, 0, 3)
      .I32(72, 100).I32(76, -200)
      .I32(240, 1).I32(244, 5).I32(248, 12).I32(1052, 1).I32(1056, 9).I32(1060, 3);
  ExpectSameBlock(page.sink.sent[0], description);
  GoldenBlock data;
  data.Common(4152, 3, 2, 2, 7, 1, 0, 0, 3)
      .I32(240, 1).I32(244, 5).I32(248, 12).I32(1052, 1).I32(1056, 9).I32(1060, 3).Text("3034F87");
  ExpectSameBlock(page.sink.sent[1], data);
}

// Of these cases only encoding 2 with tag type 1 is rewritten, to 3; with tag type 0 it goes out
// as 2.
TEST(LabelObjectBlocks, RfidEncodingKeptForOtherTagsAndFormats) {
  struct Case {
    int tagType, encoding, sent;
  };
  const Case cases[] = {{0, 2, 2}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}};
  for (const auto& t : cases) {
    Page page;
    auto o = Rfid();
    o->rfidOption1 = t.tagType, o->rfidOption2 = t.encoding;
    o->SendRfidDataBlock(0, 0, 1, page.g, 1, 1, 3, 7, "", 0, 0, 0, 0);
    ASSERT_EQ(page.sink.sent.size(), 1u);
    EXPECT_EQ(testing::BlockInt32(page.sink.sent[0], 1060), t.sent);
    EXPECT_EQ(testing::BlockInt32(page.sink.sent[0], 1052), t.tagType);
  }
}

// The text starts at byte 1076 and keeps 3071 characters, followed by a zero byte. The cycling
// alphabet would reveal text taken from the wrong position, which equal letters would not.
TEST(LabelObjectBlocks, LongRfidTextIsCut) {
  Page page;
  auto o = Rfid();
  std::string text(5000, 'A');
  for (size_t i = 0; i < text.size(); ++i) text[i] = char('A' + i % 26);
  o->SendRfidDataBlock(0, 0, 3, page.g, 1, 1, 3, 7, text, 0, 0, 0, 0);
  ASSERT_EQ(page.sink.sent.size(), 1u);
  GoldenBlock data;
  data.Common(4152, 3, 2, 1, 7, 1, 1, 1, 1)
      .I32(240, 1).I32(244, 5).I32(248, 12).I32(1052, 1).I32(1056, 9).I32(1060, 3).Text(text.substr(0, 3071));
  ExpectSameBlock(page.sink.sent[0], data);
  EXPECT_EQ(page.sink.sent[0][1076 + 3071], 0);
}

// The 3 and 7 are jobValue2 and jobValue3; the sequence and count from SetJob are not passed to
// MakeJobBlock.
TEST(LabelObjectBlocks, ControlBlocks) {
  struct Case {
    int function, value;
  };
  const Case cases[] = {{100, 2}, {101, 5}};
  for (const auto& t : cases) {
    Page page;
    CLabelObject o;
    SetJob(o, 1, 4);
    o.SendPassThroughControl(t.function, page.g, t.value);
    ASSERT_EQ(page.sink.sent.size(), 1u);
    GoldenBlock golden;
    golden.I32(16, 3).I32(20, t.function).I32(24, t.value).I32(28, 3).I32(32, 7).I32(68, 0);
    ExpectSameBlock(page.sink.sent[0], golden);
  }
}

}  // namespace
}  // namespace zt
