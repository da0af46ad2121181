#include "view/resident_font_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/label_object.h"
#include "print/native/thermal_printer_tables.h"

namespace zt {
namespace {

TEST(SnapToResidentFontSize, LastListedSizeNotAboveTheWantedOne) {
  CThermalPrinterTables tables;
  tables.BuildResidentFontTable();
  CLabelObject object;
  object.viewValue2 = 0x0101;  // printer class 1 in the low byte
  object.printerFont = MakeLogFont(10, "Standard");
  std::vector<const ResidentFontEntry*> entries;
  tables.GetResidentFontEntries(1, "Standard", &entries);
  ASSERT_GE(entries.size(), 3u);
  std::vector<int32_t> sizes;
  for (const auto* e : entries) sizes.push_back(e->size);
  ASSERT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));

  struct Case {
    const char* name;
    int32_t wanted, expected;
  };
  const Case cases[] = {
      {"exactly the first", sizes[0], sizes[0]},
      {"below every size takes the first", sizes[0] - 1, sizes[0]},
      {"between two takes the lower", sizes[2] - 1, sizes[1]},
      {"exactly the third", sizes[2], sizes[2]},
      {"above every size takes the last", sizes.back() + 100, sizes.back()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SnapToResidentFontSize(tables, object, c.wanted), c.expected);
  }
}

TEST(SnapToResidentFontSize, WithoutListedSizesTheWantedSizeStays) {
  CThermalPrinterTables tables;
  tables.BuildResidentFontTable();
  CLabelObject object;
  object.printerFont = MakeLogFont(10, "Standard");
  object.viewValue2 = 0;  // not a printer of the family
  EXPECT_EQ(SnapToResidentFontSize(tables, object, 17), 17);
  object.viewValue2 = 1;
  object.printerFont = MakeLogFont(10, "No Such Font");
  EXPECT_EQ(SnapToResidentFontSize(tables, object, 17), 17);
}

}  // namespace
}  // namespace zt
