// What a print server did with a job once its document was sent: a job that the server (or someone at it)
// cancelled, aborted or stopped did not print, and a job on a stopped queue waits there.
#pragma once

#include <cstdint>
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

}  // namespace zt
