// The tables a source offers: the candidate rows of its tables schema under the names the dialogs show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

class CAdoRecordset;

// False when the schema does not open (names untouched); otherwise names holds the display names in the schema's
// order. A provider error while reading is thrown as the recordset throws it.
bool ListCandidateTables(CAdoRecordset& schema, std::string_view connectionString, std::vector<std::string>* names);

}  // namespace zt
