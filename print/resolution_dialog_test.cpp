#include "print/resolution_dialog.h"

#include <gtest/gtest.h>

#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "resources/strings.h"

namespace zt {
namespace {

// Opens a dialog on a given label size. The members have to be set before OnInitDialog, which
// copies them into the controls and computes the first image size.
CResolutionDlg Opened(double width, double height, double resolution, int32_t format = 0) {
  CResolutionDlg dlg;
  dlg.m_labelWidth = width, dlg.m_labelHeight = height;
  dlg.m_resolution = resolution;
  dlg.m_pathBase = "/home/u/export/Box";
  dlg.m_format = format;
  dlg.OnInitDialog();
  return dlg;
}

TEST(ExportDialog, FileNamePartIsTheTextAfterTheLastSlashUnlessThatLeadsThePath) {
  // The two edges are "/Label", where the slash is the first character and the whole path comes
  // back, and "a/", where nothing follows the slash and the name is empty.
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"/Label", "/Label"},    {"Label", "Label"}, {"C/out/Label", "Label"},
               {"/tmp/out/Box", "Box"}, {"", ""},           {"a/", ""}};
  for (const auto& c : cases) EXPECT_EQ(GetFileNamePart(c.path), c.name) << c.path;
}

TEST(ExportDialog, NamingMessageListsTheFirstThreeFiles) {
  // The extension follows the format number, not the combo box entry: format 1 is listed as "tiff"
  // but names its files .tif.
  EXPECT_EQ(CResolutionDlg::BuildNamingMessage("/x/export/Label", 1),
            "The exported labels will be named as Label_1.tif, Label_2.tif, Label_3.tif, ...");
  EXPECT_EQ(CResolutionDlg::BuildNamingMessage("/x/export/Box", 2),
            "The exported labels will be named as Box_1.png, Box_2.png, Box_3.png, ...");
  // No type chosen: JPEG.
  EXPECT_EQ(CResolutionDlg::BuildNamingMessage("Tag", -1),
            "The exported labels will be named as Tag_1.jpg, Tag_2.jpg, Tag_3.jpg, ...");
}

TEST(ExportDialog, ImageSizeFollowsTheResolutionWithTheWidthCapped) {
  // At 9999 the 4 x 6 label would be 39996 wide, so the resolution falls to 8000 and the height
  // becomes 48000, above the limit, because the width alone is capped. The 0.005 wide label rounds
  // 49.995 to 50, stays under the cap and keeps 6 * 9999 = 59994.
  const struct {
    double width, height;
    const char* typed;
    int32_t pixelsWide, pixelsHigh;
  } cases[] = {
      {4.0, 6.0, "300", 1200, 1800},   {6.0, 4.0, "300", 1800, 1200}, {2.625, 1.0, "200", 525, 200},
      {4.0, 6.0, "0", 384, 576},       {4.0, 6.0, "", 384, 576},      {4.0, 6.0, "9999", 32000, 48000},
      {0.005, 6.0, "9999", 50, 59994},
  };
  for (const auto& c : cases) {
    CResolutionDlg dlg = Opened(c.width, c.height, 200);
    dlg.Ctl(kIdcResolution).text = c.typed;
    // Stands for the window's edit event; without it the size would still be that of the opening
    // 200 dots per inch.
    dlg.OnChangeResolution();
    EXPECT_EQ(dlg.ImageWidth(), c.pixelsWide) << c.typed;
    EXPECT_EQ(dlg.ImageHeight(), c.pixelsHigh) << c.typed;
    char expected[64];
    // The expected text includes the exact spacing of the program string, so a change to that
    // string fails here.
    std::snprintf(expected, sizeof expected, "Image Width  :  %d  pixels", int(c.pixelsWide));
    EXPECT_EQ(dlg.Ctl(kIdcImageWidth).text, expected);
    // The edit keeps what was typed.
    EXPECT_EQ(dlg.Ctl(kIdcResolution).text, c.typed);
  }
}

TEST(ExportDialog, OpeningShowsTheSettingsItWasGiven) {
  CResolutionDlg dlg;
  dlg.m_labelWidth = 4.0, dlg.m_labelHeight = 6.0, dlg.m_resolution = 300;
  dlg.m_pathBase = "/p/export/Box";
  dlg.m_format = 3;
  dlg.m_options.numberOfLabels = 12;
  dlg.m_startLabel = 1;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Ctl(kIdcResolution).text, "300");
  // 6.0 * 300 = 1800.
  EXPECT_EQ(dlg.Ctl(kIdcImageHeight).text, "Image Height :  1800  pixels");
  EXPECT_EQ(dlg.Ctl(kIdcExportPath).text, "/p/export/Box");
  EXPECT_EQ(dlg.ImageTypeCombo().selection, 3);
  EXPECT_EQ(dlg.ImageTypeCombo().entries, (std::vector<std::string>{"jpeg", "tiff", "png", "gif", "bmp"}));
  EXPECT_EQ(dlg.Ctl(kIdcExportNumber).text, "12");
  EXPECT_EQ(dlg.Ctl(kIdcExportStartLabel).text, "1");
  EXPECT_TRUE(dlg.Ctl(kIdcExportNumberRadio).checked);
  // No field names are given, so neither database control can be used.
  EXPECT_FALSE(dlg.Ctl(kIdcExportDatabaseRadio).enabled);
  EXPECT_FALSE(dlg.Ctl(kIdcExportQuantityField).enabled);
  EXPECT_FALSE(dlg.Ctl(kIdcCopiesCheck).checked);
  EXPECT_FALSE(dlg.Ctl(kIdcCopies).enabled);
  // With no repeat count set, the box shows 1 but is disabled.
  EXPECT_EQ(dlg.Ctl(kIdcCopies).text, "1");
}

