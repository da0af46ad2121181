/*
 * Runs CreatePrinterDC, its print jobs and JobOptionsOfSettings against a private CUPS server
 * started for each test, and skips when CUPS is not installed. A printing test takes a queue's
 * current settings, makes a device context, takes it through StartDoc, pages and EndDoc, then
 * looks at the job's state and attributes and at the PDF that came out. Output of the pdffile
 * queue is read from its file, that of raw9100 from what a sink received. Other tests abort the
 * document or stop the server midway and expect the context to be out of printing afterwards.
 */
#include "platform/printing/cups_printer_dc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/printing/cups_print_job.h"
#include "platform/printing/printer_list.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"

namespace zt {
namespace {

// Reads in binary so the bytes stay as they arrived. A file that cannot be opened gives an empty
// string, which then fails the %PDF check.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CupsPrinterDCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, and so does a failed ASSERT there, so
    // the bodies can count on a started server.
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(cups.Start()) << cups.Error();
  }
  PrinterSettings SettingsOf(const std::string& printer) {
    PrinterSettings settings;
    // EXPECT, since ASSERT needs a function returning void; after a failure the settings are still
    // returned and the test goes on.
    EXPECT_TRUE(GetCurrentPrinterSettings(printer, &settings)) << printer;
    return settings;
  }
  // One black inch square an inch from the printable corner, on each page.
  static void DrawPages(PrinterDC& dc, int pages) {
    for (int page = 0; page < pages; ++page) {
      // A failed ASSERT leaves only this helper, not the test that called it.
      ASSERT_GT(dc.StartPage(), 0);
      // Units are 1/1440 inch with y growing upwards, so -2880 with a height of 1440 covers one to
      // two inches below the corner.
      dc.PageGraphics()->FillRectangle(SolidBrush(Color::Black()), RectF{1440, -2880, 1440, 1440});
      ASSERT_GT(dc.EndPage(), 0) << dc.LastError();
    }
  }
  // gtest builds a new fixture for each test; the exact job counts and sink indexes below rely on
  // that.
  testing::PrivateCups cups;
};

TEST_F(CupsPrinterDCTest, AJobToThePdfQueueCompletesWithItsPages) {
  std::string error;
  auto dc = CreatePrinterDC(SettingsOf("pdffile"), &error);
  ASSERT_NE(dc, nullptr) << error;
  // The queue's Letter paper at its resolution, less the driver's margins.
  EXPECT_EQ(dc->LogPixelsX(), 600);
  // Letter is 8.5 x 11 in, so 5100 x 6600 dots at 600 dpi.
  EXPECT_EQ(dc->PhysicalWidth(), 5100);
  EXPECT_EQ(dc->PhysicalHeight(), 6600);
  // 64 / 254 x 600 is 151.18, which comes out as 151 whole dots.
  EXPECT_EQ(dc->PhysicalOffsetX(), 151);  // 6.4 mm
  EXPECT_EQ(dc->PhysicalOffsetY(), 300);  // 12.7 mm
  ASSERT_GT(dc->StartDoc("Shipping labels", ""), 0) << dc->LastError();
  DrawPages(*dc, 2);
  ASSERT_GT(dc->EndDoc(), 0) << dc->LastError();
  const int32_t job = dc->QueueJobId();
  EXPECT_EQ(cups.WaitForJob(job), IPP_JSTATE_COMPLETED);
  const std::string info = testing::PdfInfo(cups.PdfFilePath());
  EXPECT_EQ(testing::PdfInfoField(info, "Pages"), "2") << info;
  // rfind at position 0 is a prefix test, so text after the size does not matter; 8.5 x 72 is 612
  // and 11 x 72 is 792.
  EXPECT_EQ(testing::PdfInfoField(info, "Page size").rfind("612 x 792 pts", 0), 0u) << info;
  testing::GreyImage page = testing::RasterisePdf(cups.PdfFilePath(), 72, 2);
  // The square sits an inch from the printable corner: at 72 dpi about (72 + 18, 72 + 36).
  EXPECT_LT(page.at(72 + 18 + 36, 72 + 36 + 36), 64);
  // The square spans 90 to 162 across and 108 to 180 down, so the point above is its centre and
  // this one lies on bare paper.
  EXPECT_GT(page.at(30, 30), 192);
  EXPECT_NE(cups.JobAttributes(job).find("job-name (nameWithoutLanguage) = Shipping labels"), std::string::npos);
}

