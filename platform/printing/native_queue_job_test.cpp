/*
 * Prints through a private CUPS server and compares the bytes that reach its listener with the
 * blocks and pages that were sent. The fixture lists the queue raw9100 in the settings, while
 * pdffile stays unlisted and serves as the counterexample. Most tests go through a printer DC; the
 * last one uses the command device, which sends when it is released.
 */
#include "platform/printing/native_queue_job.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/settings.h"
#include "platform/printing/cups_printer_dc.h"
#include "platform/printing/pass_through_block.h"
#include "platform/printing/printer_list.h"
#include "testsupport/private_cups.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string BlockBytes(const PassThroughBlock& block) {
  return std::string(reinterpret_cast<const char*>(block.Array().data()), block.Array().size());
}

class NativeQueueTest : public ::testing::Test {
 protected:
  // Without CUPS the tests are skipped, not failed. The settings line makes raw9100 a listed
  // queue, and its numbers are the ones the query test expects back.
  void SetUp() override {
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(cups.Start()) << cups.Error();
    ASSERT_TRUE(WriteProfileString(kNativePrintersSection, "raw9100", "MORVELL TX300,2,0x60000,0x20000,0x100"));
  }
  PrinterSettings SettingsOf(const std::string& printer) {
    PrinterSettings settings;
    EXPECT_TRUE(GetCurrentPrinterSettings(printer, &settings)) << printer;
    return settings;
  }
  // Everything the printer received for the job, its documents in order.
  std::string Received(int32_t job) {
    // Each test that calls this prints a single job, so everything the listener holds belongs to
    // it.
    EXPECT_EQ(cups.WaitForJob(job), IPP_JSTATE_COMPLETED);
    EXPECT_TRUE(cups.WaitForSinkJobs(1));
    return SinkBytes();
  }
  // The listener's files once the server has printed everything it was given (each written whole at its end).
  std::string SinkBytes() {
    EXPECT_TRUE(cups.WaitForIdle()) << "the print server still printing, or the listener missing a completed job";
    std::string bytes;
    for (const std::string& file : cups.SinkJobs()) bytes += FileBytes(file);
    return bytes;
  }
  // A page with two blocks sent while it is open, and a square drawn on it.
  int32_t PrintBlocks(PrinterDC& dc, bool drawn) {
    // Set before StartDoc, which works because Begin leaves the setting alone.
    dc.SetPagesCarryDrawing(drawn);
    EXPECT_GT(dc.StartDoc("Shipping", ""), 0) << dc.LastError();
    EXPECT_GT(dc.StartPage(), 0);
    dc.PageGraphics()->GetEscapeSink()->Send(first.Bytes());
    dc.PageGraphics()->GetEscapeSink()->Send(second.Bytes());
    if (drawn) dc.PageGraphics()->FillRectangle(SolidBrush(Color::Black()), RectF{1440, -2880, 1440, 1440});
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0) << dc.LastError();
    // Read after EndDoc, since a native job gets its number only when it is finished.
    return dc.QueueJobId();
  }

  // Members are built in this order: the folder must exist before config takes its path, and the
  // variable must be set before the server object is made. Destruction runs the other way round.
  testing::TempFolder home;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", home.path().c_str()};
  testing::PrivateCups cups;
  const PassThroughBlock first = MakeJobBlock(101, 1, 1, 0);
  const PassThroughBlock second = MakeCommandBlock(0, BytesOf("^FD"));
};

