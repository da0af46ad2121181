// The settings a barcode object's drawing leaves in its generator.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "barcode/generator_testing.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "render/values/barcode_data.h"
#include "platform/graphics/graphics.h"
#include "render/objects/barcode_object_draw.h"
#include "render/print_check_testing.h"

namespace zt {
namespace {

// Draws barcode objects on an in-memory bitmap and then reads from each object's own generator
// what the drawing left there: settings, add-on and text choices, draw parameters and, for GS1
// symbols, the assembled data string. Objects start from one common record, are altered by the
// test, and must be altered before the draw, since the draw is what carries the fields into the
// generator. A table drives the plain settings; smoothing and the GS1 rows have tests of their
// own, because they depend on the print flag or on several parallel row lists.
const std::string kFnc1 = "[[FNC1]]";  // FNC1 between elements, as the data is written

// Builds the common starting record, which the caller owns and may change before drawing. Fields
// not set here keep what the CLabelObject constructor gives them.
std::unique_ptr<CLabelObject> Barcode(int32_t symbology, const std::string& data) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindBarcode;
  o->symbology = static_cast<uint32_t>(symbology);
  o->data = data;
  // Top and height are negative because y grows upward from the label's top edge. The frame runs
  // from 720 to 3600 across and from -720 to -2160 down, inside the 400 pixel bitmap, which at 96
  // dpi is 6000 twips a side.
  o->left = 720, o->top = -720, o->width = 2880, o->height = -1440;
  o->autoSize = 0;
  return o;
}

// The bitmap and its Graphics live only as long as this call, so whatever the object's generator
// keeps afterwards must not point at them. The table test checks this through the draw parameters.
void DrawOnScreen(CLabelObject& o) {
  Bitmap bitmap(400, 400, 96, 96);
  Graphics g(bitmap);
  g.SetTwipsWorld(0, true);
  o.Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, -10000, 0, 0);
}

// One row of the table: setup changes the fresh object before it is drawn, and check sees the
// generator afterwards, read-only. The name only labels a failure.
struct SettingCase {
  const char* name;
  int32_t symbology;
  const char* data;
  std::function<void(CLabelObject&)> setup;
  std::function<void(const CBarcodeGenerator&)> check;
};

