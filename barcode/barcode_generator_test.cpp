/*
 * Exercises the barcode generator through its public calls: default settings, the encoder classes
 * its two factories build, measurements, texts, the too-long verdict and drawn images. The first
 * tests look at single answers. The kept-symbol tests compare a generator that has already
 * answered questions with a fresh copy of the same settings, so a symbol reused after it went
 * stale shows up as a difference. SampleData supplies their data by id, and Operation turns a
 * question into text so that unlike answers compare the same way. Tests that build an encoder
 * through a factory release it themselves; the ordinary operations must leave none behind.
 */
#include "barcode/barcode_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/linear/code128.h"
#include "barcode/linear/two_of_five.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/graphics_capture.h"

using namespace zt;

namespace {

TEST(BarcodeGenerator, Defaults) {
  CBarcodeGenerator g;
  EXPECT_EQ(g.GetData(), "123");
  EXPECT_EQ(g.GetSymbology(), kSymCode39);
  EXPECT_DOUBLE_EQ(g.GetRatio(), 3.0);
  EXPECT_DOUBLE_EQ(g.GetModuleWidthSetting(), 10.0);
  EXPECT_DOUBLE_EQ(g.GetBarHeight(), 1.0);
  EXPECT_EQ(g.GetPositionX(), 20);
  EXPECT_EQ(g.GetPositionY(), 320);
  EXPECT_EQ(g.GetAddOn(), 2);
  EXPECT_EQ(g.GetQRErrorLevel(), 'M');
  EXPECT_EQ(g.GetQRMask(), 3);
  EXPECT_EQ(g.GetHIBCCheck(), 1);
  EXPECT_EQ(g.GetResized(), 1);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 33.33);
  EXPECT_EQ(g.GetTextFormat(), "");
  EXPECT_EQ(g.GetDrawParams(), nullptr);
  EXPECT_EQ(g.GetEncoder(), nullptr);
  // The braced list deduces one element type, so these getters must all return the same type for
  // the loop to compile. A setting whose default is not zero belongs with the separate checks
  // above.
  for (int32_t v : {g.GetRowHeight(), g.GetColumns(), g.GetRows(), g.GetErrorCorrectionLevel(), g.GetCheckDigit(),
                    g.GetTruncated(), g.GetDataMatrixShape(), g.GetDataMatrixFunctionCode(), g.GetAutoSize(),
                    g.GetAddOnTextMode(), g.GetISBNInputFormat(), g.GetISSNInputFormat(), g.GetUPCEInputFormat(),
                    g.GetDataBarLimitedInputFormat(), g.GetDataBar14InputFormat(), g.GetBearerBarType(),
                    g.GetBearerBarThickness(), g.GetQuietZone(), g.GetQRVersion(), g.GetISBNType(),
                    g.GetCircular(), g.GetAusPostFormat(), g.GetTrioptic(), g.GetStrictGS1()})
    EXPECT_EQ(v, 0);
}

// Both limits belong to the range: 25.0 and 70.0 are kept, while 24.99 and 70.01 give 33.33.
TEST(BarcodeGenerator, ApertureOutsideItsRangeFallsBack) {
  CBarcodeGenerator g;
  g.SetAperture(24.99);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 33.33);
  g.SetAperture(25.0);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 25.0);
  // The stored value is 25.0 at this point, so reading 33.33 afterwards shows that a rejected
  // value restores the default and does not merely leave the previous setting in place.
  g.SetAperture(70.01);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 33.33);
  g.SetAperture(70.0);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 70.0);
  // NaN compares false with both limits, so a check written as "below 25 or above 70" would let it
  // through. The setter has to accept only what lies inside the range.
  g.SetAperture(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(g.GetAperture(), 33.33);
}

