// Scan configuration files against an independent reader and writer (Python's struct): fixtures of every
// version and string form, round trips byte for byte, and damaged files that leave the configuration alone.
#include "automation/scan_configuration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

const std::string kScript = std::string(ZENTAGRA_SOURCE_DIR) + "/automation/scan_configuration_files.py";

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces are the end-of-stream iterator; a file that cannot be opened gives no bytes.
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Output(const std::string& command) {
  // The pointer closes the pipe on leaving, and the command's exit status is dropped: a script
  // that fails shows only as text other than the expected.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

std::vector<uint8_t> Fixture(const TempFolder& temp, const std::string& name) {
  const std::string path = temp / (name + ".lbi");
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that gives one. After a failure the test goes on with the bytes that are there, none
  // if no file was written.
  EXPECT_EQ(std::system(("/usr/bin/python3 '" + kScript + "' fixture " + name + " '" + path + "'").c_str()), 0);
  return ReadBytes(path);
}

struct FixtureCase {
  const char* name;
  double version;
  // Also carries the string lengths under test: at 255 and at 65534 characters an MFC-style
  // archive goes over to a longer length prefix.
  std::string folder;
  bool pairs;
  int32_t hour, minute;  // the restart time after loading over 3:30
  // False for 1.0 and 1.2, since the writer puts out version 1.3 only.
  bool sameBytesWhenWritten;
};

class ScanConfigurationFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ScanConfigurationFixtureTest, ReadsEveryField) {
  const FixtureCase& c = GetParam();
  TempFolder temp;
  const std::vector<uint8_t> bytes = Fixture(temp, c.name);
  ScanConfiguration read;
  // Values that show what reading does to them: the stale pair must go even when the file has no
  // table, while 3:30 must stay for files without a restart time.
  read.printerNames = {"stale"};
  read.printerNumbers = {9};
  read.restartHour = 3;
  read.restartMinute = 30;
  std::string error;
  ASSERT_TRUE(ReadScanConfiguration(bytes, &read, &error)) << error;
  EXPECT_EQ(read.version, c.version);
  EXPECT_EQ(read.newExtension, ".done");
  EXPECT_EQ(read.lockoutSeconds, 7);
  EXPECT_EQ(read.renameFiles, 0);
  EXPECT_EQ(read.emailCheckSeconds, 45);
  ASSERT_EQ(read.entries.size(), 2u);
  // In the fields checked here the two entries differ only in kind: 0 is a watched folder, 1 a
  // mailbox.
  for (int32_t i = 0; i < 2; ++i) {
    const CScanEntry& e = *read.entries[static_cast<size_t>(i)];
    EXPECT_EQ(e.m_nKind, i);
    EXPECT_EQ(e.m_strFolder, c.folder);
    EXPECT_EQ(e.m_strFileMask, "*.dft");
    EXPECT_EQ(e.m_strMailServer, "mail.example.org");
    EXPECT_EQ(e.m_strUser, "ops");
    EXPECT_EQ(e.m_strPassword, "");
    EXPECT_EQ(e.m_strSaveExtension, ".dft");
    EXPECT_EQ(e.m_strSubjectFilter, "PrintLabel*");
    EXPECT_EQ(e.m_strSaveFolder, "/srv/mail\u00E9");
  }
  if (c.pairs) {
    EXPECT_EQ(read.printerNames, (std::vector<std::string>{"raw9100", "pdffile"}));
    EXPECT_EQ(read.printerNumbers, (std::vector<int>{3, 7}));
  } else {
    EXPECT_TRUE(read.printerNames.empty());
    EXPECT_TRUE(read.printerNumbers.empty());
  }
  EXPECT_EQ(read.restartHour, c.hour);
  EXPECT_EQ(read.restartMinute, c.minute);
  if (c.sameBytesWhenWritten) {
    EXPECT_EQ(WriteScanConfiguration(read), bytes);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fixtures, ScanConfigurationFixtureTest, ::testing::Values(
  FixtureCase{"v10", 1.0, "/srv/drop", false, 3, 30, false},
  FixtureCase{"v12", 1.2, "/srv/drop", true, 3, 30, false},
  FixtureCase{"v13", 1.3, "/srv/drop", true, 22, 15, true},
  FixtureCase{"long255", 1.3, "/" + std::string(254, 'f'), true, 22, 15, true},
  FixtureCase{"long65534", 1.3, "/" + std::string(65533, 'g'), true, 22, 15, true},
  FixtureCase{"wide", 1.3, "/srv/drop", true, 22, 15, false}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ScanConfigurationTest, OurFilesReadElsewhereAsWritten) {
  TempFolder temp;
  ScanConfiguration c;
  c.newExtension = ".printed";
  c.lockoutSeconds = 12;
  c.renameFiles = 1;
  c.emailCheckSeconds = 60;
  for (int32_t kind : {0, 1, 0}) {
    auto e = std::make_unique<CScanEntry>();
    e->m_nKind = kind;
    // One folder too long for a one-byte length and one empty, so that both forms of string are
    // written.
    e->m_strFolder = kind ? "" : std::string(300, 'd');
    e->m_strFileMask = "*.dft;*.txt";
    e->m_strMailServer = "pop3s://mail";
    e->m_strUser = "u";
    // Set so that a written password would show: the expected line has two spaces where its empty
    // text stands.
    e->m_strPassword = "secret";
    e->m_strSaveExtension = ".dft";
    e->m_strSubjectFilter = "Print*";
    e->m_strSaveFolder = "/tmp/\u00E9";
    c.entries.push_back(std::move(e));
  }
  c.printerNames = {"raw9100"};
  c.printerNumbers = {4};
  c.restartHour = 23;
  c.restartMinute = 59;
  const std::vector<uint8_t> bytes = WriteScanConfiguration(c);
  const std::string path = temp / "ours.lbi";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Hex keeps any byte of a string, spaces included, in one word of the script's output line.
  auto hex = [](const std::string& s) {
    std::string out;
    char two[3];
    // Unsigned, because the byte 0xE9 as a signed char would reach %02x as ffffffe9 and be cut to
    // "ff" by the three-byte buffer.
    for (unsigned char ch : s) std::snprintf(two, sizeof two, "%02x", ch), out += two;
    return out;
  };
  std::string expected =
      "version 1.3\nentries 3\nnewExtension " + hex(".printed") + "\nlockout 12 rename 1 interval 60\n";
  for (int i = 0; i < 3; ++i) {
    const CScanEntry& e = *c.entries[static_cast<size_t>(i)];
    // The password is not written; "é" is held as its Windows-1252 byte.
    expected += "entry " + std::to_string(i) + " " + hex(e.m_strFolder) + " " + hex(e.m_strFileMask) + " " +
                std::to_string(e.m_nKind) + " " + hex(e.m_strMailServer) + " " + hex(e.m_strUser) + "  " + hex(".dft") +
                " " + hex("Print*") + " " + hex("/tmp/\xe9") + "\n";
  }
  expected += "pair " + hex("raw9100") + " 4\nrestart 23:59\n";
  // Read by the script rather than by ReadScanConfiguration, so an error made alike in our writer
  // and reader would still show.
  EXPECT_EQ(Output("/usr/bin/python3 '" + kScript + "' read '" + path + "'"), expected);

  ScanConfiguration again;
  ASSERT_TRUE(ReadScanConfiguration(bytes, &again, nullptr));
  EXPECT_EQ(WriteScanConfiguration(again), bytes);
}

TEST(ScanConfigurationTest, ADamagedFileLeavesTheConfigurationAsItWas) {
  TempFolder temp;
  const std::vector<uint8_t> whole = Fixture(temp, "v13");
  std::vector<std::vector<uint8_t>> damaged;
  // Every proper beginning of the file, the empty one included: a reader that accepted one would
  // have taken a cut file for whole.
  for (size_t cut = 0; cut < whole.size(); ++cut) damaged.emplace_back(whole.begin(), whole.begin() + cut);
  std::vector<uint8_t> hugeCount = whole;
  // Bytes 0 to 7 are the version, 8 to 11 the entry count, lowest byte first: FF FF FF 7F claims
  // 2147483647 entries.
  hugeCount[8] = hugeCount[9] = hugeCount[10] = 0xFF, hugeCount[11] = 0x7F;
  damaged.push_back(hugeCount);
  std::vector<uint8_t> negativeCount = whole;
  // Only the top byte changes, so the count of 2 becomes 0x80000002, a negative number.
  negativeCount[11] = 0x80;
  damaged.push_back(negativeCount);
  // What is no version at all.
  for (double version : {std::nan(""), HUGE_VAL, -HUGE_VAL, 0.99, -1.3}) {
    std::vector<uint8_t> odd = whole;
    std::memcpy(odd.data(), &version, sizeof version);
    damaged.push_back(odd);
  }
  for (const auto& bytes : damaged) {
    // Filled with values the fixture does not have, so that a partial read would be seen.
    ScanConfiguration c;
    c.newExtension = ".keep";
    c.entries.push_back(std::make_unique<CScanEntry>());
    c.entries[0]->m_strFolder = "/kept";
    std::string error;
    EXPECT_FALSE(ReadScanConfiguration(bytes, &c, &error)) << bytes.size();
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(c.newExtension, ".keep");
    ASSERT_EQ(c.entries.size(), 1u);
    EXPECT_EQ(c.entries[0]->m_strFolder, "/kept");
  }
}

// A configuration saved by a later version is read as this one reads it: its fields of this version come first.
TEST(ScanConfigurationTest, ALaterVersionReadsAsThisOne) {
  TempFolder temp;
  const std::vector<uint8_t> whole = Fixture(temp, "v13");
  ScanConfiguration expected;
  ASSERT_TRUE(ReadScanConfiguration(whole, &expected, nullptr));
  for (double version : {1.31, 1.4, 2.0}) {
    // Only the version number is changed, so the fields after it are still those of 1.3.
    std::vector<uint8_t> later = whole;
    std::memcpy(later.data(), &version, sizeof version);
    ScanConfiguration c;
    std::string error;
    ASSERT_TRUE(ReadScanConfiguration(later, &c, &error)) << version << ": " << error;
    // The version is kept as read, not brought down to 1.3; only writing does that.
    EXPECT_EQ(c.version, version);
    ASSERT_EQ(c.entries.size(), expected.entries.size());
    EXPECT_EQ(c.entries[0]->m_strFolder, expected.entries[0]->m_strFolder);
    EXPECT_EQ(c.printerNames, expected.printerNames);
    EXPECT_EQ(c.restartHour, expected.restartHour);
    EXPECT_EQ(c.restartMinute, expected.restartMinute);
  }
}

TEST(ScanConfigurationTest, SavedNamesEndInLbi) {
  // The last name has its only dot in a folder, which must not count as an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"/srv/server", "/srv/server.lbi"},
      {"/srv/server.lbi", "/srv/server.lbi"},
      {"/srv/server.LbI", "/srv/server.LbI"},
      {"/srv/server.txt", "/srv/server.txt.lbi"},
      {"/srv/v1.lbi/server", "/srv/v1.lbi/server.lbi"},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(ScanConfigurationFileName(chosen), saved) << chosen;
}

}  // namespace
}  // namespace zt