TEST(BarcodeObjectSettings, ReadBackFromTheGenerator) {
  // Several rows come in pairs that pin both sides of a condition. Mask 4 becomes 8 for Micro QR
  // but stays 4 for QR Code, and add-on choice 2 becomes 1 while 0 becomes 2, as the generator
  // puts "none" last.
  const SettingCase cases[] = {
      {"MicroQrMask4IsAutomatic", kSymMicroQR, "12345", [](CLabelObject& o) { o.qrMask = 4; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetQRMask(), 8); }},
      {"QrMask4Stays", kSymQRCode, "12345", [](CLabelObject& o) { o.qrMask = 4; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetQRMask(), 4); }},
      {"MicroQrOtherMaskStays", kSymMicroQR, "12345", [](CLabelObject& o) { o.qrMask = 2; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetQRMask(), 2); }},
      {"MicroPdfSize6", kSymMicroPDF417, "ZENTAGRA", [](CLabelObject& o) { o.microPdfSize = 6; },
       [](const CBarcodeGenerator& g) {
         // Columns and rows come from entry 6 of the size table, in place of the column count
         // taken from dataColumns.
         EXPECT_EQ(g.GetColumns(), 2);
         EXPECT_EQ(g.GetRows(), 8);
       }},
      {"MicroPdfSize33", kSymMicroPDF417, "ZENTAGRA",
       [](CLabelObject& o) {
         // 33 is the last entry of the size table, so this row also fixes the result that the
         // clamped size of the next row must reach.
         o.microPdfSize = 33;
         o.microPdfOption = 1;
       },
       [](const CBarcodeGenerator& g) {
         EXPECT_EQ(g.GetColumns(), 4);
         EXPECT_EQ(g.GetRows(), 44);
         // The row height is microPdfOption + 2, here 1 + 2, and replaces the rowHeight + 1 that
         // was set just before it.
         EXPECT_EQ(g.GetRowHeight(), 3);
       }},
      {"MicroPdfSizeBeyondTheTable", kSymMicroPDF417, "ZENTAGRA", [](CLabelObject& o) { o.microPdfSize = 99; },
       [](const CBarcodeGenerator& g) {
         // 99 is clamped to the last index, so the result is the same 4 by 44 as for size 33.
         EXPECT_EQ(g.GetColumns(), 4);
         EXPECT_EQ(g.GetRows(), 44);
       }},
      // PDF417's own set-up resolves automatic columns and levels into the generator; another symbology shows
      // what drawing handed over.
      {"ColumnsZeroAutomatic", kSymCode128, "ZENTAGRA",
       [](CLabelObject& o) {
         o.dataColumns = 0;
         o.rowHeight = 2;
       },
       [](const CBarcodeGenerator& g) {
         // A stored 0 columns turns into -1, the automatic choice, while other counts pass
         // unchanged. The row height is stored one lower than the generator takes it: 2 gives 3.
         EXPECT_EQ(g.GetColumns(), -1);
         EXPECT_EQ(g.GetRowHeight(), 3);
       }},
      {"Columns5", kSymCode128, "ZENTAGRA", [](CLabelObject& o) { o.dataColumns = 5; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetColumns(), 5); }},
      {"ErrorCorrection0Automatic", kSymCode128, "ZENTAGRA", [](CLabelObject& o) { o.eccLevel = 0; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetErrorCorrectionLevel(), -1); }},
      {"ErrorCorrection3", kSymCode128, "ZENTAGRA", [](CLabelObject& o) { o.eccLevel = 3; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetErrorCorrectionLevel(), 2); }},
      {"QuietZoneAndBearer", kSymI2OF5, "123456",
       [](CLabelObject& o) {
         o.quietZone = 9;
         o.bearerBarThickness = 2;
         o.bearerBarType = 1;
       },
       [](const CBarcodeGenerator& g) {
         // Quiet zone and bearer thickness are stored one lower than the generator counts them, so
         // 9 gives 10 and 2 gives 3. The bearer type goes over as it is.
         EXPECT_EQ(g.GetQuietZone(), 10);
         EXPECT_EQ(g.GetBearerBarThickness(), 3);
         EXPECT_EQ(g.GetBearerBarType(), 1);
       }},
      {"CircularInterleaved", kSymI2OF5, "123456",
       [](CLabelObject& o) {
         o.circular = 1;
         // The aperture is handed over only together with the circular setting, and only for
         // Interleaved 2 of 5.
         o.aperture = 50.0;
       },
       [](const CBarcodeGenerator& g) {
         EXPECT_EQ(g.GetCircular(), 1);
         EXPECT_EQ(g.GetAperture(), 50.0);
       }},
      {"CircularOnlyForInterleaved", kSymCode128, "123456", [](CLabelObject& o) { o.circular = 1; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetCircular(), 0); }},
      {"IsmnWithoutHyphens", kSymISBN, "979034560000",
       [](CLabelObject& o) {
         // With isbnOption set, isbn13 has no say: the type is 2 or 3 by useHyphens alone. Without
         // it the type is 1 or 0 by isbn13.
         o.isbnOption = 1;
         o.useHyphens = 0;
       },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetISBNType(), 2); }},
      {"IsmnWithHyphens", kSymISBN, "979034560000",
       [](CLabelObject& o) {
         o.isbnOption = 1;
         o.useHyphens = 1;
       },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetISBNType(), 3); }},
      {"Isbn13", kSymISBN, "978030640615", [](CLabelObject& o) { o.isbn13 = 1; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetISBNType(), 1); }},
      {"Isbn10", kSymISBN, "030640615", [](CLabelObject& o) { o.isbn13 = 0; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetISBNType(), 0); }},
      {"FormatMaskOn", kSymCode128, "123456",
       [](CLabelObject& o) {
         o.hrFormatOn = 1;
         o.hrFormat = "??^??";
       },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetTextFormat(), "??^??"); }},
      {"FormatMaskOff", kSymCode128, "123456",
       [](CLabelObject& o) {
         // The mask stays filled in, so an empty text format can come only from the switch being
         // off.
         o.hrFormatOn = 0;
         o.hrFormat = "??^??";
       },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetTextFormat(), ""); }},
      {"Ean13TextBelow", kSymEAN13, "590123412345", [](CLabelObject& o) { o.hrPlacement = 0; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetAddOnTextMode(), 3); }},
      {"UpcATextAbove", kSymUPCA, "03600029145", [](CLabelObject& o) { o.hrPlacement = 1; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetAddOnTextMode(), 5); }},
      {"IsbnTextBelow", kSymISBN, "978030640615", [](CLabelObject& o) { o.hrPlacement = 0; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetAddOnTextMode(), 1); }},
      {"IssnTextAbove", kSymISSN, "977031784700", [](CLabelObject& o) { o.hrPlacement = 1; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetAddOnTextMode(), 0); }},
      {"AddOnChoices", kSymEAN13, "59012341234581739", [](CLabelObject& o) { o.addOn = 2; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetAddOn(), 1); }},
      {"NoAddOn", kSymEAN13, "590123412345", [](CLabelObject& o) { o.addOn = 0; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetAddOn(), 2); }},
      // One road for every source: a counter's Trioptic symbol is Trioptic as a typed one is.
      {"TriopticForEverySource", kSymCode39ASCII, "ABC",
       [](CLabelObject& o) {
         // The Trioptic setting depends on the symbology alone, so a counter source must give the
         // same result as the row after this one.
         o.trioptic = 1;
         o.dataSource = sourceCounter;
       },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetTrioptic(), 1); }},
      {"Trioptic", kSymCode39ASCII, "ABC", [](CLabelObject& o) { o.trioptic = 1; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetTrioptic(), 1); }},
      {"DataMatrixShapeAndStretch", kSymDataMatrix, "ABC",
       [](CLabelObject& o) {
         o.dataMatrixShape = 1;
         o.dataMatrixFunction = 2;
         // Overrides the 0 from the common record; only a stored 1 reaches the generator as 1.
         o.autoSize = 1;
       },
       [](const CBarcodeGenerator& g) {
         EXPECT_EQ(g.GetDataMatrixShape(), 1);
         EXPECT_EQ(g.GetDataMatrixFunctionCode(), 2);
         EXPECT_EQ(g.GetAutoSize(), 1);
       }},
      {"ModuleWidthWholeTwips", kSymCode128, "ABC", [](CLabelObject& o) { o.moduleWidth = 0.0133; },
       [](const CBarcodeGenerator& g) { EXPECT_EQ(g.GetModuleWidthSetting(), 19.0); }},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Barcode(c.symbology, c.data);
    // Must come before the draw, because a field changed later would not reach the generator that
    // check reads.
    c.setup(*o);
    DrawOnScreen(*o);
    c.check(o->generator);
    // The record stays to show that the object has been drawn, and names nothing that is gone.
    const BarcodeDrawParams* params = o->generator.GetDrawParams();
    // Fatal, since the next lines dereference the pointer; a failure here also ends the remaining
    // rows of the table.
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->graphics, nullptr);
    EXPECT_EQ(params->font, nullptr);
  }
}

