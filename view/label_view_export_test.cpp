/*
 * Runs the Export As command of the design view end to end and checks the image files it leaves
 * behind. ExportFixture points the program at a temporary home folder, builds a one-label document
 * and answers the dialog through a scripted runner; its Export then paints the view until the
 * export has ended. The tests afterwards list the folder, decode the barcodes in the images and
 * look at the state the view kept. DatabaseExport binds the same barcode to a table, so that the
 * decoded text tells which record an image came from.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/graphics/bitmap.h"
#include "print/print_label_testing.h"
#include "print/resolution_dialog.h"
#include "resources/command_ids.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// Error output is folded into the returned text, so a tool that cannot run explains itself in the
// failure message of the test. If the pipe cannot be opened, the result is an empty string.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    // A line longer than 511 characters arrives in several reads, and appending joins it again.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// A 4 x 6 in label (one cell of a 4 x 6 in sheet) with a Code 128 of the label's counter.
struct ExportFixture {
  // The order of these members matters: env needs the path of home, and the view fixture is built
  // while ZENTAGRA_HOME is already set. Destruction runs the other way, so the folder outlives the
  // view.
  testing::TempFolder home;
  testing::ScopedEnv env{"ZENTAGRA_HOME", home.path().c_str()};
  testing::DesignViewFixture f;
  ExportFixture() {
    fs::create_directories(home / "export");
    LabelState& s = f.view.State();
    testing::SetGridSheet(s.stock, {4.0f, 6.0f, 1, 1, 0.0f, 0.0f, 0.0f, 4.0f, 6.0f});
    s.objects.push_back(testing::Code128Object(300, -600, 5000, -1800, 20));
    f.doc.SetTitle("Box");
    f.view.ApplyLabelStock();
  }
  // Runs Export As with the dialog's controls set by fill, then paints until the export ends.
  int Export(const std::function<void(CResolutionDlg&)>& fill) {
    // The runner takes the place of the modal dialog while it is in scope, so it must exist before
    // the command is sent. The value the lambda returns is the outcome of the dialog.
    CScopedDialogRunner<CResolutionDlg> runner([&](CResolutionDlg& dlg) {
      dlg.OnInitDialog();
      // The copy is taken after OnInitDialog and before fill, so offered holds what the dialog
      // proposed and not what the test typed.
      offered = dlg;
      if (fill) fill(dlg);
      return dlg.OnOK();
    });
    f.view.OnCmdMsg(ID_FILE_EXPORT_AS, nullptr);
    int paints = 0;
    // The export advances from OnDraw, so painting drives it; two labels take two paints. The
    // bound of 100 turns an export that does not finish into a failed expectation instead of a
    // hang.
    while (f.view.m_export.inProgress && paints < 100) {
      Bitmap screen(200, 200);
      Graphics g(screen);
      f.view.OnDraw(g);
      ++paints;
    }
    return paints;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home / "export")) names.push_back(entry.path().filename());
    // Directory iteration has no defined order. Sorting is by text, so Box_10 comes before Box_2.
    std::sort(names.begin(), names.end());
    return names;
  }
  CResolutionDlg offered;
};

// Failures come back as text in brackets, so a comparison of whole lists shows which image failed
// and how.
std::string DecodeFile(const std::string& path) {
  auto image = Bitmap::FromFile(path);
  if (!image) return "(unreadable)";
  const testing::Decoded d = testing::Decode(testing::ToGrey(*image), "Code128");
  return d.ok ? d.text : "(no barcode)";
}

TEST(ExportAs, TheDocumentTitleNamesTheFilesInTheExportFolder) {
  const struct {
    const char* title;
    const char* first;
  } cases[] = {
      {"Box", "Box_1.jpg"}, {"Crate.big", "Crate_1.jpg"}, {"Crate.big.old", "Crate.big_1.jpg"}, {"", "Label_1.jpg"}};
  for (const auto& c : cases) {
    ExportFixture x;
    x.f.doc.SetTitle(c.title);
    x.f.view.State().printOptions.numberOfLabels = 2;
    EXPECT_EQ(x.Export(nullptr), 2) << c.title;
    // The name part is taken from the proposal itself, so this line checks the folder alone; the
    // names are checked against the files below.
    EXPECT_EQ(x.offered.m_pathBase, (x.home / "export/") + GetFileNamePart(x.offered.m_pathBase));
    EXPECT_EQ(x.offered.m_resolution, 200);
    std::string second = c.first;
    second.replace(second.find("_1"), 2, "_2");
    EXPECT_EQ(x.Files(), (std::vector<std::string>{c.first, second})) << c.title;
    EXPECT_NE(Shell("file -b '" + (x.home / "export/") + c.first + "'").find("JPEG"), std::string::npos);
  }
}

TEST(ExportAs, ASecondExportProposesTheFolderOfTheFirst) {
  ExportFixture x;
  testing::TempFolder elsewhere;
  // Browsing opens a second dialog from inside the first, so this runner has to be in place before
  // Export is called.
  CScopedDialogRunner<CExportSaveAsDlg> saveAs([&](CExportSaveAsDlg& d) {
    d.path = elsewhere / "Tag";
    d.filterIndex = 3;
    return true;
  });
  x.Export([](CResolutionDlg& dlg) { dlg.OnBrowse(); });
  EXPECT_TRUE(fs::exists(elsewhere / "Tag_1.png"));
  x.f.doc.SetTitle("Crate.lbx");
  x.Export(nullptr);
  // The folder and the PNG format come from the first export, but the name comes from the new
  // title without its extension.
  EXPECT_EQ(x.offered.m_pathBase, elsewhere / "Crate");
  EXPECT_EQ(x.offered.m_format, exportPng);
  EXPECT_TRUE(fs::exists(elsewhere / "Crate_1.png"));
}

// The quantity counts images, not different labels: 3 images from label 1 with 2 copies show 1, 1
// and 2.
TEST(ExportAs, EachFileShowsItsLabelNumber) {
  const struct {
    const char *labels, *start, *copies;
    std::vector<std::string> shown;
  } cases[] = {
      {"3", "1", "2", {"000001", "000001", "000002"}},
      {"3", "4", "", {"000004", "000005", "000006"}},
      {"2", "", "", {"000001", "000002"}},
  };
  for (const auto& c : cases) {
    ExportFixture x;
    x.Export([&](CResolutionDlg& dlg) {
      dlg.ImageTypeCombo().selection = exportPng;
      dlg.Ctl(kIdcExportNumber).text = c.labels;
      dlg.Ctl(kIdcExportStartLabel).text = c.start;
      dlg.Ctl(kIdcCopiesCheck).checked = *c.copies != 0;
      dlg.Ctl(kIdcCopies).text = c.copies;
    });
    std::vector<std::string> shown;
    // File numbers start at 1 whatever the start label is, so with start label 4 the file Box_1
    // shows 000004.
    for (size_t i = 1; i <= c.shown.size(); ++i)
      shown.push_back(DecodeFile(x.home / ("export/Box_" + std::to_string(i) + ".png")));
    EXPECT_EQ(shown, c.shown) << c.labels << " from " << c.start << " copies " << c.copies;
    EXPECT_EQ(x.Files().size(), c.shown.size());
    // Counters keep their start.
    EXPECT_EQ(x.f.view.State().objects[0]->counterStartText, "1");
  }
}

// Pixel sizes are inches times resolution: 4 x 300 = 1200 and 6 x 300 = 1800, swapped for
// landscape. The TIFF is expected to record 300 dpi, the other formats 96.
TEST(ExportAs, ImagesHaveTheSizeOfTheResolutionAndTiffRecordsIt) {
  const struct {
    char orientation;
    int32_t format;
    const char* extension;
    const char* fileSays;
    int width, height;
    double recordedDpi;
  } cases[] = {
      {'P', exportTiff, ".tif", "TIFF", 1200, 1800, 300}, {'L', exportTiff, ".tif", "TIFF", 1800, 1200, 300},
      {'P', exportJpeg, ".jpg", "JPEG", 1200, 1800, 96},  {'P', exportPng, ".png", "PNG", 1200, 1800, 96},
      {'P', exportGif, ".gif", "GIF", 1200, 1800, 96},    {'P', exportBmp, ".bmp", "bitmap", 1200, 1800, 96},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension + std::string(1, c.orientation));
    ExportFixture x;
    CLabelStockTemplate& stock = x.f.view.State().stock;
    // A landscape sheet keeps its upright sizes: the view draws it 6 x 4.
    if (c.orientation == 'L') stock.PaperOrientation = 'L';
    x.Export([&](CResolutionDlg& dlg) {
      dlg.Ctl(kIdcResolution).text = "300";
      dlg.OnChangeResolution();
      dlg.ImageTypeCombo().selection = c.format;
      dlg.OnSelChangeImageType();
    });
    // These sizes are in inches (1200 / 300 = 4) and were copied before 300 was typed, so they do
    // not depend on the new resolution.
    EXPECT_EQ(x.offered.m_labelWidth, c.width / 300.0);
    EXPECT_EQ(x.offered.m_labelHeight, c.height / 300.0);
    const std::string path = x.home / (std::string("export/Box_1") + c.extension);
    auto image = Bitmap::FromFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), c.width);
    EXPECT_EQ(image->GetHeight(), c.height);
    // The tolerance leaves room for formats that store whole pixels per metre: 96 dpi becomes
    // 3780, which reads back as about 96.01.
    EXPECT_NEAR(image->GetDpiX(), c.recordedDpi, 0.5);
    EXPECT_NE(Shell("file -b '" + path + "'").find(c.fileSays), std::string::npos) << Shell("file -b '" + path + "'");
    if (c.format == exportTiff) {
      const std::string info = Shell("tiffinfo '" + path + "'");
      EXPECT_NE(info.find("Resolution: 300, 300"), std::string::npos) << info;
    }
    EXPECT_EQ(DecodeFile(path), "000001");
    EXPECT_EQ(x.f.view.State().exportResolutionX, 300);
    EXPECT_EQ(x.f.view.State().exportFormat, c.format);
  }
}

TEST(ExportAs, TheTypedQuantityStaysThePrintQuantity) {
  ExportFixture x;
  x.Export([](CResolutionDlg& dlg) {
    dlg.Ctl(kIdcExportNumber).text = "12";
    // At 20 dpi an image measures just 80 x 120 pixels, which keeps twelve of them cheap; nothing
    // here decodes them.
    dlg.Ctl(kIdcResolution).text = "20";
  });
  EXPECT_EQ(x.f.view.State().printOptions.numberOfLabels, 12);
  EXPECT_EQ(x.Files().size(), 12u);
  EXPECT_FALSE(x.f.view.m_export.inProgress);
}

TEST(ExportAs, ExistingFilesAreReplacedOnlyWhenTheUserSaysYes) {
  for (int answer : {IDNO, IDYES}) {
    ExportFixture x;
    // The temporary stream closes at the end of the statement, so the three bytes are on disk
    // before the export looks for the file.
    std::ofstream(x.home / "export/Box_1.png") << "old";
    CRecordingMessages messages;
    messages.answers = {answer};
    ScopedUserMessages scoped(messages);
    const int paints = x.Export([](CResolutionDlg& dlg) { dlg.ImageTypeCombo().selection = exportPng; });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Box_1.png"), std::string::npos);
    EXPECT_EQ(paints, answer == IDYES ? 1 : 0);
    // A size above the three bytes of "old" shows that an image took the place of the file; after
    // No it must still be three bytes.
    EXPECT_EQ(fs::file_size(x.home / "export/Box_1.png") > 3, answer == IDYES);
  }
}

TEST(ExportAs, CancelLeavesTheViewAsItWas) {
  ExportFixture x;
  // Export would finish with OnOK, so this test installs its own runner, whose false stands for
  // Cancel.
  CScopedDialogRunner<CResolutionDlg> runner([](CResolutionDlg&) { return false; });
  x.f.view.OnCmdMsg(ID_FILE_EXPORT_AS, nullptr);
  EXPECT_FALSE(x.f.view.m_export.inProgress);
  EXPECT_TRUE(x.Files().empty());
  EXPECT_EQ(x.f.view.State().exportResolutionX, 200);
}

// A table of items with a quantity each; the barcode shows the item's name.
struct DatabaseExport : ExportFixture {
  explicit DatabaseExport(const std::vector<std::string>& quantities) {
    // The database lies beside the export folder and not in it, so Files() does not count it.
    const std::string path = home / "items.db";
    std::string sql = "CREATE TABLE Items (Name TEXT, Qty TEXT);";
    for (size_t i = 0; i < quantities.size(); ++i)
      sql += "INSERT INTO Items VALUES ('ITEM" + std::to_string(i + 1) + "', '" + quantities[i] + "');";
    testing::ExecSql(path, sql);
    CLabelObject& o = *f.view.State().objects[0];
    o.dataSource = sourceDatabase;
    o.connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
    o.connection.recordSource = 0;
    o.connection.tableName = "Items";
    o.connection.fieldTextInUse = 0;
    o.connection.fieldName = "Name";
  }
  // Reads by file number instead of by sorted name, which keeps the order of export past nine
  // files. The test must have chosen PNG, or the entries read "(unreadable)".
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (size_t i = 1; i <= Files().size(); ++i)
      shown.push_back(DecodeFile(home / ("export/Box_" + std::to_string(i) + ".png")));
    return shown;
  }
};

TEST(ExportAs, QuantitiesFromADatabaseFieldGiveEachRecordItsFiles) {
  DatabaseExport x({"2", "0", "1"});
  x.Export([](CResolutionDlg& dlg) {
    // A failed ASSERT leaves just this lambda, and the dialog still goes on to OnOK.
    ASSERT_TRUE(dlg.Ctl(kIdcExportDatabaseRadio).enabled);
    dlg.ImageTypeCombo().selection = exportPng;
    dlg.Ctl(kIdcExportNumberRadio).checked = false;
    dlg.OnReadFromDatabaseField();
    dlg.QuantityFieldCombo().selection = dlg.QuantityFieldCombo().FindExact("Qty");
    dlg.OnSelChangeQuantityField();
  });
  // Quantities 2, 0 and 1 make three files: two for the first record, none for the second, one for
  // the third.
  EXPECT_EQ(x.Shown(), (std::vector<std::string>{"ITEM1", "ITEM1", "ITEM3"}));
}

TEST(ExportAs, AllZeroQuantitiesStopBeforeTheFirstImage) {
  DatabaseExport x({"0", "0"});
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  const int paints = x.Export([](CResolutionDlg& dlg) {
    dlg.Ctl(kIdcExportNumberRadio).checked = false;
    dlg.OnReadFromDatabaseField();
    dlg.QuantityFieldCombo().selection = dlg.QuantityFieldCombo().FindExact("Qty");
  });
  EXPECT_EQ(paints, 0);
  EXPECT_TRUE(x.Files().empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "All values are zeros");
}

// A label bound to a source that cannot be read writes no image (it would show the field's name in place of
// its data) and tells the user; the folder stays as it was.
TEST(ExportAs, ASourceThatCannotBeReadExportsNothingAndSaysSo) {
  for (const char* damage : {"missing", "not a database"}) {
    DatabaseExport x({"1", "1"});
    // The file is damaged after the fixture has bound the barcode to it, so the label still refers
    // to a source that has since become unreadable.
    const fs::path source = x.home / "items.db";
    fs::remove(source);
    if (std::string(damage) != "missing") std::ofstream(source) << "these bytes are no database at all\n";
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    const int paints = x.Export([](CResolutionDlg& dlg) {
      dlg.ImageTypeCombo().selection = exportPng;
      dlg.Ctl(kIdcExportNumber).text = "2";
    });
    EXPECT_EQ(paints, 0) << damage;
    EXPECT_FALSE(x.f.view.m_export.inProgress) << damage;
    EXPECT_TRUE(x.Files().empty()) << damage;
    ASSERT_EQ(messages.shown.size(), 1u) << damage;
    EXPECT_EQ(messages.shown[0].title, "Export Label As Images") << damage;
    EXPECT_NE(messages.shown[0].text.find("No label was exported."), std::string::npos) << messages.shown[0].text;
    // The style also carries button bits, so the mask isolates the icon before the comparison.
    EXPECT_EQ(messages.shown[0].style & MB_ICONMASK, MB_ICONEXCLAMATION) << damage;
  }
}

TEST(ExportAs, AnExportAfterASpecificRecordsJobCoversEveryRecord) {
  DatabaseExport x({"1", "1", "1"});
  // Sets up what a print job for chosen records leaves behind. If it still applied, records 0 and
  // 2 would give ITEM1 and ITEM3 without ITEM2.
  x.f.view.Job().specificRecords = 1;
  x.f.view.Job().selectedRecords = {0, 2};
  x.f.view.State().printOptions.recordSelectionInForce = 1;
  x.Export([](CResolutionDlg& dlg) {
    dlg.ImageTypeCombo().selection = exportPng;
    dlg.Ctl(kIdcExportNumber).text = "3";
  });
  EXPECT_EQ(x.Shown(), (std::vector<std::string>{"ITEM1", "ITEM2", "ITEM3"}));
  EXPECT_EQ(x.f.view.Job().specificRecords, 0);
  EXPECT_EQ(x.f.view.State().printOptions.recordSelectionInForce, 0);
}

}  // namespace
}  // namespace zt
