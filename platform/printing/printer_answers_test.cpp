/*
 * Checks against a private CUPS server that a scope saves requests, gives the same answers as
 * asking without one, and lends printers that several jobs can use. Requests are counted from the
 * server's access log before and after a series of lookups. Where CUPS is not installed the tests
 * are skipped.
 */
#include "platform/printing/printer_answers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/printing/cups_printer_dc.h"
#include "platform/printing/printer_list.h"
#include "testsupport/private_cups.h"

namespace zt {
namespace {

class PrinterAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  }
  // The requests the server has logged so far.
  size_t Requests() const {
    std::ifstream log(cups.Folder() + "/log/access_log");
    size_t n = 0;
    // IPP requests travel as HTTP POST, so each log line with one adds 1 and other lines add 0.
    for (std::string line; std::getline(log, line);) n += line.find("\"POST ") != std::string::npos;
    return n;
  }
  // What a job asks while it is prepared: the list, the default, the printer, its settings and capabilities.
  static PrinterCapabilities AskAsAJobDoes(const std::string& printer) {
    CPrinterList list;
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(DefaultPrinterName(), "pdffile");
    PrinterSettings settings;
    EXPECT_TRUE(GetCurrentPrinterSettings(printer, &settings));
    PrinterCapabilities caps;
    EXPECT_TRUE(QueryPrinterCapabilities(printer, &caps));
    return caps;
  }
  size_t RequestsOf(int times, bool scoped) {
    const size_t before = Requests();
    std::optional<PrinterAnswersScope> scope;
    if (scoped) scope.emplace();
    for (int i = 0; i < times; ++i) AskAsAJobDoes("pdffile");
    // The optional lets one loop run with or without a scope; since it ends here, the next call
    // starts with no kept answers.
    scope.reset();
    return Requests() - before;
  }
  testing::PrivateCups cups;
};

TEST_F(PrinterAnswersTest, InAScopeEachAnswerIsAskedOnce) {
  const size_t once = RequestsOf(1, true);
  ASSERT_GT(once, 0u);
  // Four rounds in one scope must cost exactly what one round did, as the later rounds find every
  // answer stored.
  EXPECT_EQ(RequestsOf(4, true), once);
  EXPECT_GT(RequestsOf(4, false), 2 * once);
}

TEST_F(PrinterAnswersTest, AnswersInAScopeAreTheServers) {
  const PrinterCapabilities plain = AskAsAJobDoes("pdffile");
  ASSERT_EQ(plain.defaultMedia, "na_letter_8.5x11in");
  const PrinterAnswersScope scope;
  // Finds the outer store in place and keeps none of its own, so the lookups below share the outer
  // one.
  const PrinterAnswersScope inner;
  const PrinterCapabilities scoped = AskAsAJobDoes("pdffile");
  EXPECT_EQ(scoped.defaultMedia, plain.defaultMedia);
  EXPECT_EQ(scoped.papers.size(), plain.papers.size());
  EXPECT_EQ(scoped.dpi, plain.dpi);
  std::string error;
  PrinterCapabilities none;
  // A failed lookup must still report the queue's name inside a scope.
  EXPECT_FALSE(QueryPrinterCapabilities("no-such-queue", &none, &error));
  EXPECT_NE(error.find("no-such-queue"), std::string::npos) << error;
}

TEST_F(PrinterAnswersTest, AJobInAScopePrintsOnTheLentPrinter) {
  const PrinterAnswersScope scope;
  PrinterSettings settings;
  ASSERT_TRUE(GetCurrentPrinterSettings("raw9100", &settings));
  // Both jobs use the destination kept by one scope, so the first must not free it or the second
  // would print through a dead pointer.
  for (int i = 0; i < 2; ++i) {
    std::string error;
    std::unique_ptr<PrinterDC> dc = CreatePrinterDC(settings, &error);
    ASSERT_TRUE(dc) << error;
    ASSERT_GT(dc->StartDoc("scoped " + std::to_string(i), ""), 0) << dc->LastError();
    ASSERT_GT(dc->StartPage(), 0);
    ASSERT_GT(dc->EndPage(), 0);
    ASSERT_GT(dc->EndDoc(), 0) << dc->LastError();
  }
  EXPECT_TRUE(cups.WaitForSinkJobs(2));
}

}  // namespace
}  // namespace zt
