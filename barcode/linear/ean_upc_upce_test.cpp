/*
 * Checks the UPC-E check digit text by input format: one number given in three forms yields 4 each
 * time, and five digits in format 100 yield the text -100.
 */
#include "barcode/linear/ean_upc_upce.h"

#include <gtest/gtest.h>

#include "barcode/linear/ean_upc_encoder_test_support.h"

namespace {

using namespace zt::eanupc::testing;

TEST(UpcEEncoder, UpcECheckDigitByInputFormat) {
  struct Case { int format; const char* data; const char* check; };
  const Case cases[] = {
      {0, "04210000526", "4"}, {1, "425261", "4"}, {100, "425261", "4"}, {100, "0425261", "4"},
      {100, "12345", "-100"},
  };
  for (const auto& c : cases) {
    CUPCEEncoder e;
    e.SetInputFormat(c.format);
    e.SetData(c.data);
    EXPECT_EQ(e.GetCheckDigitText(), c.check) << c.format << " " << c.data;
  }
}

}  // namespace
