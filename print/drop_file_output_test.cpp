/*
 * Prints a one-label job to a PDF file through the print view and checks where the file lands.
 * Each test builds a DropFileJob, which points the program folder, the settings and the print
 * server address into its own temporary folder, so tests share no files. Print then sets the
 * output name and runs the job, and the tests look at the result on disk or at the job's error
 * text.
 */
#include "print/drop_file_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/settings.h"
#include "platform/printing/print_info.h"
#include "print/print_job_host.h"
#include "print/print_job_view.h"
#include "testsupport/pdf_info.h"
#include "testsupport/temp_folder.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// A host without printers: selecting one or asking for its defaults fails, so the jobs here must
// get by with file output alone.
struct DropFileHost : PrintJobHost {
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  int32_t SelectJobPrinter(int32_t, CPrinterList*) override { return 0; }
  bool CurrentPrinterDefaults(PrinterSettings*) override { return false; }
};

// The label is mutable because JobLabel is const but hands out a reference that can be changed.
struct View : testing::QueueJobView {
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
};

// The member order matters: the folder comes first because the variables point into it, and the
// variables are set before the host and the view are built. Destruction runs the other way, so the
// folder goes last.
struct DropFileJob {
  TempFolder temp;
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  // No socket is made at this path, so no print server answers.
  ScopedEnv cups{"CUPS_SERVER", (temp / "no-cups.sock").c_str()};
  DropFileHost host;
  ScopedPrintJobHost installed{host};
  View view;
  DropFileJob() {
    std::filesystem::create_directories(temp / "home");
    CLabelStockTemplate& s = view.label.stock;
    s.PaperOrientation = 'P';
    s.PaperWidth = 4.0f, s.PaperHeight = 2.0f;
    // One label fills the whole page, so a single label gives a PDF of one page.
    s.NumberOfColumns = s.NumberOfRows = 1;
    s.ShapeWidth = 4.0f, s.ShapeHeight = 2.0f;
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindBarcode;
    text->left = 144, text->top = -100, text->width = 3000, text->height = -700;
    text->symbology = kSymCode128;
    text->dataSource = sourceCounter;
    text->counterWidth = 6;
    text->moduleWidth = 14 / 1440.0;
    text->moduleWidthShown = text->moduleWidth;
    view.label.objects.push_back(std::move(text));
    // Mode 2 confines the output name to the output folder; the command line test below switches
    // to mode 1, which takes a path as given.
    view.Job().request.printMode = 2;
    view.Job().request.printToFile = 1;
  }
  bool Print(const std::string& name) {
    view.Job().request.outputFile = name;
    return view.OnFilePrintDirect(view.Job().request).Printed();
  }
};

TEST(DropFileOutput, OnlyAPlainNameInTheOutputFolder) {
  // Each name gets a new job, so a file or an error left by one cannot affect the next.
  for (const char* name : {"../escape.pdf", "sub/out.pdf", "/tmp/abs.pdf", ".", "..", ""}) {
    SCOPED_TRACE(name);
    DropFileJob job;
    EXPECT_FALSE(job.Print(name));
    EXPECT_NE(job.view.LastJobError().find("must be a plain file name"), std::string::npos) << job.view.LastJobError();
    // This is where "../escape.pdf" would land if it were resolved against the program folder.
    EXPECT_FALSE(std::filesystem::exists(job.temp / "escape.pdf"));
    EXPECT_FALSE(std::filesystem::exists(job.temp / "home/output/sub"));
  }
  DropFileJob job;
  ASSERT_TRUE(job.Print("label.pdf")) << job.view.LastJobError();
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(job.temp / "home/output/label.pdf"), "Pages"), "1");
}

TEST(DropFileOutput, TheSettingsNameTheFolder) {
  DropFileJob job;
  // Unset, it is "output" in the program folder.
  ASSERT_TRUE(job.Print("unset.pdf")) << job.view.LastJobError();
  EXPECT_TRUE(std::filesystem::exists(job.temp / "home/output/unset.pdf"));
  std::filesystem::create_directories(job.temp / "spool");
  // Changed between two prints of the same job, so the folder must be read anew for each print.
  WriteProfileString("Printing", "OutputFolder", job.temp / "spool");
  ASSERT_TRUE(job.Print("label.pdf")) << job.view.LastJobError();
  EXPECT_TRUE(std::filesystem::exists(job.temp / "spool/label.pdf"));
  EXPECT_FALSE(std::filesystem::exists(job.temp / "home/output/label.pdf"));
}

// A link standing where the output goes is replaced, never written through.
TEST(DropFileOutput, ALinkAtTheTargetIsNotFollowed) {
  // The output folder is made beforehand so that the link can already stand at the target when the
  // job prints.
  DropFileJob job;
  std::filesystem::create_directories(job.temp / "home/output");
  { std::ofstream(job.temp / "victim") << "keep"; }
  std::filesystem::create_symlink(job.temp / "victim", job.temp / "home/output/label.pdf");
  ASSERT_TRUE(job.Print("label.pdf")) << job.view.LastJobError();
  std::ifstream in(job.temp / "victim");
  std::string kept;
  in >> kept;
  // Had the job written through the link, the PDF would have replaced this text.
  EXPECT_EQ(kept, "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(job.temp / "home/output/label.pdf"));
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(job.temp / "home/output/label.pdf"), "Pages"), "1");
}

// The command line's FF= is used as given.
TEST(DropFileOutput, ACommandLineFileIsUsedAsGiven) {
  DropFileJob job;
  job.view.Job().request.printMode = 1;
  // The folder must exist for "elsewhere/.." to resolve; the file then lands in the temporary
  // folder itself, though a drop file's name could hold no slash.
  std::filesystem::create_directories(job.temp / "elsewhere");
  ASSERT_TRUE(job.Print(job.temp / "elsewhere/../label.pdf")) << job.view.LastJobError();
  EXPECT_TRUE(std::filesystem::exists(job.temp / "label.pdf"));
}

}  // namespace
}  // namespace zt
