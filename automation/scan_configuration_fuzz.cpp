// libFuzzer target: any bytes as a scan configuration (.lbi) and as the restart state that carries one. The first
// byte chooses (even: .lbi, odd: restart state). What reads, written and read again, writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "automation/restart_state.h"
#include "automation/scan_configuration.h"

namespace {

void ScanConfigurationFile(std::span<const uint8_t> bytes) {
  zt::ScanConfiguration read;
  std::string error;
  if (!zt::ReadScanConfiguration(bytes, &read, &error)) {
    if (error.empty()) abort();
    return;
  }
  const std::vector<uint8_t> first = zt::WriteScanConfiguration(read);
  zt::ScanConfiguration again;
  if (!zt::ReadScanConfiguration(first, &again, &error)) abort();
  if (zt::WriteScanConfiguration(again) != first) abort();
}

void RestartState(std::span<const uint8_t> bytes) {
  zt::RestartState read;
  std::string error;
  if (!zt::ReadRestartState(bytes, &read, &error)) {
    if (error.empty()) abort();
    return;
  }
  const std::vector<uint8_t> first = zt::WriteRestartState(read);
  zt::RestartState again;
  if (!zt::ReadRestartState(first, &again, &error)) abort();
  if (zt::WriteRestartState(again) != first) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> bytes(data + 1, size - 1);
  if (data[0] % 2 == 0)
    ScanConfigurationFile(bytes);
  else
    RestartState(bytes);
  return 0;
}
