/*
 * Drives CCurrentPrinter through its three sources of a printer: the server's default, a pick from
 * a list and settings handed in directly. Tests that need a print server start a private one and
 * are skipped where CUPS is not installed. Steps within a test build on each other, since asking
 * for a name can itself make the default current.
 */
#include "app/current_printer.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/free_port.h"
#include "testsupport/private_cups.h"

namespace zt {
namespace {

// Finds the index by name, so the tests don't depend on the list's order; -1 when no printer
// matches.
int32_t IndexOf(const CPrinterList& list, const std::string& name) {
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (list.GetPrinterName(i) == name) return i;
  return -1;
}

TEST(CurrentPrinter, TheServersDefaultIsCurrentUntilAnotherIsSelected) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  CCurrentPrinter current;
  // This first question makes pdffile current; the settings read next come from the stored copy.
  EXPECT_EQ(current.GetDefaultPrinterName(), "pdffile");
  PrinterSettings settings = current.GetDefaultDevMode();
  EXPECT_EQ(settings.deviceName, "pdffile");
  EXPECT_EQ(settings.port, "file://" + cups.PdfFilePath());
  EXPECT_EQ(settings.paperSize, 1);

  CPrinterList list;
  const int32_t raw = IndexOf(list, "raw9100");
  ASSERT_GE(raw, 0);
  EXPECT_NE(current.SelectPrinter(raw, &list), 0);
  EXPECT_EQ(current.GetDefaultPrinterName(), "raw9100");
  // Past the end, or without a list: nothing changes.
  EXPECT_EQ(current.SelectPrinter(list.GetCount(), &list), 0);
  EXPECT_EQ(current.SelectPrinter(0, nullptr), 0);
  EXPECT_EQ(current.GetDefaultPrinterName(), "raw9100");

  // Settings made current for the session come with the printer when it is selected again.
  PrinterSettings landscape = current.GetDefaultDevMode();
  landscape.orientation = PrinterSettings::kLandscape;
  // The copy applied here was taken from raw9100 and still carries that name, so the deviceName
  // check below proves that selecting pdffile brings its own name along with the landscape
  // orientation.
  ASSERT_EQ(ApplyDevModeToPrinter("pdffile", landscape), 1);
  ASSERT_NE(current.SelectPrinter(IndexOf(list, "pdffile"), &list), 0);
  EXPECT_EQ(current.GetDefaultDevMode().orientation, PrinterSettings::kLandscape);
  EXPECT_EQ(current.GetDefaultDevMode().deviceName, "pdffile");
}

TEST(CurrentPrinter, PrintSetupsChoiceBecomesCurrentUnlessItNamesNoPrinter) {
  CCurrentPrinter current;
  PrinterSettings chosen;
  chosen.deviceName = "raw9100";
  chosen.orientation = PrinterSettings::kLandscape;
  chosen.paperSize = 9;
  ASSERT_TRUE(current.SetPrinterSettings(chosen));
  EXPECT_EQ(current.GetDefaultPrinterName(), "raw9100");
  EXPECT_EQ(current.GetDefaultDevMode().orientation, PrinterSettings::kLandscape);
  EXPECT_EQ(current.GetDefaultDevMode().paperSize, 9);
  EXPECT_FALSE(current.SetPrinterSettings(PrinterSettings()));
  EXPECT_EQ(current.GetDefaultPrinterName(), "raw9100");
}

TEST(CurrentPrinter, FailsWithoutADefaultPrinter) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
  {
    testing::PrivateCups cups;
    ASSERT_TRUE(cups.Start()) << cups.Error();
    CCurrentPrinter current;
    EXPECT_EQ(current.GetDefaultPrinterName(), "Failed");
    EXPECT_FALSE(current.GetDefaultDevMode().HasPrinter());
  }
  // A port just found free stands in for the server, so this failure comes from an unreachable
  // server, not a missing default.
  testing::PrivateCups::PointProcessAt("127.0.0.1:" + std::to_string(testing::FreeLoopbackPort()));
  CCurrentPrinter current;
  EXPECT_EQ(current.GetDefaultPrinterName(), "Failed");
}

}  // namespace
}  // namespace zt
