/*
 * Checks the snapping against the built resident font table. The first test reads the listed sizes
 * and derives most wanted values from them, with a few fixed numbers besides; the second departs
 * from a snapping text in one respect at a time and expects the wanted size back.
 */
#include "view/resident_font_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/label_object.h"
#include "print/native/thermal_printer_tables.h"

namespace zt {
namespace {

// Meets each condition on the object for snapping, provided face is not empty; the tests then
// change single fields.
std::unique_ptr<CLabelObject> ResidentText(const char* face) {
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindText;
  object->usePrinterFont = 1;
  object->textFont.SetFaceName(face);
  return object;
}

TEST(SnapToResidentFontSize, LastListedSizeNotAboveTheWantedOne) {
  CThermalPrinterTables tables;
  // The table is filled by this call, so it comes before any lookup.
  tables.BuildResidentFontTable();
  const std::unique_ptr<CLabelObject> text = ResidentText("Standard");
  const CLabelObject& object = *text;
  std::vector<const ResidentFontEntry*> entries;
  tables.GetResidentFontEntries(1, "Standard", &entries);
  // The cases below index up to sizes[2].
  ASSERT_GE(entries.size(), 3u);
  std::vector<int32_t> sizes;
  for (const auto* e : entries) sizes.push_back(e->size);
  // Taking the last entry not above the wanted size equals taking the nearest lower one only in
  // ascending order, which the expected values assume.
  ASSERT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));

  struct Case {
    const char* name;
    int32_t wanted, expected;
  };
  // One less than sizes[2] must land on sizes[1], and one less than sizes[0] finds no fitting
  // entry and falls back to the first. With the fixed numbers, 25 gives 19 because the next listed
  // size is already above 25.
  const Case cases[] = {
      {"exactly the first", sizes[0], sizes[0]},
      {"below every size takes the first", sizes[0] - 1, sizes[0]},
      {"between two takes the lower", sizes[2] - 1, sizes[1]},
      {"exactly the third", sizes[2], sizes[2]},
      {"above every size takes the last", sizes.back() + 100, sizes.back()},
      // The sizes of "Standard" in class 1, as the printer lists them.
      {"25 points", 25, 19},
      {"5 points", 5, 11},
      {"100 points", 100, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SnapToResidentFontSize(tables, 1, object, c.wanted), c.expected);
  }
}

TEST(SnapToResidentFontSize, WithoutListedSizesTheWantedSizeStays) {
  CThermalPrinterTables tables;
  tables.BuildResidentFontTable();
  auto object = ResidentText("Standard");
  // Class 0 yields no entries for a face that class 1 does list, so 17 comes back through the
  // empty-list path.
  EXPECT_EQ(SnapToResidentFontSize(tables, 0, *object, 17), 17);  // not a printer of the family
  object->textFont.SetFaceName("No Such Font");
  EXPECT_EQ(SnapToResidentFontSize(tables, 1, *object, 17), 17);
  // A fresh object restores the valid face, leaving the printer font flag as the sole reason not
  // to snap.
  object = ResidentText("Standard");
  object->usePrinterFont = 0;
  EXPECT_EQ(SnapToResidentFontSize(tables, 1, *object, 17), 17);  // drawn with the program's fonts
  object = ResidentText("Standard");
  object->kind = kindBarcode;
  EXPECT_EQ(SnapToResidentFontSize(tables, 1, *object, 17), 17);
  // The resident face is the text font's; the stored printer font record does not count.
  object = ResidentText("");
  // The record names a listed font, so a lookup that used it would snap 17 to a listed size
  // instead of returning it.
  object->printerFont = MakeLogFont(10, "Standard");
  EXPECT_EQ(SnapToResidentFontSize(tables, 1, *object, 17), 17);
}

}  // namespace
}  // namespace zt
