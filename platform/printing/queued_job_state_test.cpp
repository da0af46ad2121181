#include "platform/printing/queued_job_state.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "testsupport/private_cups.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

// The job of a client that was stopped while it sent its document: what it wrote before it went still reaches
// the server after the server was asked for the job by name.
class JobOfAGoneClient : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
    ASSERT_TRUE(cups.Start()) << cups.Error();
    job = cupsCreateJob(CUPS_HTTP_DEFAULT, "raw9100", "Lot 7 of request 12", 0, nullptr);
    ASSERT_GT(job, 0) << cupsLastErrorString();
  }
  // The requests the server has answered to Get-Jobs (its access log lists each request).
  size_t JobListsAsked() const {
    std::ifstream in(cups.Folder() + "/log/access_log");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    size_t count = 0;
    for (size_t at = log.find("Get-Jobs"); at != std::string::npos; at = log.find("Get-Jobs", at + 1)) ++count;
    return count;
  }
  testing::PrivateCups cups;
  int job = 0;
};

TEST_F(JobOfAGoneClient, ADocumentThatArrivesAfterTheQuestionIsFoundAndPrintsOnce) {
  const size_t asked = JobListsAsked();
  auto look = std::async(std::launch::async, [] {
    return FindJobNamed("raw9100", "Lot 7 of request 12", std::chrono::seconds(60));
  });
  // Once the server has been asked and has said the job still waits for its document, the document comes.
  ASSERT_TRUE(testing::WaitFor([&] { return JobListsAsked() > asked; }, 30)) << "the server was not asked";
  ASSERT_EQ(cupsStartDocument(CUPS_HTTP_DEFAULT, "raw9100", job, "label", CUPS_FORMAT_RAW, 1), HTTP_STATUS_CONTINUE);
  const std::string label = "^XA^FDLot 7^FS^XZ\n";
  ASSERT_EQ(cupsWriteRequestData(CUPS_HTTP_DEFAULT, label.data(), label.size()), HTTP_STATUS_CONTINUE);
  ASSERT_EQ(cupsFinishDocument(CUPS_HTTP_DEFAULT, "raw9100"), IPP_STATUS_OK) << cupsLastErrorString();
  const NamedJobLook found = look.get();
  EXPECT_TRUE(found.answered) << found.why;
  EXPECT_EQ(found.jobId, job) << "the job was not found: it would be printed a second time";
  EXPECT_EQ(cups.WaitForJob(job), IPP_JSTATE_COMPLETED);
  EXPECT_TRUE(cups.WaitForIdle());
  EXPECT_EQ(cups.SinkJobs().size(), 1u);
}

TEST_F(JobOfAGoneClient, AJobThatNeverGetsItsDocumentIsCancelledAndNotFound) {
  const NamedJobLook found = FindJobNamed("raw9100", "Lot 7 of request 12", std::chrono::milliseconds(500));
  EXPECT_TRUE(found.answered) << found.why;
  EXPECT_EQ(found.jobId, 0);
  EXPECT_EQ(cups.WaitForJob(job), IPP_JSTATE_CANCELED);
}

}  // namespace
}  // namespace zt