TEST_F(CupsPrinterDCTest, TheRawQueueGetsOurPdfWithTheJobsOptions) {
  PrinterSettings settings = SettingsOf("raw9100");
  // A 4 x 6 in label, two collated copies, as a print job prepares them.
  settings.fields |= PrinterSettings::kPaperSizeField | PrinterSettings::kPaperWidthField |
                     PrinterSettings::kPaperLengthField | PrinterSettings::kCopiesField |
                     PrinterSettings::kCollateField | PrinterSettings::kOrientationField;
  // With code 256 the width and length give the paper, in tenths of a millimetre: 1016 / 254 is 4
  // in and 1524 / 254 is 6 in.
  settings.paperSize = 256;
  settings.paperWidth = 1016;
  settings.paperLength = 1524;
  settings.copies = 2;
  settings.collate = 1;
  for (int32_t orientation : {PrinterSettings::kPortrait, PrinterSettings::kLandscape}) {
    SCOPED_TRACE(orientation);
    settings.orientation = orientation;
    auto dc = CreatePrinterDC(settings);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->LogPixelsX(), 300);
    const std::string title = orientation == 1 ? "Label 4x6" : "Label 6x4";
    ASSERT_GT(dc->StartDoc(title, ""), 0) << dc->LastError();
    DrawPages(*dc, 1);
    ASSERT_GT(dc->EndDoc(), 0) << dc->LastError();
    const int32_t job = dc->QueueJobId();
    EXPECT_EQ(cups.WaitForJob(job), IPP_JSTATE_COMPLETED);
    // The orientation value doubles as the number of files expected so far and, less one, as the
    // index of the newest, so portrait (1) has to run before landscape (2).
    ASSERT_TRUE(cups.WaitForSinkJobs(size_t(orientation)));
    const std::string received = cups.SinkJobs()[size_t(orientation - 1)];
    EXPECT_EQ(FileText(received).rfind("%PDF", 0), 0u);
    const std::string info = testing::PdfInfo(received);
    EXPECT_NE(testing::PdfInfoField(info, "Producer").find("cairo"), std::string::npos) << info;
    // 4 x 72 by 6 x 72 points. Landscape swaps the page's sides, while the media name checked
    // below stays 4x6 for both.
    EXPECT_EQ(testing::PdfInfoField(info, "Page size").rfind(orientation == 1 ? "288 x 432 pts" : "432 x 288 pts", 0),
              0u)
        << info;
    const std::string attributes = cups.JobAttributes(job);
    EXPECT_NE(attributes.find("job-name (nameWithoutLanguage) = " + title), std::string::npos) << attributes;
    EXPECT_NE(attributes.find("copies (integer) = 2"), std::string::npos) << attributes;
    EXPECT_NE(attributes.find(orientation == 1 ? "orientation-requested (enum) = portrait"
                                               : "orientation-requested (enum) = landscape"),
              std::string::npos)
        << attributes;
    EXPECT_NE(attributes.find("media (keyword) = custom_4x6in_4x6in"), std::string::npos) << attributes;
    EXPECT_NE(attributes.find("separate-documents-collated-copies"), std::string::npos) << attributes;
  }
}

