// Mailbox scanning: on a timer, every mailbox entry is checked; each message whose subject matches the entry's
// filter is saved as a drop file into the entry's save folder and only then deleted on the server. Mails are
// read as mail readers read them (automation/mail_content.h): the subject decoded before it is matched, the
// drop file the text or attached file, decoded; a mail that carries nothing to print, holds no print line or is
// larger than the size limit stays, named once. Servers may share a mailbox and its save folder: each mail is
// claimed by its unique id before it is fetched (automation/mail_claim.h), and its claim remembers a mail that
// stays, so that it is not fetched again. The order is: the file saved and synced, the ledger line and the folder
// synced, the file in place and the folder synced, the claim's record, then DELE: a step that fails leaves the
// mail on the server, and the mailbox waits for its save folder after pauses that grow, as a drop file waits for
// the print service. The server deletes at the end of the session only, so the ids of messages saved but not yet
// deleted are kept in the save folder until it has: a check killed in between saves none of them again. Errors
// never block: each is one line naming server and user.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "automation/claim_lock.h"
#include "automation/mail_claim.h"
#include "automation/mail_ledger.h"
#include "automation/pop_client.h"
#include "automation/retry_pauses.h"
#include "automation/scan_entry.h"

namespace zt {

// The mail server that the default entries name: a mailbox left at it is not checked.
inline constexpr const char kPlaceholderMailServer[] = "pop.mail.invalid";
// The shortest pause between two checks, whatever the dialog, the scan configuration or the restart state says.
inline constexpr int32_t kMinCheckSeconds = 1;
// The setting ([Scan] in the settings file) of the largest mail that is fetched, in MiB; a larger one stays on
// the server, named once. Its default holds a phone's photos.
inline constexpr const char kMaxMailMiBSetting[] = "MaxMailMiB";
inline constexpr int kDefaultMaxMailMiB = 25;
inline constexpr int kLargestMaxMailMiB = 1024;

// Writes body as "~EmailMsg<tick><extension>" into folder: under a temporary name the masks do not match, synced,
// then moved to a name nobody has (the tick raised on a clash). The path, or "" with the reason.
std::string SaveMailMessage(const std::string& folder, const std::string& extension, const std::string& body,
                            uint64_t tick, std::string* error);
// The two steps of it: the body synced under the temporary name (its path, or ""; held, when given, keeps the file
// open and locked so that no sweep of leftovers takes it), then moved to its name (on failure the temporary file
// stays).
std::string WriteMailMessage(const std::string& folder, const std::string& body, uint64_t tick, std::string* error,
                             ClaimLock* held = nullptr);
std::string PlaceMailMessage(const std::string& temp, const std::string& folder, const std::string& extension,
                             uint64_t tick, std::string* error);
// Removes the temporary files of saves that a kill cut short before they were recorded: those in folder that no
// live server holds and no ledger of the folder names.
void SweepMailLeftovers(const std::string& folder);

class CMailboxScanning {
 public:
  // note: where a line goes (standard error by default).
  explicit CMailboxScanning(std::function<void(const std::string&)> note = {});
  ~CMailboxScanning();
  CMailboxScanning(const CMailboxScanning&) = delete;
  CMailboxScanning& operator=(const CMailboxScanning&) = delete;

  // One check of every mailbox entry: connect, fetch matching messages, disconnect. False when a check runs.
  bool CheckMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries);
  // Checks at once, then every interval seconds, at least kMinCheckSeconds (the entries must outlive the scanning).
  void Start(std::vector<std::unique_ptr<CScanEntry>>* entries, int32_t intervalSeconds);
  void Stop();
  bool IsScanning() const { return m_timer != 0; }
  bool IsChecking() const { return m_busy; }

  CPopClient::Options m_options;
  // Monotonic milliseconds for the names of saved messages.
  std::function<uint64_t()> m_clock;
  // While its save folder takes no mail (a full disk, a quota), a mailbox is checked again after these pauses.
  RetryPauses m_retryPauses;

 private:
  void Note(const CScanEntry& entry, const std::string& text);
  void NoteOnce(const CScanEntry& entry, const std::string& mail, const std::string& text);
  void ConnectMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries);
  void FetchMatchingMessages(std::vector<std::unique_ptr<CScanEntry>>& entries);
  // One mailbox's part of a check.
  struct MailboxCheck {
    std::string folder, prefix, mailbox, digest, ledger;
    // The mailbox's ledger lines of messages the server still has: uid and temporary name.
    std::map<std::string, std::string> saved;
    // What a mail that carries nothing to print is judged by now (LeftBasis), found once a check.
    std::string leftBasis;
  };
  void FetchMailbox(CScanEntry& entry);
  bool ReadLedger(const CScanEntry& entry, const MailboxCheck& check,
                  const std::function<void(const MailLedgerLine&)>& each);
  // Each false when the mailbox's check ends (the connection lost, or nothing can be claimed).
  bool FetchClaimedMessage(CScanEntry& entry, MailboxCheck& check, int32_t number, const std::string& uid);
  // before: the record of the mail's claim as the check found it.
  bool FetchMessage(CScanEntry& entry, MailboxCheck& check, int32_t number, MailClaim* claim, const std::string* uid,
                    const MailClaimRecord* before = nullptr);
  // Whether a mail left on the server stays left: nothing that decided it has changed.
  bool StaysLeft(const CScanEntry& entry, MailboxCheck& check, const MailClaimRecord& record, uint64_t size) const;
  // A digest of what says whether a mail carries something to print: the mailbox's filter and save extension, the
  // ANSI code page of the settings, and the labels in the save folder (or that there is none).
  static const std::string& LeftBasis(const CScanEntry& entry, MailboxCheck& check);
  bool PutSavedInPlace(const CScanEntry& entry, const MailboxCheck& check, const std::string& temp);
  // The mailbox waits for its save folder: its next check after the next pause. False, to end its check.
  bool WaitForSaveFolder(const CScanEntry& entry);
  void DeleteSaved(CScanEntry& entry, MailboxCheck& check, int32_t number, const std::string& uid);
  void DisconnectMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries);
  static int OnTimer(void* self);

  std::function<void(const std::string&)> m_note;
  // Per mailbox: the ids of the messages this check has deleted, until its QUIT confirms them.
  std::map<std::string, std::vector<std::string>> m_deleted;
  // The lines said about mails left on the server.
  std::set<std::string> m_named;
  // The mails this server held on their server while their save folder took no mail, until they are saved.
  std::set<std::string> m_held;
  // Per mailbox that waits for its save folder: when it is checked again, and the pause before that.
  struct FolderWait {
    std::chrono::steady_clock::time_point due;
    unsigned pauseMilliseconds = 0;
  };
  std::map<std::string, FolderWait> m_folderWaits;
  size_t m_folderWaitsTaken = 0;
  // The save folders swept of leftovers in this run.
  std::set<std::string> m_swept;
  // A large mail was fetched in this check: the memory it took is handed back to the system once the check ends.
  bool m_largeMail = false;
  std::vector<std::unique_ptr<CScanEntry>>* m_entries = nullptr;
  unsigned m_timer = 0;
  bool m_busy = false;
};

}  // namespace zt
