#include "automation/mailbox_scanning.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <string_view>

#include "automation/drop_file_job.h"
#include "automation/mail_content.h"
#include "automation/match_wildcard.h"
#include "automation/saved_mail_name.h"
#include "platform/core/c_callback.h"
#include "platform/core/freed_memory.h"
#include "platform/core/program_folder.h"
#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"
#include "platform/core/text_file.h"

namespace zt {

namespace {

// Messages saved whose deletion the server has not confirmed yet, a ledger for each mailbox in its save folder
// (mailboxes that save into one folder never rewrite each other's lines). A check killed before its QUIT finds
// them there.
constexpr const char* kLedgerName = ".~EmailSaved.";
constexpr const char* kTempPrefix = ".~EmailMsg";
constexpr const char* kTempSuffix = ".part";
// A mail this large leaves memory behind in the allocator.
constexpr size_t kLargeMailBytes = 1024 * 1024;

std::string FolderPrefix(const std::string& folder) { return folder.ends_with('/') ? folder : folder + "/"; }

std::string MailboxKey(const CScanEntry& entry) {
  std::string key = entry.m_strUser + "@" + entry.m_strMailServer;
  for (char& c : key)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return key;
}

std::string MailboxDigest(const std::string& mailbox) {
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, mailbox.data(), mailbox.size());
  const std::string text(digest, 16);
  g_free(digest);
  return text;
}

std::string MiBText(uint64_t bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Why the drop file a mail carries would print nothing (no print line, or text that cannot be read), or "".
std::string WhyNothingPrints(const std::string& body, const std::string& folder) {
  const DropFileJob job =
      ParseDropFileText(BytesViewOf(body), folder, [](const std::string&) { return std::string(); });
  if (!job.prints.empty()) return {};
  constexpr std::string_view kUnreadable = "The drop file cannot be read: ";
  if (!job.notes.empty() && job.notes[0].starts_with(kUnreadable)) {
    std::string why = job.notes[0].substr(kUnreadable.size());
    const size_t end = why.find("; it is not carried out");
    return "its drop file cannot be read: " + why.substr(0, end);
  }
  return "it holds no print line";
}

// The ledger keeps a temporary file by its name in the save folder.
std::string TempNameInFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string WriteMailMessage(const std::string& folder, const std::string& body, uint64_t tick, std::string* error,
                             ClaimLock* held) {
  // Servers sharing the folder count the same milliseconds: a name taken moves on to the next.
  std::string temp;
  int fd = -1;
  for (uint64_t n = tick; n < tick + 1000 && fd < 0; ++n) {
    temp = FolderPrefix(folder) + kTempPrefix + std::to_string(n) + kTempSuffix;
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
    if (fd >= 0 && held) {
      held->Adopt(fd);
      // A sweep that locked the new file first takes it away: the next name.
      if (!held->Lock()) {
        held->Close();
        fd = -1;
        errno = EEXIST;
      }
    }
  }
  if (fd < 0) {
    *error = "the folder \"" + folder + "\" takes no new file: " + std::strerror(errno);
    return {};
  }
  bool ok = WriteSynced(fd, body);
  if (!held && close(fd) != 0) ok = false;
  if (!ok) {
    *error = "the folder \"" + folder + "\" takes no more bytes: " + std::strerror(errno);
    unlink(temp.c_str());
    if (held) held->Close();
    return {};
  }
  return temp;
}

std::string PlaceMailMessage(const std::string& temp, const std::string& folder, const std::string& extension,
                             uint64_t tick, std::string* error) {
  const std::string prefix = FolderPrefix(folder);
  // A rename, not a link: folder watchers see a file moved in, but a new link only as a created file, which
  // they rightly ignore (a created file may still be written).
  for (uint64_t n = tick; n < tick + 1000; ++n) {
    const std::string path = prefix + "~EmailMsg" + std::to_string(n) + extension;
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return path;
    if (errno != EEXIST) {
      *error = "\"" + path + "\" cannot be made: " + std::strerror(errno);
      return {};
    }
  }
  *error = "no free name for a saved message in \"" + folder + "\"";
  return {};
}

std::string SaveMailMessage(const std::string& folder, const std::string& extension, const std::string& body,
                            uint64_t tick, std::string* error) {
  const std::string temp = WriteMailMessage(folder, body, tick, error);
  if (temp.empty()) return {};
  const std::string path = PlaceMailMessage(temp, folder, extension, tick, error);
  if (path.empty()) unlink(temp.c_str());
  return path;
}

void SweepMailLeftovers(const std::string& folder) {
  const std::string prefix = FolderPrefix(folder);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return;
  // Each leftover is locked before the ledgers are read: a writer that got its lock first has named the file in
  // its ledger before it let the lock go, or holds it still.
  std::vector<std::pair<std::string, std::unique_ptr<ClaimLock>>> locked;
  std::vector<std::string> ledgers;
  SweepSavedMailNoteLeftovers(folder);
  bool swept = false;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    // A rewrite of a ledger a kill cut short left its side file, which no live server holds.
    if (name.starts_with(kLedgerName) && name.ends_with(".tmp") && RemoveStaleSideFile(prefix + name)) swept = true;
    if (name.starts_with(kLedgerName) && !name.ends_with(".lock") && !name.ends_with(".tmp")) ledgers.push_back(name);
    if (!IsSavedMessageTemp(name)) continue;
    auto lock = std::make_unique<ClaimLock>();
    lock->Adopt(OpenForLock(prefix + name));
    struct stat st {};
    if (lock->Fd() < 0 || fstat(lock->Fd(), &st) != 0 || !S_ISREG(st.st_mode) || !lock->Lock()) continue;
    locked.emplace_back(name, std::move(lock));
  }
  if (swept) SyncFolder(folder);
  if (locked.empty()) return;
  std::set<std::string> recorded;
  for (const std::string& ledger : ledgers)
    if (!ForEachMailLedgerLine(prefix + ledger, {}, [&](const MailLedgerLine& line) { recorded.insert(line.temp); }))
      return;  // a ledger that cannot be read may name any of them
  bool removed = false;
  for (const auto& [name, lock] : locked)
    if (!recorded.count(name) && lock->Names(prefix + name) && unlink((prefix + name).c_str()) == 0) removed = true;
  if (removed) SyncFolder(folder);
}

CMailboxScanning::CMailboxScanning(std::function<void(const std::string&)> note) : m_note(std::move(note)) {
  m_options.maxMessageBytes = uint64_t(kDefaultMaxMailMiB) * 1024 * 1024;
  m_clock = [] {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  };
}

CMailboxScanning::~CMailboxScanning() { Stop(); }

void CMailboxScanning::NoteOnce(const CScanEntry& entry, const std::string& mail, const std::string& text) {
  if (m_named.insert(mail + "\n" + text).second) Note(entry, text);
}

void CMailboxScanning::Note(const CScanEntry& entry, const std::string& text) {
  const std::string line = "Mailbox " + entry.m_strUser + "@" + entry.m_strMailServer + ": " + text;
  if (m_note)
    m_note(line);
  else
    std::cerr << "Zentagra: " << line << "\n";
}

bool CMailboxScanning::CheckMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  if (m_busy) return false;
  m_busy = true;
  ConnectMailboxes(entries);
  FetchMatchingMessages(entries);
  DisconnectMailboxes(entries);
  // The allocator keeps what a large mail took for the next one; a server that waits for mail gives it back.
  if (m_largeMail) ReturnFreedMemory();
  m_largeMail = false;
  m_busy = false;
  return true;
}

