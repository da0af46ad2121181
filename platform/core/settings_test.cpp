#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/core/recent_file_list.h"
#include "platform/core/user_messages.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using zt::testing::ScopedEnv;
using zt::testing::TempFolder;

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class Settings : public ::testing::Test {
 protected:
  TempFolder home;
  ScopedEnv config{"XDG_CONFIG_HOME", home.path().c_str()};

  std::string FileText() {
    std::ifstream in(home / "KLD-Zentagra/settings.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(Settings, FileLivesInTheConfigFolderOfTheEnvironment) {
  EXPECT_EQ(ProfileFilePath(), home / "KLD-Zentagra/settings.ini");
  ScopedEnv noXdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv userHome("HOME", "/nonexistent-home");
  EXPECT_EQ(ProfileFilePath(), "/nonexistent-home/.config/KLD-Zentagra/settings.ini");
}

TEST_F(Settings, MissingValuesGiveTheDefault) {
  EXPECT_FALSE(std::filesystem::exists(ProfileFilePath()));
  EXPECT_EQ(GetProfileInt("Reg", "UNITS", 7), 7);
  EXPECT_EQ(GetProfileString("Reg", "Name", "fallback"), "fallback");
  ASSERT_TRUE(WriteProfileInt("Reg", "UNITS", 2));
  EXPECT_EQ(GetProfileInt("Reg", "Other", -3), -3);
  EXPECT_EQ(GetProfileInt("Other", "UNITS", 5), 5);
}

TEST_F(Settings, ValuesAreWrittenAndReadBack) {
  ASSERT_TRUE(WriteProfileInt("Reg", "UNITS", 2));
  ASSERT_TRUE(WriteProfileInt("Reg", "Negative", -1));
  // Letters beyond ASCII, blanks at both ends and a line break survive the INI file.
  const std::string text = " Caf\u00E9 \u20AC 5 \u0141\u00F3d\u017A\nline two ";
  ASSERT_TRUE(WriteProfileString("Scan Options", "Folder", text));
  ASSERT_TRUE(WriteProfileInt("Reg", "UNITS", 1));  // overwrites

  EXPECT_EQ(GetProfileInt("Reg", "UNITS", 0), 1);
  EXPECT_EQ(GetProfileInt("Reg", "Negative", 0), -1);
  EXPECT_EQ(GetProfileString("Scan Options", "Folder"), text);
  // The file is UTF-8 text that a person can read.
  EXPECT_NE(FileText().find("[Scan Options]"), std::string::npos);
  EXPECT_NE(FileText().find("Caf\u00E9"), std::string::npos);
}

TEST_F(Settings, IntegerOfATextValueReadsLeadingDigitsElseDefault) {
  ASSERT_TRUE(WriteProfileString("Reg", "A", "12abc"));
  ASSERT_TRUE(WriteProfileString("Reg", "B", "abc"));
  EXPECT_EQ(GetProfileInt("Reg", "A", 0), 12);
  EXPECT_EQ(GetProfileInt("Reg", "B", 9), 9);
}

TEST_F(Settings, NamesAnIniFileCannotHoldAreRefused) {
  EXPECT_FALSE(WriteProfileString("", "Key", "x"));
  EXPECT_FALSE(WriteProfileString("Sec[1]", "Key", "x"));
  EXPECT_FALSE(WriteProfileString("Sec", "a=b", "x"));
  EXPECT_FALSE(WriteProfileString("Sec", "two\nlines", "x"));
  EXPECT_FALSE(WriteProfileString("Sec", " padded", "x"));
  EXPECT_EQ(GetProfileString("Sec", "a=b", "d"), "d");
  // a value holding a zero byte would be saved cut short: it is refused, and what the file held stays
  ASSERT_TRUE(WriteProfileString("Sec", "Key", "kept"));
  EXPECT_FALSE(WriteProfileString("Sec", "Key", std::string_view("cut\0short", 9)));
  EXPECT_EQ(GetProfileString("Sec", "Key"), "kept");
}

// A file that cannot be loaded gives the defaults and one message, and is never written over: what the user had
// stays where it can be found. One that cannot be parsed is moved aside to settings.ini.damaged.
TEST_F(Settings, FileThatCannotBeLoadedIsKeptAndNeverWritten) {
  std::string random(512, '\0');
  std::mt19937 bytes(7);
  for (char& c : random) c = char(bytes());
  struct Case {
    const char* what;
    std::string content;  // empty: a folder stands where the file should be
    bool movedAside;
  } cases[] = {
      {"one bad line at the top", "not a setting\n[Reg]\nUNITS=1\n[Scan Options]\nPOP3 Server=mail.example\n", true},
      {"a value before any section", "UNITS=1\n[Reg]\nUNITS=1\n", true},
      {"random bytes", random, true},
      // UTF-8 and Windows-1252 in one file: no text that the file means can be told from it.
      {"bytes of two encodings", "[Reg]\nUNITS=1\n[Recent File List]\nFile1=caf\xc3\xa9 and caf\xe9\n", true},
      {"a folder in its place", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder config;
    ScopedEnv env("XDG_CONFIG_HOME", config.path().c_str());
    const std::string path = ProfileFilePath();
    std::filesystem::create_directories(config / "KLD-Zentagra");
    if (c.content.empty())
      std::filesystem::create_directory(path);
    else
      std::ofstream(path, std::ios::binary) << c.content;
    CRecordingMessages messages;
    ScopedUserMessages shown(messages);

    EXPECT_EQ(GetProfileInt("Reg", "UNITS", 4), 4);
    EXPECT_EQ(GetProfileString("Scan Options", "POP3 Server", "none"), "none");
    EXPECT_FALSE(WriteProfileInt("Reg", "UNITS", 2));
    EXPECT_FALSE(WriteProfileString("Scan Options", "POP3 Password", "secret"));
    EXPECT_EQ(GetProfileInt("Reg", "UNITS", 4), 4);

    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    if (c.movedAside) {
      EXPECT_FALSE(std::filesystem::exists(path));
      std::ifstream kept(path + ".damaged", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.content);
      EXPECT_NE(text.find(path + ".damaged"), std::string::npos) << text;
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(path));
      EXPECT_TRUE(std::filesystem::is_empty(path));
    }
  }
}

TEST_F(Settings, FileWithoutReadPermissionIsKeptAndNeverWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions; a folder in its place stands in";
  std::filesystem::create_directories(home / "KLD-Zentagra");
  const std::string path = ProfileFilePath();
  std::ofstream(path) << "[Reg]\nUNITS=1\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_write);
  CRecordingMessages messages;
  ScopedUserMessages shown(messages);
  EXPECT_EQ(GetProfileInt("Reg", "UNITS", 4), 4);
  EXPECT_FALSE(WriteProfileInt("Reg", "UNITS", 2));
  EXPECT_EQ(messages.shown.size(), 1u);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(FileText(), "[Reg]\nUNITS=1\n");
}

TEST_F(Settings, OnlyTheUserMayReadTheFile) {
  ASSERT_TRUE(WriteProfileString("Scan Options", "POP3 Password", "secret"));
  auto mode = [&] { return std::filesystem::status(ProfileFilePath()).permissions() & std::filesystem::perms::all; };
  using std::filesystem::perms;
  EXPECT_EQ(mode(), perms::owner_read | perms::owner_write);
  // A file that others could read is narrowed at the next write.
  std::filesystem::permissions(ProfileFilePath(), perms::owner_read | perms::owner_write | perms::group_read |
                                                      perms::others_read);
  ASSERT_TRUE(WriteProfileInt("Reg", "UNITS", 1));
  EXPECT_EQ(mode(), perms::owner_read | perms::owner_write);
  EXPECT_EQ(GetProfileString("Scan Options", "POP3 Password"), "secret");
  // Replaced whole: no temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "KLD-Zentagra"), {}), 1);
}

// A save cut short by a kill leaves a whole copy of the settings (the mailbox password among them) beside the file:
// this program's side file, or the temporary file of an older version. The first look at the settings of a run
// takes them away; a file of another name stays.
TEST_F(Settings, WhatAKilledSaveLeftGoesAtTheFirstLookOfTheNextRun) {
  const std::string folder = home / "KLD-Zentagra";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/settings.ini") << "[Scan]\nMailPassword.alice@pop=secret\n";
  for (const char* left : {"settings.ini.saving", "settings.ini.Ab12Cd", "settings.ini.backup", "settings.ini.Ab-2Cd"})
    std::ofstream(folder + "/" + left) << "[Scan]\nMailPassword.alice@pop=secret\n";
  EXPECT_EQ(GetProfileString("Scan", "MailPassword.alice@pop"), "secret");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"settings.ini", "settings.ini.Ab-2Cd", "settings.ini.backup"}));
}

