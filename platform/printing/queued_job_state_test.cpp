#include "platform/printing/queued_job_state.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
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
    return FindJobNamed("raw9100", "Lot 7 of request 12", testing::Budget(std::chrono::seconds(60)));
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


// The server's own list of this user's jobs with only the attributes it keeps in memory: a printed job whose
// attributes it has put back on its disk comes there without its name.
bool ListedWithoutName(int jobId) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  const char* names[] = {"job-id", "job-name"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, names);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  // Each job's attributes, in any order, end at a separator or at the end of the response.
  bool listed = false, named = false, thisJob = false, hasName = false;
  const auto endJob = [&] {
    if (thisJob) {
      listed = true;
      named = hasName;
    }
    thisJob = hasName = false;
  };
  for (ipp_attribute_t* a = response ? ippFirstAttribute(response) : nullptr; a; a = ippNextAttribute(response)) {
    const char* name = ippGetName(a);
    if (!name) {
      endJob();
      continue;
    }
    if (std::string(name) == "job-id") thisJob = ippGetInteger(a, 0) == jobId;
    if (std::string(name) == "job-name") hasName = true;
  }
  endJob();
  ippDelete(response);
  return listed && !named;
}

int PrintRaw(const std::string& name) {
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, "raw9100", name.c_str(), 0, nullptr);
  if (job <= 0) return 0;
  const std::string label = "^XA^FD" + name + "^FS^XZ\n";
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, "raw9100", job, "label", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, label.data(), label.size()) != HTTP_STATUS_CONTINUE ||
      cupsFinishDocument(CUPS_HTTP_DEFAULT, "raw9100") != IPP_STATUS_OK)
    return 0;
  return job;
}

TEST(FindJobsNamedTest, APrintedJobIsFoundAfterTheServerPutItsAttributesAway) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start()) << cups.Error();
  const int job = PrintRaw("Lot 8 of request 12");
  ASSERT_GT(job, 0) << cupsLastErrorString();
  ASSERT_EQ(cups.WaitForJob(job), IPP_JSTATE_COMPLETED);
  ASSERT_TRUE(testing::WaitFor([&] { return ListedWithoutName(job); }, 120))
      << "the server kept the printed job's attributes in memory";
  const NamedJobsLook look = FindJobsNamed({}, {"Lot 8 of request 12", "Lot 9 of request 12"});
  EXPECT_TRUE(look.answered) << look.why;
  EXPECT_EQ(look.found, (std::map<std::string, int32_t>{{"Lot 8 of request 12", job}}))
      << "a printed job was not found: it would print a second time";
}

}  // namespace
}  // namespace zt
