// What the daily restart hands to the program it starts again: the scan configuration in use (mailbox passwords
// stay in the settings), the auto-restart switch and whether mailbox scanning ran. It travels in a file that only
// its owner can read, named in the environment, and the new program removes the file when it has read it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "automation/scan_configuration.h"

namespace zt {

inline constexpr const char* kRestartStateVariable = "ZENTAGRA_RESTART_STATE";

struct RestartState {
  ScanConfiguration configuration;
  int32_t autoRestart = 0;
  int32_t emailScanning = 0;
};

std::vector<uint8_t> WriteRestartState(const RestartState& state);
// False, with the reason, unless bytes hold a whole state.
bool ReadRestartState(std::span<const uint8_t> bytes, RestartState* state, std::string* error);

// A new file (mode 0600, created exclusively) in folder holding the state; its path, or empty with the reason.
std::string SaveRestartStateFile(const RestartState& state, const std::string& folder, std::string* error);
// Reads the file and removes it. Only a regular file of this user that nobody else can read is taken (and
// removed); anything else is refused with the reason and left alone.
bool TakeRestartStateFile(const std::string& path, RestartState* state, std::string* error);

}  // namespace zt