// A value written as the file holds it leaves the file as it is: the print server sets its printer at every print.
TEST_F(Settings, AValueWrittenAsItStandsLeavesTheFileAlone) {
  ASSERT_TRUE(WriteProfileString("PrinterConfig", "PrinterName", "raw9100"));
  ASSERT_TRUE(WriteProfileInt("PrinterConfig", "Landscape", 0));
  // Each write replaces the file with a new one.
  const ino_t before = InodeOf(ProfileFilePath());
  EXPECT_TRUE(WriteProfileString("PrinterConfig", "PrinterName", "raw9100"));
  EXPECT_TRUE(WriteProfileInt("PrinterConfig", "Landscape", 0));
  EXPECT_TRUE(DeleteProfileValue("PrinterConfig", "Never"));
  EXPECT_EQ(InodeOf(ProfileFilePath()), before);
  EXPECT_TRUE(WriteProfileString("PrinterConfig", "PrinterName", "other"));
  EXPECT_NE(InodeOf(ProfileFilePath()), before);
  EXPECT_EQ(GetProfileString("PrinterConfig", "PrinterName"), "other");
}

TEST_F(Settings, DeletedValueFallsBackToTheDefault) {
  ASSERT_TRUE(WriteProfileString("S", "K", "v"));
  ASSERT_TRUE(DeleteProfileValue("S", "K"));
  EXPECT_EQ(GetProfileString("S", "K", "gone"), "gone");
  EXPECT_TRUE(DeleteProfileValue("S", "Never"));
}