// Ids 2 to 5 build the Code 128 encoder with code sets automatic, A, B and C.
TEST(EncoderFactories, Code128IdsChooseTheirCodeSet) {
  const std::pair<int32_t, int32_t> ids[] = {{kSymCode128, code128::kSetAuto},
                                             {kSymCode128A, code128::kSetA},
                                             {kSymCode128B, code128::kSetB},
                                             {kSymCode128C, code128::kSetC}};
  for (auto [id, codeSet] : ids) {
    CBarcodeGenerator g;
    g.SetData("12345678");
    g.CreateDataEncoder(id);
    // The cast gives null both when nothing was built and when the factory chose another class, so
    // the assertion below covers either case before the pointer is used.
    auto* data = dynamic_cast<CCode128Encoder*>(g.GetEncoder());
    ASSERT_NE(data, nullptr) << id;
    EXPECT_EQ(data->GetCodeSet(), codeSet) << id;
    g.ReleaseEncoder();

    // Rendered, the digits start in the given set; automatic picks C for them.
    g.CreateEncoder(id);
    auto* render = dynamic_cast<CCode128Encoder*>(g.GetEncoder());
    ASSERT_NE(render, nullptr) << id;
    // Code 128 gives its start characters A, B and C the values 103, 104 and 105, so the sum
    // relies on the set constants running 0, 1, 2 in that order. Automatic has no start character
    // of its own; for eight digits the expected one is that of set C, 105.
    int32_t expectedStart = 103 + (codeSet == code128::kSetAuto ? code128::kSetC : codeSet);
    EXPECT_EQ(render->GetSymbolValues().front(), expectedStart) << id;
    g.ReleaseEncoder();
  }
}

// The verdict and check digits must read data as the drawn symbol does.
TEST(EncoderFactories, BothFactoriesBuildTheSameClassForEveryId) {
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    CBarcodeGenerator g;
    g.SetSymbology(id);
    BarcodeDrawParams params;
    g.SetDrawParams(&params);
    g.CreateEncoder(id);
    const CBarcodeEncoder* render = g.GetEncoder();
    // Applying typeid to a dereferenced null pointer throws, hence the test for null first. An id
    // that builds nothing gives an empty name from both factories and so still counts as a match.
    // The name is copied into a string because the encoder is released before the comparison.
    std::string renderClass = render ? typeid(*render).name() : "";
    g.ReleaseEncoder();
    g.CreateDataEncoder(id);
    const CBarcodeEncoder* data = g.GetEncoder();
    std::string dataClass = data ? typeid(*data).name() : "";
    g.ReleaseEncoder();
    EXPECT_EQ(renderClass, dataClass) << id;
  }
}

// Ids outside 0..35 come from damaged label files; ids whose encoder is not in the program build nothing.
// Every operation then gives its neutral result and leaves no encoder behind.
TEST(EncoderFactories, UnknownIdsGiveNeutralResults) {
  // The values just below and just above the valid range, and one far beyond it.
  for (int32_t id : {-1, 36, 1000}) {
    CBarcodeGenerator g;
    g.SetSymbology(id);
    g.SetData("ABC");
    g.SetTextFormat("??");
    BarcodeDrawParams params;
    g.SetDrawParams(&params);
    g.Draw("caption");
    EXPECT_EQ(g.GetSymbolWidth(), 0);
    // Starting from -1 makes the zeros below meaningful: GetSymbolSize must write both outputs
    // even when there is no encoder to ask.
    int32_t w = -1, h = -1;
    g.GetSymbolSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(g.GetModuleWidth(), 0);
    EXPECT_EQ(g.GetText(), "");
    EXPECT_EQ(g.GetTopText(), "");
    EXPECT_EQ(g.IsDataTooLong(), 0);
    EXPECT_EQ(g.GetCheckDigitText(), "");
    EXPECT_EQ(g.GetEncoderModuleWidth(), 0);
    // Called directly, both factories must also leave the held encoder null, so no release follows
    // here.
    g.CreateEncoder(id);
    EXPECT_EQ(g.GetEncoder(), nullptr);
    g.CreateDataEncoder(id);
    EXPECT_EQ(g.GetEncoder(), nullptr);
  }
}

// The held encoder is checked after each call, not once at the end, so a failure points to the
// operation that left it behind.
TEST(BarcodeGenerator, NoEncoderOutlivesAnOperation) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128);
  g.SetData("ABC123");
  BarcodeDrawParams params;
  g.SetDrawParams(&params);
  g.GetSymbolWidth();
  EXPECT_EQ(g.GetEncoder(), nullptr);
  g.GetText();
  EXPECT_EQ(g.GetEncoder(), nullptr);
  g.GetTopText();
  EXPECT_EQ(g.GetEncoder(), nullptr);
  g.IsDataTooLong();
  EXPECT_EQ(g.GetEncoder(), nullptr);
  g.GetCheckDigitText();
  EXPECT_EQ(g.GetEncoder(), nullptr);
  g.CheckData();
  EXPECT_EQ(g.GetEncoder(), nullptr);
}

