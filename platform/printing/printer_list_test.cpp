/*
 * Checks printer listing, capability queries, session settings and the saved choice against a
 * private CUPS server with two queues, pdffile and raw9100. The PrinterListTest fixture starts
 * that server before a test and skips the test where CUPS is not installed. Two plain tests do
 * without it: one for SetOrientation, which is static, and one that points libcups at a port where
 * nothing listens. Applied settings go into a map that lasts as long as the process, so a test
 * that expects a queue's defaults needs that none were applied to it before.
 */
#include "platform/printing/printer_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "testsupport/free_port.h"
#include "testsupport/private_cups.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

class PrinterListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies can rely
    // on a started server.
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  }
  // Queue order is not assumed: tests find an index by exact name, -1 when it is absent.
  int32_t IndexOf(const CPrinterList& list, const std::string& name) {
    for (int32_t i = 0; i < list.GetCount(); ++i)
      if (list.GetPrinterName(i) == name) return i;
    return -1;
  }
  testing::PrivateCups cups;
};

TEST_F(PrinterListTest, ListsTheQueuesWithTheirDeviceUrisAndTheDefault) {
  CPrinterList list;
  ASSERT_EQ(list.GetCount(), 2);
  const int32_t pdf = IndexOf(list, "pdffile"), raw = IndexOf(list, "raw9100");
  ASSERT_GE(pdf, 0);
  ASSERT_GE(raw, 0);
  EXPECT_EQ(list.GetPrinterPort(pdf), "file://" + cups.PdfFilePath());
  EXPECT_EQ(list.GetPrinterPort(raw).rfind("socket://127.0.0.1:", 0), 0u) << list.GetPrinterPort(raw);
  EXPECT_EQ(list.GetDefaultIndex(), pdf);
  EXPECT_EQ(DefaultPrinterName(), "pdffile");
  // Below the first index the first entry answers; past the end, "Error".
  EXPECT_EQ(list.GetPrinterName(-1), list.GetPrinterName(0));
  EXPECT_EQ(list.GetPrinterName(list.GetCount()), "Error");
  EXPECT_EQ(list.GetPrinterPort(list.GetCount()), "Error");
  EXPECT_EQ(list.GetPrinterLocation(list.GetCount()), "Error");
  PrinterSettings settings;
  // GetCount() is the first index out of range; the call must fail and leave settings without a
  // printer.
  EXPECT_FALSE(list.GetPrinterDevice(&settings, list.GetCount()));
  EXPECT_FALSE(settings.HasPrinter());
}

TEST_F(PrinterListTest, PapersResolutionAndFormatsOfAQueue) {
  PrinterCapabilities caps;
  ASSERT_TRUE(QueryPrinterCapabilities("pdffile", &caps));
  EXPECT_EQ(caps.defaultMedia, "na_letter_8.5x11in");
  EXPECT_EQ(caps.dpi, 600);  // the queue's printer-resolution-default
  EXPECT_TRUE(caps.pdf);
  // 8.5 by 11 inches is 215.9 by 279.4 mm, in tenths 2159 by 2794.
  const int32_t letter = FindPaperOfSize(caps.papers, 2159, 2794);
  ASSERT_GE(letter, 0);
  const PrinterPaper& paper = caps.papers[size_t(letter)];
  EXPECT_EQ(paper.code, 1);
  EXPECT_EQ(paper.name, "na_letter_8.5x11in");
  // Hundredths of a millimetre rounded to tenths: the driver's 6.35 mm side margins are 64 tenths.
  EXPECT_EQ(paper.left, 64);
  EXPECT_EQ(paper.right, 64);
  EXPECT_EQ(paper.top, 127);
  // Both side margins come off: 64 + 64 = 128 leaves 2031. For the length, 127 at the top and 254
  // in all mean 127 at the bottom as well.
  EXPECT_EQ(paper.PrintableWidth(), 2159 - 128);
  EXPECT_EQ(paper.PrintableLength(), 2794 - 254);
  const int32_t a4 = FindPaperOfSize(caps.papers, 2100, 2970);
  ASSERT_GE(a4, 0);
  EXPECT_EQ(caps.papers[size_t(a4)].code, 9);
  bool userSize = false;
  for (const PrinterPaper& p : caps.papers) userSize = userSize || (p.code == 256 && p.name.rfind("custom_", 0) == 0);
  EXPECT_TRUE(userSize) << "a size without a standard code keeps code 256";

  // A raw queue names no papers and no resolution: 300 dpi.
  PrinterCapabilities raw;
  ASSERT_TRUE(QueryPrinterCapabilities("raw9100", &raw));
  EXPECT_TRUE(raw.papers.empty());
  EXPECT_EQ(raw.dpi, 300);
  std::string error;
  EXPECT_FALSE(QueryPrinterCapabilities("no-such-queue", &raw, &error));
  EXPECT_NE(error.find("no-such-queue"), std::string::npos) << error;
}

