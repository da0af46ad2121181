// Carrying out one drop file so that a kill at any moment loses nothing: the file is first renamed to its claim
// (name + ".claim", see ClaimPathOf), the number of prints submitted is kept beside the claim after each one, and
// only when every print was submitted does the claim get its new extension (or go). A claim found at start resumes after that
// count; every print not yet counted is asked for at its print queue by its job name (see QueueJobNameOf) before
// anything is sent again, so a print in flight at a kill, or one sent while its count could not be written, is not
// sent twice. A print whose count cannot be written on the disk is not followed by another: the claim waits. Several servers may share a folder: the server
// working on a claim holds an fcntl lock on it from before the rename until the claim is put away, and a claim
// is taken over only when its lock is free (its server died).
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/drop_file_job.h"

namespace zt {

// The largest drop file that is read.
constexpr uint64_t kMaxDropFileBytes = 1024 * 1024;

struct DropFileSettings {
  std::string newExtension = ".old";  // appended to a finished file's name when renaming is on
  int32_t renameFiles = 1;            // 0: a finished file is deleted
  int32_t lockoutSeconds = 10;        // how long a file its writer still holds is retried
  DropFileKeywords keywords;
};

enum class DropFilePrintOutcome {
  submitted,      // the print service took it
  refused,        // its content cannot print (label missing or not allowed, unknown printer, output name)
  serviceFailed,  // the print service did not take it: the claim stays, to be tried again
  stopped,        // SIGINT or SIGTERM stopped it: the claim stays for the next start
};

class IDropFilePrinter {
 public:
  virtual ~IDropFilePrinter() = default;
  // The printer table for "*PRINTERNUM".
  virtual std::string PrinterByNumber(const std::string& numberText) = 0;
  // named: how its lines name the request, the drop file in quotes or the mail it was saved from.
  virtual DropFilePrintOutcome Print(const DropFilePrint& print, const std::string& dropFile,
                                     const std::string& named) = 0;
  // A message about a drop file (a line on standard error).
  virtual void Note(const std::string& text) = 0;
  // Why the print service did not take the last print that Print answered serviceFailed for, or could not be
  // asked by FindQueued; empty when nothing says.
  virtual std::string ServiceFailure() const = 0;
  // Which of prints (each with its printer and queueJobName) their print queues hold with their document, asked
  // once for all of them: (*queued)[i] for prints[i]. false when a print server cannot be asked.
  virtual bool FindQueued(const std::vector<DropFilePrint>& prints, std::vector<bool>* queued) = 0;
};

// The claim a drop file takes: name + ".claim"; while an unfinished file of its name waits as that claim, a new
// one takes name + ".claim-2", and so on up to kMaxClaimNumber.
constexpr int kMaxClaimNumber = 99;
std::string ClaimPathOf(const std::string& path, int number = 1);
// Whether a path (or name) is a claim, and the drop file it was.
bool IsClaimPath(const std::string& path);
std::string OriginalOfClaim(const std::string& claimPath);
std::string ClaimCountPathOf(const std::string& claimPath);
// Names the program itself gives drop files; never taken as new drop files.
bool IsOwnDropFileName(const std::string& name, const DropFileSettings& settings);

enum class DropFileStep {
  finished,    // done with this path (printed, or left for the next start)
  left,        // skipped and left where it is, as it was: looking again is pointless until it changes
  writerBusy,  // its writer still holds it: try again in 100 ms
  another,     // another server has it (or had it and put it away): nothing was done, go straight on
  waiting,     // the print service did not take a print, or the disk its progress: the claim stays, to be tried again
  kept,        // the claim stays for the next start: the server is stopping, or the claim cannot be read
};

// A claim whose print the print service did not take, as ProcessDropFile hands it back: its lock stays held by
// the caller (the claim remains this server's while it waits) until the caller closes lockFd.
struct ClaimWait {
  std::string claim;   // the claim that waits
  int lockFd = -1;
  size_t print = 0;    // the print, from 1, that the service did not take or that was not sent
  std::string reason;  // why, as the printer said
  std::string named;   // how lines name the request (see IDropFilePrinter::Print); set at every step that read it
  // A saved mail that stayed on its server before it was saved (its save folder took no mail); set with named.
  bool heldOnServer = false;
  // The disk, not the print service: the claim's progress could not be written, so print is not sent.
  bool progressUnwritten = false;
};

// The start of the line that says why a claim waits, naming its print and request.
std::string ClaimWaitText(size_t print, const std::string& named, const std::string& reason,
                          bool progressUnwritten);

// A file as it was seen: any write, replacement or rename of it gives another.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  mode_t mode = 0;
  struct timespec modified {};
  struct timespec changed {};
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && mode == o.mode &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};
// The file at path as it is now; false when there is none.
bool IdentifyFile(const std::string& path, FileIdentity* identity);

// The name a print of a claim has at a print queue: the same for the same print of the same claim whichever
// server sends it, and another for any other print or claim. key: the claim's own random key, written beside it
// when it is taken (ClaimKey); print from 1. Printable ASCII, at most 255 bytes.
std::string QueueJobNameOf(const std::string& original, const std::string& key, size_t print,
                           const std::string& label);
// A new claim's key: random, 16 hex digits.
std::string NewClaimKey();
// The key of a claim whose count holds none (written before claims had keys, or the disk took no count yet):
// made of the claim's inode, size and times, as job names were then.
std::string LegacyClaimKey(const std::string& original, const struct stat& claim);

// What is kept beside a claim (ClaimCountPathOf): how many prints are done and the claim's key; the count alone
// in claims of older versions.
struct ClaimProgress {
  bool found = false;
  size_t count = 0;
  std::string key;
};
ClaimProgress ReadClaimProgress(const std::string& claim);
// Replaces the progress in one step (durable_file.h): a kill leaves the old one or the new one, and false means
// the disk did not take it.
bool WriteClaimProgress(const std::string& claim, size_t count, const std::string& key);
// Removes the side file of a progress whose writing a kill cut short (its claim's new owner does, first).
void DropClaimCountLeftover(const std::string& claim);
std::string ClaimProgressText(size_t count, const std::string& key);
ClaimProgress ParseClaimProgress(std::string_view text);

// Takes path (a drop file, or a claim left by an earlier run) and carries out its prints. When the step is
// left, *leftAs (if given) is the file that was left.
// When the step is waiting and wait is given, the caller holds the claim's lock and names the wait; without it
// the lock goes and the wait is named here.
DropFileStep ProcessDropFile(const std::string& path, const DropFileSettings& settings, IDropFilePrinter& printer,
                             FileIdentity* leftAs = nullptr, ClaimWait* wait = nullptr);

// The claims left in folder by an earlier run, oldest first.
std::vector<std::string> ListClaims(const std::string& folder);

}  // namespace zt
