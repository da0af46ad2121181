// Peak resident memory of the benchmark process, for the benchmarks that report whether memory stays flat.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace zt::bench {

// Starts a new peak: the kernel's high-water mark is reset to the current resident size.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Peak resident memory since the last reset, in MiB; 0 where the kernel does not say.
inline double PeakMemoryMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

}  // namespace zt::bench
