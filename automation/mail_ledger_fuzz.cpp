// libFuzzer target: a mailbox's ledger of saved messages, read line by line and rewritten with every other line of
// its mailbox kept.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "automation/mail_ledger.h"
#include "testsupport/fuzz_input.h"

// The input bytes become the ledger file itself; a first pass picks uids, the rewrite keeps the
// lines that carry them, and a second pass checks what is left, a broken rule ending in abort.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zt::testing::FuzzScratch& scratch = zt::testing::Scratch();
  scratch.Clear();
  const std::string ledger = scratch.Write(".~EmailSaved.0", {reinterpret_cast<const char*>(data), size});
  const std::string mailbox = "alice@127.0.0.1:110";
  std::set<std::string> uids;
  size_t lines = 0;
  zt::ForEachMailLedgerLine(ledger, mailbox, [&](const zt::MailLedgerLine& line) {
    if (line.mailbox != mailbox || line.uid.size() > zt::kMaxMailLedgerLine) abort();
    if (!line.temp.empty() && !zt::IsSavedMessageTemp(line.temp)) abort();
    if (++lines % 2) uids.insert(line.uid);
  });
  zt::RewriteMailLedger(ledger, mailbox, [&](const zt::MailLedgerLine& line) { return uids.count(line.uid) > 0; });
  size_t kept = 0;
  zt::ForEachMailLedgerLine(ledger, mailbox, [&](const zt::MailLedgerLine& line) {
    if (!uids.count(line.uid)) abort();
    ++kept;
  });
  // Repeated uids can make kept larger than the set, so only emptiness is compared.
  if (uids.empty() != (kept == 0)) abort();
  return 0;
}
