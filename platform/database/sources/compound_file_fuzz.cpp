// libFuzzer target: any bytes as a compound file (the container of an .xls workbook); its streams listed and the
// workbook's read whole, or the file refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/compound_file.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zt::testing::Scratch().Write("book.xls", {reinterpret_cast<const char*>(data), size});
  try {
    const zt::CompoundFile file(path);
    file.Names();
    for (const char* name : {"Workbook", "Book"}) {
      const auto stream = file.Open(name);
      if (!stream) continue;
      // a piece at a time, as the workbook's records are read
      std::string piece(4096, '\0');
      for (uint64_t at = 0; at < stream->Size(); at += piece.size()) {
        const size_t take = static_cast<size_t>(std::min<uint64_t>(piece.size(), stream->Size() - at));
        stream->Read(at, take, piece.data());
      }
    }
  } catch (const zt::CComError&) {
  }
  return 0;
}
