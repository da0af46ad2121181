#include "platform/framework/sheet_mnemonics.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(SheetMnemonicsTest, AltLetterFindsTheTabThatUnderlinesIt) {
  const std::vector<std::string> barcode = {"D&ata",  "&Code Type", "&Dimension",
                                            "&Color", "&Rotation",  "&dimension again"};
  struct Case {
    int key;
    int tab;
  };
  const Case cases[] = {
      {'D', 2},                          // "&Dimension", not "D&ata": only the letter right behind "&" counts
      {'d', 2},                          // either case of the key
      {'A', 0},   {'C', 1},              // the first match of two
      {'R', 4},   {'X', -1}, {' ', -1},  // the space key and below never match
      {0x143, 1},                        // the low byte is the letter
  };
  for (const Case& c : cases) EXPECT_EQ(FindMnemonicTab(barcode, c.key), c.tab) << c.key;
  EXPECT_EQ(FindMnemonicTab({"&rectangle"}, 'R'), 0) << "a lower-case letter in the caption";
  EXPECT_EQ(FindMnemonicTab({}, 'A'), -1);
  EXPECT_EQ(FindMnemonicTab({std::string(78, 'x') + "&Z"}, 'Z'), -1) << "beyond the caption buffer";
  EXPECT_EQ(FindMnemonicTab({std::string(76, 'x') + "&Z"}, 'Z'), 0);
}

}  // namespace
}  // namespace zt
