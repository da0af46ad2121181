// What a print server did with a job once its document was sent: a job that the server (or someone at it)
// cancelled, aborted or stopped did not print, and a job on a stopped queue waits there.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>

typedef struct _http_s http_t;

namespace zt {

struct QueuedJobEnd {
  bool printed = true;  // false: cancelled, aborted or stopped at the server
  bool cancelled = false;
  std::string why;     // when not printed, one line
  std::string notice;  // when printed but held: the queue is stopped, or the job is held
};

// Asks the server over http (a connection to the default server) for the job's state and its queue's state. A
// server that does not answer leaves the job as sent.
QueuedJobEnd ReadQueuedJobEnd(http_t* http, const std::string& printer, int32_t jobId);

// Whether this user's jobs on a queue, of any state the server still keeps, hold one of the given name that
// got its document: waiting, held, printing or printed. One still waiting for its document comes from a client
// that is gone (the name is only asked after that); what that client wrote may still reach the server, so the job
// is given `settle` to take its document (then it is found) before it is cancelled, so that it cannot print
// after all.
// Cancelled and aborted jobs do not count. A queue whose server keeps no job history (PreserveJobHistory off)
// forgets printed jobs, and with them this answer.
struct NamedJobLook {
  bool answered = false;  // false: the server could not be asked, or did not cancel the job that waited
  int32_t jobId = 0;      // the job found; 0 for none
  std::string why;        // not answered: what the server said
};
NamedJobLook FindJobNamed(const std::string& printer, const std::string& jobName,
                          std::chrono::milliseconds settle = std::chrono::seconds(10));
// The same for many names at one look, on one queue or (printer empty) on every queue of the server: found maps
// each name that got its document to its job.
struct NamedJobsLook {
  bool answered = false;
  std::map<std::string, int32_t> found;
  std::string why;
};
NamedJobsLook FindJobsNamed(const std::string& printer, const std::set<std::string>& jobNames,
                            std::chrono::milliseconds settle = std::chrono::seconds(10));

}  // namespace zt
