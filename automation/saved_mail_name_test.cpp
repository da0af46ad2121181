#include "automation/saved_mail_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

std::string NameOfFile(const testing::TempFolder& temp, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return SavedMailOf(temp.path(), BytesOf(text));
}

// A saved mail keeps its name through the renames of a save and a print (a server killed in between finds it);
// a file written anew under its name, or one whose note is gone, has none.
TEST(SavedMailNameTest, TheNameFollowsTheFileThroughItsRenames) {
  testing::TempFolder temp;
  const std::string body = "*FORMAT,label.lbx\r\nItem,1\r\n*PRINTLABEL\r\n";
  std::ofstream(temp / ".~EmailMsg7.part") << body;
  ASSERT_NE(RecordSavedMail(temp.path(), body, "mail \"PrintLabel\nÉté\" <7@shop.example>"), "");
  ASSERT_EQ(std::rename((temp / ".~EmailMsg7.part").c_str(), (temp / "~EmailMsg7.dft").c_str()), 0);
  ASSERT_EQ(std::rename((temp / "~EmailMsg7.dft").c_str(), (temp / "~EmailMsg7.dft.claim").c_str()), 0);
  EXPECT_EQ(NameOfFile(temp, temp / "~EmailMsg7.dft.claim"), "mail \"PrintLabel Été\" <7@shop.example>");

  std::ofstream(temp / "~EmailMsg8.dft") << "*PRINTLABEL\r\n";
  EXPECT_EQ(NameOfFile(temp, temp / "~EmailMsg8.dft"), "");
  ForgetSavedMail(temp.path(), BytesOf(body));
  EXPECT_EQ(NameOfFile(temp, temp / "~EmailMsg7.dft.claim"), "");
}

// A file system gives a gone file's inode to the next file: a note left by a mail whose request a kill cut short
// never names a later mail saved into the same place, whatever inode and size it gets.
TEST(SavedMailNameTest, ALaterMailOfTheSameSizeIsNeverNamedByAnEarlierMailsNote) {
  testing::TempFolder temp;
  ASSERT_NE(RecordSavedMail(temp.path(), "*PRINTLABEL,1\r\n", "mail \"PrintLabel 1\" <1@shop.example>"), "");
  const std::string id = RecordSavedMail(temp.path(), "*PRINTLABEL,2\r\n", "mail \"PrintLabel 2\" <2@shop.example>");
  ASSERT_NE(id, "");
  EXPECT_EQ(SavedMailOf(temp.path(), BytesOf("*PRINTLABEL,2\r\n")), "mail \"PrintLabel 2\" <2@shop.example>");
  EXPECT_EQ(SavedMailOf(temp.path(), BytesOf("*PRINTLABEL,3\r\n")), "");
  DropSavedMailNote(temp.path(), id);
  EXPECT_EQ(SavedMailOf(temp.path(), BytesOf("*PRINTLABEL,2\r\n")), "");
  EXPECT_EQ(SavedMailOf(temp.path(), BytesOf("*PRINTLABEL,1\r\n")), "mail \"PrintLabel 1\" <1@shop.example>");
}

TEST(SavedMailNameTest, ANoteOfAnotherSizeOrDigestOrCutShortNamesNothing) {
  EXPECT_EQ(ParseSavedMailNote(SavedMailNoteText(40, "ab12", "mail \"a\""), 40, "ab12"), "mail \"a\"");
  EXPECT_EQ(ParseSavedMailNote(SavedMailNoteText(40, "ab12", "mail \"a\""), 41, "ab12"), "");
  EXPECT_EQ(ParseSavedMailNote(SavedMailNoteText(40, "ab12", "mail \"a\""), 40, "ab13"), "");
  EXPECT_EQ(ParseSavedMailNote("40 ab12\nmail \"a\"", 40, "ab12"), "");
  // A long subject is cut at a whole letter.
  const std::string name = ParseSavedMailNote(SavedMailNoteText(1, "ab", std::string(2047, 'x') + "é"), 1, "ab");
  EXPECT_EQ(name, std::string(2047, 'x'));
}

}  // namespace
}  // namespace zt
