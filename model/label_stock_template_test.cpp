/*
 * Checks the template's defaults, its layout arithmetic, its region edits and its binary record.
 * Two helpers turn a template into bytes and back through in-memory streams, so the record tests
 * can cut, patch or overwrite bytes at known offsets and see what the reader makes of them.
 * Fixture records of three versions pin the stored layout. Several tests compare whole templates
 * with ==, which takes in unused region slots and fields that the file does not store.
 */
#include "model/label_stock_template.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "model/record_testing.h"

namespace zt {
namespace {

using testing::ReadFixture;

std::vector<uint8_t> WriteRecord(const CLabelStockTemplate& t) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  EXPECT_EQ(t.WriteToFile(f), 1);
  // open_memstream brings buffer and size up to date on a flush or close, so the bytes are copied
  // after this call. The buffer then belongs to the caller, who must free it.
  std::fclose(f);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// Takes the bytes by value because fmemopen wants a writable pointer and an empty vector gets a
// byte added.
int ReadRecord(CLabelStockTemplate& t, std::vector<uint8_t> bytes, double version) {
  if (bytes.empty()) bytes.push_back(0);  // fmemopen needs a buffer; the read stops at size 0 below
  FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
  int result = t.ReadFromFile(f, version);
  std::fclose(f);
  return result;
}

TEST(LabelStockTemplate, NewTemplateIsLetterSheetOfThirtyLabels) {
  CLabelStockTemplate t;
  EXPECT_EQ(t.PaperOrientation, 'P');
  EXPECT_EQ(t.NumberOfColumns, 3);
  EXPECT_EQ(t.NumberOfRows, 10);
  EXPECT_FLOAT_EQ(t.ShapeWidth, 2.625f);
  EXPECT_FLOAT_EQ(t.CornerWidth, 0.1875f);
  EXPECT_EQ(t.regionCount, 0);
  EXPECT_EQ(t.RegionShapeIndex[0], 2);
  EXPECT_EQ(t.RegionShapeIndex[14], 16);
  EXPECT_EQ(t.BackgroundColor, 0xFFFFFFu);
  double w, h;
  CLabelStockTemplate::GetLayoutExtent(t, w, h);
  // Three columns with two gaps: 3 * 2.625 + 0.18 + 2 * 0.125 = 8.305. The rows have no gap, so
  // the height is 10 * 1.0 + 0.5.
  EXPECT_NEAR(w, 8.305, 1e-6);
  EXPECT_NEAR(h, 10.5, 1e-6);
  EXPECT_EQ(CLabelStockTemplate::ExceedsPage(t, 8.5, 11.0), 0);
}

TEST(LabelStockTemplate, LayoutExtentAndPageFit) {
  struct Case {
    int32_t columns, rows;
    float colGap, rowGap;
    double width, height;
  } cases[] = {
      {1, 1, 0.125f, 0.5f, 2.625 + 0.18, 1.0 + 0.5},  // single column and row add no gap
      {2, 3, -0.5f, -1.0f, 5.25 + 0.18, 3.0 + 0.5},   // a negative gap counts as 0
      {3, 2, 0.25f, 0.25f, 7.875 + 0.18 + 0.5, 2.0 + 0.5 + 0.25},
  };
  for (const auto& c : cases) {
    CLabelStockTemplate t;
    t.NumberOfColumns = c.columns;
    t.NumberOfRows = c.rows;
    t.ColumnSpacing = c.colGap;
    t.RowSpacing = c.rowGap;
    double w, h;
    CLabelStockTemplate::GetLayoutExtent(t, w, h);
    EXPECT_NEAR(w, c.width, 1e-6);
    EXPECT_NEAR(h, c.height, 1e-6);
    // A grid that ends exactly at the page edge fits.
    EXPECT_EQ(CLabelStockTemplate::ExceedsPage(t, w, h), 0);
    // One direction at a time is made 0.01 inch too small, so each half of the condition in
    // ExceedsPage is tested by itself.
    EXPECT_EQ(CLabelStockTemplate::ExceedsPage(t, w - 0.01, h), 1);
    EXPECT_EQ(CLabelStockTemplate::ExceedsPage(t, w, h - 0.01), 1);
  }
}

TEST(LabelStockTemplate, RegionLimits) {
  CLabelStockTemplate t;
  for (int i = 0; i < 14; ++i) ASSERT_EQ(t.AddRegion(0), 0);
  EXPECT_EQ(t.AddRegion(0), 0);  // the fifteenth
  EXPECT_EQ(t.AddRegion(0), 1);
  EXPECT_EQ(t.regionCount, 15);

  CLabelStockTemplate u;
  for (int i = 0; i < 14; ++i) u.AddRegion(0);
  EXPECT_EQ(u.AddRegion(1), 0);
  // A full list refuses the copy although region 0 exists, since a copy needs a free slot; the
  // empty template below has no region 0 at all.
  EXPECT_EQ(u.DuplicateRegion(0), 1);
  CLabelStockTemplate empty;
  EXPECT_EQ(empty.DuplicateRegion(0), 1);
  EXPECT_EQ(empty.DeleteRegion(0), 1);
}

TEST(LabelStockTemplate, AddRegionHalfSizeWithinTheFirstHalf) {
  // A fixed seed makes the rounds draw the same numbers on each run with the same C library.
  std::srand(7);
  for (int round = 0; round < 20; ++round) {
    CLabelStockTemplate t;
    ASSERT_EQ(t.AddRegion(1), 0);
    EXPECT_FLOAT_EQ(t.RegionShapeWidth[0], 2.625f / 2);
    EXPECT_FLOAT_EQ(t.RegionShapeHeight[0], 0.5f);
    // The largest draw is 499, giving 2.625 * 0.499 = 1.309875, just under the half width of
    // 1.3125.
    EXPECT_LT(t.RegionShiftX[0], 2.625f / 2);
    EXPECT_LT(t.RegionShiftY[0], 0.5f);
    EXPECT_EQ(t.RegionOperation[0], 'D');
    EXPECT_EQ(t.RegionCornerWidth[0], 0.0f);
    ASSERT_EQ(t.AddRegion(0), 0);
    EXPECT_FLOAT_EQ(t.RegionShapeWidth[1], 2.625f / 5);
    // In this mode the largest draw is 799, so the offset is at most 2.625 * 0.799 = 2.097375,
    // under 2.1.
    EXPECT_LT(t.RegionShiftX[1], 2.625f * 0.8f);
    EXPECT_EQ(t.RegionShapeIndex[1], 3);
  }
}

TEST(LabelStockTemplate, DuplicateDeleteAndSwapRegions) {
  CLabelStockTemplate t;
  t.AddRegion(0);
  t.AddRegion(0);
  // AddRegion does not produce these values, so finding them in slot 2 shows that the copy
  // replaced what the new region started with.
  t.RegionOperation[0] = 'O';
  t.RegionShiftX[0] = 0.5f;
  t.RegionFromStock[0] = 1;
  ASSERT_EQ(t.DuplicateRegion(0), 0);
  EXPECT_EQ(t.regionCount, 3);
  EXPECT_EQ(t.RegionOperation[2], 'O');
  EXPECT_EQ(t.RegionShiftX[2], 0.5f);
  EXPECT_EQ(t.RegionFromStock[2], 1);
  // The copy is numbered by its own slot, 2 + 2, and does not take the 2 of region 0.
  EXPECT_EQ(t.RegionShapeIndex[2], 4);

  EXPECT_EQ(t.SwapRegions(1, 1), 1);
  EXPECT_EQ(t.SwapRegions(-1, 0), 1);
  // With three regions the highest valid slot is 2.
  EXPECT_EQ(t.SwapRegions(0, 3), 1);
  ASSERT_EQ(t.SwapRegions(0, 1), 0);
  EXPECT_EQ(t.RegionOperation[1], 'O');
  EXPECT_EQ(t.RegionShapeIndex[1], 2);  // numbers move with their regions

  // Deleting the last only shortens the list.
  CLabelStockTemplate before = t;
  ASSERT_EQ(t.DeleteRegion(2), 0);
  EXPECT_EQ(t.regionCount, 2);
  // The slot given up is not cleared; it merely lies past regionCount now.
  EXPECT_EQ(t.RegionShiftX[2], before.RegionShiftX[2]);
  ASSERT_EQ(t.DeleteRegion(0), 0);
  EXPECT_EQ(t.regionCount, 1);
  // The swap put 'O' into slot 1, and deleting slot 0 moved it down.
  EXPECT_EQ(t.RegionOperation[0], 'O');
  EXPECT_EQ(t.DeleteRegion(1), 1);
}

TEST(LabelStockTemplate, SwapOrientationTwiceRestores) {
  CLabelStockTemplate t;
  t.AddRegion(0);
  t.PaperOrientation = 'L';
  t.ShiftX = 0.25f;
  CLabelStockTemplate original = t;
  t.SwapOrientation();
  EXPECT_EQ(t.PaperWidth, 11.0f);
  EXPECT_EQ(t.NumberOfColumns, 10);
  EXPECT_EQ(t.ShiftY, 0.25f);
  EXPECT_EQ(t.PaperOrientation, 'L');
  // Slot 5 is not in use, yet its default size of 2.625 by 1.0 was turned along with the rest.
  EXPECT_EQ(t.RegionShapeWidth[5], 1.0f);
  t.SwapOrientation();
  EXPECT_TRUE(t == original);
}

TEST(LabelStockTemplate, ResetRestoresANewTemplate) {
  CLabelStockTemplate t;
  t.AddRegion(1);
  t.PaperWidth = 3;
  t.SetCommentsText("x");
  t.thermalPrinterTemplate = 1;
  t.Reset();
  // The region slot, the comments and the thermal printer flag must all be back at their defaults,
  // as == compares them too.
  EXPECT_TRUE(t == CLabelStockTemplate());
}

TEST(LabelStockTemplate, RecordSizesByVersion) {
  struct Case {
    const char* fixture;
    double version;
    size_t size;
  } cases[] = {{"template_v1.bin", 1.0, 579}, {"template_v2.bin", 2.0, 843}, {"template_v3.bin", 3.0, 1098}};
  for (const auto& c : cases) {
    const auto bytes = ReadFixture(c.fixture);
    ASSERT_EQ(bytes.size(), c.size);
    CLabelStockTemplate t;
    ASSERT_EQ(ReadRecord(t, bytes, c.version), 1) << c.fixture;
    EXPECT_EQ(t.PaperOrientation, 'L');
    EXPECT_FLOAT_EQ(t.PaperWidth, 8.27f);
    EXPECT_EQ(t.NumberOfColumns, 2);
    EXPECT_EQ(t.NumberOfRows, 7);
    EXPECT_EQ(t.PaperAlignment, 'C');
    EXPECT_FLOAT_EQ(t.ShapeWidth, 3.5f);
    EXPECT_EQ(t.regionCount, 2);
    EXPECT_EQ(t.RegionShapeType[1], 'E');
    EXPECT_FLOAT_EQ(t.RegionShiftY[1], 0.5f);
    EXPECT_FLOAT_EQ(t.RegionShapeHeight[0], 0.5f);
    EXPECT_EQ(t.RegionOperation[0], 'O');
    EXPECT_EQ(t.RegionFromStock[0], 1);
    // Version 1 ends before the background and version 2 before the comments, so for those the
    // checks expect the defaults of a new template.
    const bool hasBackground = c.version > 1.0;
    EXPECT_EQ(t.HasBackground, hasBackground ? 1 : 0);
    EXPECT_EQ(t.BackgroundColor, hasBackground ? 0x00CCEEFFu : 0xFFFFFFu);
    EXPECT_EQ(t.GetBackgroundImageText(), hasBackground ? "/images/sheet.png" : "");
    EXPECT_EQ(t.GetCommentsText(), c.version > 2.0 ? "Two columns of shipping labels" : "");

    // Written back whole: 1098 bytes whose prefix is the fixture.
    const auto written = WriteRecord(t);
    ASSERT_EQ(written.size(), CLabelStockTemplate::kRecordSize);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), written.begin())) << c.fixture;
    CLabelStockTemplate back;
    ASSERT_EQ(ReadRecord(back, written, 3.0), 1);
    // Whole equality can hold because both began as new templates, so the fields that the file
    // does not store agree as well.
    EXPECT_TRUE(back == t);
  }
}

