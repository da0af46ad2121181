#include "platform/core/stop_signals.h"

#include <atomic>

namespace zt {

namespace {

volatile std::sig_atomic_t g_received = 0;
std::atomic<int> g_scopes{0};

constexpr int kSignals[2] = {SIGINT, SIGTERM};

// The handlers the outermost scope replaced, read by the signal handler: set before it is installed.
struct sigaction g_before[2];

bool IsHandler(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) ? action.sa_sigaction != nullptr
                                        : action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

// A main loop's handler hears the signal at once as well: a job of the designer may wait in a dialog, which only
// the loop can end, and the job stops when the dialog returns.
extern "C" void NoteStopSignal(int signal, siginfo_t* info, void* context) {
  g_received = signal;
  const struct sigaction& before = g_before[signal == SIGINT ? 0 : 1];
  if (!IsHandler(before)) return;
  if (before.sa_flags & SA_SIGINFO)
    before.sa_sigaction(signal, info, context);
  else
    before.sa_handler(signal);
}

}  // namespace

StopSignals::StopSignals() {
  // Only the outermost scope installs: a job inside a job shares it.
  if (g_scopes.fetch_add(1) != 0) return;
  g_received = 0;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], nullptr, &g_before[i]);
  struct sigaction action {};
  action.sa_sigaction = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &m_previous[i]);
  m_installed = true;
}

StopSignals::~StopSignals() {
  g_scopes.fetch_sub(1);
  if (!m_installed) return;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &m_previous[i], nullptr);
}

int StopSignals::Received() { return g_received; }

bool StopAsked() { return g_received != 0 && g_scopes.load(std::memory_order_relaxed) > 0; }

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
  }
}

}  // namespace zt
