// Which field of a source a name given in a label means.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The index of the field that `name` names, or -1. Names match as the sources match them (text files,
// workbooks, dBASE, Jet, ODBC and SQLite all ignore letter case); a field spelt exactly so wins over one
// that differs only in case.
int FindFieldName(const std::vector<std::string>& fields, std::string_view name);

}  // namespace zt
