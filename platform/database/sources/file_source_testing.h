// Test helpers of the file sources: files written byte for byte, and a source's records read through the
// database layer as one text ("a|b|<null>" per record, records on lines).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"

namespace zt::testing {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct ReadResult {
  bool opened = false;
  std::string records;             // the values as text
  std::vector<std::string> names;  // field names
  std::vector<int16_t> types;      // ADO types
  std::string message;             // what the layer reported when it failed
};

// mode 2 opens a table by name, 1 runs a statement.
inline ReadResult ReadSource(const std::string& connect, const std::string& text, int mode = 2,
                             const std::vector<std::string>& values = {}) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  ReadResult out;
  CAdoDatabase db;
  if (!db.Open(connect)) {
    for (const auto& m : messages.shown) out.message += m.text;
    return out;
  }
  CAdoRecordset rs(&db);
  if (!rs.Open(text, mode, values)) {
    for (const auto& m : messages.shown) out.message += m.text;
    return out;
  }
  out.opened = true;
  for (long c = 0; c < rs.GetFieldCount(); ++c) {
    CAdoFieldInfo info;
    rs.GetFieldInfoByIndex(static_cast<int>(c), &info);
    out.names.push_back(info.name);
    out.types.push_back(info.type);
  }
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    for (long c = 0; c < rs.GetFieldCount(); ++c) {
      std::string value;
      AdoVariant variant;
      if (c) out.records += "|";
      if (rs.IsFieldNull(static_cast<int>(c)))
        out.records += "<null>";
      else if (rs.GetFieldVariant(static_cast<int>(c), variant) && variant.vt == VT_BSTR)
        out.records += variant.text;  // text as UTF-8, whatever Windows-1252 can hold
      else if (variant.vt == VT_CY)
        out.records += "cy:" + std::to_string(variant.integer);  // ten-thousandths
      else
        out.records += rs.GetFieldText(static_cast<int>(c), value) ? value : "<?>";
    }
    out.records += "\n";
  }
  return out;
}

}  // namespace zt::testing
