// Printing to a thermal printer of the program's own family without a display: the label's objects reach the
// private CUPS server's raw queue as pass-through blocks, ahead of any pages the job drew.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/settings.h"
#include "platform/printing/golden_block_testing.h"
#include "platform/printing/native_printers.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_list.h"
#include "print/en_print_dlg.h"
#include "print/native/thermal_printer_tables.h"
#include "print/print_job_host.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using BlockCopy = std::array<uint8_t, kPassThroughBlockSize>;
using testing::BlockInt32;
using testing::BlockText;

// Binary mode keeps the blocks' bytes as they were sent; a file that cannot be opened gives an
// empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A command-line job on the application's printer.
class CommandLineHost : public PrintJobHost {
 public:
  // The request of a command-line job on this printer.
  PrintJobOptions Request() const {
    PrintJobOptions o;
    o.printMode = 1;
    o.jobPrinter = printer;
    return o;
  }
  // Returns 0 and keeps the present printer when the list is null or the index lies outside it.
  int32_t SelectJobPrinter(int32_t index, CPrinterList* list) override {
    if (!list || index < 0 || index >= list->GetCount()) return 0;
    printer = list->GetPrinterName(index);
    return 1;
  }
  bool CurrentPrinterDefaults(PrinterSettings* settings) override {
    return GetCurrentPrinterSettings(printer, settings);
  }
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  // The queue name that both the job request and the printer defaults read, so it must be set
  // before either is asked for.
  std::string printer;
};

// Function, sub-mode, argument and the first, last and total fields of a block.
struct BlockHead {
  // The fields stand in the order the tests write them, not in that of the block, where the
  // sub-mode lies behind the argument; Head does the mapping.
  int32_t function, subMode, argument, first, last, total;
  bool operator==(const BlockHead&) const = default;
};

// Lets a failed comparison print the six fields in the form of the expected list instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const BlockHead& h) {
  return out << "{" << h.function << "," << h.subMode << "," << h.argument << "," << h.first << "," << h.last << ","
             << h.total << "}";
}