// Each two-dimensional family reports data it cannot hold through the generator; a linear symbol never does.
TEST(BarcodeGenerator, DataTooLongComesFromTheSymbolBuilt) {
  // Each row gives a character and two repeat counts, one that fits and one that does not. Data
  // Matrix is tested right at its limit: the largest symbol holds 1558 data codewords and a digit
  // pair takes one, so 3116 digits fill it and 3118 need 1559. The too-long counts for QR and
  // Micro QR are one digit above the largest numeric capacities, 7089 and 35.
  struct {
    int32_t id;
    char fill;
    size_t fitting;
    size_t tooLong;
  } cases[] = {{kSymQRCode, '1', 100, 7090}, {kSymMicroQR, '1', 20, 36},    {kSymDataMatrix, '1', 3116, 3118},
               {kSymPDF417, '1', 100, 2800}, {kSymMicroPDF417, 'A', 5, 40}, {kSymCode128, '1', 10, 300}};
  for (const auto& c : cases) {
    CBarcodeGenerator g;
    g.SetSymbology(c.id);
    g.SetColumns(1);  // the smallest MicroPDF417 size, 1 x 11
    g.SetRows(11);
    g.SetData(std::string(c.fitting, c.fill));
    EXPECT_EQ(g.IsDataTooLong(), 0) << c.id;
    g.SetData(std::string(c.tooLong, c.fill));
    EXPECT_EQ(g.IsDataTooLong(), c.id == kSymCode128 ? 0 : 1) << c.id;
    EXPECT_EQ(g.GetEncoder(), nullptr);
  }
}

TEST(BarcodeGenerator, MeasuresWithTheModuleWidthAndBarHeight) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128B);
  g.SetData("ABC");
  g.SetModuleWidth(15.0);
  g.SetBarHeight(500.0);
  EXPECT_EQ(g.GetModuleWidth(), 15);
  // Start, three letters, check character and stop are six characters of 11 modules, and the stop
  // pattern has 2 more: 68 modules of 15 units give 1020.
  EXPECT_EQ(g.GetSymbolWidth(), (6 * 11 + 2) * 15);
  int32_t w = 0, h = 0;
  g.GetSymbolSize(w, h);
  EXPECT_EQ(w, (6 * 11 + 2) * 15);
  EXPECT_EQ(h, 500);
  EXPECT_EQ(g.IsDataTooLong(), 0);
  EXPECT_EQ(g.GetTopText(), "");
}

// Unlike GetModuleWidth, which answers without the caller creating an encoder, this getter builds
// nothing: it gives 0 until an encoder is held. The width setting is cut to a whole number, not
// rounded, so 12.9 becomes 12.
TEST(BarcodeGenerator, GetEncoderModuleWidthReadsTheHeldEncoder) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128);
  g.SetModuleWidth(12.9);
  EXPECT_EQ(g.GetEncoderModuleWidth(), 0);
  g.CreateEncoder(g.GetSymbology());
  EXPECT_EQ(g.GetEncoderModuleWidth(), 12);
  g.ReleaseEncoder();
}

TEST(BarcodeGenerator, KeepsItsOwnCopyOfTheDrawParameters) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128);
  {
    // The record lives only in this inner block. The reads after it work only if the generator
    // copied the contents and did not keep the address.
    BarcodeDrawParams params;
    params.showCheckDigit = 1;
    g.SetDrawParams(&params);
    params.showCheckDigit = 0;  // the caller's later changes do not reach the generator
  }
  ASSERT_NE(g.GetDrawParams(), nullptr);
  g.SetData("ABC");
  // The trailing 1 is the check value. With start B it is 104 + 1*33 + 2*34 + 3*35 = 310, and 310
  // mod 103 = 1. It appears because showCheckDigit was 1 when the record was handed over.
  EXPECT_EQ(g.GetText(), "ABC1");
  // What a build writes into its record (the default font and brush) does not carry over.
  EXPECT_EQ(g.GetDrawParams()->font, nullptr);
  EXPECT_EQ(g.GetDrawParams()->barBrush, nullptr);
  g.SetDrawParams(nullptr);
  EXPECT_EQ(g.GetDrawParams(), nullptr);
}

