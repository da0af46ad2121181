// The scan configuration a print server reads (its .lbi file) when it only watches one drop folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/scan_configuration.h"

namespace zt::testing {

// `drop` watched for drop files (*.dft), as the bytes of a .lbi file.
inline std::vector<uint8_t> WatchedFolderScan(const std::string& drop) {
  ScanConfiguration configuration;
  configuration.entries.push_back(std::make_unique<CScanEntry>());
  configuration.entries[0]->m_strFolder = drop;
  configuration.entries[0]->m_strFileMask = "*.dft";
  return WriteScanConfiguration(configuration);
}

}  // namespace zt::testing