void CMailboxScanning::ConnectMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  for (auto& entry : entries) {
    if (entry->m_nKind != ScanMailbox) continue;
    entry->m_bMailboxChecked = 0;
    if (entry->m_strMailServer == kPlaceholderMailServer) continue;
    // A mailbox that waits for its save folder is not asked for its mails until its pause has passed.
    if (auto wait = m_folderWaits.find(MailboxKey(*entry));
        wait != m_folderWaits.end() && std::chrono::steady_clock::now() < wait->second.due)
      continue;
    CPopClient& pop = entry->m_popClient;
    pop.SetOptions(m_options);
    if (!pop.Connect(entry->m_strMailServer, entry->m_strUser, entry->m_strPassword)) {
      Note(*entry, pop.GetLastResponse() + " (Unable to connect to server)");
      continue;
    }
    if (!pop.Noop()) {
      Note(*entry, pop.GetLastResponse());
      pop.Disconnect();
      continue;
    }
    entry->m_bMailboxChecked = 1;
  }
}

void CMailboxScanning::FetchMatchingMessages(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  for (auto& entry : entries)
    if (entry->m_nKind == ScanMailbox && entry->m_bMailboxChecked) FetchMailbox(*entry);
}

void CMailboxScanning::FetchMailbox(CScanEntry& entry) {
  CPopClient& pop = entry.m_popClient;
  int32_t count = 0;
  if (!pop.Statistics(&count, nullptr)) {
    Note(entry, pop.GetLastResponse());
    return;
  }
  MailboxCheck check;
  check.folder = ToNativePath(entry.m_strSaveFolder);
  check.prefix = FolderPrefix(check.folder);
  check.mailbox = MailboxKey(entry);
  check.digest = MailboxDigest(check.mailbox);
  check.ledger = check.prefix + kLedgerName + check.digest;
  // A claim last written before this listing whose mail the listing lacks is of a mail gone for good. The file
  // times come from the coarse clock: so does this, so that no claim written after it can seem older.
  struct timespec listedAt {};
  clock_gettime(CLOCK_REALTIME_COARSE, &listedAt);
  // The uids the server has, asked first: of the ledger, only the lines of these messages are kept in memory.
  std::vector<std::string> uids(static_cast<size_t>(std::max(count, 0)));
  std::vector<char> known(uids.size(), 0);
  std::set<std::string> present;
  bool everyUid = true;
  for (int32_t number = 1; number <= count; ++number) {
    known[number - 1] = pop.UniqueId(number, &uids[number - 1]);
    if (known[number - 1])
      present.insert(uids[number - 1]);
    else
      everyUid = false;
  }
  // What a kill between a save and its ledger line left, found once a run (a server's own leftovers among them).
  if (m_swept.insert(check.folder).second) SweepMailLeftovers(check.folder);
  // A check killed after saving and before its QUIT left its messages in the ledger: none of them is saved
  // again, and what was not yet in place goes there under the mail's claim. A recorded message the server no
  // longer has was deleted at a QUIT whose check was killed before it could say so.
  bool stale = false;
  if (!ReadLedger(entry, check, [&](const MailLedgerLine& line) {
        if (present.count(line.uid))
          check.saved[line.uid] = line.temp;
        else
          stale = true;
      }))
    return;
  const size_t waitsBefore = m_folderWaitsTaken;
  for (int32_t number = 1; number <= count; ++number) {
    if (known[number - 1]) {
      if (!FetchClaimedMessage(entry, check, number, uids[number - 1])) break;
    } else if (!FetchMessage(entry, check, number, nullptr, nullptr)) {
      everyUid = false;
      break;
    }
  }
  // A check that went through without waiting for the folder ends the wait: the next starts at the first pause.
  if (m_folderWaitsTaken == waitsBefore) m_folderWaits.erase(check.mailbox);
  if (!everyUid) return;
  if (stale && !RewriteMailLedger(check.ledger, check.mailbox,
                                  [&](const MailLedgerLine& line) { return present.count(line.uid) > 0; }))
    Note(entry, "the list of saved messages cannot be written.");
  SweepMailClaims(check.prefix, check.digest, present, listedAt);
}