TEST(BarcodeGenerator, FormatMaskGoesToEveryEncoder) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128);
  g.SetData("ABCDEF");
  // In the mask, ? passes the next data character, ^ drops one, and a backslash makes the
  // following character literal. Traced on ABCDEF: A and B pass, C is dropped, D passes, a literal
  // ? is inserted, E passes, and F follows unchanged because the mask has ended.
  g.SetTextFormat("??^?\\??");
  EXPECT_EQ(g.GetText(), "ABD?EF");
  EXPECT_EQ(g.GetTextFormat(), "??^?\\??");  // only the EAN/UPC family empties it
}

TEST(BarcodeGenerator, CopiesSettingsButNoEncoder) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128A);
  g.SetData("XYZ");
  g.SetQRErrorLevel('H');
  // The source holds an encoder while it is copied. The copy must start with none, otherwise two
  // generators would refer to the same object; only g releases it.
  g.CreateEncoder(g.GetSymbology());
  CBarcodeGenerator copy(g);
  EXPECT_EQ(copy.GetEncoder(), nullptr);
  EXPECT_EQ(copy.GetData(), "XYZ");
  EXPECT_EQ(copy.GetSymbology(), kSymCode128A);
  EXPECT_EQ(copy.GetQRErrorLevel(), 'H');
  g.ReleaseEncoder();
}

// ---- the built symbol kept between operations ----

using zt::testing::GreyImage;

// Data that each symbology reads as a real symbol.
std::string SampleData(int32_t id) {
  switch (id) {
    // Twelve digits, leaving the thirteenth, the check digit, to be computed. The weighted sum
    // with weights 1 and 3 is 89, so the check digit is 1.
    case kSymEAN13: return "400638133393";
    case kSymCodabar: return "A40156B";
    case kSymCode128: return "ZT-2026/Lot 00417abc";
    // Set A has no lowercase letters, so this sample stays in capitals, while the one for set B
    // mixes cases and the one for set C is an even run of digits.
    case kSymCode128A: return "ABC-123";
    case kSymCode128B: return "Abc-123";
    case kSymCode128C: return "12345678";
    case kSymCode93: return "CODE-93";
    case kSymPDF417: return "Serial 00417, best before 2027-01-31";
    case kSymUPCA: return "03600029145";
    case kSymISSN: return "0317847";
    case kSymISBN: return "978030640615";
    case kSymGS1_128: return "(01)09501101530003(10)AB12";
    case kSymUPCE: return "0123456";
    case kSymUPCExt2: return "12";
    case kSymUPCExt5: return "52495";
    case kSymPostnet: return "555551237";
    case kSymCode39ASCII: return "Code39+a";
    case kSymEAN8: return "5512345";
    case kSymS2OF5: return "123456";
    case kSymI2OF5: return "12345678";  // an even count: the symbol carries digit pairs
    case kSymCode39: return "CODE39";
    case kSymMSI: return "80523";
    case kSymDataBar14:
    case kSymDataBarTruncated:
    case kSymDataBarStacked:
    case kSymDataBarStackedOmni: return "(01)09501101530003";
    case kSymDataBarLimited: return "(01)15012345678907";
    case kSymDataMatrix: return "Zentagra 0123456789";
    case kSymQRCode: return "https://zentagra.example/lot/00417";
    case kSymHIBC: return "+A123BJC5D6E71";
    case kSymMicroQR: return "0123456789";
    case kSymAusPost: return "5956439111ABA 9";
    case kSymRoyalMail: return "LU17 8XE";
    case kSymUSPSOneCode: return "01234567094987654321";
    case kSymDataBarExpanded: return "(01)09501101530003(17)140704";
    case kSymMicroPDF417: return "ABC 123";
    default: return "12345";
  }
}

using Operation = std::function<std::string(CBarcodeGenerator&)>;

