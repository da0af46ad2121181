// Work on hostile bytes done by a library whose memory faults must not reach the program: a child process runs
// it under a memory and a time limit and hands its result back through a pipe. A crash, an exhausted limit or
// a result above its cap is one failure with a reason.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zt {

struct IsolationLimits {
  uint64_t memoryBytes = uint64_t(1) << 30;     // address space the work may add to what the program holds
  unsigned seconds = 60;                        // wall-clock time, and processor time as well
  uint64_t maxResultBytes = uint64_t(1) << 30;  // what the work may hand back
};

// work runs in a forked child and returns its result as bytes; nullopt with why ("it crashed (signal 11)",
// "it ran out of memory", ...) when it did not end normally. work must not rely on other threads of the program.
std::optional<std::string> RunIsolated(const std::function<std::string()>& work, const IsolationLimits& limits,
                                       std::string* why);

}  // namespace zt
