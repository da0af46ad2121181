// libFuzzer target: a FoxPro database container and a table of it. Input: the container (.dbc), the separator
// line of testsupport/fuzz_input.h, its property memo file (.dct), the separator, then the table file
// (items.dbf).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/file_source_fuzzing.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& scratch = zt::testing::Scratch();
  scratch.Clear();
  const auto parts = zt::testing::SplitFuzzInput({data, size}, 3);
  const std::string folder = scratch / "container";
  std::filesystem::create_directory(folder);
  zt::testing::WriteFuzzFile(folder + "/box.dbc", parts[0]);
  zt::testing::WriteFuzzFile(folder + "/box.dct", parts[1]);
  zt::testing::WriteFuzzFile(folder + "/items.dbf", parts[2]);
  zt::testing::ReadEveryTable([&] { return zt::OpenDbcContainer(folder + "/box.dbc"); });
  return 0;
}
