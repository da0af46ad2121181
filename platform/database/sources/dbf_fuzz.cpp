// libFuzzer target: a dBASE or FoxPro table and its memo file. Input: the table, the separator line of
// testsupport/fuzz_input.h, then the memo file (.fpt when the table's version byte names FoxPro, else .dbt).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/file_source_fuzzing.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& scratch = zt::testing::Scratch();
  scratch.Clear();
  const auto parts = zt::testing::SplitFuzzInput({data, size}, 2);
  const std::string folder = scratch / "tables";
  std::filesystem::create_directory(folder);
  zt::testing::WriteFuzzFile(folder + "/items.dbf", parts[0]);
  const unsigned char version = parts[0].empty() ? 0 : static_cast<unsigned char>(parts[0][0]);
  const bool foxPro = version == 0x30 || version == 0x31 || version == 0x32 || version == 0xF5 || version == 0xFB;
  zt::testing::WriteFuzzFile(folder + (foxPro ? "/items.fpt" : "/items.dbt"), parts[1]);
  zt::testing::ReadEveryTable([&] { return zt::OpenDbfFolder(folder); });
  return 0;
}