TEST(ExportDialog, QuantityFieldDecidesWhetherIdenticalCopiesApply) {
  CResolutionDlg dlg;
  // A nonzero record count is needed here; with 0 the dialog would force the grouping back to the
  // typed number.
  dlg.m_options.recordCountResult = 1;
  dlg.m_options.recordGrouping = 1;
  dlg.m_options.repeatCount = 3;
  dlg.m_options.quantitySource = "Qty";
  dlg.m_fieldNames = {"Sku", "Qty", "Name"};
  dlg.OnInitDialog();
  const auto& combo = dlg.QuantityFieldCombo();
  // The combo box sorts its entries, "<" coming before the letters, so "Qty" is found at 2 rather
  // than at its place in m_fieldNames.
  ASSERT_EQ(combo.entries, (std::vector<std::string>{"<Determine From Database>", "Name", "Qty", "Sku"}));
  EXPECT_EQ(combo.selection, 2);
  EXPECT_TRUE(dlg.Ctl(kIdcExportDatabaseRadio).checked);
  EXPECT_FALSE(dlg.Ctl(kIdcExportNumber).enabled);
  // A field gives each record's quantity: copies are off.
  EXPECT_FALSE(dlg.Ctl(kIdcCopiesCheck).enabled);
  EXPECT_FALSE(dlg.Ctl(kIdcCopiesCheck).checked);
  // The stored count of 3 is written first and then replaced by the copies rule, which runs last
  // on opening.
  EXPECT_EQ(dlg.Ctl(kIdcCopies).text, "1");
  // "<Determine From Database>": the identical copies give it.
  dlg.QuantityFieldCombo().selection = 0;
  // Applies the copies rule to the new selection; it ticks and enables the copies but leaves the
  // text at "1" until the next edit.
  dlg.OnSelChangeQuantityField();
  EXPECT_TRUE(dlg.Ctl(kIdcCopiesCheck).enabled);
  EXPECT_TRUE(dlg.Ctl(kIdcCopiesCheck).checked);
  EXPECT_TRUE(dlg.Ctl(kIdcCopies).enabled);
  dlg.Ctl(kIdcCopies).text = "4";
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_options.recordGrouping, 1);
  EXPECT_EQ(dlg.m_options.repeatCount, 4);
  EXPECT_EQ(dlg.m_options.quantitySource, "<Determine From Database>");
  // An unknown stored name selects the first entry.
  CResolutionDlg other;
  other.m_options.recordCountResult = 1;
  // recordGrouping is not set for this dialog, so the last check relies on its default being
  // nonzero.
  other.m_options.quantitySource = "Gone";
  other.m_fieldNames = {"B", "A"};
  other.OnInitDialog();
  EXPECT_EQ(other.QuantityFieldCombo().selection, 0);
  // The stored options ask for quantities from the database.
  EXPECT_TRUE(other.Ctl(kIdcExportDatabaseRadio).checked);
}

TEST(ExportDialog, QuantityControlsFallBackWhenEmpty) {
  // Empty and unreadable input differ: "" reads as 0 labels and is raised to 1, while "x" keeps
  // the 5 set below. A start of -5 is raised to 1, and empty copies stay 0 although the box is
  // ticked.
  const struct {
    const char *number, *start, *copies;
    bool copiesChecked;
    int32_t labels, startLabel, repeat;
  } cases[] = {
      {"12", "1", "1", false, 12, 1, 0}, {"", "", "", true, 1, 1, 0},    {"3", "4", "2", true, 3, 4, 2},
      {"0", "-5", "7", true, 1, 1, 7},   {"x", "y", "z", true, 5, 1, 0},
  };
  for (const auto& c : cases) {
    CResolutionDlg dlg;
    dlg.m_options.numberOfLabels = 5;
    dlg.m_options.repeatCount = 0;
    dlg.OnInitDialog();
    dlg.Ctl(kIdcExportNumber).text = c.number;
    dlg.Ctl(kIdcExportStartLabel).text = c.start;
    dlg.Ctl(kIdcCopiesCheck).checked = c.copiesChecked;
    // Written after opening, since OnInitDialog would replace these texts with the stored values.
    dlg.Ctl(kIdcCopies).text = c.copies;
    EXPECT_EQ(dlg.ReadQuantityControls(), 0);
    EXPECT_EQ(dlg.m_options.numberOfLabels, c.labels) << c.number;
    EXPECT_EQ(dlg.m_startLabel, c.startLabel) << c.start;
    EXPECT_EQ(dlg.m_options.repeatCount, c.repeat) << c.copies;
    EXPECT_EQ(dlg.m_options.recordGrouping, 0);
  }
}

