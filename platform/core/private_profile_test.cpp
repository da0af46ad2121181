#include "platform/core/private_profile.h"

#include <gtest/gtest.h>

#include "testsupport/file_bytes.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(PrivateProfile, ReadsByTheProfileRules) {
  testing::TempFolder folder;
  std::string path = folder / "a.ini";
  testing::WriteFileBytes(path,
                          "; top comment\r\n[Orders.CSV]\r\n  format = TabDelimited  \r\n;Format=ignored\r\nEmpty=\r\n"
                          "junk line\r\n[Other]\r\nFormat=x\r\n[orders.csv]\r\nFormat=second\r\n");
  CPrivateProfile p(path);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"orders.csv", "FORMAT", "TabDelimited"},  // sections and keys without case, the first section counts
      {"orders.csv", "Empty", ""},
      {"orders.csv", "Missing", "dflt"},
      {"Other", "format", "x"},
      {"Absent", "Format", "dflt"},
  };
  for (const auto& c : cases) EXPECT_EQ(p.GetString(c.section, c.key, "dflt"), c.expected) << c.key;
  EXPECT_TRUE(p.HasKey("ORDERS.CSV", "empty"));
  EXPECT_FALSE(p.HasKey("orders.csv", ";Format"));
  EXPECT_EQ(p.SectionNames(), (std::vector<std::string>{"Orders.CSV", "Other", "orders.csv"}));
}

// Lines end at CR LF, LF and a CR alone, as files of old Macs end them: a value never holds a line break, and
// reads back the same once written.
TEST(PrivateProfile, ALoneCarriageReturnEndsALine) {
  testing::TempFolder folder;
  std::string path = folder / "a.ini";
  testing::WriteFileBytes(path, "[s]\rCol1=Name Text\rCol2=Qty Long\r\nCol3=a\rb\n");
  CPrivateProfile p(path);
  EXPECT_EQ(p.GetString("s", "Col1", ""), "Name Text");
  EXPECT_EQ(p.GetString("s", "Col2", ""), "Qty Long");
  EXPECT_EQ(p.GetString("s", "Col3", ""), "a");
  EXPECT_TRUE(p.WriteString("s", "Col3", p.GetString("s", "Col3", "")));
  EXPECT_EQ(CPrivateProfile(path).GetString("s", "Col3", ""), "a");
  EXPECT_EQ(CPrivateProfile(path).GetString("s", "Col2", ""), "Qty Long");
}

TEST(PrivateProfile, CutsLongValues) {
  testing::TempFolder folder;
  std::string path = folder / "a.ini";
  testing::WriteFileBytes(path, "[s]\nk=" + std::string(1500, 'v') + "\n");
  EXPECT_EQ(CPrivateProfile(path).GetString("s", "k", ""), std::string(kProfileValueLimit, 'v'));
}

TEST(PrivateProfile, WritesKeepEveryOtherLine) {
  testing::TempFolder folder;
  std::string path = folder / "a.ini";
  testing::WriteFileBytes(
      path, "; keep me\r\n[a.txt]\r\nFormat=CSVDelimited\r\n; inner comment\r\n\r\n[b.txt]\r\nCol1=x\r\n");
  CPrivateProfile p(path);
  EXPECT_TRUE(p.WriteString("A.TXT", "format", "TabDelimited"));
  EXPECT_TRUE(p.WriteString("a.txt", "ColNameHeader", ""));
  EXPECT_TRUE(p.WriteString("c.txt", "Format", "FixedLength"));
  EXPECT_EQ(testing::FileBytes(path),
            "; keep me\r\n[a.txt]\r\nformat=TabDelimited\r\n; inner comment\r\nColNameHeader=\r\n\r\n[b.txt]\r\n"
            "Col1=x\r\n\r\n[c.txt]\r\nFormat=FixedLength\r\n");
  EXPECT_EQ(CPrivateProfile(path).GetString("a.txt", "ColNameHeader", "dflt"), "");
}

TEST(PrivateProfile, RefusesWhatALineCannotHold) {
  testing::TempFolder folder;
  std::string path = folder / "a.ini";
  CPrivateProfile p(path);
  EXPECT_FALSE(p.WriteString("s", "k", "two\r\nlines"));
  EXPECT_FALSE(p.WriteString("s", "k", "line\nbreak"));
  EXPECT_FALSE(p.WriteString("s]", "k", "v"));
  EXPECT_FALSE(p.WriteString("s", "k=", "v"));
  EXPECT_FALSE(p.WriteString("s", "", "v"));
  EXPECT_FALSE(p.Exists());
  EXPECT_TRUE(p.WriteString("s", "k", "v"));
  EXPECT_EQ(testing::FileBytes(path), "[s]\r\nk=v\r\n");
}

