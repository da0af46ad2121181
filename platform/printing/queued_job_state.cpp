#include "platform/printing/queued_job_state.h"

#include <cups/cups.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/text.h"

namespace zt {
namespace {

// The attributes asked of an object of the server; null when it did not answer.
ipp_t* AskServer(http_t* http, ipp_op_t operation, const std::string& printerUtf8, int32_t jobId,
                 std::initializer_list<const char*> attributes, bool allJobsOfUser = false) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   printerUtf8.c_str());
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  if (jobId > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  if (allJobsOfUser) {
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
  }
  std::vector<const char*> names(attributes);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                names.data());
  ipp_t* response = cupsDoRequest(http, request, "/");
  if (response && ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ippDelete(response);
    return nullptr;
  }
  return response;
}

std::string TextOf(ipp_t* response, const char* name) {
  ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_ZERO);
  const char* text = a ? ippGetString(a, 0, nullptr) : nullptr;
  return text ? text : std::string();
}

}  // namespace

QueuedJobEnd ReadQueuedJobEnd(http_t* http, const std::string& printer, int32_t jobId) {
  QueuedJobEnd end;
  if (jobId <= 0) return end;
  const std::string name = printer;
  const std::string job = "job " + std::to_string(jobId) + " on \"" + printer + "\"";
  ipp_t* response = AskServer(http, IPP_OP_GET_JOB_ATTRIBUTES, name, jobId, {"job-state", "job-state-reasons"});
  if (!response) return end;
  const int state = ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0);
  const std::string reason = TextOf(response, "job-state-reasons");
  ippDelete(response);
  switch (state) {
    case IPP_JSTATE_CANCELED:
      end.printed = false;
      end.cancelled = true;
      end.why = "The print server cancelled " + job + ".";
      return end;
    case IPP_JSTATE_ABORTED:
    case IPP_JSTATE_STOPPED:
      end.printed = false;
      end.why = std::string("The print server ") + (state == IPP_JSTATE_ABORTED ? "aborted " : "stopped ") + job +
                (reason.empty() || reason == "none" ? std::string(".") : " (" + reason + ").");
      return end;
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
      break;
    default:
      return end;
  }
  ipp_t* queue = AskServer(http, IPP_OP_GET_PRINTER_ATTRIBUTES, name, 0, {"printer-state", "printer-state-message"});
  const bool stopped = queue && ippGetInteger(ippFindAttribute(queue, "printer-state", IPP_TAG_ENUM), 0) ==
                                    IPP_PSTATE_STOPPED;
  if (queue) ippDelete(queue);
  if (stopped)
    end.notice = "The queue \"" + printer + "\" is stopped: job " + std::to_string(jobId) +
                 " is held there until the queue is started again.";
  else if (state == IPP_JSTATE_HELD)
    end.notice = "The print server holds " + job + (reason.empty() ? std::string(".") : " (" + reason + ").");
  return end;
}

namespace {

struct NamedJob {
  int32_t id = 0, state = 0;
  bool incoming = false;  // still waiting for its document
};

// This user's jobs of that name on the queue, of any state the server keeps; nothing when the server did not
// answer (why says what it said).
std::optional<std::vector<NamedJob>> JobsNamed(const std::string& printer, const std::string& jobName,
                                               std::string& why) {
  ipp_t* response = AskServer(CUPS_HTTP_DEFAULT, IPP_OP_GET_JOBS, printer, 0,
                              {"job-id", "job-name", "job-state", "job-state-reasons"}, true);
  if (!response) {
    why = cupsLastErrorString();
    return std::nullopt;
  }
  std::vector<NamedJob> jobs;
  NamedJob job;
  bool named = false;
  // Each job's attributes end at a separator (an attribute without a name) or at the end of the response.
  const auto endJob = [&] {
    if (named && job.id > 0) jobs.push_back(job);
    job = {};
    named = false;
  };
  for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    const char* name = ippGetName(a);
    if (!name) {
      endJob();
      continue;
    }
    const std::string attribute = name;
    if (attribute == "job-id") job.id = ippGetInteger(a, 0);
    if (attribute == "job-state") job.state = ippGetInteger(a, 0);
    if (attribute == "job-name") {
      const char* text = ippGetString(a, 0, nullptr);
      named = text && jobName == text;
    }
    if (attribute == "job-state-reasons")
      for (int i = 0; i < ippGetCount(a); ++i) {
        const char* reason = ippGetString(a, i, nullptr);
        job.incoming = job.incoming || (reason && std::string(reason) == "job-incoming");
      }
  }
  endJob();
  ippDelete(response);
  return jobs;
}

}  // namespace

NamedJobLook FindJobNamed(const std::string& printer, const std::string& jobName,
                          std::chrono::milliseconds settle) {
  NamedJobLook look;
  const auto until = std::chrono::steady_clock::now() + settle;
  std::vector<int32_t> waiting;
  while (true) {
    const std::optional<std::vector<NamedJob>> jobs = JobsNamed(printer, jobName, look.why);
    if (!jobs) return look;
    waiting.clear();
    for (const NamedJob& job : *jobs) {
      if (job.incoming && (job.state == IPP_JSTATE_PENDING || job.state == IPP_JSTATE_HELD))
        waiting.push_back(job.id);
      else if (job.state != IPP_JSTATE_CANCELED && job.state != IPP_JSTATE_ABORTED && !job.incoming &&
               look.jobId == 0)
        look.jobId = job.id;
    }
    look.answered = true;
    if (look.jobId != 0 || waiting.empty() || std::chrono::steady_clock::now() >= until) break;
    // What the gone client wrote before it went may still be on its way to a busy server: the job may yet take
    // its whole document and print. Cancelled then, it could be printing already and print twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (look.jobId == 0)
    for (int32_t job : waiting)
      if (cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        look.answered = false;
        look.why = "job " + std::to_string(job) + " of that name, which waits for its document, cannot be cancelled: " +
                   cupsLastErrorString();
      }
  return look;
}

}  // namespace zt