TEST_F(PrinterListTest, ThePrintersCurrentSettingsAreItsDefaultsUntilASessionChangesThem) {
  CPrinterList list;
  const int32_t pdf = IndexOf(list, "pdffile");
  PrinterSettings settings;
  ASSERT_TRUE(list.GetPrinterDevice(&settings, pdf));
  EXPECT_EQ(settings.deviceName, "pdffile");
  EXPECT_EQ(settings.driverName, "CUPS");
  EXPECT_EQ(settings.port, "file://" + cups.PdfFilePath());
  EXPECT_EQ(settings.paperSize, 1);
  EXPECT_EQ(settings.paperWidth, 2159);
  EXPECT_EQ(settings.paperLength, 2794);
  EXPECT_EQ(settings.orientation, PrinterSettings::kPortrait);
  EXPECT_EQ(settings.copies, 1);
  EXPECT_EQ(settings.dpi, 600);
  EXPECT_TRUE(settings.fields & PrinterSettings::kPaperSizeField);

  // Starts from the full defaults and changes three values, which must all come back from the
  // session map below.
  PrinterSettings changed = settings;
  changed.paperSize = 9;
  changed.orientation = PrinterSettings::kLandscape;
  changed.copies = 3;
  EXPECT_EQ(ApplyDevModeToPrinter("pdffile", changed), 1);
  EXPECT_EQ(ApplyDevModeToPrinter("no-such-queue", changed), 0);
  PrinterSettings again;
  ASSERT_TRUE(list.GetPrinterDevice(&again, pdf));
  EXPECT_EQ(again.paperSize, 9);
  EXPECT_EQ(again.orientation, PrinterSettings::kLandscape);
  EXPECT_EQ(again.copies, 3);
  // The other queue keeps its own, and the queue itself is not changed.
  PrinterSettings raw;
  ASSERT_TRUE(list.GetPrinterDevice(&raw, IndexOf(list, "raw9100")));
  EXPECT_EQ(raw.orientation, PrinterSettings::kPortrait);
  EXPECT_EQ(raw.copies, 1);
  // Capabilities come from CUPS and not from the session map, so the default stays letter although
  // paper code 9 was applied.
  PrinterCapabilities caps;
  ASSERT_TRUE(QueryPrinterCapabilities("pdffile", &caps));
  EXPECT_EQ(caps.defaultMedia, "na_letter_8.5x11in");
}

TEST_F(PrinterListTest, ChoiceIsSavedAndRestoredByExactName) {
  testing::TempFolder home;
  // Declared after home, so it is destroyed first, while the folder is still there.
  testing::ScopedEnv config("XDG_CONFIG_HOME", home.path().c_str());
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CPrinterList list;
  PrinterSettings settings;
  // Settings without a printer cannot be saved, and with nothing saved yet the restore fails
  // silently; the empty message list checked further down proves that.
  EXPECT_FALSE(list.SavePrinterChoice(&settings));
  EXPECT_FALSE(list.RestorePrinterChoice(&settings));
  ASSERT_TRUE(list.GetPrinterDevice(&settings, IndexOf(list, "raw9100")));
  ASSERT_TRUE(CPrinterList::SetOrientation(&settings, 2));
  ASSERT_TRUE(list.SavePrinterChoice(&settings));
  EXPECT_EQ(GetProfileString("PrinterConfig", "PrinterName"), "raw9100");
  EXPECT_EQ(GetProfileString("PrinterConfig", "Spooler"), "CUPS");
  EXPECT_EQ(GetProfileInt("PrinterConfig", "Landscape", 0), 2);

  PrinterSettings restored;
  ASSERT_TRUE(list.RestorePrinterChoice(&restored));
  EXPECT_EQ(restored.deviceName, "raw9100");
  EXPECT_EQ(restored.port, settings.port);
  EXPECT_EQ(restored.orientation, 2);
  EXPECT_TRUE(messages.shown.empty());

  // Another letter case is another printer.
  WriteProfileString("PrinterConfig", "PrinterName", "RAW9100");
  PrinterSettings untouched;
  EXPECT_FALSE(list.RestorePrinterChoice(&untouched));
  EXPECT_FALSE(untouched.HasPrinter());
  // The first message of the whole test: a complete choice whose name is not listed is the failure
  // that warns.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("Warning : Unable to re-select your preffered printer", 0), 0u);
}

TEST(PrinterSettingsOrientation, TakesOnlyPortraitOrLandscape) {
  PrinterSettings settings;
  settings.deviceName = "p";
  // Values on both sides of the allowed 1 and 2; each is refused and the default orientation
  // stays.
  for (int32_t value : {0, 3, -1}) EXPECT_FALSE(CPrinterList::SetOrientation(&settings, value)) << value;
  EXPECT_EQ(settings.orientation, PrinterSettings::kPortrait);
  EXPECT_TRUE(CPrinterList::SetOrientation(&settings, PrinterSettings::kLandscape));
  EXPECT_EQ(settings.orientation, PrinterSettings::kLandscape);
  EXPECT_FALSE(CPrinterList::SetOrientation(nullptr, 1));
  // The value is valid here; the missing printer is what makes it fail.
  PrinterSettings none;
  EXPECT_FALSE(CPrinterList::SetOrientation(&none, 2));
}

TEST(PrinterListWithoutServer, IsEmpty) {
  // A free loopback port stands for a server that is down: nothing accepts the connection.
  testing::PrivateCups::PointProcessAt("127.0.0.1:" + std::to_string(testing::FreeLoopbackPort()));
  CPrinterList list;
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetDefaultIndex(), -1);
  EXPECT_EQ(list.GetPrinterName(0), "Error");
  // Index -1 is raised to 0, which is still past the end of an empty list.
  EXPECT_EQ(list.GetPrinterPort(-1), "Error");
  PrinterSettings settings;
  EXPECT_FALSE(list.GetPrinterDevice(&settings, 0));
  EXPECT_EQ(DefaultPrinterName(), "");
}

}  // namespace
}  // namespace zt