TEST(PrivateProfile, ReadsTextFilesByTheirEncodingAndWritesThemBackInIt) {
  testing::TempFolder folder;
  // Windows-1252 stays Windows-1252 while its letters fit; a letter beyond turns the whole file to UTF-8.
  const std::string ansi = folder / "ansi.ini";
  testing::WriteFileBytes(ansi, "[caf\xE9.csv]\r\nCol1=Pr\xEEs Text\r\n");
  CPrivateProfile p(ansi);
  EXPECT_EQ(p.SectionNames(), std::vector<std::string>{"caf\u00E9.csv"});
  EXPECT_EQ(p.GetString("CAF\u00C9.CSV", "Col1"), "Pr\u00EEs Text");
  EXPECT_TRUE(p.WriteString("caf\u00E9.csv", "Col2", "\u00E0 Text"));
  EXPECT_EQ(testing::FileBytes(ansi), "[caf\xE9.csv]\r\nCol1=Pr\xEEs Text\r\nCol2=\xE0 Text\r\n");
  EXPECT_TRUE(p.WriteString("caf\u00E9.csv", "Col3", "\u0141\u00F3d\u017A Text"));
  EXPECT_EQ(testing::FileBytes(ansi), "[caf\u00E9.csv]\r\nCol1=Pr\u00EEs Text\r\nCol2=\u00E0 Text\r\n"
                                      "Col3=\u0141\u00F3d\u017A Text\r\n");
  EXPECT_EQ(CPrivateProfile(ansi).GetString("caf\u00E9.csv", "Col3"), "\u0141\u00F3d\u017A Text");
  // UTF-8 with its mark keeps it.
  const std::string marked = folder / "marked.ini";
  testing::WriteFileBytes(marked, "\xEF\xBB\xBF[s]\nk=\u4E2D\n");
  CPrivateProfile m(marked);
  EXPECT_EQ(m.GetString("s", "k"), "\u4E2D");
  EXPECT_TRUE(m.WriteString("s", "j", "\u00E9"));
  EXPECT_EQ(testing::FileBytes(marked), "\xEF\xBB\xBF[s]\nk=\u4E2D\nj=\u00E9\n");
  // Mixed bytes cannot be told: the file reads as empty, says why and is never written over.
  const std::string mixed = folder / "mixed.ini";
  testing::WriteFileBytes(mixed, "[s]\nk=\u4E2D\nj=\xE9\n");
  CPrivateProfile x(mixed);
  EXPECT_NE(x.Error().find("mixed.ini' mixes UTF-8"), std::string::npos) << x.Error();
  EXPECT_EQ(x.GetString("s", "k", "d"), "d");
  EXPECT_FALSE(x.WriteString("s", "k", "v"));
  EXPECT_EQ(testing::FileBytes(mixed), "[s]\nk=\u4E2D\nj=\xE9\n");
}

// Every section's values in file order, as a profile reads them.
std::vector<std::pair<std::string, std::string>> AllValues(const CPrivateProfile& profile) {
  std::vector<std::pair<std::string, std::string>> all;
  for (const std::string& section : profile.SectionNames())
    for (auto& [key, value] : profile.SectionValues(section)) all.emplace_back(section + "/" + key, value);
  return all;
}

// A zero byte, in the value written or in lines the file already held, never turns the file into one that reads
// as UTF-16 (zeros at one side of the byte pairs): it is written so that every value reads back as it was.
TEST(PrivateProfile, AFileHoldingZeroBytesReadsBackAsItWasWritten) {
  const std::string z(1, '\0');
  const struct {
    const char* what;
    std::string before;  // the file's bytes before the write; empty: no file
    std::string value;   // written as s/k
  } cases[] = {
      {"a new file, its value holding zeros", "", "a" + z + "b" + z},
      {"an ANSI file, the value written holding zeros", "[s]\r\nx=1\r\n", z + "x" + z},
      {"a UTF-8 file with its mark", "\xEF\xBB\xBF[s]\nx=\u4E2D\n", z + "x" + z},
      // zeros at both sides, till the line written moves one of them
      {"a file whose other lines hold zeros", "[s]\r\np=" + z + "\r\n[t]\r\nqq=" + z + "\r\n", "v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder;
    const std::string path = folder / "a.ini";
    if (!c.before.empty()) testing::WriteFileBytes(path, c.before);
    CPrivateProfile profile(path);
    ASSERT_EQ(profile.Error(), "");
    ASSERT_TRUE(profile.WriteString("s", "k", c.value));
    const CPrivateProfile after(path);
    EXPECT_EQ(after.Error(), "");
    EXPECT_EQ(after.GetString("s", "k"), c.value);
    EXPECT_EQ(AllValues(after), AllValues(profile));
  }
}

TEST(PrivateProfile, AnUnwritableFolderKeepsTheFile) {
  CPrivateProfile p("/nonexistent-folder-zt/a.ini");
  EXPECT_FALSE(p.WriteString("s", "k", "v"));
  EXPECT_EQ(p.GetString("s", "k", "d"), "d");
}

}  // namespace
}  // namespace zt
