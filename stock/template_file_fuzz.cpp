// libFuzzer target: any bytes as a template file (.pdt). A file that reads, written and read again, is the same
// stock with the same name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/user_messages.h"
#include "stock/template_file.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static zt::CRecordingMessages messages;
  static zt::ScopedUserMessages quiet(messages);
  messages.shown.clear();
  const auto& scratch = zt::testing::Scratch();
  const std::string path = scratch.Write("stock.pdt", {reinterpret_cast<const char*>(data), size});
  zt::CLabelStockTemplate stock;
  std::string name;
  if (zt::ReadTemplateFile(path, stock, name) != 0) {
    if (messages.shown.size() != 1) abort();
    return 0;
  }
  const std::string copy = scratch / "copy.pdt";
  if (zt::WriteTemplateFile(copy, stock, name) != 0) abort();
  zt::CLabelStockTemplate again;
  std::string nameAgain;
  if (zt::ReadTemplateFile(copy, again, nameAgain) != 0 || !(again == stock) || nameAgain != name) abort();
  return 0;
}