// Runs each test against its own CUPS server and its own settings folder. SetUp registers the raw
// queue as a native printer and prepares a 4 x 6 in label, AddObjects fills it, Print sends it,
// and Received collects the bytes for Blocks and Head to take apart.
class NativePrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping or failing in SetUp keeps the test body from running, so the tests may rely on a
    // started server.
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(cups.Start()) << cups.Error();
    // Only this queue is entered as a native printer; pdffile is not, which is what the
    // ordinary-queue test relies on. The entry must exist before Print loads the printer's fonts.
    ASSERT_TRUE(WriteProfileString(kNativePrintersSection, "raw9100", "MORVELL TX300,2,0x60000,0x20000,0xFFFFFFFF"));
    tables.BuildResidentBarcodeTable();
    tables.BuildResidentFontTable();
    tables.BuildPrinterCommandTable();
    // The environment and the view are given the same tables, filled beforehand.
    f.environment.thermalTables = &tables;
    f.view.SetThermalTables(&tables);
    LabelState& label = f.view.State();
    testing::SetGridSheet(label.stock, {4.0f, 6.0f, 1, 1, 0.0f, 0.0f, 0.0f, 4.0f, 6.0f});
    // The stock is written straight into the state, without ApplyLabelStock, so the page size in
    // twips has to be set to match it: 5760 x 8640.
    label.pageSize = {4 * 1440, 6 * 1440};
  }

  // A resident-font text, a Code 128 of a counter and a horizontal line.
  void AddObjects() {
    // The order matters to the tests: the text is the front object, the barcode is objects[1], and
    // the block numbers expected later follow it.
    LabelState& label = f.view.State();
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindText;
    // The negative height runs down from the top: the text covers -720 to -1080.
    text->left = 720, text->top = -720, text->width = 2880, text->height = -360;
    text->usePrinterFont = 1;
    text->textFont = MakeLogFont(14, "Standard");
    // RTF counts font sizes in half points, so fs28 is the 14 points of the font above.
    text->text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Standard;}}\\pard\\f0\\fs28 FRAGILE\\par}";
    text->plainText = "FRAGILE";
    label.objects.push_back(std::move(text));
    label.objects.push_back(testing::Code128Object(720, -1440, 2880, -1080, 28));
    auto line = std::make_unique<CLabelObject>();
    line->kind = kindLine;
    // A line's extent counts both ends, so a height of 1 is a level line.
    line->left = 720, line->top = -3000, line->width = 2880, line->height = 1;
    line->lineStyle = 1, line->lineWidth = 30;
    label.objects.push_back(std::move(line));
  }

  // Loads the printer as the program does when the view opens, then prints labels without questions.
  bool Print(const std::string& queue, int32_t labels, int32_t preference) {
    // The host's printer comes first, since the request built below copies it. The preference and
    // the label count go into the label's state, where the job finds them.
    host.printer = queue;
    f.view.LoadPrinterFonts();
    f.view.State().designPreference = preference;
    f.view.State().printOptions.numberOfLabels = labels;
    return f.view.OnFilePrintDirect(host.Request()).Printed();
  }

  // What the raw queue's printer received: every job the queue took has ended, and the listener has kept what
  // each sent.
  std::string Received() {
    // Job numbers on the private server start at 1, and state 0 means there is no such job, so the
    // loop ends after the last one.
    int jobs = 0;
    while (cups.JobState(jobs + 1) != 0) {
      ++jobs;
      // The checks here do not stop the test, because a fatal assertion cannot be used in a
      // function that returns a value.
      EXPECT_EQ(cups.WaitForJob(jobs), IPP_JSTATE_COMPLETED) << "job " << jobs << " did not complete within 60 s";
    }
    EXPECT_GT(jobs, 0) << "the queue took no job";
    // A completed job has left the queue, but the listener may still be writing its file; reading
    // sooner could miss bytes.
    EXPECT_TRUE(cups.WaitForSinkJobs(static_cast<size_t>(jobs))) << "the printer did not receive every job";
    std::string bytes;
    for (const std::string& file : cups.SinkJobs()) bytes += FileBytes(file);
    return bytes;
  }

  // Cuts the first count blocks out of the stream. Where the stream is too short the remaining
  // blocks stay all zero, so a comparison fails instead of reading past the end.
  static std::vector<BlockCopy> Blocks(const std::string& bytes, size_t count) {
    std::vector<BlockCopy> blocks(count);
    for (size_t i = 0; i < count && (i + 1) * kPassThroughBlockSize <= bytes.size(); ++i)
      std::copy_n(bytes.begin() + std::ptrdiff_t(i * kPassThroughBlockSize), kPassThroughBlockSize, blocks[i].begin());
    return blocks;
  }

  // Reads the fields at their byte offsets in the block.
  static BlockHead Head(const BlockCopy& b) {
    return {BlockInt32(b, 20), BlockInt32(b, 68), BlockInt32(b, 24),
            BlockInt32(b, 88), BlockInt32(b, 92), BlockInt32(b, 96)};
  }

  // Declaration order is part of the set-up: the folder exists before the variable that points to
  // it, the host before its registration, and the tables before the fixture whose view keeps a
  // pointer to them. Destruction runs the other way round.
  testing::TempFolder home;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", home.path().c_str()};
  testing::PrivateCups cups;
  CThermalPrinterTables tables;
  CommandLineHost host;
  ScopedPrintJobHost scopedHost{host};
  testing::DesignViewFixture f;
};

