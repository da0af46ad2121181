/*
 * Draws barcode objects through CLabelObject::Draw and checks the result from outside: pages are
 * turned into grey images and read back by independent decoders, compared pixel by pixel, or, for
 * jobs sent as printer commands, caught as blocks in a recording sink. Drawing also changes the
 * object, so many tests look at its frame, its one-shot requests and its generator afterwards. The
 * helpers build an object, put it on an 8-inch page at 300 dpi and hand back the image. An object
 * must be fully set up before it is drawn, and drawing it again starts from the frame the last
 * drawing left.
 */
#include "render/objects/barcode_object_draw.h"

// Stands ahead of the includes below because a macro changes a header only when it is defined
// before that header is read.
#define ZX_USE_UTF8 1
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/golden_block_testing.h"
#include "platform/printing/pass_through_block.h"
#include "render/objects/resident_barcode_lookup.h"
#include "render/richtext/rich_text_measure.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace zt {
namespace {

// A page is 8.0 * 300 = 2400 pixels a side, or 11520 twips at 1440 to the inch.
constexpr int kDpi = 300;
constexpr double kPageInches = 8.0;
// Five dots at 300 dpi.
constexpr double kModuleInches = 24.0 / 1440.0;

// A barcode object of User Input data near the label's top-left corner.
std::unique_ptr<CLabelObject> Barcode(int32_t symbology, const std::string& data, int32_t width = 2880,
                                      int32_t height = -1440) {
  // The world has y up, so top -720 lies half an inch below the label's top edge, and the default
  // height of -1440 runs the frame down to -2160. A test that makes the height positive without
  // moving top gets a frame that reaches up from -720 instead.
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindBarcode;
  o->symbology = static_cast<uint32_t>(symbology);
  o->data = data;
  o->left = 720, o->top = -720, o->width = width, o->height = height;
  o->moduleWidth = kModuleInches;
  // With size mode 1 the screen drawing may refit the frame's width, as ScreenAutoWidth shows; 0
  // keeps the width that the caller asked for.
  o->autoSize = 0;
  return o;
}

// Turns the object as the rotation page does: the next drawing takes the requested rotation and recomputes
// the frame from the unrotated size; the frame then reaches up from its top.
void Rotate(CLabelObject& o, int32_t rotation) {
  // An unturned object keeps its negative height and its downward frame; the steps below apply to
  // turned ones.
  if (rotation == 0) return;
  o.unrotatedHeight = o.height = std::abs(o.height);
  o.rotationChoice = rotation;
  o.reapplyRotation = 1;
  // Drawn for its effect on the object, not for its pixels: the re-rotation request is taken up
  // during Draw, so the new height is known only afterwards. The tiny bitmap is thrown away.
  Bitmap scratch(10, 10);
  Graphics g(scratch);
  g.SetTwipsWorld(0, true);
  o.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, -10000, 0, 0);
  // Puts the upper edge of the upward frame back at -720. A turned frame 7200 high gets top -7920
  // and ends at -7920 + 7200 = -720, well inside the page's 11520 twips.
  o.top = -720 - o.height;
}

// Sets the twips world that the object's coordinates are given in, then draws in pass 0 without a
// highlight pen. A labelIndex above 0 takes a variable source's current value; the tests pass
// -10000 for the design screen.
void DrawLabel(CLabelObject& o, Graphics& g, int32_t labelIndex, int32_t printing) {
  g.SetTwipsWorld(0, true);
  o.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, labelIndex, printing, 0);
}

// The label exported as a PNG file at 300 dpi and read back.
testing::GreyImage ExportPng(CLabelObject& o, int32_t labelIndex = 1) {
  // The bitmap carries the resolution as well as the pixel count, so that twips map to 300 dots
  // per inch on it.
  const int pixels = static_cast<int>(kPageInches * kDpi);
  Bitmap bitmap(pixels, pixels, kDpi, kDpi);
  {
    // The inner block ends the Graphics before the bitmap is saved. The white background gives the
    // decoders the light surroundings a symbol needs.
    Graphics g(bitmap);
    g.Clear(Color(255, 255, 255));
    DrawLabel(o, g, labelIndex, 1);
  }
  const std::string path = testing::TempPath(".png");
  EXPECT_TRUE(bitmap.Save(path, "image/png"));
  auto read = Bitmap::FromFile(path);
  // Removed before the result is looked at, so the temporary file goes even when it could not be
  // read. An unreadable file gives an empty image of width 0, which the caller has to check for.
  std::remove(path.c_str());
  if (!read) return {};
  return testing::ToGrey(*read);
}

