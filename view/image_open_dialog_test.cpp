/*
 * Checks the picture dialog's filter, its any-case patterns and its starting folder without
 * opening a window.
 */
#include "view/image_open_dialog.h"

#include <gtest/gtest.h>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(ImageOpenDialogTest, OneFileTypeWithNineExtensionsMatchingAnyCase) {
  EXPECT_STREQ(CMyOpenDlg::kFilterDescription, "(*.jpg;*.png;*.gif;*.bmp;*.wmf;*.emf;*.tif;*.jpeg;*.tiff)");
  const std::vector<std::string> patterns = CMyOpenDlg::AnyCasePatterns();
  // The order follows kFilterPattern, and the last entry shows that the pattern without a
  // semicolon after it is kept.
  const std::vector<std::string> want = {"*.[jJ][pP][gG]", "*.[pP][nN][gG]",     "*.[gG][iI][fF]",
                                         "*.[bB][mM][pP]", "*.[wW][mM][fF]",     "*.[eE][mM][fF]",
                                         "*.[tT][iI][fF]", "*.[jJ][pP][eE][gG]", "*.[tT][iI][fF][fF]"};
  EXPECT_EQ(patterns, want);
}

TEST(ImageOpenDialogTest, StartFolderByFlag) {
  zt::testing::TempFolder temp;
  // This has to come before the dialogs are built, because the constructor works out the folder at
  // once.
  zt::testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  EXPECT_EQ(CMyOpenDlg(0).m_initialFolder, "");
  EXPECT_EQ(CMyOpenDlg(1).m_initialFolder, temp.path() + "/home/Images");
}

}  // namespace
}  // namespace zt
