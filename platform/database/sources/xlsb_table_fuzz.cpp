// Fuzz target: the input is the workbook, sheet, shared string and style parts of an .xlsb package
// (XlsbPartsOfFuzzInput); they are packed and every table of the workbook read. A workbook gives tables or a
// refusal, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/file_source_fuzzing.h"
#include "platform/database/sources/xlsb_writer_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  static const std::string path = "/tmp/xlsb_fuzz_" + std::to_string(getpid()) + ".xlsb";
  if (!zt::testing::WriteZipParts(path, zt::testing::XlsbPartsOfFuzzInput(input))) return 0;
  try {
    auto workbook = zt::OpenXlsbWorkbook(path, true);
    // Streamed, as a data source copies a table: a sheet of few cells far apart gives rows as wide as the sheet,
    // which a reader hands on one at a time.
    for (const auto& table : workbook->TableNames()) {
      try {
        zt::testing::CountingSink sink;
        workbook->StreamTable(table, sink);
      } catch (const zt::CComError&) {
      }
    }
  } catch (const zt::CComError&) {
  }
  return 0;
}