// The label printed on a PDF page, rasterised at 300 dpi.
testing::GreyImage PrintPdf(CLabelObject& o, int32_t labelIndex = 1) {
  // The document is finished and its scope closed before the path is rasterised, because the
  // reader needs the complete file. A document that cannot be created gives an empty image, as in
  // ExportPng.
  const std::string path = testing::TempPath(".pdf");
  {
    auto document = PageDocument::CreateFile(PageDocument::Kind::Pdf, path, kPageInches, kPageInches);
    if (!document) return {};
    DrawLabel(o, document->BeginPage(kPageInches, kPageInches), labelIndex, 1);
    document->EndPage();
    EXPECT_TRUE(document->Finish());
  }
  testing::GreyImage image = testing::RasterisePdf(path, kDpi);
  std::remove(path.c_str());
  return image;
}

// zxing's reading; EAN and UPC symbols with their add-on.
testing::Decoded Read(const testing::GreyImage& image, const std::string& formats, bool addOn) {
  // With an add-on asked for, the reader must find it: a main symbol whose add-on is missing or
  // unreadable then fails instead of passing on its first thirteen digits.
  return testing::Decode(image, formats, false,
                         {.addOn = addOn ? testing::EanAddOn::require : testing::EanAddOn::ignore});
}

// One symbology with its data and the text each decoder should report. The two texts can differ
// for the same symbol, since the decoders present start and stop characters, add-ons and
// application identifiers in their own ways.
struct SymbolCase {
  const char* name;
  int32_t symbology;
  // Runs on an object with empty data, before it is turned or drawn, so it has to supply the data
  // itself.
  std::function<void(CLabelObject&)> setup;
  const char* formats;  // zxing's names
  std::string text;     // what zxing reports
  std::string zbar;     // what zbarimg reports; empty where it does not read the symbology
};

// Check digits are left to the drawing in some cases and given in others, so the expected text may
// be longer than the data. The names become test names, which GoogleTest wants unique and made of
// letters, digits and underscores.
std::vector<SymbolCase> SymbolCases() {
  return {
      {"Code128", kSymCode128, [](CLabelObject& o) { o.data = "Zentagra-2026/xyz"; }, "Code128", "Zentagra-2026/xyz",
       "Zentagra-2026/xyz"},
      {"Ean13AddOn5", kSymEAN13,
       [](CLabelObject& o) {
         // Seventeen digits hold both symbols: 590123412345 for the main one and 81739 for the
         // add-on. The main symbol's check digit 7 is computed (the weighted sum is 83, and 90 -
         // 83 = 7), which gives 5901234123457.
         o.data = "59012341234581739";
         o.addOn = 2;
       },
       "EAN13", "5901234123457 81739", "5901234123457 81739"},
      {"Interleaved2of5CheckBearer", kSymI2OF5,
       [](CLabelObject& o) {
         // Interleaved 2 of 5 encodes digits in pairs. The computed check digit 3 (weights 3 and 1
         // from the right give 37, and 40 - 37 = 3) turns these seven digits into the eight of
         // 47110823.
         o.data = "4711082";
         o.checkDigit = 1;
         o.bearerBarType = 2;
         o.bearerBarThickness = 1;
       },
       "ITF", "47110823", "47110823"},
      {"Code39", kSymCode39, [](CLabelObject& o) { o.data = "ZT-42 LABEL"; }, "Code39", "ZT-42 LABEL", "ZT-42 LABEL"},
      {"Codabar", kSymCodabar, [](CLabelObject& o) { o.data = "A40156B"; }, "Codabar", "40156", "A40156B"},
      {"Gs1_128Rows", kSymGS1_128,
       [](CLabelObject& o) {
         // The first element is put together from parts: 01, the thirteen digits and the 3 in
         // aiData1 give 0109501101530003. The two rows follow, and the expected text has a
         // separator (0x1D) between elements, even after the fixed-length 01. That text is written
         // as several literals because a hex escape would otherwise swallow the digits after it.
         o.aiCode = "01";
         o.data = "0950110153000";
         o.aiData2 = "";
         o.aiData1 = "3";
         o.rowCount = 2;
         o.rowAi = {"10", "17"};
         o.rowAiSuffix = {"", ""};
         o.rowData1 = {"ZT42", "270131"};
         o.rowData2 = {"", ""};
         o.rowData3 = {"", ""};
         // The row vectors run in parallel, one entry per row in each, so they must all have
         // rowCount entries.
         o.rowFlags = {0, 0};
       },
       "Code128",
       "0109501101530003\x1D"
       "10ZT42\x1D"
       "17270131",
       "0109501101530003\x1D"
       "10ZT42\x1D"
       "17270131"},
      {"DataBar", kSymDataBar14,
       [](CLabelObject& o) {
         // The identifier 01 is kept apart from the fourteen digits, which already include their
         // check digit 3. zxing reports the digits alone, while zbar puts 01 before them.
         o.dataPart1 = "01";
         o.data = "09501101530003";
       },
       "DataBar", "09501101530003", "0109501101530003"},
      {"DataBarExpanded", kSymDataBarExpanded,
       [](CLabelObject& o) {
         o.aiCode = "01";
         o.data = "0950110153000";
         o.aiData2 = "";
         o.aiData1 = "3";
         o.rowCount = 1;
         // Identifier 3103 is a net weight in kilograms with three decimals, so 000525 stands for
         // 0.525 kg.
         o.rowAi = {"3103"};
         o.rowAiSuffix = {""};
         o.rowData1 = {"000525"};
         o.rowData2 = {""};
         o.rowData3 = {""};
         o.rowFlags = {0};
       },
       "DataBarExpanded", "(01)09501101530003(3103)000525", "01095011015300033103000525"},
      {"QRCode", kSymQRCode, [](CLabelObject& o) { o.data = "https://zentagra.example/label?id=4711"; }, "QRCode",
       "https://zentagra.example/label?id=4711", "https://zentagra.example/label?id=4711"},
      {"DataMatrix", kSymDataMatrix, [](CLabelObject& o) { o.data = "ZT DataMatrix 0042"; }, "DataMatrix",
       "ZT DataMatrix 0042", ""},
      {"PDF417", kSymPDF417, [](CLabelObject& o) { o.data = "Zentagra PDF417 sample 98765"; }, "PDF417",
       "Zentagra PDF417 sample 98765", ""},
  };
}

