// Fuzz target: the input is the workbook, sheet, shared string and style parts of an .xlsb package, separated
// by the line "--part--"; they are packed with the package's fixed relationships and every table read. A
// workbook gives tables or a refusal, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/xlsb_writer_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  const char* names[] = {"xl/workbook.bin", "xl/worksheets/sheet1.bin", "xl/sharedStrings.bin", "xl/styles.bin"};
  zt::testing::XlsbBookSpec book;
  book.sheets.push_back({"S", {}});
  auto parts = zt::testing::XlsbParts(book);
  size_t at = 0;
  for (const char* name : names) {
    size_t end = input.find("\n--part--\n", at);
    parts[name] = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (end == std::string::npos) break;
    at = end + 10;
  }
  static const std::string path = "/tmp/xlsb_fuzz_" + std::to_string(getpid()) + ".xlsb";
  if (!zt::testing::WriteZipParts(path, parts)) return 0;
  try {
    auto workbook = zt::OpenXlsbWorkbook(path, true);
    for (const auto& table : workbook->TableNames()) {
      try {
        workbook->ReadTable(table);
      } catch (const zt::CComError&) {
      }
    }
  } catch (const zt::CComError&) {
  }
  return 0;
}
