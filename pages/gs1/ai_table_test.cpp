/*
 * Checks the filled AI table from outside: that refilling it changes nothing, that its codes,
 * flags, lengths and names agree with GS1's table and with the format strings kept here, and that
 * lookup and the list mapping hold. The fixture fills the one program-wide table before each test,
 * and the tests read it by record number. Many expectations therefore pin positions as well as
 * contents, so inserting or reordering a record breaks them even when its code is still present.
 */
#include "pages/gs1/ai_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "barcode/gs1/gs1_ai.h"

namespace {

class AITableTest : public ::testing::Test {
 protected:
  void SetUp() override { InitAITable(); }
  const AIInfo& Record(int i) { return AITable()[i]; }
};

// The emptiness test comes first because back() on an empty string is undefined.
bool Ends(const std::string& text, char c) { return !text.empty() && text.back() == c; }

TEST_F(AITableTest, DefinedRecordsAndEmptySlotsAfterRepeatedFills) {
  // SetUp has filled the table once already, so this makes three fills; one that appended instead
  // of resetting would show below.
  InitAITable();
  InitAITable();
  for (int i = 0; i < kDefinedAIs; ++i) {
    EXPECT_FALSE(Record(i).code.empty()) << i;
    EXPECT_FALSE(Record(i).name.empty()) << i;
  }
  for (int i = kDefinedAIs; i < kAITableSlots; ++i) {
    const AIInfo& r = Record(i);
    EXPECT_TRUE(r.code.empty() && r.name.empty()) << i;
    // An unused slot keeps secondLength at its default 0, unlike a filled record without a second
    // part, which carries 6.
    EXPECT_EQ(r.length + r.secondLength + r.hasSecondPart + r.hasCheckDigit + r.alphanumeric + r.digitKind, 0) << i;
  }
}

// The list names AIs for the user; whether data prints is the one GS1 table's to say. Every AI the list offers is
// one GS1 defines, but the four that GS1 has withdrawn (labels saved with them still open, and are refused).
TEST_F(AITableTest, EveryListedAiIsInGs1sTableButTheWithdrawn) {
  const std::set<std::string> withdrawn = {"23x", "8100", "8101", "8102"};
  for (int i = 0; i < kDefinedAIs; ++i) {
    // A copy, because the placeholder is overwritten below and the table must keep its own
    // spelling.
    std::string code = Record(i).code;
    // The trailing letter stands for a digit, and the lookup needs a real one: 310n is looked up
    // as 3100 and 23x as 230.
    if (Ends(code, 'n') || Ends(code, 'x')) code.back() = '0';
    // The check works both ways: a missing AI that is not in the set fails, and so does a
    // withdrawn one that the lookup still finds.
    EXPECT_EQ(gs1::FindAi(code) == nullptr, withdrawn.count(Record(i).code) == 1) << Record(i).code;
  }
}

TEST_F(AITableTest, DigitKindsCheckDigitsAndSecondParts) {
  std::set<std::string> checked, second;
  for (int i = 0; i < kDefinedAIs; ++i) {
    const AIInfo& r = Record(i);
    EXPECT_EQ(r.digitKind == 1, Ends(r.code, 'n')) << r.code;
    EXPECT_EQ(r.digitKind == 2, r.code == "23x") << r.code;
    if (r.hasCheckDigit) checked.insert(r.code);
    if (r.hasSecondPart) {
      second.insert(r.code);
      // Negative means variable length, so a second part never has a fixed one; 421, for example,
      // has -9 for up to nine characters.
      EXPECT_LT(r.secondLength, 0) << r.code;
    } else {
      EXPECT_EQ(r.secondLength, 6) << r.code;
    }
  }
  // Whole sets are compared, so a flag on one record too many fails just as a missing one does.
  EXPECT_EQ(checked, (std::set<std::string>{"00", "01"}));
  EXPECT_EQ(second, (std::set<std::string>{"421", "423", "8003", "8008"}));
}

TEST_F(AITableTest, OnlyTheKnownDuplicates) {
  std::map<std::string, std::vector<int>> byCode;
  // Records are pushed in ascending order, so the first entry of a list is the record that FindAI
  // returns for that code.
  for (int i = 0; i < kDefinedAIs; ++i) byCode[Record(i).code].push_back(i);
  std::map<std::string, std::vector<int>> duplicates;
  for (auto& [code, records] : byCode)
    if (records.size() > 1) duplicates[code] = records;
  EXPECT_EQ(duplicates, (std::map<std::string, std::vector<int>>{{"23x", {12, 13}}, {"330n", {36, 37}}}));
}

TEST_F(AITableTest, NamesComeFromTheStringTableVerbatim) {
  EXPECT_EQ(Record(0).name, "SSCC (Serial Shipping Container Code)");
  EXPECT_EQ(Record(12).name, "Lot number");
  EXPECT_EQ(Record(38).name, "Container Length or First Fimension (Metres)");
  EXPECT_EQ(Record(102).name, "UCC/EAN-128 Coupon Extended Code - NSC + Offer Code + end of offer code");
  EXPECT_EQ(Record(113).name, "Company Internal Information");
}

TEST_F(AITableTest, FindAI) {
  struct Case {
    std::string code;
    int index;
  };
  // Codes are compared as stored, placeholder and case included: 3102 does not find 310n, and 23X
  // does not find 23x. An empty code gives -1 although the slots past the defined records have
  // empty codes. For a duplicated code the first record wins, 12 for 23x and 36 for 330n.
  for (const Case& c : {Case{"23x", 12}, Case{"310n", 19}, Case{"3102", -1}, Case{"", -1}, Case{"330n", 36},
                        Case{"00", 0}, Case{"99", 113}, Case{"8003", 93}, Case{"23X", -1}, Case{"0", -1}}) {
    // A new cache for each case, so that no answer comes from an earlier one.
    AILookupCache cache;
    EXPECT_EQ(FindAI(c.code, cache), c.index) << c.code;
  }
}

TEST_F(AITableTest, FindAIKeepsTheLastHitThroughAMiss) {
  AILookupCache cache;
  EXPECT_EQ(FindAI("421", cache), 85);
  EXPECT_EQ(FindAI("nope", cache), -1);
  EXPECT_EQ(cache.code, "421");
  EXPECT_EQ(cache.index, 85);
  // A kept pair answers without searching.
  cache = {"421", 7};
  // Record 7 is not the one for 421, which is 85; getting 7 back shows that the cached pair was
  // used as it stood.
  EXPECT_EQ(FindAI("421", cache), 7);
}

// The lists show every record but the duplicate 12 and those of AIs GS1 has withdrawn, in order.
TEST_F(AITableTest, ListingRuleBothWays) {
  std::vector<std::string> rows;
  for (int row = 0; row < AIListRowCount(); ++row) rows.push_back(Record(AIRecordOfListRow(row)).code);
  // 114 records less 12 and 13 (both 23x), 8100, 8101 and 8102 leave 109.
  ASSERT_EQ(rows.size(), 109u);
  for (const char* withdrawn : {"23x", "8100", "8101", "8102"})
    EXPECT_EQ(std::count(rows.begin(), rows.end(), withdrawn), 0) << withdrawn;
  EXPECT_EQ(AIRecordOfListRow(11), 11);
  // Row and record numbers part here: 12 and 13 are both left out, so row 12 shows record 14.
  EXPECT_EQ(AIRecordOfListRow(12), 14);
  EXPECT_EQ(AIRecordOfListRow(109), -1);
  EXPECT_EQ(rows[12], "240");
  AILookupCache cache;
  EXPECT_EQ(AIListRowOfRecord(FindAI("23x", cache)), -1);
  EXPECT_EQ(AIListRowOfRecord(12), -1);
  EXPECT_EQ(AIListRowOfRecord(14), 12);
  for (int row = 0; row < AIListRowCount(); ++row) EXPECT_EQ(AIListRowOfRecord(AIRecordOfListRow(row)), row);
}

// Formats of the current GS1 General Specifications ("N" digits, "X" characters, ".." up to).
struct Gs1Format {
  // Signed as in the table: 14 for N14, -20 for X..20.
  int length;
  bool alphanumeric;
  int secondLength;  // 0 none
  bool secondAlphanumeric;
};

// Splits the format at the plus sign and reads each side alike: "N3+X..9" gives length 3 with
// digits, then -9 alphanumeric. Without a plus sign the second part stays 0 and false from the
// value initialisation.
Gs1Format ParseFormat(const std::string& text) {
  auto part = [](const std::string& p, int& length, bool& alnum) {
    alnum = p[0] == 'X';
    // The number starts after the two dots in a variable format and right after the letter in a
    // fixed one.
    bool variable = p.size() > 2 && p[1] == '.';
    length = std::stoi(p.substr(variable ? 3 : 1)) * (variable ? -1 : 1);
  };
  Gs1Format f{};
  auto plus = text.find('+');
  // With no plus sign the position is npos, and substr then takes the whole text.
  part(text.substr(0, plus), f.length, f.alphanumeric);
  if (plus != std::string::npos) part(text.substr(plus + 1), f.secondLength, f.secondAlphanumeric);
  return f;
}

// Keyed by the table's own spelling, the trailing n included, so a record's code can be looked up
// directly.
std::map<std::string, std::string> Gs1Formats() {
  std::map<std::string, std::string> f = {
      {"00", "N18"},    {"01", "N14"},       {"02", "N14"},         {"10", "X..20"},     {"11", "N6"},
      {"12", "N6"},     {"13", "N6"},        {"15", "N6"},          {"17", "N6"},        {"20", "N2"},
      {"21", "X..20"},  {"22", "X..20"},     {"240", "X..30"},      {"241", "X..30"},    {"250", "X..30"},
      {"251", "X..30"}, {"30", "N..8"},      {"37", "N..8"},        {"400", "X..30"},    {"401", "X..30"},
      {"402", "N17"},   {"403", "X..30"},    {"410", "N13"},        {"411", "N13"},      {"412", "N13"},
      {"413", "N13"},   {"414", "N13"},      {"415", "N13"},        {"420", "X..20"},    {"421", "N3+X..9"},
      {"422", "N3"},    {"423", "N3+N..12"}, {"424", "N3"},         {"425", "N3+N..12"}, {"426", "N3"},
      {"8001", "N14"},  {"8002", "X..20"},   {"8003", "N14+X..16"}, {"8004", "X..30"},   {"8005", "N6"},
      {"8006", "N18"},  {"8007", "X..34"},   {"8008", "N8+N..4"},   {"8018", "N18"},     {"8020", "X..25"},
      {"90", "X..30"},
  };
  // 90 has its own entry above with a limit of 30; only 91 to 99 take up to 90.
  for (char d = '1'; d <= '9'; ++d) f[std::string("9") + d] = "X..90";
  for (const char* n :
       {"310n", "311n", "312n", "313n", "314n", "315n", "316n", "320n", "321n", "322n", "323n", "324n", "325n", "326n",
        "327n", "328n", "329n", "330n", "331n", "332n", "333n", "334n", "335n", "336n", "337n", "340n", "341n", "342n",
        "343n", "344n", "345n", "346n", "347n", "348n", "349n", "350n", "351n", "352n", "353n", "354n", "355n", "356n",
        "357n", "360n", "361n", "362n", "363n", "364n", "365n", "366n", "367n", "368n", "369n"})
    f[n] = "N6";
  return f;
}

// The entry boxes take GS1's own lengths and character sets; only the withdrawn AIs keep the program's, and 425
// keeps its one box (which takes all its countries).
TEST_F(AITableTest, AgreesWithGs1FormatsButForWithdrawnAIs) {
  // The set holds more than its name says: 425 has a format above, but differs because its record
  // has no second part.
  const std::set<std::string> withdrawn = {"23x", "425", "8100", "8101", "8102"};
  const auto formats = Gs1Formats();
  std::set<std::string> differing;
  for (int i = 0; i < kDefinedAIs; ++i) {
    const AIInfo& r = Record(i);
    auto it = formats.find(r.code);
    if (it == formats.end()) {
      // A code without a format counts as differing, which is how 23x and the three withdrawn 81xx
      // codes come into the set.
      differing.insert(r.code);
      continue;
    }
    Gs1Format f = ParseFormat(it->second);
    // The computed check digit counts in the length, as in the GS1 format.
    bool same =
        r.length == f.length && r.alphanumeric == f.alphanumeric && r.hasSecondPart == (f.secondLength != 0) &&
        (!r.hasSecondPart || (r.secondLength == f.secondLength && r.secondAlphanumeric == f.secondAlphanumeric));
    if (!same) differing.insert(r.code);
  }
  EXPECT_EQ(differing, withdrawn);
}

}  // namespace