// Smoothing needs all three conditions at once: Interleaved 2 of 5, circular, and not printing.
// Each row after the first breaks just one of them and expects 0.
TEST(BarcodeObjectSettings, SmoothingOnlyForCircularInterleavedOnTheScreen) {
  const struct {
    int32_t symbology, circular, printing, antiAlias;
  } cases[] = {
      {kSymI2OF5, 1, 0, 1},
      {kSymI2OF5, 1, 1, 0},
      {kSymI2OF5, 0, 0, 0},
      {kSymCode128, 1, 0, 0},
  };
  for (const auto& c : cases) {
    // Six digits suit both symbologies, as Interleaved 2 of 5 encodes digits in pairs.
    auto o = Barcode(c.symbology, "123456");
    o->circular = c.circular;
    Bitmap bitmap(400, 400, 96, 96);
    Graphics g(bitmap);
    g.SetTwipsWorld(0, true);
    // A print checks the label on its page before it draws it; the rings of a circular symbol reach above its
    // frame, which stands low enough on the label for them.
    o->top = -2880;
    if (c.printing) {
      ASSERT_EQ(testing::CheckForPrint(*o, g, 1), std::nullopt);
    }
    o->Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, 1, c.printing, 0);
    ASSERT_NE(o->generator.GetDrawParams(), nullptr);
    EXPECT_EQ(o->generator.GetDrawParams()->antiAlias, c.antiAlias)
        << c.symbology << " " << c.circular << " " << c.printing;
  }
}

using zt::testing::SegmentFlags;

// Appends one element row. The lists are parallel and read by the same index, so every one of them
// gets an entry, even an empty one, and rowCount grows with them.
void AddRow(CLabelObject& o, const std::string& ai, const std::string& first, const std::string& second,
            int32_t custom) {
  ++o.rowCount;
  o.rowAi.push_back(ai);
  o.rowAiSuffix.push_back("");
  o.rowData1.push_back(first);
  o.rowData2.push_back(second);
  o.rowData3.push_back("");
  o.rowFlags.push_back(custom);
}

// A skipped row takes its flag with it: each flag stays with the segment it describes.
TEST(BarcodeObjectSettings, Gs1_128RowWithEmptyFirstPartIsSkippedWithItsFlag) {
  auto o = Barcode(kSymGS1_128, "0950110153000");
  // The first element is spread over three fields: the code 01, the 13 digits in data, and aiData1
  // with the closing check digit 3. Joined they read (01)09501101530003.
  o->aiCode = "01";
  o->aiData1 = "3";
  AddRow(*o, "10", "LOT9", "", 0);
  // The empty first part drops the whole row, though its second part is filled. Its flag is the
  // only 1 in the record, so it would show up among the segment flags if it were left behind.
  AddRow(*o, "91", "", "SKIPPED", 1);
  DrawOnScreen(*o);
  const std::string data = o->generator.GetData();
  EXPECT_EQ(data, "(01)09501101530003" + kFnc1 + "(10)LOT9");
  EXPECT_EQ(SegmentFlags(o->generator), (std::array<int32_t, 6>{0, 0, 0, 0, 0, 0}));
}

// The same first element as for GS1-128, but here the rows follow one another directly, with no
// FNC1 text between them. The elements 01, 3103 and 15 have fixed lengths in GS1, so each one's
// end is known without a separator.
TEST(BarcodeObjectSettings, DataBarExpandedRowsWithoutSeparator) {
  auto o = Barcode(kSymDataBarExpanded, "0950110153000");
  o->aiCode = "01";
  o->aiData1 = "3";
  AddRow(*o, "3103", "000525", "", 0);
  AddRow(*o, "15", "271231", "", 0);
  DrawOnScreen(*o);
  EXPECT_EQ(o->generator.GetData(), "(01)09501101530003(3103)000525(15)271231");
}

}  // namespace
}  // namespace zt
