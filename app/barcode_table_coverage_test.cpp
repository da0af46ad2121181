// Every symbology choice has its table in the test of exact data through the program, or waits on the one list
// below for its encoder to carry exactly its data (until then a table would hold the repairs the encoder still
// makes). A symbology leaves the list when its table is added.
#include <map>
#include <string>

#include "app/barcode_table_testing.h"

namespace zt {
namespace {

const std::map<int32_t, std::string> kWaiting = {};

TEST(BarcodeTableCoverage, EverySymbologyHasItsTableOrWaitsForItsEncoder) {
  for (int32_t symbology = 0; symbology < kSymbologyCount; ++symbology) {
    const bool tabled = testing::TabledSymbologies().count(symbology) > 0;
    const bool waiting = kWaiting.count(symbology) > 0;
    EXPECT_TRUE(tabled || waiting) << "symbology " << symbology << " has no table";
    EXPECT_FALSE(tabled && waiting) << "symbology " << symbology << " has its table: it waits no longer";
  }
}

}  // namespace
}  // namespace zt