// One symbology a test, so that CTest reads them side by side.
class ExportedAndPrintedSymbolsDecode : public ::testing::TestWithParam<SymbolCase> {};

// Each symbology is drawn six times, at three rotations as PNG and as PDF. One object serves both
// media of a rotation, so the PDF also shows that the first drawing left the object fit to be
// drawn again.
TEST_P(ExportedAndPrintedSymbolsDecode, AtEachRotationAsPngAndPdf) {
  // zbar is an optional second opinion: where it is not installed the test still rests on zxing's
  // reading.
  const bool zbar = testing::HaveZbar();
  const SymbolCase& c = GetParam();
  for (int32_t rotation : {0, 90, 270}) {
    auto o = Barcode(c.symbology, "", 7200);
    c.setup(*o);
    Rotate(*o, rotation);
    for (bool pdf : {false, true}) {
      const std::string what = std::string(c.name) + " at " + std::to_string(rotation) + (pdf ? " pdf" : " png");
      const testing::GreyImage page = pdf ? PrintPdf(*o) : ExportPng(*o);
      // A fatal check, as an empty image from a failed export or print leaves nothing to decode.
      ASSERT_GT(page.width, 0) << what;
      const testing::GreyImage image = testing::AroundInk(page);
      const testing::Decoded d = Read(image, c.formats, c.symbology == kSymEAN13);
      EXPECT_TRUE(d.ok) << what << ": " << d.error;
      EXPECT_EQ(d.text, c.text) << what;
      if (zbar && !c.zbar.empty()) {
        // The option turns on the five-digit add-on. It is passed for every symbology but matters
        // to the EAN case.
        EXPECT_EQ(testing::ZbarRead(image, "-Sean5.enable"), c.zbar) << what;
      }
    }
  }
}

// The case's name replaces GoogleTest's running number, so a failure or a test filter names the
// symbology.
INSTANTIATE_TEST_SUITE_P(BarcodeObjectDraw, ExportedAndPrintedSymbolsDecode, ::testing::ValuesIn(SymbolCases()),
                         [](const ::testing::TestParamInfo<SymbolCase>& info) { return std::string(info.param.name); });

// The object on a white 300-dpi page, on the screen or in print.
testing::GreyImage DrawPage(CLabelObject& o, int32_t labelIndex, int32_t printing, const Pen* highlight = nullptr,
                            int32_t pass = 0, EscapeSink* sink = nullptr) {
  // Reads the pixels straight from the bitmap with no file in between, which suits comparisons
  // between drawings. The sink must be set before Draw, since blocks are sent while the object is
  // drawn; null leaves the page without one.
  const int pixels = static_cast<int>(kPageInches * kDpi);
  Bitmap bitmap(pixels, pixels, kDpi, kDpi);
  {
    Graphics g(bitmap);
    g.Clear(Color(255, 255, 255));
    g.SetTwipsWorld(0, true);
    g.SetEscapeSink(sink);
    o.Draw(nullptr, 0, 0, pass, g, 0, 0, highlight, labelIndex, printing, 0);
  }
  return testing::ToGrey(bitmap);
}

// Counts pixels darker than 100 of 255, so pale edge pixels left by smoothing are not taken for
// bars.
int CountDark(const testing::GreyImage& image) {
  int n = 0;
  for (uint8_t p : image.pixels) n += p < 100 ? 1 : 0;
  return n;
}