TEST_F(CupsPrinterDCTest, MediaIsThePrintersNameForTheSizeElseAStandardOrCustomName) {
  PrinterCapabilities caps;
  ASSERT_TRUE(QueryPrinterCapabilities("pdffile", &caps));
  PrinterSettings settings = SettingsOf("pdffile");
  struct Case {
    int32_t paperSize, width, length;
    const char* media;
  };
  // Width and length count only for code 256. 2159 x 2794 is 8.5 x 11 in and gets the Letter name
  // although given as a free size, whereas 1016 x 1524 matches no named paper and gets a custom
  // name in inches.
  for (const Case& c : {Case{9, 0, 0, "iso_a4_210x297mm"}, Case{77, 0, 0, "iso_a4_210x297mm"},
                        Case{256, 2159, 2794, "na_letter_8.5x11in"}, Case{256, 1016, 1524, "custom_4x6in_4x6in"},
                        Case{66, 0, 0, "iso_a2_420x594mm"}, Case{52, 0, 0, "custom_11.69x18in_11.69x18in"}}) {
    settings.fields = PrinterSettings::kPaperSizeField |
                      (c.paperSize == 256 ? PrinterSettings::kPaperWidthField | PrinterSettings::kPaperLengthField : 0);
    settings.paperSize = c.paperSize;
    settings.paperWidth = c.width;
    settings.paperLength = c.length;
    EXPECT_EQ(JobOptionsOfSettings(settings, &caps).media, c.media) << c.paperSize << " " << c.width;
  }
  // With no field set, the paper code and sizes left over from the last case must be ignored in
  // favour of the settings' own media name.
  settings.fields = 0;
  EXPECT_EQ(JobOptionsOfSettings(settings, &caps).media, settings.mediaName);
}

// A document dropped once a page of it has gone is cancelled at the print server; one dropped while its first
// page is drawn (a label refused there) never reaches it.
TEST_F(CupsPrinterDCTest, AbortDocCancelsTheJobAndBeforeTheFirstPageEndsMakesNone) {
  auto dc = CreatePrinterDC(SettingsOf("raw9100"));
  ASSERT_NE(dc, nullptr);
  ASSERT_GT(dc->StartDoc("Refused", ""), 0) << dc->LastError();
  ASSERT_GT(dc->StartPage(), 0);
  dc->PageGraphics()->FillRectangle(SolidBrush(Color::Black()), RectF{1440, -2880, 1440, 1440});
  dc->AbortDoc();
  EXPECT_FALSE(dc->IsPrinting());
  EXPECT_EQ(dc->QueueJobId(), 0);
  EXPECT_EQ(cups.JobCount(), 0);

  // The same context takes a new document after an abort. This time a page ends first, so there is
  // a job to cancel.
  ASSERT_GT(dc->StartDoc("Dropped", ""), 0) << dc->LastError();
  DrawPages(*dc, 1);
  dc->AbortDoc();
  EXPECT_FALSE(dc->IsPrinting());
  const int32_t job = dc->QueueJobId();
  ASSERT_GT(job, 0);
  EXPECT_EQ(cups.WaitForJob(job), IPP_JSTATE_CANCELED);
  // One job in all, since the first document left none.
  EXPECT_EQ(cups.JobCount(), 1);
  EXPECT_TRUE(cups.SinkJobs().empty());
}

TEST_F(CupsPrinterDCTest, EndDocFailsWhenTheServerDoesNotTakeTheDocument) {
  auto dc = CreatePrinterDC(SettingsOf("raw9100"));
  ASSERT_NE(dc, nullptr);
  ASSERT_GT(dc->StartDoc("Lost", ""), 0) << dc->LastError();
  DrawPages(*dc, 1);
  // The page has already ended successfully, so the failure has to surface in EndDoc.
  cups.Stop();
  EXPECT_LT(dc->EndDoc(), 0);
  EXPECT_FALSE(dc->LastError().empty());
  EXPECT_FALSE(dc->IsPrinting());
}

TEST_F(CupsPrinterDCTest, StartDocFailsWhenTheServerIsGone) {
  auto dc = CreatePrinterDC(SettingsOf("pdffile"));
  ASSERT_NE(dc, nullptr);
  // Stopped only once the context exists, because CreatePrinterDC itself queries the printer's
  // capabilities.
  cups.Stop();
  EXPECT_LT(dc->StartDoc("Nowhere", ""), 0);
  EXPECT_FALSE(dc->LastError().empty());
  EXPECT_FALSE(dc->IsPrinting());
}

TEST_F(CupsPrinterDCTest, NoDeviceForAPrinterCupsDoesNotKnow) {
  PrinterSettings settings;
  settings.deviceName = "no-such-queue";
  std::string error;
  EXPECT_EQ(CreatePrinterDC(settings, &error), nullptr);
  EXPECT_NE(error.find("no-such-queue"), std::string::npos) << error;
}

}  // namespace
}  // namespace zt
