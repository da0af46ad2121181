// libFuzzer target: a mail as a server hands it over, read as mailbox scanning reads it (subject, drop file).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "automation/mail_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zt::MailContent content =
      zt::ReadMailContent(std::string_view(reinterpret_cast<const char*>(data), size), ".dft");
  zt::MailName(content);
  return 0;
}
