// The scan configuration file (".lbi"): the scan entries, the file-handling settings, the mailbox check interval,
// the printer-number table and the daily restart time, as the class library's archive writes them, without a
// header. A file is read whole into a new configuration before anything is replaced.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "automation/scan_entry.h"

namespace zt {

struct ScanConfiguration {
  double version = 1.3;
  std::string newExtension = ".old";
  int32_t lockoutSeconds = 10;
  int32_t renameFiles = 1;
  int32_t emailCheckSeconds = 30;
  std::vector<std::unique_ptr<CScanEntry>> entries;
  std::vector<std::string> printerNames;
  std::vector<int> printerNumbers;
  int32_t restartHour = 5;
  int32_t restartMinute = 0;
};

// Version 1.3. Passwords are written empty: they live in the settings.
std::vector<uint8_t> WriteScanConfiguration(const ScanConfiguration& configuration);

// Reads bytes into configuration only when they hold a whole file; else false with the reason and configuration
// unchanged. A file before 1.2 leaves the printer table empty; one before 1.3 keeps the restart time.
bool ReadScanConfiguration(std::span<const uint8_t> bytes, ScanConfiguration* configuration, std::string* error);

// The name a saved file gets: ".lbi" is appended unless the extension is already lbi in any letter case.
std::string ScanConfigurationFileName(const std::string& chosen);

}  // namespace zt
