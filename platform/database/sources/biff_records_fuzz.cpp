// libFuzzer target: any bytes as the Workbook stream of an .xls workbook; its globals and sheets read, or refused.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/biff_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zt::MemoryBiffInput stream(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    uint32_t texts = 0;
    const zt::BiffStringSink count = [&](std::string_view) { ++texts; };
    const zt::BiffGlobals globals = zt::ReadBiffGlobals(stream, &count);
    if (texts != globals.sharedStrings) abort();
    // a few sheets show the sheet reader all it does
    for (size_t i = 0; i < globals.sheets.size() && i < 8; ++i) {
      uint32_t own = 0;
      const zt::BiffStringSink sheetTexts = [&](std::string_view) { ++own; };
      try {
        zt::ReadBiffSheet(stream, globals, i, sheetTexts, [&](const zt::BiffCell& c) {
          if (c.kind == zt::SheetCell::kText && c.text >= globals.sharedStrings + own) abort();
        });
      } catch (const zt::CComError&) {
      }
    }
  } catch (const zt::CComError&) {
  }
  return 0;
}
