/*
 * Checks the block makers against hand-written expectations. A table pairs each maker's call with
 * a golden record built from literal byte offsets, and the two are compared as whole blocks. The
 * remaining tests each take one rule (the extent byte, the cutting of long values, the line angle,
 * the tag data format) and read single fields back over a range of inputs. All of them share two
 * constant headers and otherwise keep no state, so they can run in any order.
 */
#include "platform/printing/pass_through_block.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/printing/golden_block_testing.h"

namespace zt {
namespace {

using Golden = testing::GoldenBlock;
using testing::BlockInt32;

int32_t ReadI32(const PassThroughBlock& b, size_t offset) { return BlockInt32(b.Array(), offset); }

// Both sides are kept as callables, so a block and its golden record are built only inside the
// loop, after the case's name has been put on the trace.
struct GoldenCase {
  const char* name;
  std::function<PassThroughBlock()> make;
  std::function<Golden()> golden;
};

// An object in the middle of a job: number 4 of 9 is neither first nor last, so both flags stay 0.
// The four values differ from one another, so two swapped fields would show up.
const ObjectBlockHeader kHeader{.sequence = 4, .total = 9, .printMode = 3, .graphicsCount = 2};
// The only object of its job: sequence 1 equals total 1, so its blocks carry 1 in both the first
// and the last flag.
const ObjectBlockHeader kFirstHeader{.sequence = 1, .total = 1, .printMode = 5, .graphicsCount = 0};

TEST(PassThroughBlock, EachKindOfBlockIsTheDriversRecordByteForByte) {
  // The negative height, font height, point size and second text offset must arrive with their
  // signs. The readable length is 1 although the description is given only the bar data: the
  // caller states it, and it is not derived from the data argument.
  const BarcodeBlockFields barcode{
      .geometry = {100, 2000, 1440, -720},
      .ratio = 2.5,
      .moduleWidth = 14.0,
      .barHeight = 1.0,
      .originY = 310,
      .originX = 25,
      .symbology = 7,
      .rowHeight = 3,
      .options = {4, 2, 1, 1, 0, 0, 0, 1, 6, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      .encoderModuleWidth = 14,
      .expectedLength = 11,
      .source = 0,
      .readableLength = 1,
      .topLength = 0,
      .resident = {.printerClass = 2, .printerCode = 9, .dots = 3, .sizeLabel = "76%"},
      .textOffset1 = 0.25,
      .textOffset2 = -0.5,
      .encoderBarHeight = 700,
      .readableSettings = {90, 0, 1, 7, 1, 0, 1, 0, 3},
      .font = {.faceName = "Arial", .flags = 3, .height = -240, .pitchAndFamily = 34, .pointSize = -12.0}};
  const TextBlockFields text{.geometry = {50, 899, 2000, -300},
                             .expectedLength = 20,
                             .source = 5,
                             .alignment = 1,
                             .textStyle = 1,
                             .wordWrap = 1,
                             .font = {.faceName = "Bold", .flags = 8, .height = 200, .pitchAndFamily = 49,
                                      .pointSize = 10.0}};
  const RfidBlockFields rfid{.geometry = {30, -40, 0, 0},
                             .lock = 1,
                             .rfidValue = 6,
                             .startBlock = 2,
                             .tagType = 0,
                             .encoding = 7,
                             .dataFormat = 1};

  // Offsets are literals rather than the header's constants, so a constant changed by mistake
  // cannot move both sides together. The job notices expect the print mode twice, at 16 and at 28.
  // A barcode data block adds its step to the sequence number: sequence 1 with step 2 gives
  // argument 3, while the first and last flags still follow the sequence number and stay 1.
  const std::vector<GoldenCase> cases = {
      {"query", [] { return MakeQueryBlock(100, 0); },
       [] { return Golden().I32(20, 100).I32(68, 2); }},
      {"copies notice", [] { return MakeJobBlock(100, 3, 5, 2); },
       [] { return Golden().I32(16, 5).I32(20, 100).I32(24, 3).I32(28, 5).I32(32, 2); }},
      {"print-mode notice", [] { return MakeJobBlock(101, 1, 1, 0); },
       [] { return Golden().I32(16, 1).I32(20, 101).I32(24, 1).I32(28, 1); }},
      {"command start", [] { return MakeCommandBlock(1, BytesOf("1")); },
       [] { return Golden().I32(20, 1).I32(68, 3).Text("1"); }},
      {"command text", [] { return MakeCommandBlock(0, BytesOf("^XA^FO50,50^FDHi^FS^XZ")); },
       [] { return Golden().I32(20, 0).I32(68, 3).Text("^XA^FO50,50^FDHi^FS^XZ"); }},
      {"command end", [] { return MakeCommandBlock(2, BytesOf("0")); },
       [] { return Golden().I32(20, 2).I32(68, 3).Text("0"); }},
      {"barcode description", [&] { return MakeBarcodeDescriptionBlock(kHeader, barcode, BytesOf("12345678901")); },
       [] {
         Golden g;
         // Common takes, in order, extent, print mode, function, argument, graphics count,
         // sub-mode, the two first/last flags and the total.
         g.Common(4152, 3, 1, 4, 2, 0, 0, 0, 9).I32(72, 100).I32(76, 2000).I32(80, 1440).I32(84, -720);
         g.F64(104, 2.5).F64(112, 14.0).F64(120, 1.0).I32(128, 310).I32(132, 25).I32(136, 7).I32(140, 3);
         const int32_t options[19] = {4, 2, 1, 1, 0, 0, 0, 1, 6, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
         // Nineteen integers from 144 put the last one at 144 + 4 * 18 = 216, so they end exactly
         // where the encoder module width starts at 220.
         for (size_t i = 0; i < 19; ++i) g.I32(144 + 4 * i, options[i]);
         g.I32(220, 14).I32(224, 11).I32(228, 0).F64(416, -12.0).I32(424, 1).I32(428, 0);
         g.I32(432, 2).I32(436, 9).I32(440, 3).Str(444, "76%").F64(544, 0.25).F64(552, -0.5).I32(560, 700);
         const int32_t settings[9] = {90, 0, 1, 7, 1, 0, 1, 0, 3};
         for (size_t i = 0; i < 9; ++i) g.I32(580 + 4 * i, settings[i]);
         g.Str(900, "Arial").I32(1036, 3).I32(1040, -240).I32(1048, 34).Text("12345678901");
         return g;
       }},
      {"barcode readable text, argument n", [] { return MakeBarcodeDataBlock(kHeader, 0, BytesOf("978-3")); },
       [] { return Golden().Common(4152, 3, 1, 4, 2, 1, 0, 0, 9).Text("978-3"); }},
      {"barcode top text, argument n + 1", [] { return MakeBarcodeDataBlock(kHeader, 1, BytesOf("ISBN 3")); },
       [] { return Golden().Common(4152, 3, 1, 5, 2, 1, 0, 0, 9).Text("ISBN 3"); }},
      {"barcode data, argument n + 2", [] { return MakeBarcodeDataBlock(kFirstHeader, 2, BytesOf("978316")); },
       [] { return Golden().Common(4152, 5, 1, 3, 0, 1, 1, 1, 1).Text("978316"); }},
      {"text description", [&] { return MakeTextDescriptionBlock(kHeader, text, BytesOf("Hello")); },
       [] {
         return Golden().Common(4152, 3, 3, 4, 2, 0, 0, 0, 9).I32(72, 50).I32(76, 899).I32(80, 2000)
             .I32(84, -300).I32(224, 20).I32(228, 5).I32(400, 1).F64(416, 10.0).Str(900, "Bold")
             .I32(1028, 1).I32(1032, 1).I32(1036, 8).I32(1040, 200).I32(1048, 49).Text("Hello");
       }},
      {"text data", [] { return MakeTextDataBlock(kHeader, 2, BytesOf("Hello")); },
       [] { return Golden().Common(4152, 3, 1, 4, 2, 1, 0, 0, 9).I32(400, 2).Text("Hello"); }},
      {"RFID description", [&] { return MakeRfidDescriptionBlock(kHeader, rfid); },
       [] {
         // Extent 1076 is the offset at which a text would begin, so this record ends before the
         // text and expects none.
         return Golden().Common(1076, 3, 2, 4, 2, 0, 0, 0, 9).I32(72, 30).I32(76, -40).I32(240, 1)
             .I32(244, 6).I32(248, 2).I32(1052, 0).I32(1056, 7).I32(1060, 1);
       }},
      {"RFID data", [&] { return MakeRfidDataBlock(kHeader, rfid, BytesOf("3034F8")); },
       [] {
         // The data block repeats the lock, value, start block, encoding and format, but not the
         // position, although the same fields are passed in.
         return Golden().Common(4152, 3, 2, 4, 2, 1, 0, 0, 9).I32(240, 1).I32(244, 6).I32(248, 2)
             .I32(1056, 7).I32(1060, 1).Text("3034F8");
       }},
      {"rectangle", [] { return MakeRectangleBlock(kHeader, {10, 20, 300, -400}, 15.9); },
       [] {
         // A fractional line width loses its fraction: 15.9 goes out as 15, not 16.
         return Golden().Common(1076, 3, 4, 4, 2, 0, 0, 0, 9).I32(72, 10).I32(76, 20).I32(80, 300)
             .I32(84, -400).I32(564, 0).I32(568, 15);
       }},
      {"line", [] { return MakeLineBlock(kFirstHeader, {10, 20, -300, 0}, -2.7); },
       [] {
         // Truncation is toward zero, so -2.7 becomes -2 where rounding down would give -3. Width
         // -300 with height 0 is a horizontal line drawn leftward, hence 180.
         return Golden().Common(1076, 5, 5, 1, 0, 0, 1, 1, 1).I32(72, 10).I32(76, 20).I32(80, -300)
             .I32(564, 180).I32(568, -2);
       }},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The array is a reference into the temporary block, which lives until the end of this
    // statement; it must not be stored for later use.
    testing::ExpectSameBlock(c.make().Array(), c.golden());
  }
}

TEST(PassThroughBlock, TheMarkerIsTheSameEverywhereAndByte12IsTheExtentsLowByte) {
  struct Case {
    const char* name;
    PassThroughBlock block;
    // The low byte of the little-endian extent: 1076 is 0x434 and gives 0x34, 4152 is 0x1038 and
    // gives 0x38, and a block with extent 0 gives 0.
    uint8_t byte12;
  };
  const std::vector<Case> cases = {
      {"query", MakeQueryBlock(100, 0), 0},
      {"job 100", MakeJobBlock(100, 2, 1, 0), 0},
      {"job 101", MakeJobBlock(101, 1, 1, 0), 0},
      {"command", MakeCommandBlock(0, BytesOf("~JA")), 0},
      {"barcode description", MakeBarcodeDescriptionBlock(kHeader, {}, BytesOf("1")), 0x38},
      {"barcode data", MakeBarcodeDataBlock(kHeader, 2, BytesOf("1")), 0x38},
      {"text description", MakeTextDescriptionBlock(kHeader, {}, BytesOf("x")), 0x38},
      {"text data", MakeTextDataBlock(kHeader, 0, BytesOf("x")), 0x38},
      {"RFID description", MakeRfidDescriptionBlock(kHeader, {}), 0x34},
      {"RFID data", MakeRfidDataBlock(kHeader, {}, BytesOf("x")), 0x38},
      {"rectangle", MakeRectangleBlock(kHeader, {}, 1), 0x34},
      {"line", MakeLineBlock(kHeader, {}, 1), 0x34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The length is given explicitly because byte 12 belongs to the extent and is not zero in
    // object blocks, so the marker cannot be read as a zero-terminated string there.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.block.Array().data()), 12), "<<[MV_CMD]>>");
    EXPECT_EQ(c.block.Array()[12], c.byte12);
  }
}

TEST(PassThroughBlock, LongTextsAndFixedFieldsAreCutToTheirRoom) {
  const std::string long4000(4000, 'A');
  BarcodeBlockFields fields;
  fields.readableLength = 4000;
  // Just one above the limit of 3071, while the readable length is far above it; both must come
  // out as 3071.
  fields.topLength = 3072;
  fields.font.faceName = std::string(40, 'F');
  fields.resident.sizeLabel = std::string(150, 'S');
  struct Case {
    const char* name;
    PassThroughBlock block;
  };
  // Only kinds that carry a text are listed. The barcode description must stay second, since the
  // checks after the loop pick it by index.
  const std::vector<Case> cases = {
      {"command", MakeCommandBlock(0, BytesOf(long4000))},
      {"barcode description", MakeBarcodeDescriptionBlock(kHeader, fields, BytesOf(long4000))},
      {"barcode data", MakeBarcodeDataBlock(kHeader, 2, BytesOf(long4000))},
      {"text description", MakeTextDescriptionBlock(kHeader, {}, BytesOf(long4000))},
      {"text data", MakeTextDataBlock(kHeader, 0, BytesOf(long4000))},
      {"RFID data", MakeRfidDataBlock(kHeader, {}, BytesOf(long4000))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& a = c.block.Array();
    EXPECT_EQ(ReadI32(c.block, 1072), 3071);
    // The last byte kept is number 3070 counting from 0, at offset 4146; the zero follows at 4147,
    // still inside the 4152 bytes.
    EXPECT_EQ(a[1076 + 3070], 'A');
    EXPECT_EQ(a[1076 + 3071], 0);
    EXPECT_EQ(a[1076 + 3072], 0);
  }
  const PassThroughBlock& described = cases[1].block;
  EXPECT_EQ(ReadI32(described, 424), 3071);
  EXPECT_EQ(ReadI32(described, 428), 3071);
  // Reading stops at the first zero, so this checks the cut and the terminator together: a room of
  // 32 holds 31 letters and a zero, and the size label's room of 100 holds 99.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(described.Array().data()) + 900), std::string(31, 'F'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(described.Array().data()) + 444), std::string(99, 'S'));
}

TEST(PassThroughBlock, TheLineAngleFollowsTheSignedExtents) {
  struct Case {
    int32_t width, height, angle;
  };
  // Width is tested before height, so 0 x 0 counts as vertical and gives 90. A negative height
  // means downward, as in -1 x -500 with 270. At 2 x -2 both extents exceed one twip and the angle
  // is 0.
  const Case cases[] = {
      {0, 500, 90},  {1, 500, 90},     {-1, -500, 270}, {0, -500, 270}, {500, 0, 0},  {500, -1, 0},
      {-500, 1, 180}, {-500, 0, 180}, {500, 300, 0},   {-500, -300, 0}, {0, 0, 90},   {2, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(ReadI32(MakeLineBlock(kHeader, {0, 0, c.width, c.height}, 1), 564), c.angle);
  }
}

TEST(PassThroughBlock, DecimalDataOnAnIso15693TagGoesAsFormat3) {
  struct Case {
    int32_t tagType, format, sent;
  };
  // Only tag type 1 together with format 2 is changed, to 3; either value without the other leaves
  // the format as given.
  const Case cases[] = {{1, 2, 3}, {0, 2, 2}, {1, 1, 1}, {1, 0, 0}, {0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tag " << c.tagType << " format " << c.format);
    RfidBlockFields f;
    f.tagType = c.tagType;
    f.dataFormat = c.format;
    EXPECT_EQ(ReadI32(MakeRfidDescriptionBlock(kHeader, f), 1060), c.sent);
    // The description and the data block of one tag must announce the same format, so both makers
    // are held to the same expected value.
    EXPECT_EQ(ReadI32(MakeRfidDataBlock(kHeader, f, BytesOf("1")), 1060), c.sent);
  }
}

}  // namespace
}  // namespace zt