TEST(LabelStockTemplate, OldRecordLeavesLaterFieldsAsTheyWere) {
  auto bytes = ReadFixture("template_v1.bin");
  CLabelStockTemplate t;
  // Neither this nor the comment below is a default, so a read that reset or overwrote the later
  // fields would show.
  t.HasBackground = 5;
  t.SetCommentsText("k");
  ASSERT_EQ(ReadRecord(t, bytes, 1.0), 1);
  EXPECT_EQ(t.HasBackground, 5);
  EXPECT_EQ(t.GetCommentsText(), "k");
  // Read as a later version, the bytes that follow it would be taken: here there are none.
  CLabelStockTemplate u;
  u.HasBackground = 5;
  // The 579 bytes cover all of the version 1 part, so regionCount arrives as 2. HasBackground is
  // the first field missing, which makes the result 0.
  EXPECT_EQ(ReadRecord(u, bytes, 2.0), 0);
  EXPECT_EQ(u.HasBackground, 5);
  EXPECT_EQ(u.regionCount, 2);
}

TEST(LabelStockTemplate, BuffersAreTerminatedAfterReading) {
  CLabelStockTemplate t;
  auto bytes = WriteRecord(t);
  // The path's field starts at 843 - 256 = 587. Filled to its last byte it holds no terminator,
  // and neither do the 255 stored bytes of the comments, yet each text must come back as 255
  // letters.
  std::fill(bytes.begin() + 843 - 256, bytes.begin() + 843, 'B');
  std::fill(bytes.begin() + 843, bytes.end(), 'C');
  ASSERT_EQ(ReadRecord(t, bytes, 3.0), 1);
  EXPECT_EQ(t.GetBackgroundImageText(), std::string(255, 'B'));
  EXPECT_EQ(t.GetCommentsText(), std::string(255, 'C'));
}