bool CMailboxScanning::ReadLedger(const CScanEntry& entry, const MailboxCheck& check,
                                  const std::function<void(const MailLedgerLine&)>& each) {
  if (ForEachMailLedgerLine(check.ledger, check.mailbox, each)) return true;
  Note(entry, "the list of saved messages \"" + check.ledger + "\" cannot be read: " +
                  (errno == ENXIO ? std::string("it is not a regular file") : std::strerror(errno)) + ".");
  return false;
}

bool CMailboxScanning::FetchClaimedMessage(CScanEntry& entry, MailboxCheck& check, int32_t number,
                                           const std::string& uid) {
  CPopClient& pop = entry.m_popClient;
  MailClaim claim;
  switch (claim.TakeClaim(check.prefix, check.digest, uid)) {
    case MailClaim::Take::another:
      return true;  // a live server works on it
    case MailClaim::Take::failed: {
      // Unclaimed, a mail may be fetched by two servers at once: the mailbox waits for its save folder.
      const std::string why = std::strerror(claim.Error());
      NoteOnce(entry, check.mailbox + "\tclaims\t" + check.folder + "\t" + why,
               "mails stay on the server: the save folder \"" + check.folder + "\" takes no claim of a mail (" +
                   why + ").");
      return WaitForSaveFolder(entry);
    }
    case MailClaim::Take::taken:
      break;
  }
  MailClaimRecord record = claim.Read();
  auto saved = check.saved.find(uid);
  // A server that died after its ledger line and before its record, or one that saved since this check read
  // the ledger and then let the claim go.
  if (saved == check.saved.end() && record.state != MailClaimRecord::State::left && !claim.Fresh()) {
    if (!ReadLedger(entry, check, [&](const MailLedgerLine& line) {
          if (line.uid == uid) check.saved[uid] = line.temp;
        }))
      return true;
    saved = check.saved.find(uid);
  }
  if (record.state == MailClaimRecord::State::saved || saved != check.saved.end()) {
    if (saved != check.saved.end() && !PutSavedInPlace(entry, check, saved->second)) return WaitForSaveFolder(entry);
    if (record.state != MailClaimRecord::State::saved && !claim.Write(MailClaimRecord::Saved())) {
      const std::string why = std::strerror(errno);
      NoteOnce(entry, check.mailbox + "\t" + uid + "\tclaim",
               "a saved mail stays on the server until its claim \"" + claim.Path() + "\" can be written (" + why +
                   ").");
      return WaitForSaveFolder(entry);
    }
    DeleteSaved(entry, check, number, uid);
    return true;
  }
  uint64_t size = 0;
  if (!pop.GetMessageSize(number, &size)) {
    Note(entry, pop.GetLastResponse());
    return pop.IsConnected();
  }
  if (record.state == MailClaimRecord::State::left && StaysLeft(entry, check, record, size)) return true;
  return FetchMessage(entry, check, number, &claim, &uid, &record);
}