TEST(ExportDialog, OkTakesTheTypedResolutionAndRefusesImagesOverTheLargestSide) {
  // Declared before the scope object that uses it, so it is destroyed after it.
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  // On a label 6 wide, 5333 gives 31998 pixels and passes, while 5334 gives 32004 and is refused.
  // "0" falls back to 96.
  const struct {
    const char* typed;
    bool accepted;
    double resolution;
  } cases[] = {{"300", true, 300}, {"0", true, 96}, {"5333", true, 5333}, {"5334", false, 0}, {"6667", false, 0}};
  for (const auto& c : cases) {
    // The recorder is shared by the cases, so earlier messages would spoil the count.
    messages.shown.clear();
    CResolutionDlg dlg = Opened(6.0, 4.0, 200);
    dlg.Ctl(kIdcResolution).text = c.typed;
    // For 6667 this lowers the working resolution to 5333, which would fit. The refusal that
    // follows shows that OnOK goes by the typed text.
    dlg.OnChangeResolution();
    EXPECT_EQ(dlg.OnOK(), c.accepted) << c.typed;
    EXPECT_EQ(messages.shown.size(), c.accepted ? 0u : 1u) << c.typed;
    if (c.accepted) {
      // Checked for accepted cases alone, since a refusal does not store the typed resolution.
      EXPECT_EQ(dlg.m_resolution, c.resolution);
    }
  }
  // 40000 pixels wide at 10000 dpi: the message names the size.
  messages.shown.clear();
  CResolutionDlg dlg = Opened(4.0, 1.0, 200);
  dlg.Ctl(kIdcResolution).text = "10000";
  EXPECT_FALSE(dlg.OnOK());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("40000 x 10000 pixels"), std::string::npos) << messages.shown[0].text;
}

TEST(ExportDialog, OkNamesTheFirstFileByTheChosenType) {
  // With no type selected, -1 is kept as the format and the file is still named .jpg.
  const struct {
    int32_t selection;
    const char* first;
    int32_t format;
  } cases[] = {{-1, "/p/Box_1.jpg", -1},
               {0, "/p/Box_1.jpg", 0},
               {1, "/p/Box_1.tif", 1},
               {3, "/p/Box_1.gif", 3},
               {4, "/p/Box_1.bmp", 4}};
  for (const auto& c : cases) {
    CResolutionDlg dlg;
    dlg.m_pathBase = "/p/Box";
    dlg.OnInitDialog();
    dlg.ImageTypeCombo().selection = c.selection;
    dlg.OnSelChangeImageType();
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.m_firstFile, c.first);
    EXPECT_EQ(dlg.m_format, c.format);
  }
}

TEST(ExportDialog, BrowseKeepsATypedExtensionInTheBaseName) {
  // The chosen filter decides the extension and the typed name is kept whole, so "Tag.png" with
  // filter 4 becomes "Tag.png_1.gif". Filter 9 has no matching format and ends as PNG, format 2.
  const struct {
    const char* chosen;
    int32_t filter;
    const char* first;
    int32_t format;
  } cases[] = {{"/out/Tag", 4, "/out/Tag_1.gif", 3},
               {"/out/Tag.png", 4, "/out/Tag.png_1.gif", 3},
               {"/out/Tag", 2, "/out/Tag_1.tif", 1},
               {"/out/Tag", 9, "/out/Tag_1.png", 2}};
  for (const auto& c : cases) {
    int32_t offered = 0;
    // Answers RunDialog while in scope: it notes the filter on offer, fills in the user's choice
    // and returns true for OK.
    CScopedDialogRunner<CExportSaveAsDlg> runner([&](CExportSaveAsDlg& d) {
      offered = d.filterIndex;
      d.path = c.chosen;
      d.filterIndex = c.filter;
      return true;
    });
    CResolutionDlg dlg;
    dlg.m_pathBase = "/p/Box";
    dlg.m_format = 1;
    dlg.OnInitDialog();
    dlg.OnBrowse();
    // Format 1 is offered as filter 2, as filters count from 1.
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(dlg.m_firstFile, c.first);
    EXPECT_EQ(dlg.Ctl(kIdcExportPath).text, c.chosen);
    EXPECT_EQ(dlg.ImageTypeCombo().selection, c.format);
    // OnOK builds the first file name again from the controls, so this also shows that Browse left
    // them in step with the members.
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.m_firstFile, c.first);
  }
  // Cancel changes nothing.
  CScopedDialogRunner<CExportSaveAsDlg> cancel([](CExportSaveAsDlg&) { return false; });
  CResolutionDlg dlg;
  dlg.m_pathBase = "/p/Box";
  dlg.OnInitDialog();
  // The runner now returns false, so OnBrowse leaves before it copies the path or the format.
  dlg.OnBrowse();
  EXPECT_EQ(dlg.m_pathBase, "/p/Box");
}

}  // namespace
}  // namespace zt
