// docs/barcode-data.md is what the entry rows say: the build writes the page from the rows
// (tools/make_barcode_data_page.cpp), and the checked-in page must be that page byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace zt {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " cannot be read";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BarcodeDataPage, TheCheckedInPageIsWhatTheRowsWrite) {
  const std::string written = Contents(ZENTAGRA_BARCODE_DATA_PAGE);
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(Contents(std::string(ZENTAGRA_SOURCE_DIR) + "/docs/barcode-data.md"), written)
      << "the entry rows changed: build/make_barcode_data_page docs/barcode-data.md";
}

}  // namespace
}  // namespace zt