bool CMailboxScanning::StaysLeft(const CScanEntry& entry, MailboxCheck& check, const MailClaimRecord& record,
                                 uint64_t size) const {
  if (record.why == kMailNotMatching) return !MatchWildcard(entry.m_strSubjectFilter, record.subject);
  if (record.why == kMailTooLarge) return record.size == size && size > m_options.maxMessageBytes;
  // Nothing to print, as judged then: read again once what it was judged by changed.
  return record.size == size && record.basis == LeftBasis(entry, check);
}

const std::string& CMailboxScanning::LeftBasis(const CScanEntry& entry, MailboxCheck& check) {
  if (!check.leftBasis.empty()) return check.leftBasis;
  std::string basis = entry.m_strSubjectFilter + "\n" + entry.m_strSaveExtension + "\n" +
                      std::to_string(AnsiCodePage()) + "\n";
  std::vector<std::string> labels;
  if (std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(check.folder.c_str()), closedir); dir) {
    basis += "folder\n";
    // A label a drop file may name, as it is now; a folder of very many is judged by its first ones.
    while (const dirent* e = readdir(dir.get())) {
      const std::string name = e->d_name;
      if (name.size() < 5 || g_ascii_strcasecmp(name.c_str() + name.size() - 4, ".lbx") != 0) continue;
      struct stat st {};
      if (lstat((check.prefix + name).c_str(), &st) != 0) continue;
      labels.push_back(name + "\t" + std::to_string(st.st_size) + "\t" + std::to_string(st.st_mtim.tv_sec) + "." +
                       std::to_string(st.st_mtim.tv_nsec));
      if (labels.size() >= 10000) break;
    }
  }
  std::sort(labels.begin(), labels.end());
  for (const std::string& label : labels) basis += label + "\n";
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, basis.data(), basis.size());
  check.leftBasis.assign(digest, 16);
  g_free(digest);
  return check.leftBasis;
}