TEST_F(Settings, RecentFileListKeepsFourNewestFirst) {
  CRecentFileList list;
  ASSERT_EQ(list.GetSize(), 4);
  for (const char* name : {"/a.lbx", "/b.lbx", "/c.lbx", "/d.lbx", "/e.lbx"}) list.Add(name);
  list.Add("/c.lbx");  // moves up, not in twice
  list.Add("");        // ignored
  EXPECT_EQ(list[0], "/c.lbx");
  EXPECT_EQ(list[1], "/e.lbx");
  EXPECT_EQ(list[2], "/d.lbx");
  EXPECT_EQ(list[3], "/b.lbx");
  EXPECT_EQ(list[4], "");
  ASSERT_TRUE(list.WriteList());
  EXPECT_EQ(GetProfileString("Recent File List", "File1"), "/c.lbx");
  EXPECT_EQ(GetProfileString("Recent File List", "File4"), "/b.lbx");

  list.Remove(1);
  list.Remove(9);
  ASSERT_TRUE(list.WriteList());
  CRecentFileList again;
  again.ReadList();
  EXPECT_EQ(again[0], "/c.lbx");
  EXPECT_EQ(again[1], "/d.lbx");
  EXPECT_EQ(again[2], "/b.lbx");
  EXPECT_EQ(again[3], "");
  EXPECT_EQ(GetProfileString("Recent File List", "File4", "none"), "none");
}

TEST_F(Settings, RecentFileListClosesGapsLeftInTheFile) {
  ASSERT_TRUE(WriteProfileString("Recent File List", "File2", "/x.lbx"));
  ASSERT_TRUE(WriteProfileString("Recent File List", "File4", "/y.lbx"));
  CRecentFileList list;
  list.ReadList();
  EXPECT_EQ(list[0], "/x.lbx");
  EXPECT_EQ(list[1], "/y.lbx");
  EXPECT_EQ(list[2], "");
}

}  // namespace
}  // namespace zt
