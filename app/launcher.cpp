// zentagra as users start it: a static program, which the system starts without loading a library, and whose
// first instruction blocks the stop signals. It then becomes the program that does the work (zentagra-job), the
// same process with the same arguments, environment and descriptors. On a busy machine the system takes tens of
// milliseconds to load that program's libraries before its first instruction catches the signals and lets them
// through (platform/core/stop_signals.h); a stop that comes meanwhile waits, blocked, and then ends the job as any
// stop does, where it would otherwise end the process without a word.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/core/fellow_programs.h"
#include "platform/core/stop_signals.h"

#ifndef ZENTAGRA_LIBEXEC_FROM_BIN
#error "the build gives the install's libexec folder relative to its bin folder"
#endif

namespace {

// The stop signals as the system call takes them: bit n-1 for signal n.
constexpr unsigned long KernelStopSignalSet() {
  unsigned long set = 0;
  for (const int signal : zt::kStopSignals) set |= 1UL << (signal - 1);
  return set;
}

}  // namespace

#if defined(__x86_64__)
// The program's entry (the build links it with -e): rt_sigprocmask(SIG_BLOCK, the stop signals, NULL), then the C
// library's own start, whose start-up (a thousand instructions that a virtual machine may stop at for
// milliseconds) comes after. It finds the stack as the system left it, and %rdx, the function it would register
// at exit, 0 as the system left it too.
extern "C" [[gnu::used]] constinit const unsigned long zentagra_launcher_stop_set = KernelStopSignalSet();
asm(R"(
    .text
    .globl zentagra_launcher_entry
    .type zentagra_launcher_entry, @function
zentagra_launcher_entry:
    mov $14, %eax
    xor %edi, %edi
    lea zentagra_launcher_stop_set(%rip), %rsi
    xor %edx, %edx
    mov $8, %r10d
    syscall
    jmp _start
)");
#define ZENTAGRA_STOPS_BLOCKED_AT_ENTRY
#endif

int main(int, char** argv) {
#ifndef ZENTAGRA_STOPS_BLOCKED_AT_ENTRY
  // Elsewhere the earliest this program's own code runs.
  const sigset_t stops = zt::StopSignalSet();
  ::sigprocmask(SIG_BLOCK, &stops, nullptr);
#endif
  char self[PATH_MAX];
  if (!zt::ReadOwnExecutablePath(self, sizeof self)) {
    std::fprintf(stderr, "Zentagra: the program cannot start: its own path is unknown\n");
    return 1;
  }
  char job[PATH_MAX];
  if (!zt::FellowProgramPath(self, zt::kJobProgram, ZENTAGRA_LIBEXEC_FROM_BIN, job, sizeof job)) {
    std::fprintf(stderr, "Zentagra: the program cannot start: the path of %s beside %s is too long\n",
                 zt::kJobProgram, self);
    return 1;
  }
  ::execv(job, argv);
  std::fprintf(stderr, "Zentagra: the program cannot start: %s: %s\n", job, std::strerror(errno));
  return 1;
}