bool CMailboxScanning::FetchMessage(CScanEntry& entry, MailboxCheck& check, int32_t number, MailClaim* claim,
                                    const std::string* uid, const MailClaimRecord* before) {
  CPopClient& pop = entry.m_popClient;
  uint64_t size = 0;
  if (!pop.GetMessageSize(number, &size)) {
    Note(entry, pop.GetLastResponse());
    return pop.IsConnected();
  }
  // What stays on the server is recorded in its claim, so that no server fetches it again; unrecorded, it would
  // be fetched at every check, so the mailbox waits for its save folder.
  const auto leave = [&](const char* why, const MailContent& content) {
    const std::string basis = why == std::string_view(kMailUnprintable) ? LeftBasis(entry, check) : std::string();
    if (!claim || claim->Write({.state = MailClaimRecord::State::left,
                                .size = size,
                                .why = why,
                                .subject = content.subject,
                                .basis = basis}))
      return true;
    const std::string error = std::strerror(errno);
    NoteOnce(entry, check.mailbox + "\tclaims\t" + check.folder + "\t" + error,
             "mails stay on the server: the save folder \"" + check.folder + "\" takes no claim of a mail (" + error +
                 ").");
    return WaitForSaveFolder(entry);
  };
  // A mail without a unique id is named by what it says each time, once a run.
  const auto named = [&](const MailContent& content) {
    return check.mailbox + "\t" + (uid ? *uid : content.id + "\t" + content.subject);
  };
  if (size > m_options.maxMessageBytes) {
    // Its header alone tells whether it is asked for and names it.
    CMailMessage header;
    MailContent content;
    std::string name;
    if (pop.Header(number, &header)) {
      content = ReadMailContent(header.m_text, entry.m_strSaveExtension);
      if (!MatchWildcard(entry.m_strSubjectFilter, content.subject)) {
        return leave(kMailNotMatching, content);
      }
      name = MailName(content);
    } else if (!pop.IsConnected()) {
      Note(entry, pop.GetLastResponse());
      return false;
    } else {
      // A server without TOP: whether it is asked for is unknown, so it is named.
      name = uid ? "the mail of unique id " + *uid : "message " + std::to_string(number);
    }
    NoteOnce(entry, named(content),
             name + " stays on the server: it is larger than " + MiBText(m_options.maxMessageBytes) + " (" +
                 kMaxMailMiBSetting + " in [Scan] of the settings file).");
    return leave(kMailTooLarge, content);
  }
  CMailMessage message;
  if (!pop.Retrieve(number, &message)) {
    Note(entry, pop.GetLastResponse());
    return pop.IsConnected();
  }
  const MailContent content = ReadMailContent(message.m_text, entry.m_strSaveExtension);
  // The mail as fetched is done with once read: a large one leaves memory to hand back when the check ends.
  if (message.m_text.size() >= kLargeMailBytes) m_largeMail = true;
  std::string().swap(message.m_text);
  if (!MatchWildcard(entry.m_strSubjectFilter, content.subject)) {
    return leave(kMailNotMatching, content);
  }
  // A mail that cannot be saved stays on the server, named once with what to do, not at every check; read again
  // once what it was judged by changes, it is named again only if it then stays for another reason.
  std::string why = content.error;
  if (why.empty()) why = WhyNothingPrints(content.body, check.folder);
  if (!why.empty()) {
    const bool told = before && before->state == MailClaimRecord::State::left && before->why == kMailUnprintable;
    if (!told)
      NoteOnce(entry, named(content),
               MailName(content) + " stays on the server: " + why +
                   ". Remove it from the mailbox, or mend what it lacks: it is read again once the mailbox's "
                   "settings, the ANSI code page or the labels in \"" + check.folder + "\" change.");
    return leave(kMailUnprintable, content);
  }
  // Every step of the save is checked: one that fails leaves the mail on the server, and the mailbox waits for its
  // save folder (a full disk, a quota) rather than fetching every mail again at every check. The mail is named
  // once, by the first server to hold it back (the mark beside its claim tells the others), and whichever server
  // later prints its request ends it with one line.
  const std::string heldKey = named(content) + "\theld";
  const auto stays = [&](const std::string& why) {
    m_held.insert(heldKey);
    if (m_named.insert(heldKey).second && (!claim || claim->MarkHeld()))
      Note(entry, MailName(content) + " stays on the server: " + why + ".");
    return WaitForSaveFolder(entry);
  };
  const bool heldBefore = m_held.count(heldKey) > 0 || (claim && claim->Held());
  const auto systemError = [] {
    return errno == ENXIO ? std::string("it is not a regular file") : std::string(std::strerror(errno));
  };
  std::string error;
  const uint64_t tick = m_clock();
  // Held until it is recorded or in place: a sweep of leftovers takes only what no live server holds.
  ClaimLock held;
  const std::string temp = WriteMailMessage(check.folder, content.body, tick, &error, &held);
  if (temp.empty()) return stays(error);
  // Lines about its request name the mail, by a note written with it.
  const std::string note = RecordSavedMail(check.folder, content.body, MailName(content), heldBefore);
  if (note.empty()) {
    error = "the folder \"" + check.folder + "\" takes no note of the mail: " + systemError();
    unlink(temp.c_str());
    return stays(error);
  }
  // Into the ledger before it is in place, so that no kill can leave it both saved and unrecorded; the message
  // is deleted only once both are on the disk.
  if (uid && !AppendMailLedgerLine(check.ledger, {check.mailbox, *uid, TempNameInFolder(temp)})) {
    error = "the list of saved messages \"" + check.ledger + "\" cannot be written: " + systemError();
    unlink(temp.c_str());
    DropSavedMailNote(check.folder, note);
    return stays(error);
  }
  const std::string path = PlaceMailMessage(temp, check.folder, entry.m_strSaveExtension, tick, &error);
  held.Close();
  if (path.empty()) {
    // Recorded, it is put in place by a later check under the mail's claim; unrecorded, it is nobody's.
    if (!uid) {
      unlink(temp.c_str());
      DropSavedMailNote(check.folder, note);
    }
    return stays(error);
  }
  if (!SyncFolder(check.folder)) {
    error = "the folder \"" + check.folder + "\" cannot be synced: " + systemError();
    // Without a ledger line nothing could tell a later check that it is saved: it must not print unless deleted.
    if (!uid && unlink(path.c_str()) == 0) DropSavedMailNote(check.folder, note);
    return stays(error);
  }
  // Saved: its note tells the rest.
  m_held.erase(heldKey);
  m_named.erase(heldKey);
  if (!uid) {
    if (!pop.Delete(number)) Note(entry, pop.GetLastResponse());
    return true;
  }
  check.saved[*uid].clear();
  if (!claim->Write(MailClaimRecord::Saved()))
    return stays("its claim \"" + claim->Path() + "\" cannot be written: " + systemError());
  claim->ClearHeld();
  DeleteSaved(entry, check, number, *uid);
  return true;
}

