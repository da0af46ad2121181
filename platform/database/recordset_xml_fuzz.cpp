// Fuzz target: any bytes read as a recordset saved as XML give records or a refusal, never a crash; the
// records read are written and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/database/ado_errors.h"
#include "platform/database/recordset_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string document(reinterpret_cast<const char*>(data), size);
  try {
    zt::AdoRows rows = zt::ReadRecordsetXml(document);
    zt::ReadRecordsetXml(zt::WriteRecordsetXml(rows));
  } catch (const zt::CComError&) {
  }
  return 0;
}
