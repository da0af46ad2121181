// Each case in a process of its own (a death test): a process told to stop stays so.
#include "platform/core/stop_signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <cstdlib>

namespace zt {
namespace {

bool Readable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) == 1;
}

[[noreturn]] void KeepTheFirstStop() {
  CatchStopSignals();
  const int wakeup = StopSignalWakeup();
  if (StopAsked() || Readable(wakeup)) std::_Exit(3);
  std::raise(SIGINT);
  std::raise(SIGTERM);
  CatchStopSignals();
  if (StopSignalReceived() != SIGINT || !StopAsked()) std::_Exit(4);
  std::_Exit(Readable(wakeup) && Readable(wakeup) ? 0 : 5);
}

// The first stop counts and nothing resets it; the wakeup turns readable and stays so.
TEST(StopSignalsDeathTest, TheFirstStopIsKeptForGood) {
  EXPECT_EXIT(KeepTheFirstStop(), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void HandOverAStop() {
  CatchStopSignals();
  std::raise(SIGTERM);
  // The shell's SIGTERM is blocked and pending: what a program that catches it then receives.
  const char* script =
      "s=/proc/$$/status; b=$(sed -n 's/^SigBlk:[[:space:]]*//p' $s); p=$(sed -n 's/^SigPnd:[[:space:]]*//p' $s);"
      "[ $((0x$b & 0x4000)) -ne 0 ] && [ $((0x$p & 0x4000)) -ne 0 ] && exit 7; exit 8";
  char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script), nullptr};
  ExecvHandingOverStops("/bin/sh", argv);
  std::_Exit(9);
}

// A program started by the exec receives a stop that came before: blocked until it catches it, then delivered.
TEST(StopSignalsDeathTest, AnExecHandsTheStopOver) {
  EXPECT_EXIT(HandOverAStop(), ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace zt
