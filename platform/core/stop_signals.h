// SIGINT and SIGTERM while a job runs without a main loop to hear them (a print from the command line or a drop
// file): the job asks between its pages whether it was told to stop, and every reader of its data asks in its
// loop (StopAsked), so that a stop ends the job within a moment wherever it is; it ends cleanly and says so.
#pragma once

#include <csignal>

namespace zt {

class StopSignals {
 public:
  // Catches both signals until the scope ends. A signal is handed on at once to the handler that was there before
  // (a main loop's), so a server or the designer that was told to stop still stops; where there was none, the
  // job's own ending says it.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal received while a scope was open (0: none).
  static int Received();

 private:
  struct sigaction m_previous[2];
  bool m_installed = false;
};

// Whether a job that is running was told to stop: a flag the signal handler sets, cheap enough to read for every
// record a reader walks. False outside a job's scope (the designer stops through its main loop).
bool StopAsked();

// The name a stop signal is known by ("SIGINT").
const char* StopSignalName(int signal);

}  // namespace zt
