// libFuzzer target: any bytes as a data-link file (.udl). Its reader gives one line of its [oledb] section, or
// refuses the file with its error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& scratch = zt::testing::Scratch();
  scratch.Clear();
  const std::string path = scratch / "source.udl";
  zt::testing::WriteFuzzFile(path, {reinterpret_cast<const char*>(data), size});
  try {
    const std::string line = zt::ReadDataLinkFile(path);
    if (line.empty() || line.find('\n') != std::string::npos) abort();
  } catch (const zt::CComError&) {
  }
  return 0;
}
