/*
 * Checks the filled lists against known rows, totals and gaps, so a change to a table shows up
 * here as a changed count or position. Codes are looked up through RowOf, which compares them as
 * text.
 */
#include "pages/data/prefix_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Gives the first match or -1. Most callers use the result as an index straight away, so they must
// ask for a code that is in the list.
int RowOf(const ReportListModel& list, const std::string& code) {
  for (size_t row = 0; row < list.rows.size(); ++row)
    if (list.rows[row][1] == code) return static_cast<int>(row);
  return -1;
}

TEST(PrefixTables, EanPrefixes) {
  ReportListModel list;
  const int coupon = FillEanPrefixList(list);
  ASSERT_EQ(list.rows.size(), 498u);
  EXPECT_EQ(list.rows.front(), (std::vector<std::string>{"USA", "000"}));
  EXPECT_EQ(list.rows.back(), (std::vector<std::string>{"Coupons", "999"}));
  EXPECT_EQ(list.rows[coupon], (std::vector<std::string>{"In-store Coupons  99", "99"}));
  EXPECT_EQ(list.rows[coupon + 1][1], "990");
  // The row order follows the table and not the numbers: the 490s come before the 460s.
  EXPECT_LT(RowOf(list, "499"), RowOf(list, "460"));
  EXPECT_EQ(list.rows[RowOf(list, "383")][0], "Slovenija");
  EXPECT_EQ(list.rows[RowOf(list, "545")][0], "Belgium , Luxembourg");
  EXPECT_EQ(list.rows[RowOf(list, "055")][0], "Coupons");
  for (const char* gap : {"020", "049", "140", "299", "382", "989"}) EXPECT_EQ(RowOf(list, gap), -1) << gap;
  // As many distinct codes as rows means that no code is listed twice; "099" and "99" count as
  // two.
  std::set<std::string> codes;
  for (const auto& row : list.rows) codes.insert(row[1]);
  EXPECT_EQ(codes.size(), 498u);
  EXPECT_EQ(list.columns[0].title, "Country / Member Organizations");
  EXPECT_EQ(list.columns[1].width, 100);
}

TEST(PrefixTables, FillingTwiceGivesTheSameRows) {
  ReportListModel list;
  FillEanPrefixList(list);
  auto first = list.rows;
  // Of 498 rows the last ten are 990 to 999, so the row before them has index 498 - 10 - 1 = 487.
  EXPECT_EQ(FillEanPrefixList(list), 487);  // ten "Coupons" rows 990 to 999 follow it
  EXPECT_EQ(list.rows, first);
}

TEST(PrefixTables, IsbnGroups) {
  ReportListModel list;
  FillIsbnGroupList(list);
  ASSERT_EQ(list.rows.size(), 46u);
  // Both rows carry the code "5", so they are checked by position; RowOf would find only the
  // first.
  EXPECT_EQ(list.rows[5], (std::vector<std::string>{"Belarus", "5"}));
  EXPECT_EQ(list.rows[6], (std::vector<std::string>{"Ukraine", "5"}));
  EXPECT_EQ(list.rows[RowOf(list, "962")][0], "Hong Kong");
  EXPECT_EQ(list.rows[RowOf(list, "988")][0], "Hongkong");
  EXPECT_EQ(list.rows.back(), (std::vector<std::string>{"Macau", "99937"}));
}

TEST(PrefixTables, UpcNumberSystems) {
  ReportListModel list;
  FillUpcNumberSystemList(list);
  ASSERT_EQ(list.rows.size(), 10u);
  EXPECT_EQ(list.rows[2][0], "Random Weight Packages ");
  EXPECT_EQ(list.rows[3][0], "National Drug related code ");
  EXPECT_EQ(list.rows[9], (std::vector<std::string>{"Used with variable length company identification", "9"}));
  EXPECT_EQ(list.columns[0].title, "Assignment");
}

}  // namespace
