/*
 * Turns three constant tables into two-column report rows, with the text first and the code
 * second. The EAN table holds ranges, which are expanded to one row per code; the ISBN and UPC
 * tables already hold one entry per row. Rows keep the order of their table, without sorting. The
 * fill functions set the columns and clear the rows before they append, so filling a list again
 * gives the same rows.
 */
#include "pages/data/prefix_tables.h"

#include <string>

namespace {

// A range of prefixes, all with one text; `digits` is the width the codes are written in.
struct PrefixRange {
  // Both ends are included, so a single prefix such as 380 has first equal to last.
  int first;
  int last;
  // The width keeps two codes of equal value apart: 99 written in 2 digits is "99", while the 99
  // that ends the range 60 to 99 is written "099".
  int digits;
  const char* text;
};

// The order here is the order on screen and is not strictly ascending: 490 to 499 come before 460
// to 469, and the two-digit 99 stands between 982 and 990. Numbers outside the ranges, such as 020
// to 029, get no row. Adding or widening a range shifts the rows after it, including the one that
// FillEanPrefixList returns.
const PrefixRange kEanPrefixes[] = {
    {0, 9, 3, "USA"},
    {10, 19, 3, "USA"},
    {30, 39, 3, "USA"},
    {50, 59, 3, "Coupons"},
    {60, 99, 3, "USA"},
    {100, 139, 3, "USA"},
    {300, 379, 3, "France"},
    {380, 380, 3, "Bulgaria"},
    {383, 383, 3, "Slovenija"},
    {400, 440, 3, "Germany"},
    {450, 459, 3, "Japan"},
    {490, 499, 3, "Japan"},
    {460, 469, 3, "Russia"},
    {471, 471, 3, "Taiwan"},
    {489, 489, 3, "Hong Kong"},
    {500, 509, 3, "United Kingdom"},
    {520, 520, 3, "Greece"},
    {528, 528, 3, "Lebanon"},
    {529, 529, 3, "Cyprus"},
    {539, 539, 3, "Ireland"},
    {540, 549, 3, "Belgium , Luxembourg"},
    {560, 560, 3, "Portugal"},
    {569, 569, 3, "Iceland"},
    {570, 579, 3, "Denmark"},
    {600, 600, 3, "South Africa"},
    {601, 601, 3, "South Africa"},
    {626, 626, 3, "Iran"},
    {627, 627, 3, "Kuwait"},
    {628, 628, 3, "Saudi Arabia"},
    {629, 629, 3, "UAE"},
    {640, 649, 3, "Finland"},
    {690, 695, 3, "China"},
    {700, 709, 3, "Norway"},
    {729, 729, 3, "Israel"},
    {730, 739, 3, "Sweden"},
    {754, 754, 3, "Canada"},
    {755, 755, 3, "Canada"},
    {759, 759, 3, "Venezuela"},
    {760, 769, 3, "Switzerland"},
    {779, 779, 3, "Argentina"},
    {789, 789, 3, "Brazil"},
    {790, 790, 3, "Brazil"},
    {800, 839, 3, "Italy"},
    {840, 849, 3, "Spain"},
    {850, 850, 3, "Cuba"},
    {869, 869, 3, "Turkey"},
    {870, 879, 3, "Netherlands"},
    {880, 880, 3, "South Korea"},
    {885, 885, 3, "Thailand"},
    {888, 888, 3, "Singapore"},
    {890, 890, 3, "India"},
    {893, 893, 3, "Vietnam"},
    {899, 899, 3, "Indonesia"},
    {900, 919, 3, "Austria"},
    {930, 939, 3, "Australia"},
    {940, 949, 3, "New Zealand"},
    {950, 950, 3, "Head Office"},
    {955, 955, 3, "Malaysia"},
    {958, 958, 3, "Macau"},
    {977, 977, 3, "ISSN"},
    {978, 978, 3, "ISBN"},
    {979, 979, 3, "ISBN"},
    {980, 980, 3, "Refund receipts"},
    {981, 981, 3, "Common Currency Coupons"},
    {982, 982, 3, "Common Currency Coupons"},
    {99, 99, 2, "In-store Coupons  99"},
    {990, 999, 3, "Coupons"},
};

// The code is text and not a number, because its length varies and is shown as written, from "0"
// to "99937".
struct CodeText {
  const char* code;
  const char* text;
};

// A code is not a unique key here: "5" stands once for Belarus and once for Ukraine, so a search
// by code finds only the first of them.
const CodeText kIsbnGroups[] = {
    {"0", "English speaking countries"},
    {"1", "English speaking countries"},
    {"2", "French speaking countries"},
    {"3", "German speaking countries"},
    {"4", "Japan"},
    {"5", "Belarus"},
    {"5", "Ukraine"},
    {"7", "China"},
    {"81", "India"},
    {"82", "Norway"},
    {"83", "Poland"},
    {"84", "Spain"},
    {"85", "Brazil"},
    {"87", "Denmark"},
    {"88", "Italian speaking countries"},
    {"89", "Korea"},
    {"90", "Netherlands"},
    {"91", "Sweden"},
    {"92", "International publishers"},
    {"93", "India"},
    {"951", "Finland"},
    {"952", "Finland"},
    {"962", "Hong Kong"},
    {"963", "Hungary"},
    {"964", "Iran"},
    {"965", "Israel"},
    {"967", "Malaysia"},
    {"968", "Mexico"},
    {"969", "Pakistan"},
    {"970", "Mexico"},
    {"971", "Philippines"},
    {"972", "Portugal"},
    {"973", "Romania"},
    {"974", "Thailand"},
    {"975", "Turkey"},
    {"979", "Indonesia"},
    {"981", "Singapore"},
    {"983", "Malaysia"},
    {"986", "Taiwan"},
    {"988", "Hongkong"},
    {"9948", "UAE"},
    {"9953", "Lebanon"},
    {"9960", "Saudi Arabia"},
    {"9971", "Singapore"},
    {"99906", "Kuwait"},
    {"99937", "Macau"},
};

// Two of the texts end in a space, which is copied into the rows unchanged.
const CodeText kUpcNumberSystems[] = {
    {"0", "Manufacturer Identification"},
    {"1", "Used with variable length company identification"},
    {"2", "Random Weight Packages "},
    {"3", "National Drug related code "},
    {"4", "In-store marking"},
    {"5", "Coupons"},
    {"6", "Manufacturer Identification"},
    {"7", "Manufacturer Identification"},
    {"8", "Used with variable length company identification"},
    {"9", "Used with variable length company identification"},
};

// For example, 7 in 3 digits gives "007". A number that is already wide enough is returned uncut;
// the size test is also what keeps the unsigned subtraction from wrapping round.
std::string ZeroPadded(int value, int digits) {
  std::string text = std::to_string(value);
  return text.size() < static_cast<size_t>(digits) ? std::string(digits - text.size(), '0') + text : text;
}

// Only appends, so the caller clears the rows first. The array is taken by reference to let N be
// deduced from the table, and the members are swapped to put the text in column 0.
template <size_t N>
void FillCodeTexts(ReportListModel& list, const CodeText (&entries)[N]) {
  for (const CodeText& entry : entries) list.rows.push_back({entry.text, entry.code});
}

}  // namespace

int FillEanPrefixList(ReportListModel& list) {
  list.columns = {{"Country / Member Organizations", 210}, {"Prefix Code", 100}};
  list.rows.clear();
  for (const PrefixRange& range : kEanPrefixes)
    for (int code = range.first; code <= range.last; ++code)
      list.rows.push_back({range.text, ZeroPadded(code, range.digits)});
  // Finds the row by its full text, including the two spaces before 99. A change to that text in
  // the table has to be made here too, or the result becomes -1.
  for (size_t row = 0; row < list.rows.size(); ++row)
    if (list.rows[row][0] == "In-store Coupons  99") return static_cast<int>(row);
  return -1;
}

void FillIsbnGroupList(ReportListModel& list) {
  list.columns = {{"Country / Language", 180}, {"Group Code", 100}};
  list.rows.clear();
  FillCodeTexts(list, kIsbnGroups);
}

void FillUpcNumberSystemList(ReportListModel& list) {
  list.columns = {{"Assignment", 250}, {"Number System", 120}};
  list.rows.clear();
  FillCodeTexts(list, kUpcNumberSystems);
}
