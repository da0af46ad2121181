/*
 * Pins the results of the option commands with tables of inputs and expected texts. The prefix and
 * number-system tests also fill the real lists, so they check that a selected row yields a usable
 * code as well as what the code does to the data. Flags on the label object are checked beside the
 * returned text, because the page depends on both.
 */
#include "pages/data/data_option_commands.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/data/prefix_tables.h"

using namespace zt;

namespace {

TEST(DataOptionCommands, PriceAddOnInDollarsAndPounds) {
  struct Case {
    const char* price;
    const char* dollars;
  } cases[] = {
      {"9.5", "50950"},   {"12.99", "51299"}, {"7", "50700"},  {"12", "51200"}, {"123", "51230"},       {"", "50000"},
      {"  7  ", "50700"}, {"1234", "50000"},  {".5", "50050"}, {"3.", "50300"}, {"123.456", "5123456"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PriceAddOnData(c.price, false), c.dollars) << c.price;
    // Pounds and dollars differ in the first digit alone, so the expected value is the dollar text
    // with that digit changed: "50950" becomes "00950".
    std::string pounds = c.dollars;
    pounds[0] = '0';
    EXPECT_EQ(PriceAddOnData(c.price, true), pounds) << c.price;
  }
}

TEST(DataOptionCommands, EanPrefixReplacesTheLeadingDigitsAndSetsTheCouponFlag) {
  ReportListModel list;
  const int couponRow = FillEanPrefixList(list);
  // The row is needed as an index below, so a missing coupon entry ends the test here.
  ASSERT_GE(couponRow, 0);
  ASSERT_EQ(SelectedListCode(list, couponRow), "99");
  EXPECT_EQ(SelectedListCode(list, -1), "");
  // One past the last row must read as no selection, just like -1.
  EXPECT_EQ(SelectedListCode(list, static_cast<int>(list.rows.size())), "");

  struct Case {
    std::string data, prefix, result;
    int32_t flag;
  } cases[] = {
      {"123456789012", "400", "400456789012", 0},
      {"123456789012", "99", "993456789012", 1},
      {"12", "400", "400", 0},
      {"1", "99", "99", 1},
      {"123456789012", "", "123456789012", 7},  // nothing selected: nothing changes
  };
  for (const Case& c : cases) {
    CLabelObject object;
    // The flag starts at 7, a value the function never writes, so the empty-prefix case can show
    // that the flag was left alone rather than set to 0.
    Ean99Flag(object) = 7;
    EXPECT_EQ(InsertEanPrefix(object, c.data, c.prefix), c.result) << c.prefix;
    EXPECT_EQ(Ean99Flag(object), c.flag) << c.prefix;
  }
  CLabelObject object;
  // Starts from a label already marked as a coupon: choosing an ordinary prefix has to clear the
  // flag, not merely leave it unset.
  Ean99Flag(object) = 1;
  InsertEanPrefix(object, "993456789012", "400");
  EXPECT_EQ(Ean99Flag(object), 0);
}

TEST(DataOptionCommands, NumberSystemAndCountryGroupReplaceAsManyCharactersAsTheCode) {
  EXPECT_EQ(ReplaceLeadingCode("12345678901", "0"), "02345678901");
  EXPECT_EQ(ReplaceLeadingCode("123456789", "99936"), "999366789");
  // Data shorter than the code is replaced entirely, with nothing left over to append.
  EXPECT_EQ(ReplaceLeadingCode("12", "99936"), "99936");
  EXPECT_EQ(ReplaceLeadingCode("12345", ""), "12345");
  ReportListModel upc;
  FillUpcNumberSystemList(upc);
  ReportListModel isbn;
  FillIsbnGroupList(isbn);
  ASSERT_FALSE(upc.rows.empty());
  ASSERT_FALSE(isbn.rows.empty());
  EXPECT_FALSE(SelectedListCode(upc, 0).empty());
  EXPECT_FALSE(SelectedListCode(isbn, 0).empty());
}

TEST(DataOptionCommands, PostnetAndRoutingLengths) {
  // `digits` means the whole length for POSTNET but only the routing part for the other function,
  // so a routing case with 5 expects a mask of 25 places.
  struct Case {
    bool routing;
    int32_t digits;
    std::string data, mask, result;
  } cases[] = {
      {false, 9, "12345", "#########", "123450000"},
      {false, 5, "12345", "#####", "12345"},
      {false, 5, "123456789", "#####", "123456789"},
      {false, 6, "12", "######", "120000"},
      {false, 11, "12345", "###########", "12345000000"},
      {false, 9, "12345678901", "#########", "12345678901"},
      {true, 5, "01234567094987654321", std::string(25, '#'), "0123456709498765432100000"},
      {true, 0, "0123", std::string(20, '#'), "01230000000000000000"},
      {true, 9, "01234567094987654321", std::string(29, '#'), "01234567094987654321000000000"},
      {true, 11, "", std::string(31, '#'), std::string(31, '0')},
  };
  for (const Case& c : cases) {
    const LengthChoice choice = c.routing ? ApplyRoutingLength(c.data, c.digits) : ApplyPostnetLength(c.data, c.digits);
    EXPECT_EQ(choice.mask, c.mask) << c.routing << " " << c.digits << " " << c.data;
    EXPECT_EQ(choice.data, c.result) << c.routing << " " << c.digits << " " << c.data;
  }
}

TEST(DataOptionCommands, CodabarConcatenationAndTriopticMarks) {
  struct Case {
    CodabarConcatenation choice;
    const char *start, *stop;
  } cases[] = {{CodabarConcatenation::first, "A", "D"},
               {CodabarConcatenation::subsequent, "D", "A"},
               {CodabarConcatenation::none, "A", "A"}};
  for (const Case& c : cases) {
    const StartStopLetters letters = CodabarConcatenationLetters(c.choice);
    EXPECT_EQ(letters.start, c.start);
    EXPECT_EQ(letters.stop, c.stop);
  }
  // The same object is ticked and then unticked, which shows that the second call undoes the flag
  // left by the first.
  CLabelObject object;
  DataBoxMarks marks = ApplyTriopticMode(object, true);
  EXPECT_EQ(object.trioptic, 1);
  EXPECT_EQ(marks.before, "$");
  EXPECT_EQ(marks.after, "$");
  marks = ApplyTriopticMode(object, false);
  EXPECT_EQ(object.trioptic, 0);
  EXPECT_EQ(marks.before, "*");
  EXPECT_EQ(marks.after, "*");
}

}  // namespace
