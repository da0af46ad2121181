/*
 * Checks mask matching on a table of names, and the folder listing on a temporary folder with
 * files, a folder, a link and a pipe.
 */
#include "platform/watch/file_mask.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(FileMaskTest, MatchesNamesAgainstEachPattern) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // Matching is case-sensitive and covers the whole name, so "a.DFT" and "a.dft.old" both fail
  // "*.dft".
  const Case cases[] = {
      {"a.dft", "*.dft", true},
      {"a.DFT", "*.dft", false},
      {"a.dft.old", "*.dft", false},
      {"a.txt", "*.dft;*.txt", true},
      {"a.txt", "*.dft; *.txt ", true},
      {"a.csv", "*.dft;*.txt", false},
      {".hidden.dft", "*.dft", false},
      {"job7.dft", "job?.dft", true},
      {"a.dft", "", false},
      {"a.dft", ";;", false},
      {"x", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(FileMaskTest, ListsRegularFilesOnly) {
  testing::TempFolder temp;
  for (const char* name : {"a.dft", "b.txt", "c.csv"}) std::ofstream(temp / name) << "x";
  // The folder, the link and the pipe all have matching names, so only their type can keep them
  // out. The link points to a regular file and would be listed if it were followed.
  std::filesystem::create_directory(temp / "d.dft");
  std::filesystem::create_symlink(temp / "a.dft", temp / "e.dft");
  mkfifo((temp / "f.dft").c_str(), 0600);
  std::vector<std::string> found = ListMatchingFiles(temp.path(), "*.dft;*.txt");
  // The listing comes in file system order, which is not fixed.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{temp / "a.dft", temp / "b.txt"}));
  EXPECT_TRUE(ListMatchingFiles(temp / "missing", "*").empty());
}

}  // namespace
}  // namespace zt
