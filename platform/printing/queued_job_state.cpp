#include "platform/printing/queued_job_state.h"

#include <cups/cups.h>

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

NamedJobLook FindJobNamed(const std::string& printer, const std::string& jobName) {
  NamedJobLook look;
  ipp_t* response = AskServer(CUPS_HTTP_DEFAULT, IPP_OP_GET_JOBS, printer, 0,
                              {"job-id", "job-name", "job-state", "job-state-reasons"}, true);
  if (!response) {
    look.why = cupsLastErrorString();
    return look;
  }
  std::vector<int32_t> waiting;
  int32_t id = 0, state = 0;
  bool named = false, incoming = false;
  // Each job's attributes end at a separator (an attribute without a name) or at the end of the response.
  const auto endJob = [&] {
    if (named && id > 0) {
      if (incoming && (state == IPP_JSTATE_PENDING || state == IPP_JSTATE_HELD))
        waiting.push_back(id);
      else if (state != IPP_JSTATE_CANCELED && state != IPP_JSTATE_ABORTED && !incoming && look.jobId == 0)
        look.jobId = id;
    }
    id = state = 0;
    named = incoming = false;
  };
  for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    const char* name = ippGetName(a);
    if (!name) {
      endJob();
      continue;
    }
    const std::string attribute = name;
    if (attribute == "job-id") id = ippGetInteger(a, 0);
    if (attribute == "job-state") state = ippGetInteger(a, 0);
    if (attribute == "job-name") {
      const char* text = ippGetString(a, 0, nullptr);
      named = text && jobName == text;
    }
    if (attribute == "job-state-reasons")
      for (int i = 0; i < ippGetCount(a); ++i) {
        const char* reason = ippGetString(a, i, nullptr);
        incoming = incoming || (reason && std::string(reason) == "job-incoming");
      }
  }
  endJob();
  ippDelete(response);
  look.answered = true;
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
