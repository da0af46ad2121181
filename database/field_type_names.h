// Names of ADO field types as the data viewer shows them.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

// The DataTypeEnum constant's name without "ad" ("VarWChar" for 202); empty for any other value.
std::string GetFieldTypeName(int16_t type);

}  // namespace zt
