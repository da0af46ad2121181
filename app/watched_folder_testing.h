// The scan configuration a print server reads (its .lbi file) when it only watches drop folders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/scan_configuration.h"

namespace zt::testing {

// Each of `drops` watched for drop files (*.dft), as the bytes of a .lbi file.
inline std::vector<uint8_t> WatchedFoldersScan(const std::vector<std::string>& drops) {
  ScanConfiguration configuration;
  for (const std::string& drop : drops) {
    configuration.entries.push_back(std::make_unique<CScanEntry>());
    configuration.entries.back()->m_strFolder = drop;
    configuration.entries.back()->m_strFileMask = "*.dft";
  }
  return WriteScanConfiguration(configuration);
}

inline std::vector<uint8_t> WatchedFolderScan(const std::string& drop) { return WatchedFoldersScan({drop}); }

}  // namespace zt::testing