// A variable source with its value for the label, where it is drawn, and the text that must come
// out. A decoded text of FIXED-7 means that the object's own data was used instead of the value.
struct SourceCase {
  const char* name;
  int32_t symbology;
  int32_t source;
  std::string value;  // current value of the label
  int32_t labelIndex;
  int32_t printing;
  const char* formats;
  std::string decoded;
  // Runs after the common settings, so a case may override them.
  std::function<void(CLabelObject&)> setup = nullptr;
};

// The fixed data and the label's value differ in these cases, so the decoded text tells which of
// the two reached the symbol. Counter and database sources show their own data at label -10000 and
// their value at labels above 0; typed data ignores the value even there.
TEST(BarcodeObjectDraw, DataBySource) {
  const std::string longText(3000, 'Z');
  const SourceCase cases[] = {
      {"CounterLabel3", kSymCode128, sourceCounter, "00042", 3, 1, "Code128", "00042"},
      {"CounterScreenFixedData", kSymCode128, sourceCounter, "00042", -10000, 0, "Code128", "FIXED-7"},
      {"DatabaseScreenFixedData", kSymCode128, sourceDatabase, "REC-0001", -10000, 0, "Code128", "FIXED-7"},
      {"DatabasePrintedRecord", kSymCode128, sourceDatabase, "REC-0001", 1, 1, "Code128", "REC-0001"},
      {"PromptPrinted", kSymCode39, sourcePrompt, "ANSWER 12", 2, 1, "Code39", "ANSWER 12"},
      {"LinkedFieldPrinted", kSymQRCode, sourceLinkedField, "linked+value", 1, 1, "QRCode", "linked+value"},
      {"UserInputIgnoresValue", kSymCode128, sourceUserInput, "REC-0001", 1, 1, "Code128", "FIXED-7"},
      {"DatabaseGs1InsertFnc1", kSymGS1_128, sourceDatabase, "(10)ABC12(21)XYZ(30)7", 1, 1, "Code128",
       "10ABC12\x1D"
       "21XYZ\x1D"
       "307",
       [](CLabelObject& o) { o.gs1Option = 1; }},
      // A field's value is the whole data: the prefix that frames typed data is not put before it again.
      {"DatabaseWholeIsbn", kSymISBN, sourceDatabase, "9780306406157", 1, 1, "EAN13", "9780306406157",
       [](CLabelObject& o) { o.dataPart1 = "978"; }},
      {"PromptWholeIssn", kSymISSN, sourcePrompt, "9770317847001", 1, 1, "EAN13", "9770317847001",
       [](CLabelObject& o) { o.dataPart1 = "977"; }},
      {"DatabaseUpcEDigits", kSymUPCE, sourceDatabase, "04252614", 1, 1, "UPCE", "04252614"},
      {"PromptCodabarOwnStartStop", kSymCodabar, sourcePrompt, "B1234C", 1, 1, "Codabar", "B1234C",
       [](CLabelObject& o) { o.dataPart2 = o.dataPart3 = "A"; }},
      // A date is framed as typed data is.
      {"DateFramedAsTyped", kSymCode39, sourceDate, "2026", 1, 1, "Code39", "D2026",
       [](CLabelObject& o) { o.dataPart1 = "D"; }},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Barcode(c.symbology, "FIXED-7", 7200);
    o->dataSource = c.source;
    o->promptName = "Lot number";
    o->SetEvaluatedText(c.value);
    if (c.setup) c.setup(*o);
    // Codabar's start and stop letters are asked for here, because the prompt case turns on them:
    // the answer's own B and C must appear, not the A set on the object.
    const testing::Decoded d = testing::Decode(testing::AroundInk(DrawPage(*o, c.labelIndex, c.printing)), c.formats,
                                               false, {.codabarStartStop = true});
    EXPECT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.text, c.decoded);
  }
}

// Database, counter and linked sources are captioned by kind and a prompt by its own name. Typed
// data and dates have no caption, and neither has anything in print.
TEST(BarcodeObjectDraw, ScreenCaptions) {
  const struct {
    int32_t source;
    int32_t printing;
    std::string caption;
  } cases[] = {
      {sourceDatabase, 0, "Database"}, {sourceCounter, 0, "Counter"}, {sourceLinkedField, 0, "Linked Field"},
      {sourcePrompt, 0, "Lot number"}, {sourceUserInput, 0, ""},      {sourceDate, 0, ""},
      {sourceDatabase, 1, ""},         {sourcePrompt, 1, ""},
  };
  for (const auto& c : cases) {
    auto o = Barcode(kSymCode128, "FIXED-7");
    o->dataSource = c.source;
    o->promptName = "Lot number";
    EXPECT_EQ(BarcodeCaption(*o, c.printing), c.caption) << c.source << " " << c.printing;
  }
  // The caption is drawn with the symbol.
  auto plain = Barcode(kSymCode128, "FIXED-7");
  auto captioned = Barcode(kSymCode128, "FIXED-7");
  captioned->dataSource = sourceDatabase;
  // The value equals the other object's fixed data, so both symbols are identical and a pixel
  // difference on the screen can come from the caption alone. In print the two pages must match
  // exactly.
  captioned->SetEvaluatedText("FIXED-7");
  EXPECT_NE(DrawPage(*captioned, -10000, 0).pixels, DrawPage(*plain, -10000, 0).pixels);
  EXPECT_EQ(DrawPage(*captioned, 1, 1).pixels, DrawPage(*plain, 1, 1).pixels);
}

