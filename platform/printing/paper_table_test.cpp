/*
 * Checks the paper table for completeness, order, sample sizes and names. Sizes are compared with
 * fixed expectations and with what libcups makes of each PWG name, and the last test covers the
 * lookup back from name to code.
 */
#include "platform/printing/paper_table.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zt {
namespace {

TEST(PaperTable, HoldsTheNinetyOneCodesInOrder) {
  const auto papers = StandardPapers();
  ASSERT_EQ(papers.size(), 91u);
  int32_t previous = 0;
  for (const StandardPaper& paper : papers) {
    // Strictly rising codes also rule out duplicates.
    EXPECT_GT(paper.code, previous);
    EXPECT_TRUE(paper.code != 48 && paper.code != 49) << paper.code;
    previous = paper.code;
  }
  EXPECT_EQ(papers.front().code, 1);
  EXPECT_EQ(papers.back().code, 93);
  EXPECT_EQ(FindStandardPaper(48), nullptr);
  EXPECT_EQ(FindStandardPaper(256), nullptr);
}

TEST(PaperTable, TellingRowsHaveTheirSizes) {
  struct Row {
    int32_t code;
    const char* name;
    double width, height;
    int32_t unit;
    int32_t widthTenths, heightTenths;
  };
  // The rows cover both units and a rotated sheet; Letter's 8.5 in must give 8.5 * 254 = 2159.
  for (const Row& row :
       {Row{1, "Letter", 8.5, 11, 0, 2159, 2794}, Row{5, "Legal", 8.5, 14, 0, 2159, 3556},
        Row{9, "A4 sheet", 210, 297, 1, 2100, 2970}, Row{77, "A4 rotated sheet", 297, 210, 1, 2970, 2100},
        Row{3, "Tabloid", 11, 17, 0, 2794, 4318}}) {
    const StandardPaper* paper = FindStandardPaper(row.code);
    ASSERT_NE(paper, nullptr) << row.code;
    EXPECT_STREQ(paper->name, row.name);
    EXPECT_DOUBLE_EQ(paper->width, row.width);
    EXPECT_DOUBLE_EQ(paper->height, row.height);
    EXPECT_EQ(paper->unit, row.unit);
    EXPECT_EQ(StandardPaperWidthTenthsMm(*paper), row.widthTenths);
    EXPECT_EQ(StandardPaperHeightTenthsMm(*paper), row.heightTenths);
  }
}

// The PWG names are checked against libcups' own table of sizes, the paper's orientation aside.
TEST(PaperTable, EveryPwgNameNamesTheRowsSize) {
  for (const StandardPaper& paper : StandardPapers()) {
    // libcups gives sizes in hundredths of a millimetre, so dividing by 10 matches the table's
    // tenths. Quarto shows why there is a tolerance: its 215 mm is 2150, while the 8.5 in of its
    // name is 2159.
    pwg_media_t* media = pwgMediaForPWG(paper.pwgName);
    ASSERT_NE(media, nullptr) << paper.code << " " << paper.pwgName;
    const int32_t w = StandardPaperWidthTenthsMm(paper), h = StandardPaperHeightTenthsMm(paper);
    // Sorting the sides lets a rotated row match its upright PWG size.
    const int32_t shortSide = std::min(w, h), longSide = std::max(w, h);
    // Within a millimetre: some codes are defined in whole millimetres where PWG names the inch size.
    EXPECT_LE(std::abs(media->width / 10 - shortSide), 10) << paper.code << " " << paper.pwgName;
    EXPECT_LE(std::abs(media->length / 10 - longSide), 10) << paper.code << " " << paper.pwgName;
  }
}

TEST(PaperTable, CodesByPwgName) {
  EXPECT_EQ(StandardPaperCodeOfPwgName("na_letter_8.5x11in"), 1);
  EXPECT_EQ(StandardPaperCodeOfPwgName("iso_a4_210x297mm"), 9);
  // Codes 3, 4 and 17 share this name, and the first row wins.
  EXPECT_EQ(StandardPaperCodeOfPwgName("na_ledger_11x17in"), 3);
  EXPECT_EQ(StandardPaperCodeOfPwgName("iso_a4_210x297mm_borderless"), kUserPaperCode);
  EXPECT_EQ(StandardPaperCodeOfPwgName("na_index-4x6_4x6in"), kUserPaperCode);
  EXPECT_EQ(StandardPaperCodeOfPwgName(""), kUserPaperCode);
}

}  // namespace
}  // namespace zt
