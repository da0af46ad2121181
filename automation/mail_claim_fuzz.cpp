// libFuzzer target: a mail claim's record, read and written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "automation/mail_claim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zt::MailClaimRecord record = zt::ParseMailClaimRecord({reinterpret_cast<const char*>(data), size});
  const zt::MailClaimRecord again = zt::ParseMailClaimRecord(zt::MailClaimRecordText(record));
  // A working record is written as "", which reads as working again.
  if (again.state != record.state || again.size != record.size || again.why != record.why) abort();
  // The writer cuts a subject over 2048 bytes, so it may come back shorter, but never longer.
  if (record.state == zt::MailClaimRecord::State::left && again.subject.size() > record.subject.size()) abort();
  return 0;
}