bool CMailboxScanning::PutSavedInPlace(const CScanEntry& entry, const MailboxCheck& check, const std::string& temp) {
  // Gone from its temporary name, it was put in place: the folder is synced again, as a kill may have come first.
  struct stat st {};
  std::string error;
  if (!temp.empty() && lstat((check.prefix + temp).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      PlaceMailMessage(check.prefix + temp, check.folder, entry.m_strSaveExtension, m_clock(), &error).empty()) {
    NoteOnce(entry, check.mailbox + "\t" + temp, "a saved message cannot be put in place: " + error + ".");
    return false;
  }
  if (!SyncFolder(check.folder)) {
    NoteOnce(entry, check.mailbox + "\t" + temp,
             "the folder \"" + check.folder + "\" cannot be synced: " + std::strerror(errno) + ".");
    return false;
  }
  return true;
}

bool CMailboxScanning::WaitForSaveFolder(const CScanEntry& entry) {
  ++m_folderWaitsTaken;
  FolderWait& wait = m_folderWaits[MailboxKey(entry)];
  wait.pauseMilliseconds = m_retryPauses.Next(wait.pauseMilliseconds);
  wait.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.pauseMilliseconds);
  return false;
}

void CMailboxScanning::DeleteSaved(CScanEntry& entry, MailboxCheck& check, int32_t number,
                                   const std::string& uid) {
  if (entry.m_popClient.Delete(number))
    m_deleted[check.mailbox].push_back(uid);
  else
    Note(entry, entry.m_popClient.GetLastResponse());
}

