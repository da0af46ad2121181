/*
 * Checks that book and serial symbols give up bar height for a line of their own text, using an
 * EAN-13 encoder with the same data as the yardstick, and that the text follows the number's type.
 */
#include "barcode/linear/ean_upc_book.h"

#include <gtest/gtest.h>

#include "barcode/linear/ean_upc_encoder_test_support.h"

namespace {

using namespace zt::eanupc::testing;

TEST(BookNumberEncoders, BookNumbersTakeASecondTextLine) {
  for (int placement : {textPlacementBottom, textPlacementTop}) {
    Canvas c(5000, 2000);
    c.SetBounds(kLeft, kBottom, 1425, kHeight);
    c.params.textPlacement = placement;
    auto ean = Plain<CEAN13Encoder>()("978030640615", &c.params);
    auto isbn = Plain<CISBNEncoder>()("978030640615", &c.params);
    const int h = CEANUPCFamilyEncoder::MeasureFirstCharHeight(&c.params, "A");
    const float offset = static_cast<float>(0.03 * 1440.0);
    ASSERT_GT(h, 0);
    // 0.03 inch is 43.2 twips, and the height is truncated after that is taken off, while the
    // origin moves by a truncated 43: a height of 1000 becomes 956 before h, not 957.
    EXPECT_EQ(isbn->GetBarHeight(), static_cast<int>(static_cast<float>(ean->GetBarHeight()) - offset) - h);
    EXPECT_EQ(isbn->GetOriginY() - ean->GetOriginY(), placement == textPlacementTop ? h + static_cast<int>(offset) : 0);
  }
  BarcodeDrawParams hidden;
  auto plain = Plain<CEAN13Encoder>()("978030640615", &hidden);
  auto isbn = Plain<CISBNEncoder>()("978030640615", &hidden);
  EXPECT_EQ(isbn->GetBarHeight(), plain->GetBarHeight()) << "no second line without text";
}

TEST(BookNumberEncoders, BookAndSerialTopTexts) {
  BarcodeDrawParams none;
  CISBNEncoder isbn;
  isbn.SetISBNType(1);
  isbn.Setup({.checkDigit = 1,
              .data = "978030640615",
              .moduleWidth = kModule,
              .barHeight = 1.0,
              .ratio = 3.0,
              .params = &none});
  EXPECT_EQ(isbn.GetTopText(), "ISBN 978-0-306-40615-7");
  // No second Setup is made: the stored digits are read again, and the M takes the place of the
  // first four, 9780.
  isbn.SetISBNType(3);
  EXPECT_EQ(isbn.GetTopText(), "ISMN M-3064-0615-7") << "the type is read afresh on every call";
  CISSNEncoder issn;
  issn.Setup({.checkDigit = 1,
              .data = "977003178700",
              .moduleWidth = kModule,
              .barHeight = 1.0,
              .ratio = 3.0,
              .params = &none});
  EXPECT_EQ(issn.GetTopText(), "ISSN 0031-787X");
  // The symbol keeps its own check digit 3, apart from the X of the ISSN.
  EXPECT_EQ(issn.GetText(0, 1), "9770031787003");
}

TEST(BookNumberEncoders, BookNumberTextIsDrawn) {
  Canvas c(5000, 2000);
  c.SetBounds(kLeft, kBottom, 1425, kHeight);
  Plain<CISSNEncoder>()("977031784700", &c.params)->Draw();
  const int top = kBottom + kHeight - 1;
  EXPECT_GT(c.CountDark(kLeft, top - 150, kLeft + 1425, top), 0) << "ISSN line above the bars";
}

}  // namespace
