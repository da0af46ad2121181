// Directory scanning: the watched folders of the scan entries feed the pending drop-file queue, which is drained
// one file per idle call of the main loop, with a pause after each file. All on the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/drop_file_claim.h"
#include "automation/retry_pauses.h"
#include "automation/scan_entry.h"

namespace zt {

class CDirectoryScanning {
 public:
  // wake: asks the main loop for idle calls again (after a file was queued or a pause ended).
  CDirectoryScanning(IDropFilePrinter& printer, std::function<void()> wake);
  ~CDirectoryScanning();
  CDirectoryScanning(const CDirectoryScanning&) = delete;
  CDirectoryScanning& operator=(const CDirectoryScanning&) = delete;

  void SetSettings(const DropFileSettings& settings) { m_settings = settings; }
  const DropFileSettings& Settings() const { return m_settings; }
  // The pause after each file (100 ms).
  void SetPauseMilliseconds(unsigned milliseconds) { m_pauseMilliseconds = milliseconds; }
  // How often the watched folders are searched for claims that a dead server left (5 s); set before Start.
  void SetClaimSweepMilliseconds(unsigned milliseconds) { m_sweepMilliseconds = milliseconds; }
  // A claim whose print the print service did not take is tried again after the first pause (1 minute), each
  // pause twice the one before, up to the longest (15 minutes).
  void SetRetryPauses(unsigned firstMilliseconds, unsigned longestMilliseconds) {
    m_retryPauses = {firstMilliseconds, longestMilliseconds};
  }

  // Rebuilds the queue (claims of an earlier run first, then the files already there) and watches every folder
  // entry that has a folder and a mask; false when scanning already runs.
  bool Start(std::vector<std::unique_ptr<CScanEntry>>& entries);
  // Stops the watches and the draining; pending paths stay queued until the next start.
  void Stop(std::vector<std::unique_ptr<CScanEntry>>& entries);
  bool IsScanning() const { return m_scanning; }
  bool IsQueueProcessing() const { return m_processing; }

  // Appends a full path; with checkDuplicates a path already queued is not queued again.
  void QueueDropFile(const std::string& path, bool checkDuplicates);
  // Queues the files already in the entry's folder; 1 when the folder text is too short to name one.
  int QueueExistingFiles(const CScanEntry& entry);
  const std::vector<std::string>& PendingFiles() const { return m_pending; }

  // The idle call: carries out the first pending file when draining is on; true when it took one.
  bool OnIdle();

 private:
  struct Waiting {
    int lockFd = -1;
    int tries = 0;
    unsigned pauseMilliseconds = 0;
    std::chrono::steady_clock::time_point due;
    // What the last try said: a try that says the same again says nothing.
    std::vector<std::string> notes;
    std::string reason;
    std::string named;  // how lines name the request
    // What it waited for, at any of its tries: the print service, the disk (its progress could not be written).
    bool service = false, disk = false;
    bool heldOnServer = false;  // a saved mail that stayed on its server first
  };
  // Carries out path, naming a claim that waits once until its outcome changes.
  DropFileStep ProcessWithRetries(const std::string& path, FileIdentity* leftAs);
  void ReleaseWaiting();
  void Pause(unsigned milliseconds);
  static int PauseEnded(void* self);
  static int SweepClaims(void* self);
  void StopSweeping();

  IDropFilePrinter& m_printer;
  std::function<void()> m_wake;
  DropFileSettings m_settings;
  unsigned m_pauseMilliseconds = 100;
  std::vector<std::string> m_pending;
  bool m_scanning = false;
  bool m_processing = false;
  bool m_inFile = false;
  unsigned m_pauseSource = 0;
  // A server that dies leaves its claim with no event to tell: the other servers look for such claims now and
  // then, and take over those whose lock is free.
  unsigned m_sweepMilliseconds = 5000;
  unsigned m_sweepSource = 0;
  std::vector<std::string> m_sweptFolders;
  int32_t m_busyAttempts = 0;
  // Files skipped and left in a folder, as they were then: named once, and looked at again only once they change
  // (our own look at one wakes the watch again).
  std::map<std::string, FileIdentity> m_leftAlone;
  // Claims whose print the print service did not take, held (locked) by this server until their next try.
  std::map<std::string, Waiting> m_waiting;
  RetryPauses m_retryPauses;
};

}  // namespace zt
