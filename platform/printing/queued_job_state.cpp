#include "platform/printing/queued_job_state.h"

#include <cups/cups.h>

#include <chrono>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/text.h"
#include "platform/printing/printer_list.h"

namespace zt {
namespace {

// The attributes asked of the server about the queue (every queue of the server when printer is empty) and, when
// jobId is above 0, that job of it; asked by Get-Jobs, about this user's jobs of any state the server keeps. Null
// when the server did not answer.
ipp_t* AskServer(http_t* http, ipp_op_t operation, const std::string& printerUtf8, int32_t jobId,
                 std::initializer_list<const char*> attributes) {
  char uri[HTTP_MAX_URI];
  if (printerUtf8.empty())
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/");
  else
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printerUtf8.c_str());
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  if (jobId > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  if (operation == IPP_OP_GET_JOBS) {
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
  std::string name, printer;
};

// This user's jobs of those names on the queue (every queue when printer is empty), of any state the server
// keeps; nothing when the server did not answer (why says what it said).
std::optional<std::vector<NamedJob>> JobsNamed(const std::string& printer, const std::set<std::string>& jobNames,
                                               std::string& why) {
  // A printed job whose attributes the server has put back on its disk comes without its name unless an
  // attribute only its disk holds is asked for too (CUPS): job-uuid makes the server read them.
  ipp_t* response = AskServer(CUPS_HTTP_DEFAULT, IPP_OP_GET_JOBS, printer, 0,
                              {"job-id", "job-name", "job-state", "job-state-reasons", "job-printer-uri", "job-uuid"});
  if (!response) {
    why = DescribePrintServerFailure();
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
    if (ippGetGroupTag(a) != IPP_TAG_JOB) continue;
    const std::string attribute = name;
    if (attribute == "job-id") job.id = ippGetInteger(a, 0);
    if (attribute == "job-state") job.state = ippGetInteger(a, 0);
    if (attribute == "job-name") {
      const char* text = ippGetString(a, 0, nullptr);
      named = text && jobNames.count(text);
      if (named) job.name = text;
    }
    if (attribute == "job-printer-uri") {
      const char* uri = ippGetString(a, 0, nullptr);
      const std::string text = uri ? uri : "";
      job.printer = text.substr(text.rfind('/') + 1);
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

NamedJobsLook FindJobsNamed(const std::string& printer, const std::set<std::string>& jobNames,
                            std::chrono::milliseconds settle) {
  NamedJobsLook look;
  const auto until = std::chrono::steady_clock::now() + settle;
  std::vector<NamedJob> waiting;
  while (true) {
    const std::optional<std::vector<NamedJob>> jobs = JobsNamed(printer, jobNames, look.why);
    if (!jobs) return look;
    waiting.clear();
    for (const NamedJob& job : *jobs) {
      if (job.incoming && (job.state == IPP_JSTATE_PENDING || job.state == IPP_JSTATE_HELD))
        waiting.push_back(job);
      else if (job.state != IPP_JSTATE_CANCELED && job.state != IPP_JSTATE_ABORTED && !job.incoming &&
               !look.found.count(job.name))
        look.found[job.name] = job.id;
    }
    look.answered = true;
    std::erase_if(waiting, [&](const NamedJob& job) { return look.found.count(job.name) > 0; });
    if (waiting.empty() || std::chrono::steady_clock::now() >= until) break;
    // What the gone client wrote before it went may still be on its way to a busy server: the job may yet take
    // its whole document and print. Cancelled then, it could be printing already and print twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (const NamedJob& job : waiting)
    if (cupsCancelJob2(CUPS_HTTP_DEFAULT, job.printer.c_str(), job.id, 0) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      look.answered = false;
      look.why = "job " + std::to_string(job.id) + " named \"" + job.name +
                 "\", which waits for its document, cannot be cancelled: " + DescribePrintServerFailure();
    }
  return look;
}

NamedJobLook FindJobNamed(const std::string& printer, const std::string& jobName,
                          std::chrono::milliseconds settle) {
  const NamedJobsLook all = FindJobsNamed(printer, {jobName}, settle);
  NamedJobLook look;
  look.answered = all.answered;
  look.why = all.why;
  if (auto it = all.found.find(jobName); it != all.found.end()) look.jobId = it->second;
  return look;
}

}  // namespace zt
