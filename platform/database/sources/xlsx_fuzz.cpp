// libFuzzer target: any bytes as an .xlsx workbook; every sheet and named range read, or the file refused.
#include <cstddef>
#include <cstdint>

#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/file_source_fuzzing.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      zt::testing::Scratch().Write("book.xlsx", {reinterpret_cast<const char*>(data), size});
  for (bool header : {false, true}) zt::testing::ReadEveryTable([&] { return zt::OpenXlsxWorkbook(path, header); });
  return 0;
}