// Every operation that asks the built symbol, each giving its answer as text.
std::vector<Operation> Operations() {
  // Each answer starts with a word naming its question, so a mismatch is readable in the test
  // output. A new operation that reads the built symbol belongs in this list to be covered by the
  // repetition test.
  return {
      [](CBarcodeGenerator& g) { return "too long " + std::to_string(g.IsDataTooLong()); },
      [](CBarcodeGenerator& g) { return "width " + std::to_string(g.GetSymbolWidth()); },
      [](CBarcodeGenerator& g) {
        int32_t w = 0, h = 0;
        g.GetSymbolSize(w, h);
        return "size " + std::to_string(w) + " x " + std::to_string(h);
      },
      [](CBarcodeGenerator& g) { return "module " + std::to_string(g.GetModuleWidth()); },
      [](CBarcodeGenerator& g) { return "text " + g.GetText(); },
      [](CBarcodeGenerator& g) { return "top " + g.GetTopText(); },
      [](CBarcodeGenerator& g) { return "check " + g.GetCheckDigitText(); },
  };
}

// Runs every operation twice on one generator; each answer must be the one a fresh copy of the starting
// generator gives to that operation alone.
void ExpectRepeatedOperationsMatchFresh(const CBarcodeGenerator& start, const std::string& label) {
  CBarcodeGenerator g(start);
  const std::vector<Operation> ops = Operations();
  // In the first round each operation follows only those before it in the list; in the second it
  // follows all of them, including itself. An answer that depends on what was asked earlier
  // therefore differs from the fresh one.
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < ops.size(); ++i) {
      // A new copy for every single operation, since a shared one would itself carry a symbol kept
      // from the previous question.
      CBarcodeGenerator fresh(start);
      EXPECT_EQ(ops[i](g), ops[i](fresh)) << label << ", operation " << i << ", round " << round;
    }
}

TEST(BarcodeGeneratorKeptSymbol, RepeatedOperationsMatchAFreshGeneratorForEveryId) {
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    CBarcodeGenerator start;
    start.SetSymbology(id);
    start.SetData(SampleData(id));
    start.SetModuleWidth(15.0);
    start.SetBarHeight(900.0);
    start.SetRowHeight(3);
    start.SetErrorCorrectionLevel(-1);
    ExpectRepeatedOperationsMatchFresh(start, "id " + std::to_string(id) + " without a record");

    // A record without graphics, fitting the symbol to its bounds.
    BarcodeDrawParams params;
    // Stretching makes the module width depend on the bounds and not only on the setting, so the
    // same comparison is repeated with the symbol built a second way.
    params.stretchToFit = 1;
    params.showCheckDigit = 1;
    params.bounds = RectL{100, 200, 4099, 1399};
    start.SetDrawParams(&params);
    ExpectRepeatedOperationsMatchFresh(start, "id " + std::to_string(id) + " stretched");
  }
}

// A label drawing: the record is set, the size questions are asked, then the symbol is drawn; the image must
// be the one a fresh generator draws without the questions, and a second drawing must repeat it.
GreyImage DrawAsALabel(CBarcodeGenerator& g, bool askFirst) {
  constexpr float kPixelsPerTwip = 0.1f;
  zt::Bitmap bitmap(520, 220);
  {
    // The inner block ends the life of the graphics object before the bitmap is read back at the
    // end.
    zt::Graphics graphics(bitmap);
    graphics.Clear(zt::Color::White());
    graphics.SetPageUnit(zt::Unit::Pixel);
    // Maps label units, with y growing upwards, to pixels, with y growing downwards: x' = 10 +
    // 0.1x and y' = 210 - 0.1y. The corner (4999, 1999) lands at about (510, 10), so the bounds
    // fill the 520 x 220 bitmap except for a margin of 10 pixels.
    graphics.SetTransform(zt::Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, 10, 210));
    zt::SolidBrush black(zt::Color::Black());
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    params.showText = 1;
    params.stretchToFit = 1;
    params.bounds = RectL{0, 0, 4999, 1999};
    g.SetDrawParams(&params);
    if (askFirst) {
      g.IsDataTooLong();
      int32_t w = 0, h = 0;
      g.GetSymbolSize(w, h);
      g.GetSymbolWidth();
      g.GetText();
    }
    g.Draw("");
    // The record holds the addresses of the graphics and brush above, which die with this block,
    // so it has to be dropped before the block ends.
    g.SetDrawParams(nullptr);
  }
  return zt::testing::ToGrey(bitmap);
}