void CMailboxScanning::DisconnectMailboxes(std::vector<std::unique_ptr<CScanEntry>>& entries) {
  for (auto& entry : entries) {
    if (entry->m_nKind != ScanMailbox || !entry->m_bMailboxChecked) continue;
    entry->m_bMailboxChecked = 0;
    const std::string mailbox = MailboxKey(*entry);
    std::vector<std::string> deleted = std::move(m_deleted[mailbox]);
    m_deleted.erase(mailbox);
    if (!entry->m_popClient.Disconnect()) {
      Note(*entry, entry->m_popClient.GetLastResponse() + " (Unable to disconnect from server)");
      continue;
    }
    // The server has deleted them: they leave the ledger.
    if (deleted.empty()) continue;
    const std::string ledger = FolderPrefix(ToNativePath(entry->m_strSaveFolder)) + kLedgerName + MailboxDigest(mailbox);
    const std::set<std::string> gone(deleted.begin(), deleted.end());
    if (!RewriteMailLedger(ledger, mailbox, [&](const MailLedgerLine& line) { return !gone.count(line.uid); }))
      Note(*entry, "the list of saved messages cannot be written.");
  }
}

void CMailboxScanning::Start(std::vector<std::unique_ptr<CScanEntry>>* entries, int32_t intervalSeconds) {
  Stop();
  m_entries = entries;
  CheckMailboxes(*entries);
  const unsigned seconds = static_cast<unsigned>(std::max(intervalSeconds, kMinCheckSeconds));
  m_timer = g_timeout_add(seconds * 1000u, &CMailboxScanning::OnTimer, this);
}

void CMailboxScanning::Stop() {
  if (m_timer) g_source_remove(m_timer);
  m_timer = 0;
}

int CMailboxScanning::OnTimer(void* self) {
  auto* scanning = static_cast<CMailboxScanning*>(self);
  return RunCallback(MainLoopFaults(), G_SOURCE_CONTINUE, [&] {
    if (scanning->m_entries) scanning->CheckMailboxes(*scanning->m_entries);
    return G_SOURCE_CONTINUE;
  });
}

}  // namespace zt
