/*
 * Turns an ADO field type number into its display name by searching a fixed table.
 */
#include "database/field_type_names.h"

#include <utility>

namespace zt {

std::string GetFieldTypeName(int16_t type) {
  // Rows are found by value, so their order does not matter, but each value should appear once
  // because the first match wins.
  static const std::pair<int32_t, const char*> kNames[] = {
      {0, "Empty"},
      {16, "TinyInt"},
      {2, "SmallInt"},
      {3, "Integer"},
      {20, "BigInt"},
      {17, "UnsignedTinyInt"},
      {18, "UnsignedSmallInt"},
      {19, "UnsignedInt"},
      {21, "UnsignedBigInt"},
      {4, "Single"},
      {5, "Double"},
      {6, "Currency"},
      {14, "Decimal"},
      {131, "Numeric"},
      {11, "Boolean"},
      {10, "Error"},
      {132, "UserDefined"},
      {12, "Variant"},
      {9, "IDispatch"},
      {13, "IUnknown"},
      {72, "GUID"},
      {7, "Date"},
      {133, "DBDate"},
      {134, "DBTime"},
      {135, "DBTimeStamp"},
      {8, "BSTR"},
      {129, "Char"},
      {200, "VarChar"},
      {201, "LongVarChar"},
      {130, "WChar"},
      {202, "VarWChar"},
      {203, "LongVarWChar"},
      {128, "Binary"},
      {204, "VarBinary"},
      {205, "LongVarBinary"},
      {136, "Chapter"},
      {64, "FileTime"},
      {138, "PropVariant"},
      {139, "VarNumeric"},
      {8192, "Array"},
  };
  // Matches the whole value, not single flags: 8192 gives "Array", while 8195, an array of
  // integers, matches no row and gives the empty string.
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  return {};
}

}  // namespace zt