// Covers the case in which the printer can make every object itself, so that the whole job is
// blocks.
TEST_F(NativePrintJobTest, ThreeLabelsReachTheRawQueueAsBlocksAlone) {
  AddObjects();
  ASSERT_TRUE(Print("raw9100", 3, 1)) << f.view.LastJobError();
  const std::string bytes = Received();
  ASSERT_EQ(bytes.find("%PDF"), std::string::npos) << "no page follows the blocks";
  ASSERT_EQ(bytes.size() % kPassThroughBlockSize, 0u) << bytes.size();
  // Label 1: the job block, the descriptions (text 2, barcode 3 to 5, line 6), the data; labels 2 and 3: the job
  // block and the data.
  const BlockHead job{101, 0, 1, 0, 0, 0};
  // A data block's argument repeats the number its description ended on: 2 for the text, 5 for the
  // barcode. The total of 6 is the last description number.
  const BlockHead textData{1, 1, 2, 0, 0, 6}, barcodeData{1, 1, 5, 0, 0, 6};
  // Twelve blocks: six for the first label, then three for each of the other two. The line has no
  // data, so it is described once and not sent again.
  const std::vector<BlockHead> expected = {
      job,
      {3, 0, 2, 0, 0, 6},
      {1, 0, 3, 0, 0, 6},
      {5, 0, 6, 0, 1, 6},
      textData,
      barcodeData,
      job,
      textData,
      barcodeData,
      job,
      textData,
      barcodeData,
  };
  // The count has to match before the loop and the fixed indices below may be used.
  ASSERT_EQ(bytes.size() / kPassThroughBlockSize, expected.size());
  const std::vector<BlockCopy> blocks = Blocks(bytes, expected.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Head(blocks[i]), expected[i]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(blocks[i].data()), 12), "<<[MV_CMD]>>");
  }
  // The job block and the line, every byte as the driver reads them: print mode 1, nothing drawn (the line's
  // place and pen width are the shape sender's).
  testing::ExpectSameBlock(blocks[0], testing::GoldenBlock().I32(16, 1).I32(20, 101).I32(24, 1).I32(28, 1));
  // The reference binds only if a block is exactly 4152 bytes, so a change of the block size stops
  // this from compiling.
  const std::array<uint8_t, 4152>& line = blocks[3];
  // The values at 72, 76 and 568 are copied from the block itself and so always match; every other
  // byte is compared. Offsets 80 and 84 carry the line's width and height in twips.
  testing::ExpectSameBlock(line, testing::GoldenBlock()
                                     .Common(1076, 1, 5, 6, 0, 0, 0, 1, 6)
                                     .I32(72, BlockInt32(line, 72))
                                     .I32(76, BlockInt32(line, 76))
                                     .I32(80, 2880)
                                     .I32(84, 1)
                                     .I32(564, 0)
                                     .I32(568, BlockInt32(line, 568)));
  EXPECT_GT(BlockInt32(line, 568), 0);
  // A prefix test: the text must start the field, and what follows it is not judged.
  EXPECT_EQ(BlockText(blocks[1]).rfind("FRAGILE", 0), 0u) << BlockText(blocks[1]);
  EXPECT_EQ(BlockText(blocks[4]).rfind("FRAGILE", 0), 0u) << BlockText(blocks[4]);
  // The counter's value of each label is the bar data.
  const std::string first = BlockText(blocks[5]), second = BlockText(blocks[8]), third = BlockText(blocks[11]);
  // Six characters of bar data; the comparisons below are numeric, so leading zeros do not disturb
  // them.
  EXPECT_EQ(first.size(), 6u) << first;
  EXPECT_EQ(std::stoi(second), std::stoi(first) + 1);
  EXPECT_EQ(std::stoi(third), std::stoi(first) + 2);
}

TEST_F(NativePrintJobTest, ADrawnObjectSendsItsPageAfterTheBlocks) {
  AddObjects();
  // Turning the front object, the text, forces it to be drawn, while the rest of the label can
  // still go as blocks.
  f.view.State().objects.front()->rotation = 90;  // printers of the family print no turned text
  ASSERT_TRUE(Print("raw9100", 1, 1)) << f.view.LastJobError();
  const std::string bytes = Received();
  const size_t pdf = bytes.find("%PDF-");
  ASSERT_NE(pdf, std::string::npos);
  ASSERT_GT(pdf, 0u);
  // The page must begin on a block boundary, as a part block before it would shift everything the
  // printer reads.
  EXPECT_EQ(pdf % kPassThroughBlockSize, 0u);
  const std::vector<BlockCopy> blocks = Blocks(bytes, pdf / kPassThroughBlockSize);
  ASSERT_FALSE(blocks.empty());
  // The job block counts the one object drawn.
  EXPECT_EQ(BlockInt32(blocks[0], 20), 101);
  EXPECT_EQ(BlockInt32(blocks[0], 32), 1);
}

