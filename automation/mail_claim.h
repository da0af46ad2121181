// The claim of one mail, so that servers sharing a mailbox and its save folder fetch each mail once: a file
// "<mailbox digest>.<uid in hex>" in the folder ".~EmailClaims" of the save folder, locked (claim_lock.h) by the server working on
// the mail and named by the mail's POP3 unique id. A claim whose lock is free belongs to no live server and is
// taken over. It stays after its mail is done and records what became of it (saved, or left on the server and
// why), so that no server fetches a mail again that is done or stays; it goes once the server has no such mail.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "automation/claim_lock.h"

namespace zt {

struct MailClaimRecord {
  enum class State { working, saved, left };
  State state = State::working;  // working: no record, or one cut short by a kill
  // Of a mail left on the server: its size there, why it stays, and its decoded subject; for one that carries
  // nothing to print, a digest of what that was judged by (the mailbox's settings, the labels beside it), so that
  // it is read again once they change ("" in records of older versions).
  uint64_t size = 0;
  std::string why;
  std::string subject;
  std::string basis;

  static MailClaimRecord Saved() {
    MailClaimRecord record;
    record.state = State::saved;
    return record;
  }
};

// Why a mail stays on the server.
inline constexpr const char kMailNotMatching[] = "filter";    // its subject does not match the filter
inline constexpr const char kMailTooLarge[] = "size";         // larger than the size limit
inline constexpr const char kMailUnprintable[] = "nothing";   // it carries nothing to print (named once)

// The record as its file holds it; text that is no record reads as working.
MailClaimRecord ParseMailClaimRecord(std::string_view text);
std::string MailClaimRecordText(const MailClaimRecord& record);

// The claim's file name, from the mailbox's digest and the uid; "" for a uid POP3 does not give.
std::string MailClaimName(const std::string& mailboxDigest, const std::string& uid);
// The folder of the claims of mails saved into folderPrefix (ending in "/"); it ends in "/".
std::string MailClaimFolder(const std::string& folderPrefix);

class MailClaim {
 public:
  enum class Take { taken, another, failed };
  // Takes the claim of uid among the claims of folderPrefix (ending in "/"): made anew, or one nobody holds.
  Take TakeClaim(const std::string& folderPrefix, const std::string& mailboxDigest, const std::string& uid);
  // Whether the claim was made by this take (no server had worked on the mail since the claim last went).
  bool Fresh() const { return m_fresh; }
  MailClaimRecord Read() const;
  // Replaces the record and syncs it.
  bool Write(const MailClaimRecord& record);
  // The mail stays on the server for now (its save folder takes no mail): marked beside the claim, an empty file
  // that a full disk still takes, so that whichever server saves it later knows. True when this call marked it
  // (or could not: then no other server has said so either), false when another had.
  bool MarkHeld();
  bool Held() const;
  void ClearHeld();
  void Release() { m_lock.Close(); }
  const std::string& Path() const { return m_path; }
  // Why the last take failed.
  int Error() const { return m_error; }

 private:
  ClaimLock m_lock;
  std::string m_path;
  bool m_fresh = false;
  int m_error = 0;
};

// Removes the mailbox's claims of mails the server no longer has: those absent from present (the uids of a
// listing that began at listedAt, CLOCK_REALTIME_COARSE as file times are) that nobody holds and that were last
// written before it.
void SweepMailClaims(const std::string& folderPrefix, const std::string& mailboxDigest,
                     const std::set<std::string>& present, const struct timespec& listedAt);

}  // namespace zt
