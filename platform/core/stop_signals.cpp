#include "platform/core/stop_signals.h"

#include <atomic>

namespace zt {

namespace {

volatile std::sig_atomic_t g_received = 0;
std::atomic<int> g_scopes{0};

constexpr int kSignals[2] = {SIGINT, SIGTERM};

extern "C" void NoteStopSignal(int signal) { g_received = signal; }

}  // namespace

StopSignals::StopSignals() {
  // Only the outermost scope installs: a job inside a job shares it.
  if (g_scopes.fetch_add(1) != 0) return;
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &m_previous[i]);
  m_installed = true;
}

StopSignals::~StopSignals() {
  g_scopes.fetch_sub(1);
  if (!m_installed) return;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &m_previous[i], nullptr);
  const int received = g_received;
  if (received == 0) return;
  const struct sigaction& before = m_previous[received == SIGINT ? 0 : 1];
  if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) raise(received);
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
