// SIGINT and SIGTERM (Ctrl+C, `timeout`, a service manager): the one record of whether the process was told to
// stop. Each program catches them from its first instruction on (CATCH_STOP_SIGNALS_FROM_THE_START in its main
// file), and the launcher that users start (app/launcher.cpp) holds them blocked over the moments before that,
// while the system loads the program's libraries: no moment of a job, start-up included, loses a stop or dies of
// it. The handler only notes the signal and wakes a main loop (StopSignalWakeup); a job asks StopAsked between its
// pages and every reader in its loop, and ends cleanly and says so. Nothing resets the record: a process told to
// stop ends.
#pragma once

#include <signal.h>

namespace zt {

// The signals that tell a job to stop.
inline constexpr int kStopSignals[] = {SIGINT, SIGTERM};

// kStopSignals as a set, for sigprocmask. Inline, as the launcher (app/launcher.cpp) links none of this file's code.
inline sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

// Catches both signals from now on and lets them through where they were blocked (a stop that came while the
// launcher or the program before this one handed over, below, arrives now). Calling it again changes nothing.
void CatchStopSignals();

// The first stop signal the process received; 0 while none came.
int StopSignalReceived();

// Whether the process was told to stop: cheap enough to read for every record a reader walks.
bool StopAsked();

// A descriptor that turns readable when a stop signal comes, for a main loop to watch; it stays readable once a
// stop came. Catches the signals first.
int StopSignalWakeup();

// The name a stop signal is known by ("SIGINT").
const char* StopSignalName(int signal);

// execv that hands a stop over to the program it starts: the signals are blocked across the exec (the new program
// receives one that arrives meanwhile once it catches them), and a stop this process already received is raised
// again for it. Returns only when the program did not start, with errno set and the signals as they were.
int ExecvHandingOverStops(const char* path, char* const argv[]);

}  // namespace zt

// Placed once in the file of a program's main(): the loader calls it before any library's initialisation and any
// constructor of the program, the earliest a program's own code runs.
#define CATCH_STOP_SIGNALS_FROM_THE_START                                                                   \
  namespace {                                                                                               \
  void CatchStopSignalsAtLoad(int, char**, char**) { ::zt::CatchStopSignals(); }                            \
  [[gnu::section(".preinit_array"), gnu::used]] void (*const kCatchStopSignalsAtLoad)(int, char**, char**) = \
      &CatchStopSignalsAtLoad;                                                                              \
  }
