// libFuzzer target: any bytes as the Workbook stream of an .xls workbook; its globals and sheets read, or refused.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/biff_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  try {
    const zt::BiffGlobals globals = zt::ReadBiffGlobals(stream);
    // every sheet would read the shared strings again; a few show the sheet reader all it does
    for (size_t i = 0; i < globals.sheets.size() && i < 8; ++i) {
      zt::BiffGlobals copy = globals;
      try {
        zt::ReadBiffSheet(stream, copy, i, [&](const zt::BiffCell& c) {
          if (c.kind == zt::SheetCell::kText && c.text >= copy.strings.Size()) abort();
        });
      } catch (const zt::CComError&) {
      }
    }
  } catch (const zt::CComError&) {
  }
  return 0;
}
