#include "barcode/linear/ean_upc_composite_rules.h"

#include <gtest/gtest.h>

namespace zt::eanupc {
namespace {

TEST(EanUpcCompositeRules, CompositeValidation) {
  struct Case { int main; int addOn; int isbnType; int isbnFormat; int issnFormat; int upceFormat; const char* data;
                const char* out; };
  const Case cases[] = {
      {kMainEAN13, kAddOnTwo, 0, 0, 0, 0, "1234567890123", "01234567890123"},
      {kMainEAN13, kAddOnFive, 0, 0, 0, 0, "", "00000000000000000"},
      {kMainEAN13, kAddOnTwo, 0, 0, 0, 0, "123456789012345678", "12345678901234"},
      {kMainISBN, kAddOnFive, 1, 1, 0, 0, "316148410", "97800000316148410"},
      {kMainISBN, kAddOnTwo, 0, 0, 0, 0, "9783161484100", "97803161484100"},
      {kMainISBN, kAddOnTwo, 2, 1, 0, 0, "", "97800000000000"},
      {kMainISBN, kAddOnTwo, 3, 1, 0, 0, "1", "97900000000001"},
      {kMainISSN, kAddOnTwo, 0, 0, 0, 0, "", "97700000000000"},
      {kMainISSN, kAddOnFive, 0, 0, 1, 0, "03178471", "97700000003178471"},
      {kMainUPCA, kAddOnTwo, 0, 0, 0, 0, "03600029145212", "0360002914521"},
      {kMainUPCA, kAddOnFive, 0, 0, 0, 0, "", "0000000000000000"},
      {kMainEAN8, kAddOnTwo, 0, 0, 0, 0, "", "0000000000"},
      {kMainEAN8, kAddOnTwo, 0, 0, 0, 0, "96385071", "096385071"},
      {kMainEAN8, kAddOnFive, 0, 0, 0, 0, "", "0000000000000"},
      {kMainUPCE, kAddOnFive, 0, 0, 0, 0, "0123456789012345", "0000000000000000"},
      {kMainUPCE, kAddOnTwo, 0, 0, 0, 0, "0421000052612", "0421000052612"},
      {kMainUPCE, kAddOnTwo, 0, 0, 0, 0, "2123450000712", "0000000000000"},
      {kMainUPCE, kAddOnTwo, 0, 0, 0, 1, "012345678", "12345678"},
      {kMainUPCE, kAddOnFive, 0, 0, 0, 1, "", "00000000000"},
      {kMainUPCE, kAddOnTwo, 0, 0, 0, 1, "1234567890", "23456789"},
      {7, kAddOnTwo, 0, 0, 0, 0, "123", ""},
  };
  for (const auto& c : cases) {
    CompositeOptions o{c.main, c.addOn, c.isbnType, c.isbnFormat, c.issnFormat, c.upceFormat};
    EXPECT_EQ(LenientCompositeData(c.data, o), c.out) << c.main << " " << c.data;
  }
}

TEST(EanUpcCompositeRules, CompositeStrictValidation) {
  CompositeOptions isbn{kMainISBN, kAddOnTwo};
  EXPECT_EQ(StrictCompositeError("97812345678901", isbn), 0);
  EXPECT_EQ(StrictCompositeError("96812345678901", isbn), 4);
  EXPECT_EQ(StrictCompositeError("9781234567890", isbn), 2);
  EXPECT_EQ(StrictCompositeError("978123456789012", isbn), 1);
  CompositeOptions issn{kMainISSN, kAddOnFive};
  EXPECT_EQ(StrictCompositeError("97712345678901234", issn), 0);
  EXPECT_EQ(StrictCompositeError("97812345678901234", issn), 4);
  CompositeOptions upce{kMainUPCE, kAddOnTwo};
  EXPECT_EQ(StrictCompositeError("0421000052612", upce), 0);
  EXPECT_EQ(StrictCompositeError("0123456789012", upce), 4);
  CompositeOptions ean8{kMainEAN8, kAddOnTwo};
  EXPECT_EQ(StrictCompositeError("96385071a", ean8), 4);
}

TEST(EanUpcCompositeRules, AddOnPlacementByTextMode) {
  struct Case { int mode; int placement; int lower; int upper; };
  const Case cases[] = {
      {0, 0, 100, 900}, {1, 1, 100, 900}, {2, 1, 100, 849}, {3, 1, 151, 900},
      {4, 1, 75, 900},  {5, 0, 100, 849}, {6, 1, 100, 900}, {-1, 1, 100, 900},
  };
  for (const auto& c : cases) {
    AddOnVertical v = PlaceAddOnVertically(c.mode, 1, 100, 900, 51);
    EXPECT_EQ(v.placement, c.placement) << c.mode;
    EXPECT_EQ(v.lower, c.lower) << c.mode;
    EXPECT_EQ(v.upper, c.upper) << c.mode;
  }
  EXPECT_EQ(PlaceAddOnVertically(4, 0, 100, 900, -51).lower, 125) << "division toward zero";
}

TEST(EanUpcCompositeRules, MainWidthShares) {
  // The main symbol's modules over the pair's: main, gap of 8, add-on of 20 or 47.
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainEAN13, kAddOnTwo), 95.0 / 123);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainISBN, kAddOnFive), 95.0 / 150);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainUPCA, kAddOnTwo), 95.0 / 123);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainUPCE, kAddOnFive), 51.0 / 106);
  EXPECT_DOUBLE_EQ(MainWidthShare(kMainEAN8, kAddOnTwo), 67.0 / 95);
}

}  // namespace
}  // namespace zt::eanupc
