#include "platform/core/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace zt {

namespace {

// Static storage, zero before any code runs: the handler may come before any constructor.
std::atomic<int> g_received{0};
std::atomic<bool> g_catching{false};
int g_wakeup[2] = {-1, -1};

extern "C" void NoteStopSignal(int signal) {
  const int savedErrno = errno;
  int none = 0;
  g_received.compare_exchange_strong(none, signal);
  if (g_wakeup[1] >= 0) {
    const char byte = 1;
    // A full pipe is awake already.
    [[maybe_unused]] const ssize_t written = ::write(g_wakeup[1], &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

void CatchStopSignals() {
  if (g_catching.exchange(true)) return;
  // Before the handler: it writes to the pipe once there is one.
  if (::pipe2(g_wakeup, O_CLOEXEC | O_NONBLOCK) != 0) g_wakeup[0] = g_wakeup[1] = -1;
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
  const sigset_t set = StopSignalSet();
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

int StopSignalReceived() { return g_received.load(std::memory_order_relaxed); }

bool StopAsked() { return StopSignalReceived() != 0; }

int StopSignalWakeup() {
  CatchStopSignals();
  return g_wakeup[0];
}

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
  }
}

int ExecvHandingOverStops(const char* path, char* const argv[]) {
  const sigset_t set = StopSignalSet();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &set, &before);
  // Blocked, it waits for the new program's handler.
  if (const int signal = StopSignalReceived(); signal != 0) ::raise(signal);
  ::execv(path, argv);
  const int savedErrno = errno;
  // Back as it was: a stop raised here is caught by this program's handler again, which changes nothing.
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = savedErrno;
  return -1;
}

}  // namespace zt
