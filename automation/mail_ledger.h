// The ledger of a mailbox's saved messages whose deletion the server has not confirmed yet (POP3 deletes at QUIT
// only): one line each, "mailbox TAB uid TAB temporary name", in the save folder. It is read as a stream, a line at
// a time, so a ledger of any size costs a buffer; only a regular file is opened, and never waited on.
#pragma once

#include <functional>
#include <string>

namespace zt {

struct MailLedgerLine {
  std::string mailbox, uid, temp;
};

// The longest line taken; a longer one (no check writes one) is no entry.
inline constexpr size_t kMaxMailLedgerLine = 4096;

// Whether name is a temporary file that a check saves a message under (".~EmailMsg<digits>.part"): only such a
// file may be put in place from a ledger line.
bool IsSavedMessageTemp(const std::string& name);

// Calls each for every complete line of the mailbox (of any mailbox when it is empty), in file order; a line naming any file but a saved message's
// temporary file comes with its temp emptied. False when the ledger exists but cannot be read (or is no regular
// file); a missing ledger has no lines.
bool ForEachMailLedgerLine(const std::string& path, const std::string& mailbox,
                           const std::function<void(const MailLedgerLine&)>& each);

// Appends one line and syncs it and its folder; a line the disk did not take whole is cut off again, so that the
// next line starts a line of its own. Servers sharing the folder change the ledger one at a time.
bool AppendMailLedgerLine(const std::string& path, const MailLedgerLine& line);

// Keeps of the mailbox's lines those keep answers true for, through a file beside it renamed over it; with none
// kept the ledger goes.
bool RewriteMailLedger(const std::string& path, const std::string& mailbox,
                       const std::function<bool(const MailLedgerLine&)>& keep);

}  // namespace zt
