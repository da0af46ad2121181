/*
 * Checks which objects the native tests accept and how many command blocks they report. A case
 * starts from an object and a context that pass, apart from the slanted line, changes a few
 * properties and asks the test for the object's kind through NativeAnswer. A refusal therefore
 * points at what was changed. The second half goes over exact limits: label edges, line thickness
 * and the height left for the bars.
 */
#include "print/native/native_object_tests.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/label_object.h"

namespace zt {
namespace {

const std::vector<std::string> kDeviceFonts = {"Resident Sans"};

// A 4 by 3 inch label on a printer with one resident face. Bit 8 of the third word lets symbology
// 2 through (2 + 6 = 8). Bits 0x400 and 0x2000 of the first word are clear, so a case that needs
// one must set it.
NativeTestContext Context() {
  NativeTestContext c;
  c.caps.words[0] = 0x20000;
  c.caps.words[1] = 1;
  c.caps.words[2] = 1u << 8;  // Code 128
  c.hasView = true;
  c.deviceFonts = &kDeviceFonts;
  c.labelWidth = 4, c.labelHeight = 3;
  return c;
}

std::unique_ptr<CLabelObject> Object(int32_t kind) {
  auto object = std::make_unique<CLabelObject>();
  CLabelObject& o = *object;
  o.kind = kind;
  // Half an inch in from the left and top; y is negative below the top edge. A height of -720 puts
  // the lower edge near -1440, well within the 3 inch label.
  o.left = 720, o.top = -720, o.width = 1440, o.height = -720;
  o.usePrinterFont = 1;
  o.textFont.SetFaceName("Resident Sans");
  o.hrFont = MakeLogFont(180, "Resident Sans");
  o.symbology = 2;
  // Of the symbologies only 10 is refused for this flag, and the ISBN test needs that refusal out
  // of the way to see the one for bar height.
  o.hibcCheck = 0;
  o.fillStyle = 0, o.borderOn = 1, o.lineStyle = 1, o.lineWidth = 15;
  return object;
}

int32_t NativeAnswer(const CLabelObject& o, const NativeTestContext& c, int32_t& blocks) {
  switch (o.kind) {
    case kindRectangle:
      return CanPrintRectangleNative(o, blocks, c);
    case kindLine:
      return CanPrintLineNative(o, blocks, c);
    case kindText:
      return CanPrintTextNative(o, blocks, c);
    default:
      return CanPrintBarcodeNative(o, blocks, c);
  }
}

TEST(NativeObjectTests, WhatThePrinterPrintsItself) {
  struct Case {
    const char* name;
    int32_t kind;
    std::function<void(CLabelObject&, NativeTestContext&)> change;
    int32_t answer, blocks;
  };
  auto none = [](CLabelObject&, NativeTestContext&) {};
  // The box at 4257 is 1440 wide and ends at 5697, one twip past the limit of 4 * 1440 - 64 =
  // 5696. A refused barcode expects 1 block, not 3, because a failed test leaves the count as it
  // was.
  const Case cases[] = {
      {"solid box", kindRectangle, none, 1, 1},
      {"filled box", kindRectangle, [](CLabelObject& o, NativeTestContext&) { o.fillStyle = 1; }, 0, 1},
      {"rounded box", kindRectangle, [](CLabelObject& o, NativeTestContext&) { o.cornerWidth = 0.1; }, 0, 1},
      {"hairline box", kindRectangle, [](CLabelObject& o, NativeTestContext&) { o.lineWidth = 0.1; }, 0, 1},
      {"landscape box", kindRectangle, [](CLabelObject&, NativeTestContext& c) { c.landscape = true; }, 0, 1},
      {"box in the margin", kindRectangle, [](CLabelObject& o, NativeTestContext&) { o.left = 63; }, 0, 1},
      {"box past the label's right edge", kindRectangle,
       [](CLabelObject& o, NativeTestContext&) { o.left = 4 * 1440 - 64 - 1440 + 1; }, 0, 1},
      {"past the right edge without a view", kindRectangle,
       [](CLabelObject& o, NativeTestContext& c) {
         // The box lies wholly past the label, but without a view only the left and top margins
         // are checked.
         o.left = 4 * 1440;
         c.hasView = false;
       },
       1, 1},
      {"horizontal line", kindLine, [](CLabelObject& o, NativeTestContext&) { o.height = 1; }, 1, 1},
      {"slanted line", kindLine, none, 0, 1},
      {"dashed line", kindLine,
       [](CLabelObject& o, NativeTestContext&) {
         // A zero height makes the line straight, so the dash is the only ground for refusal.
         o.height = 0;
         o.lineStyle = 2;
       },
       0, 1},
      {"resident text", kindText, none, 1, 1},
      {"text in a face the printer lacks", kindText,
       [](CLabelObject& o, NativeTestContext&) { o.textFont.SetFaceName("Other"); }, 0, 1},
      {"drawn text", kindText, [](CLabelObject& o, NativeTestContext&) { o.usePrinterFont = 0; }, 0, 1},
      {"rotated text", kindText, [](CLabelObject& o, NativeTestContext&) { o.rotation = 90; }, 0, 1},
      {"white on black text", kindText, [](CLabelObject& o, NativeTestContext&) { o.whiteOnBlack = 1; }, 0, 1},
      {"Code 128", kindBarcode, none, 1, 3},
      {"a symbology the printer lacks", kindBarcode, [](CLabelObject& o, NativeTestContext&) { o.symbology = 0; }, 0,
       1},
      {"bars lower than 0.2 inch", kindBarcode, [](CLabelObject& o, NativeTestContext&) { o.height = -400; }, 0, 1},
      {"bearer bars", kindBarcode, [](CLabelObject& o, NativeTestContext&) { o.bearerBarType = 1; }, 0, 1},
      {"justified text", kindBarcode, [](CLabelObject& o, NativeTestContext&) { o.hrAlignment = 3; }, 0, 1},
      {"extended text above without bit 0x400", kindBarcode,
       [](CLabelObject& o, NativeTestContext&) {
         o.hrStyle = 1;
         // Extended text with an empty size label is refused by another rule, which would hide the
         // one on bit 0x400.
         o.hrFormatText = "Medium";
         o.hrPlacement = 1;
       },
       0, 1},
      {"extended text above with bit 0x400", kindBarcode,
       [](CLabelObject& o, NativeTestContext& c) {
         o.hrStyle = 1;
         o.hrFormatText = "Medium";
         o.hrPlacement = 1;
         c.caps.words[0] |= 0x400;
       },
       1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CLabelObject> object = Object(c.kind);
    CLabelObject& o = *object;
    NativeTestContext context = Context();
    c.change(o, context);
    // Starts at 1 as the callers in native_routes.cpp do, since a test writes the count only on
    // success.
    int32_t blocks = 1;
    EXPECT_EQ(NativeAnswer(o, context, blocks), c.answer);
    EXPECT_EQ(blocks, c.blocks);
  }
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The edges of the native tests: exact widths, margins and the room the bars keep under their text.
TEST(NativeObjectTests, Edges) {
  struct Case {
    const char* name;
    int32_t kind;
    std::function<void(CLabelObject&)> change;
    int32_t answer;
  };
  // Bars need at least 288 twips, so text taller than 112 brings a 400-twip barcode below the
  // limit. With a zero offset only the letter height is taken off.
  auto code128Text = [](CLabelObject& o) {
    o.height = -400;
    o.hrShowText = 1;
    o.hrFont = MakeLogFont(150, "Resident Sans");
    o.hrOffsetY = 0;
  };
  const Case cases[] = {
      {"pen width exactly 0.1", kindRectangle, [](CLabelObject& o) { o.lineWidth = 0.1; }, 0},
      {"a fill", kindRectangle, [](CLabelObject& o) { o.fillStyle = 2; }, 0},
      {"a dashed border", kindRectangle, [](CLabelObject& o) { o.lineStyle = 2; }, 0},
      {"64 twips inside every edge", kindRectangle,
       [](CLabelObject& o) {
         // Each far edge lands on its limit: 64 + 5632 = 5696 across, and 64 + 4191 + 1 = 4256 = 3
         // * 1440 - 64 down. The height takes 129 off, not 128, because turning a negative height
         // round moves y one twip further.
         o.left = 64, o.top = -64, o.width = 4 * 1440 - 128, o.height = -(3 * 1440 - 129);
       },
       1},
      {"left edge at 63", kindRectangle, [](CLabelObject& o) { o.left = 63; }, 0},
      {"left edge at 64", kindRectangle, [](CLabelObject& o) { o.left = 64; }, 1},
      {"a line 1 twip high", kindLine, [](CLabelObject& o) { o.height = 1; }, 1},
      {"a 2 x 2 diagonal", kindLine,
       [](CLabelObject& o) {
         o.width = 2;
         o.height = 2;
       },
       0},
      {"Code 128, 400 high, 150-twip text: 250 of bars", kindBarcode, code128Text, 0},
      {"the same without text", kindBarcode,
       [&](CLabelObject& o) {
         // The shared setup turns the text on, so it has to run before the text is switched off.
         // All 400 twips then count as bars.
         code128Text(o);
         o.hrShowText = 0;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CLabelObject> object = Object(c.kind);
    c.change(*object);
    int32_t blocks = 1;
    EXPECT_EQ(NativeAnswer(*object, Context(), blocks), c.answer);
  }
}

TEST(NativeObjectTests, IsbnTakesTheTextHeightTwice) {
  // A 60-twip face stands about 70 twips tall: 400 twips less one line keep 0.2 inch of bars, less two do not.
  NativeTestContext context = Context();
  // Sets the bits of both symbologies, so that neither is refused for want of its bit.
  context.caps.words[2] = 0xFFFFFFFF;
  for (int32_t symbology : {2, 10}) {
    SCOPED_TRACE(symbology);
    std::unique_ptr<CLabelObject> o = Object(kindBarcode);
    o->symbology = uint32_t(symbology);
    o->hrShowText = 1;
    o->hrFont = MakeLogFont(60, "Resident Sans");
    o->height = -400;
    o->hrOffsetY = 0;
    int32_t blocks = 1;
    // One line of text leaves 400 - 70 = 330, which is enough for 288. Symbology 10 loses a second
    // line and has 260 left.
    EXPECT_EQ(CanPrintBarcodeNative(*o, blocks, context), symbology == 10 ? 0 : 1);
  }
}

}  // namespace
}  // namespace zt