// The bracketed name in a value must become one function unit between AB and CD, not eight typed
// characters. The result is the same for every symbology listed, Code 39 and Codabar included,
// since composing the data does not yet judge whether a symbol can carry it.
TEST(BarcodeObjectDraw, FunctionNamesOfVariableData) {
  BarcodeData expected = BarcodeData::FromUtf8("AB");
  expected.push_back(BarcodeUnit::Function(FunctionChar::fnc1));
  expected.append(BarcodeData::FromUtf8("CD"));
  const struct {
    int32_t source;
    int32_t symbology;
  } cases[] = {
      {sourceDatabase, kSymCode128},     {sourcePrompt, kSymPDF417},     {sourceLinkedField, kSymCode39ASCII},
      {sourceDatabase, kSymDataMatrix},  {sourcePrompt, kSymQRCode},     {sourceDatabase, kSymHIBC},
      {sourceLinkedField, kSymMicroQR},  {sourceDatabase, kSymMicroPDF417}, {sourceDatabase, kSymCode39},
      {sourcePrompt, kSymGS1_128},       {sourceLinkedField, kSymCodabar},  {sourceCounter, kSymCode128},
  };
  for (const auto& c : cases) {
    auto o = Barcode(c.symbology, "FIXED");
    o->dataSource = c.source;
    o->SetEvaluatedText("AB[[FNC1]]CD");
    EXPECT_EQ(BarcodeDataForLabel(*o, 1), expected) << c.source << " " << c.symbology;
  }
}

// Data a two-dimensional symbol has no room for is refused, never replaced by other data.
TEST(BarcodeObjectDraw, TooLongDataIsRefusedNotReplaced) {
  // Sixty digits take 20 groups of 10 bits, plus 3 bits for the mode and 6 for the count: 209 bits
  // against the 112 that fit. The reason quotes the first 40 characters and an ellipsis, and reads
  // the same whatever the source.
  for (int32_t source : {sourceCounter, sourcePrompt, sourceDatabase, sourceUserInput}) {
    auto o = Barcode(kSymMicroQR, std::string(60, '7'));
    o->dataSource = source;
    o->SetEvaluatedText(std::string(60, '7'));
    const BarcodeCheck check = CheckBarcodeForLabel(*o, 1);
    EXPECT_FALSE(check.verdict.ok) << source;
    EXPECT_EQ(check.verdict.why, "\"" + std::string(40, '7') +
                                     "\u2026\": 209 data bits are more than the 112 the largest Micro QR Code barcode "
                                     "(M4) at error correction level M holds");
    EXPECT_FALSE(testing::Decode(testing::AroundInk(DrawPage(*o, 1, 1)), "MicroQRCode").ok) << source;
    // The generator still holds the sixty digits asked for, which shows that no shorter or sample
    // data took their place.
    EXPECT_EQ(o->generator.GetData(), std::string(60, '7')) << source;
  }
}

// On the screen, data the symbol cannot carry shows its box crossed out in red with the reason, never a symbol:
// a symbol of other data would look right and be wrong.
TEST(BarcodeObjectDraw, RefusedDataShowsItsBoxCrossedOut) {
  // Works on the colour bitmap itself, because the grey image of DrawPage could not tell red from
  // dark grey.
  auto red = [](CLabelObject& o) {
    const int pixels = static_cast<int>(kPageInches * kDpi);
    Bitmap bitmap(pixels, pixels, kDpi, kDpi);
    {
      Graphics g(bitmap);
      g.Clear(Color(255, 255, 255));
      g.SetTwipsWorld(0, true);
      o.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, -10000, 0, 0);
    }
    int n = 0;
    for (int y = 0; y < pixels; ++y)
      for (int x = 0; x < pixels; ++x) {
        const Color c = bitmap.GetPixel(x, y);
        n += c.GetR() > 150 && c.GetG() < 80 && c.GetB() < 80 ? 1 : 0;
      }
    return n;
  };
  // Code set A of Code 128 has no lower-case letters, so abc is refused while ABC is carried.
  auto refused = Barcode(kSymCode128A, "abc");
  auto carried = Barcode(kSymCode128A, "ABC");
  EXPECT_GT(red(*refused), 100);
  EXPECT_EQ(red(*carried), 0);
  EXPECT_FALSE(testing::Decode(testing::AroundInk(DrawPage(*refused, -10000, 0)), "Code128").ok);
  EXPECT_TRUE(testing::Decode(testing::AroundInk(DrawPage(*carried, -10000, 0)), "Code128").ok);
  // The frame keeps its size: nothing of a symbol measures it.
  EXPECT_EQ(refused->width, carried->width);
}