TEST(BarcodeGeneratorKeptSymbol, DrawingAfterTheSizeQuestionsMatchesAFreshDrawing) {
  for (int32_t id : {kSymCode128, kSymEAN13, kSymEAN8, kSymI2OF5, kSymQRCode, kSymMicroQR, kSymDataMatrix,
                     kSymPDF417, kSymMicroPDF417, kSymDataBar14, kSymDataBarStacked, kSymPostnet, kSymISBN}) {
    CBarcodeGenerator start;
    start.SetSymbology(id);
    start.SetData(SampleData(id));
    start.SetModuleWidth(15.0);
    start.SetBarHeight(900.0);
    start.SetRowHeight(3);
    // A MicroPDF417 symbol has the size the label gives it; without one no data fits.
    if (id == kSymMicroPDF417) {
      start.SetColumns(2);
      start.SetRows(8);
    }
    CBarcodeGenerator fresh(start), asked(start);
    const GreyImage expected = DrawAsALabel(fresh, false);
    // Two blank images would compare equal, so the reference must contain at least one dark pixel
    // before it is used.
    ASSERT_TRUE(std::any_of(expected.pixels.begin(), expected.pixels.end(), [](uint8_t p) { return p < 128; }))
        << id << " drew nothing";
    EXPECT_EQ(DrawAsALabel(asked, true).pixels, expected.pixels) << id;
    // The same generator draws once more, now with a new graphics object and brush. Whatever it
    // kept from the first drawing must not depend on those of the earlier call, which no longer
    // exist.
    EXPECT_EQ(DrawAsALabel(asked, true).pixels, expected.pixels) << id << ", drawn again";
  }
}

// One row of the test below: the starting symbology, the setting to alter, and the question that
// reveals it. The question has to give a different answer after the change, because the test
// demands that too. The prepare step may be left out and is then null.
struct SettingChange {
  const char* name;
  int32_t id;
  std::function<void(CBarcodeGenerator&)> change;
  Operation observe;
  std::function<void(CBarcodeGenerator&)> prepare = nullptr;  // settings of the start beyond the common ones
};

std::string Width(CBarcodeGenerator& g) { return std::to_string(g.GetSymbolWidth()); }
std::string Size(CBarcodeGenerator& g) {
  int32_t w = 0, h = 0;
  g.GetSymbolSize(w, h);
  return std::to_string(w) + " x " + std::to_string(h);
}
std::string Text(CBarcodeGenerator& g) { return g.GetText(); }

