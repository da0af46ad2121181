#include "platform/framework/command_line_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt {
namespace {

CCommandLineInfo Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "zentagra");
  CCommandLineInfo info;
  ParseCommandLine(info, static_cast<int>(args.size()), args.data());
  return info;
}

TEST(CommandLineInfo, ShellCommands) {
  EXPECT_EQ(Parse({}).m_nShellCommand, CCommandLineInfo::FileNew);
  EXPECT_EQ(Parse({"a.lbx"}).m_nShellCommand, CCommandLineInfo::FileOpen);
  EXPECT_EQ(Parse({"-p", "a.lbx"}).m_nShellCommand, CCommandLineInfo::FilePrint);
  EXPECT_EQ(Parse({"/P", "a.lbx"}).m_nShellCommand, CCommandLineInfo::FilePrint);
  EXPECT_EQ(Parse({"-dde"}).m_nShellCommand, CCommandLineInfo::FileDDE);
  EXPECT_EQ(Parse({"-Unregserver"}).m_nShellCommand, CCommandLineInfo::AppUnregister);
  EXPECT_EQ(Parse({"/unregister"}).m_nShellCommand, CCommandLineInfo::AppUnregister);
  EXPECT_EQ(Parse({"-num=3"}).m_nShellCommand, CCommandLineInfo::FileNew);
}

TEST(CommandLineInfo, PrintToTakesFilePrinterDriverAndPort) {
  CCommandLineInfo info = Parse({"-pt", "a.lbx", "Office Laser", "cups", "lp0", "extra"});
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
  EXPECT_EQ(info.m_strFileName, "a.lbx");
  EXPECT_EQ(info.m_strPrinterName, "Office Laser");
  EXPECT_EQ(info.m_strDriverName, "cups");
  EXPECT_EQ(info.m_strPortName, "lp0");
  // Without print-to, further names are not printer names.
  CCommandLineInfo open = Parse({"a.lbx", "b.lbx"});
  EXPECT_EQ(open.m_strFileName, "a.lbx");
  EXPECT_EQ(open.m_strPrinterName, "");
}

TEST(CommandLineInfo, EmbeddingAndAutomationHideTheSplash) {
  EXPECT_TRUE(Parse({"a.lbx"}).m_bShowSplash);
  CCommandLineInfo embedded = Parse({"-Embedding"});
  EXPECT_TRUE(embedded.m_bRunEmbedded);
  EXPECT_FALSE(embedded.m_bShowSplash);
  CCommandLineInfo automated = Parse({"/automation"});
  EXPECT_TRUE(automated.m_bRunAutomated);
  EXPECT_FALSE(automated.m_bShowSplash);
}

TEST(CommandLineInfo, AbsolutePathsAreFileNamesNotSwitches) {
  CCommandLineInfo info = Parse({"-p", "/home/me/labels/a.lbx"});
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrint);
  EXPECT_EQ(info.m_strFileName, "/home/me/labels/a.lbx");
  EXPECT_EQ(Parse({"/tmp"}).m_strFileName, "/tmp");  // exists, so a path
  // A file name at the root is a file even where it does not exist; a switch's value may hold a dot.
  EXPECT_EQ(Parse({"-p", "/missing.lbx"}).m_strFileName, "/missing.lbx");
  EXPECT_EQ(Parse({"/ff=out.pdf", "x.lbx"}).m_strFileName, "x.lbx");
  // A switch whose value holds a slash stays a switch; so does a doubled slash.
  EXPECT_EQ(Parse({"/printer=a/b", "x.lbx"}).m_strFileName, "x.lbx");
  EXPECT_EQ(Parse({"//integration"}).m_strFileName, "");
}

// ParseParam sees the flag and the stripped text exactly once per argument.
TEST(CommandLineInfo, ParseCommandLineStripsOneSwitchCharacter) {
  struct Recorder : CCommandLineInfo {
    void ParseParam(const char* param, bool flag, bool last) override {
      seen.push_back({param, flag, last});
    }
    struct Seen {
      std::string param;
      bool flag, last;
    };
    std::vector<Seen> seen;
  } info;
  const char* argv[] = {"zentagra", "-num=5", "/?", "file.lbx", "--x"};
  ParseCommandLine(info, 5, argv);
  ASSERT_EQ(info.seen.size(), 4u);
  EXPECT_EQ(info.seen[0].param, "num=5");
  EXPECT_TRUE(info.seen[0].flag);
  EXPECT_EQ(info.seen[1].param, "?");
  EXPECT_EQ(info.seen[2].param, "file.lbx");
  EXPECT_FALSE(info.seen[2].flag);
  EXPECT_EQ(info.seen[3].param, "-x");
  EXPECT_TRUE(info.seen[3].last);
  EXPECT_FALSE(info.seen[2].last);
}

// The file name and the print-to names are taken as they come, UTF-8, once.
TEST(CommandLineInfo, FileNameAndNamesAreTakenAsTheyCome) {
  EXPECT_EQ(Parse({"-p", "caf\u00e9.lbx"}).m_strFileName, "caf\u00e9.lbx");
  EXPECT_EQ(Parse({"\u30e9\u30d9\u30eb.lbx"}).m_strFileName, "\u30e9\u30d9\u30eb.lbx");
  CCommandLineInfo info = Parse({"-pt", "\u00e9t\u00e9.lbx", "B\u00fcro", "cups", "lp0"});
  EXPECT_EQ(info.m_strFileName, "\u00e9t\u00e9.lbx");
  EXPECT_EQ(info.m_strPrinterName, "B\u00fcro");
}

}  // namespace
}  // namespace zt
