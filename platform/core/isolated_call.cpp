#include "platform/core/isolated_call.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/core/stop_signals.h"

namespace zt {
namespace {

// The sanitizers reserve terabytes of address space: a limit on it would stop them, not the work.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCanLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kCanLimitAddressSpace = false;
#else
constexpr bool kCanLimitAddressSpace = true;
#endif
#else
constexpr bool kCanLimitAddressSpace = true;
#endif

// The address space the process holds now, from the kernel's count of its pages.
uint64_t AddressSpaceInUse() {
  uint64_t pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    unsigned long long size = 0;
    if (std::fscanf(statm, "%llu", &size) == 1) pages = size;
    std::fclose(statm);
  }
  return pages * uint64_t(::sysconf(_SC_PAGESIZE));
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Exit codes of the child that are no signal: how its work ended.
constexpr int kWorkThrew = 3, kOutOfMemory = 4, kPipeFailed = 5;

[[noreturn]] void RunChild(const std::function<std::string()>& work, const IsolationLimits& limits,
                           uint64_t addressSpace, int out) {
  // Whatever the program did with these signals, here they end the child.
  ::signal(SIGALRM, SIG_DFL);
  ::signal(SIGXCPU, SIG_DFL);
  ::signal(SIGPIPE, SIG_DFL);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  const rlimit cpu{limits.seconds, limits.seconds + 1};
  ::setrlimit(RLIMIT_CPU, &cpu);
  if (kCanLimitAddressSpace) {
    const rlimit memory{addressSpace + limits.memoryBytes, addressSpace + limits.memoryBytes};
    ::setrlimit(RLIMIT_AS, &memory);
  }
  ::alarm(limits.seconds);
  int code = 0;
  try {
    const std::string result = work();
    // its size first, so that the parent takes room for it once rather than growing into it
    const uint64_t size = result.size();
    if (!WriteAll(out, reinterpret_cast<const char*>(&size), sizeof size) ||
        !WriteAll(out, result.data(), result.size()))
      code = kPipeFailed;
  } catch (const std::bad_alloc&) {
    code = kOutOfMemory;
  } catch (...) {
    code = kWorkThrew;
  }
  // Nothing of the parent's (buffers, handlers at exit) runs twice.
  ::_exit(code);
}

}  // namespace

std::optional<std::string> RunIsolated(const std::function<std::string()>& work, const IsolationLimits& limits,
                                       std::string* why) {
  const auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return fail("no pipe could be made");
  const uint64_t addressSpace = kCanLimitAddressSpace ? AddressSpaceInUse() : 0;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return fail("no process could be started");
  }
  if (pid == 0) {
    ::close(fds[0]);
    RunChild(work, limits, addressSpace, fds[1]);
  }
  ::close(fds[1]);
  // the size the child gives, then the result
  uint64_t size = 0;
  size_t sizeRead = 0;
  std::string result;
  bool tooLarge = false, stopped = false;
  char buffer[65536];
  for (;;) {
    // a job told to stop does not wait for the child's reading
    pollfd ready{fds[0], POLLIN, 0};
    if (::poll(&ready, 1, 100) == 0 || (ready.revents == 0)) {
      if (!StopAsked()) continue;
      stopped = true;
      ::kill(pid, SIGKILL);
      break;
    }
    if (StopAsked()) {
      stopped = true;
      ::kill(pid, SIGKILL);
      break;
    }
    char* into = sizeRead < sizeof size ? reinterpret_cast<char*>(&size) + sizeRead : buffer;
    const size_t room = sizeRead < sizeof size ? sizeof size - sizeRead : sizeof buffer;
    const ssize_t n = ::read(fds[0], into, room);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (sizeRead < sizeof size) {
      sizeRead += size_t(n);
      if (sizeRead < sizeof size) continue;
      if (size > limits.maxResultBytes) {
        tooLarge = true;
        ::kill(pid, SIGKILL);
        break;
      }
      result.reserve(size);
      continue;
    }
    if (result.size() + size_t(n) > limits.maxResultBytes) {
      tooLarge = true;
      ::kill(pid, SIGKILL);
      break;
    }
    result.append(buffer, size_t(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (stopped) return fail("the job was told to stop");
  if (tooLarge) return fail("what it read is larger than " + std::to_string(limits.maxResultBytes >> 20) + " MB");
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGALRM || signal == SIGXCPU)
      return fail("reading it took longer than " + std::to_string(limits.seconds) + " s");
    return fail(std::string("its reader crashed (") + ::strsignal(signal) + ")");
  }
  if (!WIFEXITED(status)) return fail("its reader ended abnormally");
  switch (WEXITSTATUS(status)) {
    case 0:
      if (sizeRead < sizeof size || result.size() != size) return fail("its reader handed back too little");
      return result;
    case kOutOfMemory:
      return fail("reading it needs more than " + std::to_string(limits.memoryBytes >> 20) + " MB");
    default:
      return fail("its reader failed");
  }
}

}  // namespace zt
