// libFuzzer target: a dBASE or FoxPro table read as a label's statement reads it, through the SQLite virtual
// table whose callbacks the table's reader runs under. Input: the table, the separator line of
// testsupport/fuzz_input.h, the memo file (.fpt when the table's version byte names FoxPro, else .dbt), the
// separator, then the code page file (.cpg; none when empty). A damaged or wrongly encoded table may only be
// refused with its error: nothing else may come out of the statement.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_errors.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& scratch = zt::testing::Scratch();
  scratch.Clear();
  const auto parts = zt::testing::SplitFuzzInput({data, size}, 3);
  const std::string folder = scratch / "tables";
  std::filesystem::create_directory(folder);
  zt::testing::WriteFuzzFile(folder + "/items.dbf", parts[0]);
  const unsigned char version = parts[0].empty() ? 0 : static_cast<unsigned char>(parts[0][0]);
  const bool foxPro = version == 0x30 || version == 0x31 || version == 0x32 || version == 0xF5 || version == 0xFB;
  zt::testing::WriteFuzzFile(folder + (foxPro ? "/items.fpt" : "/items.dbt"), parts[1]);
  if (!parts[2].empty()) zt::testing::WriteFuzzFile(folder + "/items.cpg", parts[2]);

  const std::string connect = "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE Files;DBQ=" +
                              folder + ";DefaultDir=" + folder + ";DriverId=533;\"";
  try {
    zt::CAdoConnection connection;
    connection.Open(connect, {}, {});
    // walked record by record, counted, and sorted (which reads every value before the first is handed over)
    for (const char* sql : {"SELECT * FROM items", "SELECT COUNT(*) FROM items", "SELECT * FROM items ORDER BY 1"}) {
      try {
        std::unique_ptr<zt::AdoRowCursor> cursor = connection.QueryCursor(sql);
        if (!cursor) abort();
        std::vector<zt::AdoVariant> row;
        while (cursor->Next(row)) {
        }
      } catch (const zt::CComError&) {
      }
    }
  } catch (const zt::CComError&) {
  }
  return 0;
}