TEST(LabelStockTemplate, ImpossibleRegionCountIsTheArchiveError) {
  // -1 and 16 lie just outside the accepted range of 0 to 15.
  for (int32_t count : {-1, 16, 1 << 30}) {
    CLabelStockTemplate t;
    auto bytes = WriteRecord(t);
    // Five characters and fifteen 4-byte values come before the region count: 5 + 60 = 65.
    std::memcpy(bytes.data() + 65, &count, 4);
    CLabelStockTemplate before = t;
    EXPECT_THROW(ReadRecord(t, bytes, 3.0), CArchiveException) << count;
    EXPECT_TRUE(t == before);
  }
}

TEST(LabelStockTemplate, NullStreamDoesNothing) {
  CLabelStockTemplate t;
  EXPECT_EQ(t.WriteToFile(nullptr), 0);
  EXPECT_EQ(t.ReadFromFile(nullptr, 3.0), 0);
}

TEST(LabelStockTemplate, ShortFileLeavesTheRestAsItWas) {
  CLabelStockTemplate source;
  source.PaperWidth = 4.0f;
  source.NumberOfColumns = 1;
  auto bytes = WriteRecord(source);
  bytes.resize(14);  // orientation, type, both paper sizes and the column count
  CLabelStockTemplate t;
  // The row count is the first field past the cut, so 99 must survive, while the values before the
  // cut are kept although the read returns 0.
  t.NumberOfRows = 99;
  EXPECT_EQ(ReadRecord(t, bytes, 3.0), 0);
  EXPECT_EQ(t.PaperWidth, 4.0f);
  EXPECT_EQ(t.NumberOfColumns, 1);
  EXPECT_EQ(t.NumberOfRows, 99);
}

TEST(LabelStockTemplate, ValueCutByTheEndOfFileIsNotTaken) {
  CLabelStockTemplate source;
  source.regionCount = 0;
  auto bytes = WriteRecord(source);
  bytes.resize(67);  // two of the region count's four bytes
  // Taken as the low half of the count, these two bytes would give 0x5D40, or 23872, and raise the
  // exception. The read must instead return 0 and keep the old 3.
  bytes[65] = 0x40;
  bytes[66] = 0x5D;
  CLabelStockTemplate t;
  t.regionCount = 3;
  EXPECT_EQ(ReadRecord(t, bytes, 3.0), 0);
  EXPECT_EQ(t.regionCount, 3);
}

}  // namespace
}  // namespace zt