// Two equal objects are drawn: the first without fit requests, to learn the symbol's size, the
// second with them, to see its frame take that size.
TEST(BarcodeObjectDraw, FitWidthAndHeight) {
  for (uint32_t showText : {0u, 1u}) {
    // The symbol's size in the frame as it was.
    auto twin = Barcode(kSymQRCode, "FIT-ME", 200, -300);
    twin->hrShowText = showText;
    twin->hrOffsetY = 0.05;
    DrawPage(*twin, 1, 1);
    int32_t w = 0, h = 0;
    twin->generator.GetSymbolSize(w, h);
    // The symbol must be larger than the 200 by 300 frame, or a frame left alone could not be told
    // from a fitted one.
    ASSERT_GT(w, 200);
    ASSERT_GT(h, 300);

    auto o = Barcode(kSymQRCode, "FIT-ME", 200, -300);
    o->hrShowText = showText;
    o->hrOffsetY = 0.05;
    o->layoutFlag1 = o->layoutFlag2 = 1;
    DrawPage(*o, 1, 1);
    // The frame is one twip wider than the reported size. With text shown its height also grows by
    // the text gap, 0.05 inch * 1440 = 72 twips.
    EXPECT_EQ(o->width, w + 1);
    // The frame's height keeps running downwards.
    EXPECT_EQ(o->height, -(h + (showText ? 72 : 0)));
    // The current frame and its stored copies must agree, since a later turn works from the
    // unrotated size and would bring back the old frame.
    EXPECT_EQ(o->rotationLayoutValue, o->width);
    EXPECT_EQ(o->unrotatedWidth, o->width);
    EXPECT_EQ(o->referenceHeight, o->height);
    EXPECT_EQ(o->unrotatedHeight, o->height);
    EXPECT_EQ(o->layoutFlag1, 0);
    EXPECT_EQ(o->layoutFlag2, 0);
    EXPECT_EQ(o->top, -720);
    // One shot: the next drawing leaves the frame.
    o->width = 5000;
    DrawPage(*o, 1, 1);
    EXPECT_EQ(o->width, 5000);
  }
}

// When a fit changes the size, the edge asked for must stay where it was, so top or left has to
// move instead. The generator's position must move along with the frame, or the bars would be
// drawn at the old place.
TEST(BarcodeObjectDraw, KeepBottomAndLeftEdge) {
  auto o = Barcode(kSymQRCode, "KEEP", 3000, -3000);
  o->autoSize = 1;
  o->layoutFlag2 = o->layoutFlag3 = 1;
  // The last twip inside the frame: -720 - 3000 - 1 = -3721.
  const int32_t bottom = o->top + o->height - 1;
  DrawPage(*o, 1, 1);
  EXPECT_EQ(o->top + o->height - 1, bottom);
  EXPECT_EQ(o->generator.GetPositionY(), o->top);
  EXPECT_EQ(o->layoutFlag3, 0);

  // Drawn on the screen, where size mode 1 refits the width. The right edge starts at 720 + 6000 -
  // 1 = 6719 and must still be there once the width has changed.
  auto l = Barcode(kSymCode128, "RIGHT-EDGE", 6000);
  l->autoSize = 1;
  l->layoutFlag4 = 1;
  const int32_t right = l->left + l->width - 1;
  DrawPage(*l, -10000, 0);
  EXPECT_NE(l->width, 6000);
  EXPECT_EQ(l->left + l->width - 1, right);
  EXPECT_EQ(l->generator.GetPositionX(), l->left);
  EXPECT_EQ(l->layoutFlag4, 0);
  EXPECT_EQ(l->geometryChanged, 1);
}

