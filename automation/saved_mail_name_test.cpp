#include "automation/saved_mail_name.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

std::string NameOfOpened(const testing::TempFolder& temp, const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  const std::string name = SavedMailOf(temp.path(), fd);
  close(fd);
  return name;
}

// A saved mail keeps its name through the renames of a save and a print (a server killed in between finds it);
// a file written anew under its name, or one whose note is gone, has none.
TEST(SavedMailNameTest, TheNameFollowsTheFileThroughItsRenames) {
  testing::TempFolder temp;
  std::ofstream(temp / ".~EmailMsg7.part") << "*FORMAT,label.lbx\r\nItem,1\r\n*PRINTLABEL\r\n";
  ASSERT_TRUE(RecordSavedMail(temp / ".~EmailMsg7.part", "mail \"PrintLabel\nÉté\" <7@shop.example>"));
  ASSERT_EQ(std::rename((temp / ".~EmailMsg7.part").c_str(), (temp / "~EmailMsg7.dft").c_str()), 0);
  ASSERT_EQ(std::rename((temp / "~EmailMsg7.dft").c_str(), (temp / "~EmailMsg7.dft.claim").c_str()), 0);
  EXPECT_EQ(NameOfOpened(temp, temp / "~EmailMsg7.dft.claim"), "mail \"PrintLabel Été\" <7@shop.example>");

  std::ofstream(temp / "~EmailMsg8.dft") << "*PRINTLABEL\r\n";
  EXPECT_EQ(NameOfOpened(temp, temp / "~EmailMsg8.dft"), "");
  {
    const int fd = open((temp / "~EmailMsg7.dft.claim").c_str(), O_RDONLY);
    ForgetSavedMail(temp.path(), fd);
    close(fd);
  }
  EXPECT_EQ(NameOfOpened(temp, temp / "~EmailMsg7.dft.claim"), "");
}

TEST(SavedMailNameTest, ANoteOfAnotherSizeOrCutShortNamesNothing) {
  EXPECT_EQ(ParseSavedMailNote(SavedMailNoteText(40, "mail \"a\""), 40), "mail \"a\"");
  EXPECT_EQ(ParseSavedMailNote(SavedMailNoteText(40, "mail \"a\""), 41), "");
  EXPECT_EQ(ParseSavedMailNote("40\nmail \"a\"", 40), "");
  // A long subject is cut at a whole letter.
  const std::string name = ParseSavedMailNote(SavedMailNoteText(1, std::string(2047, 'x') + "é"), 1);
  EXPECT_EQ(name, std::string(2047, 'x'));
}

}  // namespace
}  // namespace zt
