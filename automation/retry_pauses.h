// The pauses between the tries of work that waits for a service or a disk to come back (a print server, a save
// folder): the first pause, then each twice the one before, up to the longest. One rule for every wait, so that
// drop files and mailboxes back off alike.
#pragma once

#include <algorithm>
#include <string>

namespace zt {

struct RetryPauses {
  unsigned firstMilliseconds = 60 * 1000;
  unsigned longestMilliseconds = 15 * 60 * 1000;
  // The pause after a try that failed again, given the one before it (0 for the first failure).
  unsigned Next(unsigned previousMilliseconds) const {
    return previousMilliseconds == 0 ? firstMilliseconds : std::min(longestMilliseconds, previousMilliseconds * 2);
  }
};

// A pause as a line says it: whole seconds under a minute, else whole minutes.
inline std::string PauseText(unsigned milliseconds) {
  if (milliseconds < 60 * 1000) return std::to_string((milliseconds + 999) / 1000) + " s";
  return std::to_string((milliseconds + 30 * 1000) / (60 * 1000)) + " min";
}

}  // namespace zt