// The expected frame comes from UpdateRotatedBounds on a separate object: 2880 by 1440 turned by
// 90 degrees is about 1440 wide. The drawing must arrive at the same frame, clear the request and
// report the changed geometry.
TEST(BarcodeObjectDraw, ReRotate) {
  auto o = Barcode(kSymCode128, "TURN", 2880, 1440);
  o->unrotatedWidth = 2880, o->unrotatedHeight = 1440;
  o->rotationChoice = 90;
  o->reapplyRotation = 1;
  DrawPage(*o, 1, 1);
  CLabelObject bounds;
  bounds.unrotatedWidth = 2880, bounds.unrotatedHeight = 1440, bounds.rotation = 90;
  UpdateRotatedBounds(bounds);
  ASSERT_NEAR(bounds.width, 1440, 1);
  EXPECT_EQ(o->rotation, 90);
  EXPECT_EQ(o->width, bounds.width);
  EXPECT_EQ(o->height, bounds.height);
  EXPECT_EQ(o->rotationLayoutValue, o->width);
  EXPECT_EQ(o->referenceHeight, o->height);
  EXPECT_EQ(o->reapplyRotation, 0);
  EXPECT_EQ(o->geometryChanged, 1);
}

// The first row is fitted, and each later row changes one condition: the size mode, the rotation,
// the add-on or printing. Any one of them is enough to leave the width at 6000.
TEST(BarcodeObjectDraw, ScreenAutoWidth) {
  const struct {
    uint32_t autoSize;
    int32_t rotation;
    uint32_t addOn;
    int32_t printing;
    bool fitted;
  } cases[] = {
      {1, 0, 0, 0, true}, {0, 0, 0, 0, false}, {1, 90, 0, 0, false}, {1, 0, 2, 0, false}, {1, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    auto o = Barcode(kSymEAN13, "590123412345", 6000, 1440);
    o->autoSize = c.autoSize;
    o->addOn = c.addOn;
    // Sets the rotation directly with a matching unrotated size, so no re-rotation request
    // interferes with the width under test.
    if (c.rotation) o->rotation = c.rotation, o->unrotatedWidth = 6000, o->unrotatedHeight = 1440;
    DrawPage(*o, -10000, c.printing);
    if (c.fitted) {
      EXPECT_EQ(o->width, o->generator.GetSymbolWidth() + 1);
      EXPECT_EQ(o->unrotatedWidth, o->width);
    } else {
      EXPECT_EQ(o->width, 6000) << c.autoSize << " " << c.rotation << " " << c.addOn << " " << c.printing;
    }
  }
}

// A turned symbol whose box another program stored downwards draws in that box, as the same box stored upwards:
// nothing would be a symbol missing from a label printed as done.
TEST(BarcodeObjectDraw, RotatedWithNegativeHeightDrawsAsTheSameBoxStoredUpwards) {
  std::vector<testing::GreyImage> pages;
  for (int32_t height : {-1440, 1440}) {
    auto o = Barcode(kSymCode128, "NEG", 1440, height);
    // Describes the same box from its other end: top -720 with height -1440 and top -2160 with
    // height 1440 both cover -2160 to -720.
    if (height > 0) o->top -= height;
    o->rotation = 90, o->unrotatedWidth = 2880, o->unrotatedHeight = 1440, o->referenceHeight = std::abs(height);
    o->rotationLayoutValue = 1440;
    pages.push_back(DrawPage(*o, 1, 1));
    EXPECT_GT(CountDark(pages.back()), 0) << height;
    EXPECT_EQ(testing::Decode(testing::AroundInk(pages.back()), "Code128").text, "NEG") << height;
  }
  // Both pages decode, so what is left to compare is the place: left and right must agree exactly,
  // top and bottom within one pixel.
  const testing::InkBox down = testing::InkOf(pages[0]), up = testing::InkOf(pages[1]);
  EXPECT_EQ(down.left, up.left);
  EXPECT_EQ(down.right, up.right);
  EXPECT_NEAR(down.top, up.top, 1);
  EXPECT_NEAR(down.bottom, up.bottom, 1);
}

TEST(BarcodeObjectDraw, HighlightDrawsOnlyTheFrame) {
  auto o = Barcode(kSymCode128, "HIGHLIGHT");
  const Pen highlight(Color(220, 50, 0, 200), 2.0f);
  const testing::GreyImage image = DrawPage(*o, -10000, 0, &highlight);
  EXPECT_GT(std::count_if(image.pixels.begin(), image.pixels.end(), [](uint8_t p) { return p < 255; }), 0);
  // The orange frame is a full pixel wide, as every pen thinner than a pixel; no black bar is drawn.
  EXPECT_EQ(std::count_if(image.pixels.begin(), image.pixels.end(), [](uint8_t p) { return p < 40; }), 0);
  // Null draw parameters show that the generator was never asked to draw, which the pixel count
  // alone could not prove.
  EXPECT_EQ(o->generator.GetDrawParams(), nullptr);
}

// A printer of the program's own family: job of one native object, print mode 3.
std::unique_ptr<CLabelObject> NativeBarcode(int32_t nativeMode) {
  auto o = Barcode(kSymCode128, "PASS-1", 7200);
  o->nativeMode = nativeMode;
  o->nativeValue = 1;
  o->jobValue1 = 1;
  o->jobValue2 = 3;
  return o;
}

// Pass 0 draws in every mode. Later passes each serve one mode: 1 and 3 send mode 1 as commands, 2
// draws mode 0 and 4 draws mode 2; other pairs leave no trace. No row both draws and sends, as
// that would put the barcode on the label twice.
TEST(BarcodeObjectDraw, Passes) {
  const struct {
    int32_t pass, mode;
    bool drawn, sent;
  } cases[] = {
      {0, 0, true, false},  {0, 1, true, false},  {0, 2, true, false},  {1, 1, false, true},
      {1, 0, false, false}, {1, 2, false, false}, {2, 0, true, false},  {2, 1, false, false},
      {2, 2, false, false}, {3, 1, false, true},  {3, 0, false, false}, {3, 2, false, false},
      {4, 2, true, false},  {4, 0, false, false}, {4, 1, false, false}, {5, 1, false, false},
  };
  for (const auto& c : cases) {
    auto o = NativeBarcode(c.mode);
    testing::RecordingEscapeSink sink;
    const int dark = CountDark(DrawPage(*o, 1, 1, nullptr, c.pass, &sink));
    EXPECT_EQ(dark > 0, c.drawn) << c.pass << " " << c.mode;
    EXPECT_EQ(!sink.sent.empty(), c.sent) << c.pass << " " << c.mode;
  }
}

// The block announces a length that leaves room for the counter to grow. With the five characters
// of 00042 the figures fit 5 + 2 for zeros and spaces, 5 + 8 + 2 unpadded at width 8 and 5 + 6 + 2
// for custom padding at width 6. Typed data keeps its bare 5.
TEST(BarcodeObjectDraw, CounterDigitsOfTheSentBlocks) {
  const struct {
    int32_t source, padMode, width, pass;
    int32_t expectedLength;  // the value's five characters and the room the counter may need
  } cases[] = {
      {sourceCounter, padZeros, 8, 1, 7},   {sourceCounter, padSpaces, 8, 1, 7}, {sourceCounter, padNone, 8, 1, 15},
      {sourceCounter, padCustom, 6, 1, 13}, {sourceUserInput, padNone, 8, 1, 5},
  };
  for (const auto& c : cases) {
    auto o = NativeBarcode(1);
    o->dataSource = c.source;
    o->padMode = c.padMode;
    o->counterWidth = c.width;
    o->data = "00042";
    o->SetEvaluatedText("00042");
    testing::RecordingEscapeSink sink;
    DrawPage(*o, 1, 1, nullptr, c.pass, &sink);
    // A fatal check, since the next line reads the first block and needs it to exist.
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(testing::BlockInt32(sink.sent[0], passthrough::kExpectedLength), c.expectedLength)
        << c.source << " " << c.padMode << " " << c.pass;
  }
}

TEST(BarcodeObjectDraw, ResidentBarcodeOfTheJobsFamily) {
  SetResidentBarcodeLookup([](int32_t printerClass, int32_t symbology, const std::string& size) {
    std::optional<ResidentBarcodeFields> found;
    if (printerClass == 2 && symbology == kSymCode128 && size == "76%") found = ResidentBarcodeFields{2, 41, 3, size};
    return found;
  });
  const struct {
    int32_t secondCapability, family;
    std::string size;
    int32_t residentClass;
  } cases[] = {
      {0x0302, 2, "76%", 2},
      {0x0302, 3, "76%", 0},
      {0x0002, 2, "50%", 0},
      {0x0003, 3, "76%", 0},
  };
  // Family 2 matches although the capability word is 0x0302, so its upper byte does not prevent
  // the match. The other rows give 0 for another family, an unknown size, and a class the lookup
  // does not know.
  for (const auto& c : cases) {
    auto o = NativeBarcode(1);
    o->viewValue2 = c.secondCapability;
    o->runValue = c.family;
    o->hrFormatText = c.size;
    testing::RecordingEscapeSink sink;
    DrawPage(*o, 1, 1, nullptr, 1, &sink);
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(testing::BlockInt32(sink.sent[0], passthrough::kResidentClass), c.residentClass) << c.family;
  }
  // The lookup is shared by the whole process, so it is taken out again for later tests. Settings
  // that found class 2 above must now give 0, while the block is still sent.
  SetResidentBarcodeLookup(nullptr);
  auto o = NativeBarcode(1);
  o->viewValue2 = 2, o->runValue = 2, o->hrFormatText = "76%";
  testing::RecordingEscapeSink sink;
  DrawPage(*o, 1, 1, nullptr, 1, &sink);
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(testing::BlockInt32(sink.sent[0], passthrough::kResidentClass), 0);
}

}  // namespace
}  // namespace zt