TEST_F(NativeQueueTest, AListedQueueAnswersTheQueryAtItsClassResolution) {
  auto dc = CreatePrinterDC(SettingsOf("raw9100"));
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->LogPixelsX(), 300);
  std::array<uint8_t, kEscapeAnswerSize> answer{};
  dc->Escapes().Query(MakeQueryBlock(100, 0).Bytes(), answer);
  // Words are stored low byte first: 0x60000 is 00 00 06 00, so the 06 is at index 2. Word 1 holds
  // the class 2 and 0x20000 together, 02 00 02 00, which gives indexes 4 and 6. In word 2, 0x100
  // puts its 01 at index 9.
  EXPECT_EQ(answer[2], 0x06);  // word 0 = 0x60000
  EXPECT_EQ(answer[4], 2);     // the class
  EXPECT_EQ(answer[6], 0x02);  // driver level 2
  EXPECT_EQ(answer[9], 0x01);  // word 2 = 0x100
  // Any other queue answers nothing.
  auto pdf = CreatePrinterDC(SettingsOf("pdffile"));
  ASSERT_NE(pdf, nullptr);
  // A filler other than zero shows whether the query wrote to the first byte.
  answer.fill(0x55);
  pdf->Escapes().Query(MakeQueryBlock(100, 0).Bytes(), answer);
  EXPECT_EQ(answer[0], 0x55);
}

TEST_F(NativeQueueTest, BlocksAloneGoAsOneRawDocument) {
  auto dc = CreatePrinterDC(SettingsOf("raw9100"));
  ASSERT_NE(dc, nullptr);
  const int32_t job = PrintBlocks(*dc, false);
  // Full equality also proves that no PDF follows when the pages carry no drawing.
  EXPECT_EQ(Received(job), BlockBytes(first) + BlockBytes(second));
  EXPECT_NE(cups.JobAttributes(job).find("job-name (nameWithoutLanguage) = Shipping"), std::string::npos);
}

TEST_F(NativeQueueTest, DrawnPagesFollowTheBlocksAsPdf) {
  auto dc = CreatePrinterDC(SettingsOf("raw9100"));
  ASSERT_NE(dc, nullptr);
  const int32_t job = PrintBlocks(*dc, true);
  const std::string bytes = Received(job);
  const std::string blocks = BlockBytes(first) + BlockBytes(second);
  // Something must follow the blocks before the check for the PDF signature means anything.
  ASSERT_GT(bytes.size(), blocks.size());
  EXPECT_EQ(bytes.substr(0, blocks.size()), blocks);
  EXPECT_EQ(bytes.substr(blocks.size(), 5), "%PDF-");
}

TEST_F(NativeQueueTest, AJobWithoutBlocksIsAnOrdinaryPdfJob) {
  auto dc = CreatePrinterDC(SettingsOf("raw9100"));
  ASSERT_NE(dc, nullptr);
  dc->SetPagesCarryDrawing(false);  // nothing to go ahead of: the pages print all the same
  ASSERT_GT(dc->StartDoc("Plain", ""), 0);
  ASSERT_GT(dc->StartPage(), 0);
  ASSERT_GT(dc->EndPage(), 0);
  ASSERT_GT(dc->EndDoc(), 0);
  EXPECT_EQ(Received(dc->QueueJobId()).substr(0, 5), "%PDF-");
}

TEST_F(NativeQueueTest, ACommandJobIsOneRawJobOfItsBlocks) {
  EXPECT_EQ(OpenNativeCommandDevice("pdffile"), nullptr);
  {
    std::unique_ptr<PrinterDevice> device = OpenNativeCommandDevice("raw9100");
    ASSERT_NE(device, nullptr);
    // Sent before StartDoc, and another block goes after EndDoc; both must arrive, in call order.
    device->Escapes().Send(MakeCommandBlock(1, BytesOf("1")).Bytes());
    device->StartDoc("FormFeed");
    device->StartPage();
    device->Escapes().Send(MakeCommandBlock(0, BytesOf("^FD")).Bytes());
    device->EndPage();
    device->EndDoc();
    device->Escapes().Send(MakeCommandBlock(2, BytesOf("0")).Bytes());
  }
  // The device gives out no job number, so the test waits for the listener instead.
  ASSERT_TRUE(cups.WaitForSinkJobs(1));
  const std::string expected = BlockBytes(MakeCommandBlock(1, BytesOf("1"))) + BlockBytes(MakeCommandBlock(0, BytesOf("^FD"))) +
                               BlockBytes(MakeCommandBlock(2, BytesOf("0")));
  EXPECT_EQ(SinkBytes(), expected);
  EXPECT_EQ(cups.SinkJobs().size(), 1u);
}

}  // namespace
}  // namespace zt
