/*
 * Pins down which codes the modes of CControlCharTable name, what the program-wide table holds,
 * and how names in text expand. The tables are probed at the edges between their ranges, such as
 * entries 32, 33, 36, 37, 164 and 165. The expansion cases run on the program-wide table, whose
 * long names come from the string resources, so the tests need those to be loadable.
 */
#include "barcode/control_chars.h"

#include <gtest/gtest.h>

namespace {

TEST(CControlCharTable, Code128ModeNamesTheFunctionCharacters) {
  CControlCharTable t(CControlCharTable::code128Mode);
  EXPECT_EQ(t.GetAbbreviation(208), "FNC1");
  EXPECT_EQ(t.GetAbbreviation(211), "FNC4");
  EXPECT_EQ(t.GetAbbreviation(200), "");
  EXPECT_EQ(t.GetAbbreviation(0), "NUL");
  EXPECT_EQ(t.GetAbbreviation(13), "CR");
  EXPECT_EQ(t.GetAbbreviation(127), "DEL");
  // Entry 37, the first after FNC4, stays unused in this mode.
  EXPECT_EQ(t.GetEntry(37).code, -1);
  EXPECT_EQ(t.GetEntry(37).abbreviation, "");
}

TEST(CControlCharTable, FullAsciiModeNamesExtendedBytesByNumber) {
  CControlCharTable t(CControlCharTable::fullAsciiMode);
  EXPECT_EQ(t.GetAbbreviation(127), "DEL");
  EXPECT_EQ(t.GetAbbreviation(200), "200");
  // Entry 117 answers (117 + 91 = 208), as FNC1 has code -1 in this mode.
  EXPECT_EQ(t.GetAbbreviation(208), "208");
  EXPECT_EQ(t.GetAbbreviation(0), "NUL");
  EXPECT_EQ(t.GetEntry(33).code, -1);
  EXPECT_EQ(t.GetEntry(33).abbreviation, "FNC1");
  EXPECT_EQ(t.GetEntry(164).code, 255);
  EXPECT_EQ(t.GetEntry(164).longName, "Extended Code 255");
  // -1 finds the first entry without a character: FNC1.
  EXPECT_EQ(t.GetAbbreviation(-1), "FNC1");
}

TEST(CControlCharTable, OtherModesHaveOnlyTheFirst33Entries) {
  // A mode other than the two named ones stops after DEL.
  CControlCharTable t(7);
  EXPECT_EQ(t.GetAbbreviation(31), "US");
  EXPECT_EQ(t.GetAbbreviation(127), "DEL");
  EXPECT_EQ(t.GetAbbreviation(208), "");
  EXPECT_EQ(t.GetEntry(33).abbreviation, "");
}

TEST(ProgramControlCharTable, EntriesAndLongNamesFromTheStringTable) {
  const ControlCharNamesTable& t = ProgramControlCharTable();
  EXPECT_EQ(t.count, 165);
  EXPECT_EQ(t.entries[5].abbreviation, "ENQ");
  EXPECT_EQ(t.entries[5].longName, "Enqiury");
  EXPECT_EQ(t.entries[17].longName, "Device Control 1 (XON)");
  EXPECT_EQ(t.entries[32].code, 127);
  EXPECT_EQ(t.entries[32].longName, "Delete");
  // Expansion still yields 208 to 211 for these, as it picks their codes by name.
  for (int i = 33; i <= 36; ++i) EXPECT_EQ(t.entries[size_t(i)].code, 0);
  EXPECT_EQ(t.entries[36].longName, "Function 4");
  EXPECT_EQ(t.entries[37].code, 128);
  EXPECT_EQ(t.entries[37].abbreviation, "128");
  EXPECT_EQ(t.entries[37].longName, "Extended Code 128");
  EXPECT_EQ(t.entries[164].code, 255);
  // Past the filled range the struct's default code 0 remains, not the -1 of CControlCharTable.
  EXPECT_EQ(t.entries[165].code, 0);
  EXPECT_EQ(t.entries[165].abbreviation, "");
  // Both tables share the fixed names.
  CControlCharTable own(CControlCharTable::code128Mode);
  // Codes are left out of the comparison, since FNC1 to FNC4 have 0 in one table and 208 to 211 in
  // the other.
  for (int i = 0; i < 37; ++i) {
    EXPECT_EQ(t.entries[size_t(i)].abbreviation, own.GetEntry(i).abbreviation);
    EXPECT_EQ(t.entries[size_t(i)].longName, own.GetEntry(i).longName);
  }
}

TEST(ExpandControlCharNames, Cases) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"[[FNC1]]01", "\u00D0" "01"},
      {"A[[CR]]B", "A\rB"},
      {"[[fnc1]]", "[[fnc1]]"},        // case matters
      {"[[XYZ]]", "[[XYZ]]"},          // unknown names stay as typed
      {"[[128]]", "\u20AC"},
      {"[[255]][[FNC4]]", "\u00FF\u00D3"},
      {"[[NUL]]", std::string(1, '\0')},
      {"[[DEL]]", "\x7F"},
      {"[[[[CR]]", "[[\r"},            // an unmatched "[[" goes on one character later
      {"[[CR", "[[CR"},
      {"[[FNC2]][[FNC3]]", "\u00D1\u00D2"},
      {"[[127]]", "[[127]]"},          // only 128 to 255 have numeric names
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandControlCharNames(c.in), c.out) << c.in;
}

}  // namespace