TEST_F(NativePrintJobTest, AnOrdinaryQueueGetsTheLabelDrawn) {
  AddObjects();
  ASSERT_TRUE(Print("pdffile", 1, 1)) << f.view.LastJobError();
  // The view must not have taken this queue for a native printer; otherwise the decoded page would
  // not test the ordinary path.
  ASSERT_EQ(f.view.m_nativeDesign, 0);
  // The PDF file is read only once the job has ended, since it may be incomplete before that.
  ASSERT_EQ(cups.WaitForJob(1), IPP_JSTATE_COMPLETED) << "the job did not complete within 60 s";
  testing::GreyImage page = testing::RasterisePdf(cups.PdfFilePath(), 200, 1);
  // Decoding the rasterised page shows that the bars themselves were drawn; the six characters are
  // the length the counter also has as block data.
  const testing::Decoded decoded = testing::Decode(page, "Code128");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.text.size(), 6u) << decoded.text;
}

TEST_F(NativePrintJobTest, FixedLabelsAtNormalLeaveTheCopiesToTheDriver) {
  AddObjects();
  // Replaces the counter with fixed text. A counter would make each label different, and then one
  // page could not stand for all five.
  f.view.State().objects[1]->dataSource = sourceUserInput;
  f.view.State().objects[1]->text = "123456";
  ASSERT_TRUE(Print("raw9100", 5, 0)) << f.view.LastJobError();
  const std::string bytes = Received();
  // Makes sure that something follows the first block before the stream is split there.
  ASSERT_GT(bytes.size(), kPassThroughBlockSize);
  const std::vector<BlockCopy> blocks = Blocks(bytes, 1);
  // With preference 0 the job block has function 100 instead of 101, and its argument is the
  // number of copies, 5.
  testing::ExpectSameBlock(blocks[0], testing::GoldenBlock().I32(20, 100).I32(24, 5));
  const std::string pdf = bytes.substr(kPassThroughBlockSize);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const std::string path = home.path() + "/pages.pdf";
  std::ofstream(path, std::ios::binary) << pdf;
  // One page for five labels shows that the repetition was left to the driver.
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(path), "Pages"), "1");
  // The label's own count is given back after the job.
  EXPECT_EQ(f.view.State().printOptions.numberOfLabels, 5);
}

TEST_F(NativePrintJobTest, From990LabelsTheProgramPrintsEveryCopy) {
  AddObjects();
  f.view.State().objects[1]->dataSource = sourceUserInput;
  // The two counts on either side of the limit: 989 is still handed to the driver, 990 is not.
  for (const auto& [labels, driverCopies] : {std::pair{989, 1}, std::pair{990, 0}}) {
    SCOPED_TRACE(labels);
    host.printer = "raw9100";
    f.view.LoadPrinterFonts();
    f.view.State().designPreference = 0;
    f.view.State().printOptions.numberOfLabels = labels;
    CPrintInfo info;
    info.direct = true;
    f.view.Job().request = host.Request();
    // The job is only prepared, not sent, so nearly a thousand labels cost no printing.
    ASSERT_NE(f.view.OnPreparePrinting(info), 0) << f.view.LastJobError();
    EXPECT_EQ(f.view.Job().driverCopies, driverCopies);
    // Labels and copies trade places: 989 becomes one label with 989 driver copies, 990 stays 990
    // labels with one copy each.
    EXPECT_EQ(f.view.State().printOptions.numberOfLabels, driverCopies ? 1 : labels);
    EXPECT_EQ(f.view.Job().nativePrintMode, 0);
    ASSERT_NE(f.view.PrintDialog(), nullptr);
    EXPECT_EQ(f.view.PrintDialog()->m_devMode.copies, driverCopies ? labels : 1);
    // Both passes use the same view, so the copies left to the driver are cleared before the next
    // count is prepared.
    f.view.Job().driverCopies = 0;
    f.view.Job().driverCopyCount = -1;
  }
}

}  // namespace
}  // namespace zt
