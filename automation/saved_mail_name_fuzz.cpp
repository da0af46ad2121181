// libFuzzer target: the note naming the mail a saved message came from, read and written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "automation/saved_mail_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kDigest = "00ff";
  const std::string name = zt::ParseSavedMailNote(text, size, kDigest);
  if (zt::ParseSavedMailNote(zt::SavedMailNoteText(size, kDigest, name), size, kDigest) != name) abort();
  return 0;
}
