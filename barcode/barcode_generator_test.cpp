#include "barcode/barcode_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>

#include "barcode/barcode_encoder.h"
#include "barcode/linear/code128.h"
#include "barcode/symbology_table.h"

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
  for (int32_t v : {g.GetRowHeight(), g.GetColumns(), g.GetRows(), g.GetErrorCorrectionLevel(), g.GetCheckDigit(),
                    g.GetTruncated(), g.GetDataMatrixShape(), g.GetDataMatrixFunctionCode(), g.GetAutoSize(),
                    g.GetAddOnTextMode(), g.GetISBNInputFormat(), g.GetISSNInputFormat(), g.GetUPCEInputFormat(),
                    g.GetDataBarLimitedInputFormat(), g.GetDataBar14InputFormat(), g.GetBearerBarType(),
                    g.GetBearerBarThickness(), g.GetQuietZone(), g.GetQRVersion(), g.GetISBNType(),
                    g.GetCircular(), g.GetAusPostFormat(), g.GetTrioptic(), g.GetStrictGS1()})
    EXPECT_EQ(v, 0);
}

TEST(BarcodeGenerator, ApertureOutsideItsRangeFallsBack) {
  CBarcodeGenerator g;
  g.SetAperture(24.99);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 33.33);
  g.SetAperture(25.0);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 25.0);
  g.SetAperture(70.01);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 33.33);
  g.SetAperture(70.0);
  EXPECT_DOUBLE_EQ(g.GetAperture(), 70.0);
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
    auto* data = dynamic_cast<CCode128Encoder*>(g.GetEncoder());
    ASSERT_NE(data, nullptr) << id;
    EXPECT_EQ(data->GetCodeSet(), codeSet) << id;
    g.ReleaseEncoder();

    // Rendered, the digits start in the given set; automatic picks C for them.
    g.CreateEncoder(id);
    auto* render = dynamic_cast<CCode128Encoder*>(g.GetEncoder());
    ASSERT_NE(render, nullptr) << id;
    int32_t expectedStart = 103 + (codeSet == code128::kSetAuto ? code128::kSetC : codeSet);
    EXPECT_EQ(render->GetSymbolValues().front(), expectedStart) << id;
    g.ReleaseEncoder();
  }
}

// Validation and check digits must read data as the drawn symbol does.
TEST(EncoderFactories, BothFactoriesBuildTheSameClassForEveryId) {
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    CBarcodeGenerator g;
    g.SetSymbology(id);
    BarcodeDrawParams params;
    g.SetDrawParams(&params);
    g.CreateEncoder(id);
    const CBarcodeEncoder* render = g.GetEncoder();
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
  for (int32_t id : {-1, 36, 1000}) {
    CBarcodeGenerator g;
    g.SetSymbology(id);
    g.SetData("ABC");
    g.SetTextFormat("??");
    BarcodeDrawParams params;
    g.SetDrawParams(&params);
    g.Draw("caption");
    EXPECT_EQ(g.GetSymbolWidth(), 0);
    int32_t w = -1, h = -1;
    g.GetSymbolSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(g.GetModuleWidth(), 0);
    EXPECT_EQ(g.GetText(), "");
    EXPECT_EQ(g.GetTopText(), "");
    EXPECT_EQ(g.IsDataTooLong(), 0);
    EXPECT_EQ(g.GetCheckDigitText(), "");
    EXPECT_EQ(g.ValidateData("XYZ", 0), "");
    EXPECT_EQ(g.GetData(), "XYZ");
    EXPECT_EQ(g.GetEncoderModuleWidth(), 0);
    g.CreateEncoder(id);
    EXPECT_EQ(g.GetEncoder(), nullptr);
    g.CreateDataEncoder(id);
    EXPECT_EQ(g.GetEncoder(), nullptr);
  }
}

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
  g.ValidateData("x", 0);
  EXPECT_EQ(g.GetEncoder(), nullptr);
  EXPECT_THROW(g.ValidateData(std::string(300, 'x'), 1), CBarcodeException);
  EXPECT_EQ(g.GetEncoder(), nullptr);
}

// Each two-dimensional family reports data it cannot hold through the generator; a linear symbol never does.
TEST(BarcodeGenerator, DataTooLongComesFromTheSymbolBuilt) {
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

TEST(BarcodeGenerator, ValidateDataStoresTheDataAndReturnsTheValidatedText) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128C);
  EXPECT_EQ(g.ValidateData("12a345", 0), "012345");
  EXPECT_EQ(g.GetData(), "12a345");
  EXPECT_EQ(g.ValidateData("1234", 1), "");
  EXPECT_EQ(g.GetData(), "1234");
}

TEST(BarcodeGenerator, MeasuresWithTheModuleWidthAndBarHeight) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128B);
  g.SetData("ABC");
  g.SetModuleWidth(15.0);
  g.SetBarHeight(500.0);
  EXPECT_EQ(g.GetModuleWidth(), 15);
  EXPECT_EQ(g.GetSymbolWidth(), (6 * 11 + 2) * 15);
  int32_t w = 0, h = 0;
  g.GetSymbolSize(w, h);
  EXPECT_EQ(w, (6 * 11 + 2) * 15);
  EXPECT_EQ(h, 500);
  EXPECT_EQ(g.IsDataTooLong(), 0);
  EXPECT_EQ(g.GetTopText(), "");
}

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
    BarcodeDrawParams params;
    params.showCheckDigit = 1;
    g.SetDrawParams(&params);
    params.showCheckDigit = 0;  // the caller's later changes do not reach the generator
  }
  ASSERT_NE(g.GetDrawParams(), nullptr);
  g.SetData("ABC");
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
  g.SetTextFormat("??^?\\??");
  EXPECT_EQ(g.GetText(), "ABD?EF");
  EXPECT_EQ(g.GetTextFormat(), "??^?\\??");  // only the EAN/UPC family empties it
}

TEST(BarcodeGenerator, CopiesSettingsButNoEncoder) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymCode128A);
  g.SetData("XYZ");
  g.SetQRErrorLevel('H');
  g.CreateEncoder(g.GetSymbology());
  CBarcodeGenerator copy(g);
  EXPECT_EQ(copy.GetEncoder(), nullptr);
  EXPECT_EQ(copy.GetData(), "XYZ");
  EXPECT_EQ(copy.GetSymbology(), kSymCode128A);
  EXPECT_EQ(copy.GetQRErrorLevel(), 'H');
  g.ReleaseEncoder();
}

}  // namespace
