/*
 * Checks what SendPrinterCommand, PrinterCommandRefusal and GetPrinterText produce by recording
 * the blocks instead of printing them. A PrinterPage gives the graphics a recording escape sink,
 * Record fills a draw record, and Call holds the command's arguments with defaults that a case
 * overrides. Whole blocks are compared with a GoldenBlock written field by field at fixed byte
 * offsets; the table tests read a single field or the text of a block. SendWith runs one case from
 * set-up to recorded blocks, and a record must be complete before it is given to the generator,
 * which copies it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/golden_block_testing.h"
#include "platform/printing/pass_through_block.h"

using namespace zt;
using zt::testing::BlockInt32;
using zt::testing::BlockText;
using zt::testing::GoldenBlock;

namespace {

// A page of a printer of the program's own family.
struct PrinterPage {
  // The body runs once the members below are built, so the sink exists when its address is handed
  // over. The bitmap is declared before the graphics because the graphics is constructed on it.
  PrinterPage() { graphics.SetEscapeSink(&sink); }
  Bitmap bitmap{64, 64};
  Graphics graphics{bitmap};
  zt::testing::RecordingEscapeSink sink;
};

// The record borrows the graphics, so the page must outlive the generator's use of it. Most values
// differ from zero so that a field left out of the block shows up in the comparison.
BarcodeDrawParams Record(Graphics* graphics) {
  BarcodeDrawParams p;
  p.graphics = graphics;
  p.rotation = 90;
  p.textStyle = textStyleStandard;
  p.stretchToFit = 1;
  p.reserved1 = 7;
  p.showText = 1;
  p.showCheckDigit = 1;
  p.showStartStop = 0;
  p.textPlacement = textPlacementTop;
  p.textAlignment = textAlignRight;
  // Gives a width of 1999 and a height of 719, which cannot be mistaken for the right and bottom
  // edges.
  p.bounds = RectL{100, 500, 2099, 1219};
  p.logicalFont.height = -200;
  // Heavy enough to set the bold flag. With italic and strikeout set and underline left off, the
  // block's font flags must be 1 | 2 | 8.
  p.logicalFont.weight = 700;
  p.logicalFont.italic = 1;
  p.logicalFont.strikeOut = 1;
  p.logicalFont.pitchAndFamily = 34;
  p.logicalFont.SetFaceName("Arial");
  // Both offsets are exact binary fractions, so they can be compared without rounding.
  p.horizontalTextOffset = 0.125;
  p.verticalTextOffset = 0.0625;
  return p;
}

// Arguments of one command call.
struct Call {
  // Sequence 4 of 9 is neither the first nor the last block, and data blocks start from 4. Family
  // 5 is outside 1 to 3, so texts go out unescaped unless a case picks another family.
  int32_t offsetX = 30, offsetY = 40, mode = 1, sequence = 4, total = 9, printMode = 3, graphicsCount = 2;
  int32_t source = 0, gs1Start = 0, symbologyText = 0, family = 5;
  const ResidentBarcodeFields* resident = nullptr;
  int32_t counterAllowance = 0;
};

void Send(CBarcodeGenerator& g, PrinterPage& page, const Call& c) {
  g.SendPrinterCommand(c.offsetX, c.offsetY, c.mode, &page.graphics, c.sequence, c.total, c.printMode,
                       c.graphicsCount, c.source, c.gs1Start, c.symbologyText, c.family, c.resident,
                       c.counterAllowance);
}

// The description block as the field table lays it out, from the generator's settings and its record.
GoldenBlock DescriptionGolden(CBarcodeGenerator& g, const BarcodeDrawParams& p, const Call& c,
                              const std::string& data, int32_t readableLength, int32_t topLength,
                              int32_t rowHeight, const ResidentBarcodeFields& resident) {
  // The expected module width and bar height come from a build of the same settings, so the test
  // proves that they are carried, not what they should be. The build comes before the settings are
  // read, the same order as in SendPrinterCommand.
  g.CreateEncoder(g.GetSymbology());
  const int32_t encoderModuleWidth = g.GetEncoderModuleWidth();
  const int32_t encoderBarHeight = g.GetEncoder() ? g.GetEncoder()->GetBarHeight() : 0;
  g.ReleaseEncoder();
  GoldenBlock b;
  b.Common(4152, c.printMode, 1, c.sequence, c.graphicsCount, 0, c.sequence == 1, c.sequence == c.total, c.total);
  // The two offsets have opposite signs: left 100 + 30 = 130, top 500 - 40 = 460.
  b.I32(72, p.bounds.left + c.offsetX).I32(76, p.bounds.top - c.offsetY);
  b.I32(80, p.bounds.right - p.bounds.left).I32(84, p.bounds.bottom - p.bounds.top);
  b.F64(104, g.GetRatio()).F64(112, g.GetModuleWidthSetting()).F64(120, g.GetBarHeight());
  b.I32(128, g.GetPositionY() - c.offsetY).I32(132, g.GetPositionX() + c.offsetX).I32(136, g.GetSymbology());
  b.I32(140, rowHeight);
  const int32_t options[19] = {g.GetColumns(),        g.GetErrorCorrectionLevel(),  g.GetCheckDigit(),
                               g.GetResized(),        g.GetTruncated(),             g.GetDataMatrixShape(),
                               g.GetDataMatrixFunctionCode(), g.GetAutoSize(),      g.GetReservedOption(),
                               g.GetAddOn(),          g.GetAddOnTextMode(),         g.GetISBNInputFormat(),
                               g.GetISSNInputFormat(), g.GetUPCEInputFormat(),      g.GetDataBarLimitedInputFormat(),
                               g.GetDataBar14InputFormat(), g.GetBearerBarType(),   g.GetBearerBarThickness(),
                               g.GetQuietZone()};
  // Nineteen consecutive fields from 144 to 216; the encoder's module width follows at 220. The
  // list above must keep the order of the options in SendPrinterCommand.
  for (size_t i = 0; i < 19; ++i) b.I32(144 + 4 * i, options[i]);
  // Expected length is worked out for user input only, the default of Call. The other sources are
  // checked on their own in DescriptionFieldsThatDependOnTheSymbologyAndTheSource.
  b.I32(220, encoderModuleWidth).I32(224, c.source == 0 ? static_cast<int32_t>(data.size()) : 0).I32(228, c.source);
  b.F64(416, p.logicalFont.height / 20.0).I32(424, readableLength).I32(428, topLength);
  b.I32(432, resident.printerClass).I32(436, resident.printerCode).I32(440, resident.dots).Str(444, resident.sizeLabel);
  b.F64(544, p.horizontalTextOffset).F64(552, p.verticalTextOffset).I32(560, encoderBarHeight);
  const int32_t settings[9] = {p.rotation, p.textStyle, p.stretchToFit, p.reserved1, p.showText,
                               p.showCheckDigit, p.showStartStop, p.textPlacement, p.textAlignment};
  // Nine consecutive fields from 580 to 612, in the order SendPrinterCommand lists them.
  for (size_t i = 0; i < 9; ++i) b.I32(580 + 4 * i, settings[i]);
  b.Str(900, p.logicalFont.GetFaceName()).I32(1036, 1 | 2 | 8).I32(1040, p.logicalFont.height);
  b.I32(1048, p.logicalFont.pitchAndFamily).Text(data);
  return b;
}

TEST(SendPrinterCommand, TheDescriptionBlockCarriesTheGeneratorsSettingsAndTheRecord) {
  // Stands for a call with a null resident pointer, which leaves the block's resident fields at
  // their defaults.
  const ResidentBarcodeFields none;
  const ResidentBarcodeFields resident{.printerClass = 2, .printerCode = 3, .dots = 4, .sizeLabel = "76%"};
  struct Case {
    const char* name;
    std::function<void(CBarcodeGenerator&)> set;
    std::string data;      // as sent
    // -1 means the length of the generator's own GetText. The two-dimensional cases give 1, the
    // length of the placeholder "0".
    int32_t readableLength;
    bool withTopText;
    int32_t rowHeight;
    const ResidentBarcodeFields* resident;
  };
  const std::vector<Case> cases = {
      {"Code 128",
       [](CBarcodeGenerator& g) {
         g.SetSymbology(kSymCode128);
         g.SetData("ABC123");
         g.SetReservedOption(5);
         g.SetQuietZone(2);
       },
       "ABC123", -1, false, 0, nullptr},
      {"ISBN with its top text",
       [](CBarcodeGenerator& g) {
         g.SetSymbology(kSymISBN);
         g.SetData("978316148410");
         g.SetISBNInputFormat(1);
       },
       "978316148410", -1, true, 0, nullptr},
      {"PDF417 with its row height",
       [](CBarcodeGenerator& g) {
         g.SetSymbology(kSymPDF417);
         g.SetData("PDF417 DATA");
         // Set to a value other than 0 because PDF417 is one of the two symbologies whose row
         // height reaches the block.
         g.SetRowHeight(3);
         g.SetErrorCorrectionLevel(-1);
         g.SetTruncated(1);
       },
       "PDF417 DATA", 1, false, 3, nullptr},
      {"Data Matrix",
       [](CBarcodeGenerator& g) {
         g.SetSymbology(kSymDataMatrix);
         g.SetData("DM 01");
         g.SetDataMatrixShape(1);
         g.SetDataMatrixFunctionCode(1);
         g.SetAutoSize(1);
       },
       "DM 01", 1, false, 0, nullptr},
      {"a resident entry with its size label",
       [](CBarcodeGenerator& g) {
         g.SetSymbology(kSymCode39);
         g.SetData("RES39");
         g.SetCheckDigit(1);
       },
       "RES39", -1, false, 0, &resident},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterPage page;
    CBarcodeGenerator g;
    c.set(g);
    const BarcodeDrawParams p = Record(&page.graphics);
    g.SetDrawParams(&p);
    Call call;
    call.resident = c.resident;
    Send(g, page, call);
    // An assertion rather than an expectation, since the comparison below indexes the first block.
    ASSERT_EQ(page.sink.sent.size(), 1u);
    // Bytes stand in for characters here, which holds because the texts of these cases are ASCII.
    const int32_t readable = c.readableLength >= 0 ? c.readableLength : static_cast<int32_t>(g.GetText().size());
    const int32_t top = c.withTopText ? static_cast<int32_t>(g.GetTopText().size()) : 0;
    // Without this an empty top text would match a length of 0 and the case would prove nothing.
    if (c.withTopText) {
      EXPECT_GT(top, 0);
    }
    zt::testing::ExpectSameBlock(page.sink.sent[0],
                                 DescriptionGolden(g, p, call, c.data, readable, top, c.rowHeight,
                                                   c.resident ? *c.resident : none));
  }
}

TEST(SendPrinterCommand, DataBlocksCarryTheReadableTextTheTopTextAndTheBarDataAtNToNPlus2) {
  PrinterPage page;
  CBarcodeGenerator g;
  g.SetSymbology(kSymISBN);
  g.SetData("978316148410");
  const BarcodeDrawParams p = Record(&page.graphics);
  g.SetDrawParams(&p);
  // Both texts are read from the generator itself, so the test checks that they are carried whole
  // and in order, not their wording.
  const std::string readable = g.GetText();
  const std::string top = g.GetTopText();
  Call call;
  call.mode = 3;
  call.sequence = 1;
  call.total = 3;
  Send(g, page, call);
  ASSERT_EQ(page.sink.sent.size(), 3u);
  const std::string texts[3] = {readable, top, "978316148410"};
  // Sequence 1 with three blocks: readable text at 1, top text at 2, bar data at 3, all with the
  // same total.
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GoldenBlock golden;
    golden.Common(4152, 3, 1, 1 + i, 2, 1, 1, 0, 3).Text(texts[i]);
    zt::testing::ExpectSameBlock(page.sink.sent[static_cast<size_t>(i)], golden);
  }
}

std::vector<zt::testing::BlockCopy> SendWith(const std::function<void(CBarcodeGenerator&, BarcodeDrawParams&, Call&)>& set) {
  PrinterPage page;
  CBarcodeGenerator g;
  BarcodeDrawParams p = Record(&page.graphics);
  Call call;
  set(g, p, call);
  // Comes after the case's set-up because the generator copies the record: a change made to p
  // later would not reach the command.
  g.SetDrawParams(&p);
  Send(g, page, call);
  // Returned by value, so the blocks outlive the page and its sink.
  return page.sink.sent;
}

TEST(SendPrinterCommand, EdgeCasesOfTheTextsSent) {
  struct Case {
    const char* name;
    std::function<void(CBarcodeGenerator&, BarcodeDrawParams&, Call&)> set;
    // In mode 1 the last block is the description, which carries the bar data too; in mode 3 it is
    // the bar data block.
    std::string sent;  // text of the last block
  };
  const std::vector<Case> cases = {
      {"a double quote for family 2",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         // For families 1 to 3 a double quote, code 34, becomes a tilde and three decimal digits:
         // "~034".
         g.SetSymbology(kSymCode128);
         g.SetData("A\"B");
         c.family = 2;
       },
       "A~034B"},
      {"a double quote for family 5",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         g.SetSymbology(kSymCode128);
         g.SetData("A\"B");
         c.family = 5;
       },
       "A\"B"},
      {"byte 233 and a tab for family 2",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         // Given as bytes because a lone 0xE9 is not valid UTF-8, which the text overload expects.
         // 0xE9 is 233, and the tab is padded to three digits, "~009".
         g.SetSymbology(kSymCode128);
         g.SetData(zt::testing::ByteData("\xE9\t"));
         c.family = 2;
       },
       "~233~009"},
      {"GS1-128 loses the brackets of its first identifier",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) {
         // The first pair of brackets goes, but the pair around the second identifier, (10),
         // stays.
         g.SetSymbology(kSymGS1_128);
         g.SetData("(01)12345678901231(10)ABC123");
       },
       "0112345678901231(10)ABC123"},
      {"GS1-128 with the start flag",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         // The start code comes before the identifier whose brackets were dropped: "~201", then
         // "01", then the rest.
         g.SetSymbology(kSymGS1_128);
         g.SetData("(01)12345678901231(10)ABC123");
         c.gs1Start = 1;
       },
       "~2010112345678901231(10)ABC123"},
      {"GS1-128 without brackets",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) {
         g.SetSymbology(kSymGS1_128);
         g.SetData("0112345678901231");
       },
       "0112345678901231"},
      {"GS1-128 whose first character is a digit keeps it",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) {
         // Brackets are dropped only at the very start of the data, so the later (10) is kept.
         g.SetSymbology(kSymGS1_128);
         g.SetData("0112345678901231(10)AB");
       },
       "0112345678901231(10)AB"},
      {"GS1-128 with an opening bracket but none closing",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) {
         // With no closing bracket there is no identifier to unwrap, and the text passes
         // unchanged.
         g.SetSymbology(kSymGS1_128);
         g.SetData("(0112");
       },
       "(0112"},
      {"Code 39 with a function character name and the symbology-text flag",
       [](CBarcodeGenerator& g, BarcodeDrawParams& p, Call& c) {
         // The flag sends Code 39's own text instead of the data. The name in it is read as a
         // function character and goes out as code 208, escaped for family 1.
         g.SetSymbology(kSymCode39);
         g.SetData("[[FNC1]]");
         p.showCheckDigit = 0;
         c.symbologyText = 1;
         c.family = 1;
       },
       "~208"},
      {"Code 39 with the symbology-text flag for a foreign family",
       [](CBarcodeGenerator& g, BarcodeDrawParams& p, Call& c) {
         // The same code as a raw byte: 0xD0 is 208, and family 5 takes no escapes.
         g.SetSymbology(kSymCode39);
         g.SetData("[[FNC1]]");
         p.showCheckDigit = 0;
         c.symbologyText = 1;
         c.family = 5;
       },
       "\xD0"},
      {"Code 39 without the flag sends its data",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         // SetData with text stores letters, so without the flag the name goes out as the eight
         // characters typed.
         g.SetSymbology(kSymCode39);
         g.SetData("[[FNC1]]");
         c.family = 1;
       },
       "[[FNC1]]"},
      {"data that fills a block to its last byte",
       [](CBarcodeGenerator& g, BarcodeDrawParams& p, Call& c) {
         g.SetSymbology(kSymCode128);
         // The readable line would be two characters longer than the data and would exceed the
         // block, which would refuse the whole barcode.
         p.showText = 0;
         g.SetData(std::string(3071, '7'));
         c.mode = 3;
       },
       std::string(3071, '7')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sent = SendWith(c.set);
    // Taking the last element of an empty vector is undefined, so the case stops here when nothing
    // was sent.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(BlockText(sent.back()), c.sent);
    // The text starts at 1076 and must be followed by a zero byte. With 3071 characters that byte
    // is at 4147.
    EXPECT_EQ(sent.back()[1076 + c.sent.size()], 0);
  }
}

// What the printer's own barcodes cannot take whole is refused before anything is sent, never cut or replaced:
// data beyond a command block (counted as sent, escapes included) and a letter beyond its code page.
TEST(SendPrinterCommand, WhatThePrinterCannotTakeWholeIsRefusedAndNotSent) {
  struct Case {
    const char* name;
    int32_t symbology;
    BarcodeData data;
    int32_t family;
    std::string why;  // empty: sent
  };
  // The limit counts bytes after escaping. For family 1 a caret takes four bytes, so 768 of them
  // make 3072, one too many, while family 5 sends them as 768. Of several letters outside the code
  // page, the first is the one named.
  const Case cases[] = {
      {"3071 bytes", kSymCode128, BarcodeData::FromUtf8(std::string(3071, '7')), 5, ""},
      {"3072 bytes", kSymCode128, BarcodeData::FromUtf8(std::string(3072, '7')), 5,
       "the barcode's data takes 3072 bytes of the printer's command, more than the 3071 it carries"},
      {"768 carets, escaped for family 1", kSymCode128, BarcodeData::FromUtf8(std::string(768, '^')), 1,
       "the barcode's data takes 3072 bytes of the printer's command, more than the 3071 it carries"},
      {"the same for a family that takes carets", kSymCode128, BarcodeData::FromUtf8(std::string(768, '^')), 5, ""},
      {"a letter beyond Windows-1252", kSymCode128, BarcodeData::FromUtf8("\u0141\u00F3d\u017A"), 5,
       "the letter \"\u0141\" cannot be printed by the printer's own barcodes"},
      {"a letter of Windows-1252", kSymCode128, BarcodeData::FromUtf8("\u00D3d\u00E9"), 5, ""},
  };
  // With its human-readable line shown, the line must fit a block too.
  {
    PrinterPage page;
    CBarcodeGenerator g;
    BarcodeDrawParams p = Record(&page.graphics);
    // The data alone fits with its 3071 bytes; the readable line adds two characters and reaches
    // 3073, so the refusal names the text and not the data.
    g.SetSymbology(kSymCode128);
    g.SetData(std::string(3071, '7'));
    g.SetDrawParams(&p);
    EXPECT_EQ(g.PrinterCommandRefusal(0, 0, 5), "the barcode's human-readable text: the text takes 3073 bytes of the "
                                                "printer's command, more than the 3071 it carries");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterPage page;
    CBarcodeGenerator g;
    BarcodeDrawParams p = Record(&page.graphics);
    // With the text hidden, the bar data alone decides, so the limits are tested without the
    // longer readable line.
    p.showText = 0;
    g.SetSymbology(c.symbology);
    g.SetData(c.data);
    g.SetDrawParams(&p);
    EXPECT_EQ(g.PrinterCommandRefusal(0, 0, c.family), c.why);
    Call call;
    call.family = c.family;
    // Both modes write to the same sink, so the check after the loop covers them together: a
    // refused barcode must send neither description nor data.
    for (int32_t mode : {1, 3}) {
      call.mode = mode;
      Send(g, page, call);
    }
    // Ties the two methods together: something is sent exactly when PrinterCommandRefusal gives no
    // reason.
    EXPECT_EQ(page.sink.sent.empty(), !c.why.empty());
  }
}

TEST(SendPrinterCommand, WhichBlocksAreSent) {
  struct Case {
    const char* name;
    std::function<void(CBarcodeGenerator&, BarcodeDrawParams&, Call&)> set;
    std::vector<int32_t> arguments;  // of the blocks sent, in order
  };
  const std::vector<Case> cases = {
      {"mode 3 with Display Text off: the data alone",
       [](CBarcodeGenerator& g, BarcodeDrawParams& p, Call& c) {
         // Even a symbology with a top text sends just its data, at 4 + 2 = 6, when text is off.
         g.SetSymbology(kSymISBN);
         g.SetData("978316148410");
         p.showText = 0;
         c.mode = 3;
       },
       {6}},
      {"mode 3 in the Extended style: no readable block",
       [](CBarcodeGenerator& g, BarcodeDrawParams& p, Call& c) {
         // The style removes the readable block alone; the top text still goes out at 5.
         g.SetSymbology(kSymISSN);
         g.SetData("0317847100");
         p.textStyle = textStyleExtended;
         c.mode = 3;
       },
       {5, 6}},
      {"mode 3 for Code 128: readable text and data",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         // No data is set, so the generator's initial "123" is sent. Number 5 is skipped because
         // Code 128 has no top text.
         g.SetSymbology(kSymCode128);
         c.mode = 3;
       },
       {4, 6}},
      {"mode 1: one description block", [](CBarcodeGenerator&, BarcodeDrawParams&, Call&) {}, {4}},
      {"mode 2 sends nothing", [](CBarcodeGenerator&, BarcodeDrawParams&, Call& c) { c.mode = 2; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> arguments;
    for (const auto& block : SendWith(c.set)) arguments.push_back(BlockInt32(block, 24));
    EXPECT_EQ(arguments, c.arguments);
  }
}

TEST(SendPrinterCommand, DescriptionFieldsThatDependOnTheSymbologyAndTheSource) {
  struct Case {
    const char* name;
    std::function<void(CBarcodeGenerator&, BarcodeDrawParams&, Call&)> set;
    size_t offset;
    int32_t value;
  };
  const std::vector<Case> cases = {
      {"Data Matrix in the Standard style has readable length 1",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) {
         // The data has 21 characters, yet the length is that of the placeholder "0".
         g.SetSymbology(kSymDataMatrix);
         g.SetData("LONG DATA MATRIX TEXT");
       },
       424, 1},
      {"the Extended style has readable length 0",
       [](CBarcodeGenerator& g, BarcodeDrawParams& p, Call&) {
         g.SetSymbology(kSymCode128);
         g.SetData("ABCDEF");
         p.textStyle = textStyleExtended;
       },
       424, 0},
      {"a readable text as long as a block holds (the data and two more characters)",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) {
         // 3069 + 2 = 3071, the largest text accepted. One more character would refuse the barcode
         // and leave no block to read.
         g.SetSymbology(kSymCode128);
         g.SetData(std::string(3069, 'A'));
       },
       424, 3071},
      {"user input expects the data length", [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) { g.SetData("12345"); },
       224, 5},
      {"a date expects ten more",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         g.SetData("12345");
         c.source = 4;
       },
       224, 15},
      {"a time expects ten more",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         g.SetData("12345");
         c.source = 5;
       },
       224, 15},
      {"a counter expects its allowance more",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         g.SetData("12345");
         c.source = 2;
         c.counterAllowance = 8;
       },
       224, 13},
      {"a database field expects nothing",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         // Source 1 is not among the kinds that announce a length, so the five characters of data
         // do not count.
         g.SetData("12345");
         c.source = 1;
       },
       224, 0},
      {"the expected length counts the escaped text",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call& c) {
         // Three characters of data go out as the six bytes "A~034B".
         g.SetSymbology(kSymCode128);
         g.SetData("A\"B");
         c.family = 3;
       },
       224, 6},
      {"the graphics count", [](CBarcodeGenerator&, BarcodeDrawParams&, Call& c) { c.graphicsCount = 17; }, 32, 17},
      {"the option after auto size", [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) { g.SetReservedOption(-3); },
       176, -3},
      {"the record's setting after stretch-to-fit", [](CBarcodeGenerator&, BarcodeDrawParams& p, Call&) { p.reserved1 = 11; },
       592, 11},
      {"MicroPDF417 carries its row height",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) {
         g.SetSymbology(kSymMicroPDF417);
         g.SetData("MICRO");
         g.SetRowHeight(4);
       },
       140, 4},
      {"other symbologies carry no row height",
       [](CBarcodeGenerator& g, BarcodeDrawParams&, Call&) {
         // A row height is set on purpose, to show that the block ignores it outside the PDF417
         // kinds.
         g.SetSymbology(kSymCode128);
         g.SetRowHeight(4);
       },
       140, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sent = SendWith(c.set);
    // These cases keep mode 1, so exactly one description block is expected before its field is
    // read.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(BlockInt32(sent[0], c.offset), c.value);
  }
}

TEST(SendPrinterCommand, NothingIsSentWithoutAPrinterThatTakesTheEscape) {
  Bitmap bitmap(16, 16);
  Graphics screen(bitmap);
  CBarcodeGenerator g;
  const BarcodeDrawParams p = Record(&screen);
  g.SetDrawParams(&p);
  // Neither a surface without an escape channel nor none at all may fail.
  g.SendPrinterCommand(0, 0, 1, &screen, 1, 1, 0, 0, 0, 0, 0, 1, nullptr, 0);
  // Mode 3 with null graphics: the sink lookup must cope with null before any text is built.
  g.SendPrinterCommand(0, 0, 3, nullptr, 1, 1, 0, 0, 0, 0, 0, 1, nullptr, 0);
  EXPECT_EQ(screen.GetEscapeSink(), nullptr);
}

TEST(GetPrinterText, TheSymbologysOwnTextForThePrinter) {
  struct Case {
    int32_t id;
    std::string data;
    int32_t checkDigit;
    std::string text;
  };
  // In UPC-E, 0 42100 00526 shortens to 0 425261, and the leading 0 is then dropped. Both QR kinds
  // return empty before an encoder is built.
  const Case cases[] = {
      {kSymUPCE, "04210000526", 0, "425261"},
      {kSymQRCode, "QR DATA", 0, ""},
      {kSymMicroQR, "12345", 0, ""},
      {kSymCode39, "ABC", 0, "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // No draw record is set, so start and stop characters count as off and Code 39 gives "ABC"
    // without asterisks.
    CBarcodeGenerator g;
    g.SetSymbology(c.id);
    g.SetData(c.data);
    g.SetCheckDigit(c.checkDigit);
    EXPECT_EQ(g.GetPrinterText(), c.text);
  }
}

}  // namespace