TEST(BarcodeGeneratorKeptSymbol, ChangingASettingAfterAnOperationChangesTheResult) {
  // Settings that alter height but not width are observed through Size, and those that alter only
  // the caption through Text. The quiet zone row first selects a rectangular bearer bar, the state
  // in which its width is expected to react.
  const std::vector<SettingChange> changes = {
      {"data", kSymCode128, [](CBarcodeGenerator& g) { g.SetData("Other text, longer"); }, Width},
      {"symbology", kSymCode128, [](CBarcodeGenerator& g) { g.SetSymbology(kSymCode39); }, Width},
      {"module width", kSymCode128, [](CBarcodeGenerator& g) { g.SetModuleWidth(20.0); }, Width},
      {"bar height", kSymCode128, [](CBarcodeGenerator& g) { g.SetBarHeight(400.0); }, Size},
      {"ratio", kSymCode39, [](CBarcodeGenerator& g) { g.SetRatio(2.0); }, Width},
      {"check digit", kSymCode39, [](CBarcodeGenerator& g) { g.SetCheckDigit(1); }, Width},
      {"text format", kSymCode128, [](CBarcodeGenerator& g) { g.SetTextFormat("??^?"); }, Text},
      {"HIBC check", kSymHIBC, [](CBarcodeGenerator& g) { g.SetHIBCCheck(0); }, Text},
      {"add-on", kSymEAN13, [](CBarcodeGenerator& g) { g.SetAddOn(1); }, Width},
      {"QR level", kSymQRCode, [](CBarcodeGenerator& g) { g.SetQRErrorLevel('H'); }, Width},
      {"QR version", kSymQRCode, [](CBarcodeGenerator& g) { g.SetQRVersion(10); }, Width},
      {"Data Matrix shape", kSymDataMatrix, [](CBarcodeGenerator& g) { g.SetDataMatrixShape(1); }, Width},
      {"PDF417 columns", kSymPDF417, [](CBarcodeGenerator& g) { g.SetColumns(8); }, Width},
      {"PDF417 row height", kSymPDF417, [](CBarcodeGenerator& g) { g.SetRowHeight(5); }, Size},
      {"quiet zone", kSymI2OF5, [](CBarcodeGenerator& g) { g.SetQuietZone(10); }, Width,
       [](CBarcodeGenerator& g) { g.SetBearerBarType(CI2OF5Encoder::bearerRectangle); }},
      {"AusPost format", kSymAusPost, [](CBarcodeGenerator& g) { g.SetAusPostFormat(1); }, Width},
      {"record", kSymCode128,
       [](CBarcodeGenerator& g) {
         // This record is local to the lambda and gone when it returns, which relies on the
         // generator taking its own copy. The bounds must lead to a module width other than the 15
         // set at the start, or the answer would not change.
         BarcodeDrawParams params;
         params.stretchToFit = 1;
         params.bounds = RectL{0, 0, 7999, 999};
         g.SetDrawParams(&params);
       },
       [](CBarcodeGenerator& g) { return std::to_string(g.GetModuleWidth()); }},
      {"record dropped", kSymCode128, [](CBarcodeGenerator& g) { g.SetDrawParams(nullptr); },
       [](CBarcodeGenerator& g) { return std::to_string(g.GetModuleWidth()); },
       [](CBarcodeGenerator& g) {
         // Here the fitted width comes first and dropping the record has to bring back the plain
         // setting, so these bounds too must give something other than 15.
         BarcodeDrawParams narrow;
         narrow.stretchToFit = 1;
         narrow.bounds = RectL{0, 0, 2999, 999};
         g.SetDrawParams(&narrow);
       }},
  };
  for (const SettingChange& c : changes) {
    CBarcodeGenerator start;
    start.SetSymbology(c.id);
    start.SetData(SampleData(c.id));
    start.SetModuleWidth(15.0);
    start.SetBarHeight(900.0);
    start.SetRowHeight(3);
    start.SetErrorCorrectionLevel(-1);
    if (c.prepare) c.prepare(start);

    CBarcodeGenerator g(start);
    // Asking before the change gives the generator a built symbol to keep, which is what the
    // change must then make obsolete.
    const std::string before = c.observe(g);
    c.change(g);
    const std::string after = c.observe(g);
    CBarcodeGenerator fresh(start);
    // The reference receives the change before it is asked anything, so its answer cannot come
    // from an older symbol.
    c.change(fresh);
    EXPECT_EQ(after, c.observe(fresh)) << c.name;
    // Without this check a row whose setting has no effect on the observed answer would pass the
    // comparison above even with a stale symbol.
    EXPECT_NE(after, before) << c.name;
  }
}

TEST(BarcodeGeneratorKeptSymbol, CopiesDoNotShareTheBuiltSymbol) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128);
  g.SetData("ABC");
  g.SetModuleWidth(15.0);
  // Asked before copying, so g already has a built symbol when the copy is made. The width is 68
  // modules of 15 units, 1020.
  const int32_t width = g.GetSymbolWidth();
  CBarcodeGenerator copy(g);
  copy.SetData("ABCDEF");
  // Three more letters add three characters of 11 modules at 15 units: 1020 + 495 = 1515.
  EXPECT_EQ(copy.GetSymbolWidth(), width + 3 * 11 * 15);
  EXPECT_EQ(g.GetSymbolWidth(), width);
  g.SetModuleWidth(10.0);
  EXPECT_EQ(copy.GetSymbolWidth(), width + 3 * 11 * 15);

  // An assigned generator answers with the settings it was given, not with the symbol it had built.
  CBarcodeGenerator assigned;
  assigned.SetSymbology(kSymCode128);
  assigned.SetData("ABCDEFGHIJ");
  assigned.SetModuleWidth(15.0);
  // Builds a symbol for ten letters, (13 * 11 + 2) * 15 = 2175 units wide, so that the assignment
  // has an older result to replace; afterwards the width must be 1515.
  assigned.GetSymbolWidth();
  assigned = copy;
  EXPECT_EQ(assigned.GetSymbolWidth(), width + 3 * 11 * 15);
  EXPECT_EQ(assigned.GetText(), "ABCDEF");
}

}  // namespace
