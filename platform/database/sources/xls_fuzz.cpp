// libFuzzer target: any bytes as an .xls workbook; every sheet read, or the file refused.
#include <cstddef>
#include <cstdint>

#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/file_source_fuzzing.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zt::testing::Scratch().Write("book.xls", {reinterpret_cast<const char*>(data), size});
  zt::testing::ReadEveryTable([&] { return zt::OpenXlsWorkbook(path, true); });
  return 0;
}
