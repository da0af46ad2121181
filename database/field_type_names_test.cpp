/*
 * Checks the names of field types and the choice of the record grid's font face, both with tables
 * of inputs and expected results.
 */
#include "database/field_type_names.h"

#include <gtest/gtest.h>

#include "database/record_grid_face.h"

namespace zt {
namespace {

TEST(FieldTypeNames, NamesEveryAdoTypeAndNothingElse) {
  struct Case {
    int16_t type;
    const char* name;
  };
  // The rows with an empty name are values outside the table: gaps such as 1 and 137, a negative
  // number, and 8193, which shows that the array value combined with another type has no name.
  const Case cases[] = {
      {0, "Empty"},
      {2, "SmallInt"},
      {3, "Integer"},
      {6, "Currency"},
      {7, "Date"},
      {11, "Boolean"},
      {72, "GUID"},
      {131, "Numeric"},
      {135, "DBTimeStamp"},
      {202, "VarWChar"},
      {203, "LongVarWChar"},
      {205, "LongVarBinary"},
      {8192, "Array"},
      {1, ""},
      {-1, ""},
      {137, ""},
      {206, ""},
      {8193, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFieldTypeName(c.type), c.name) << c.type;
}

TEST(RecordGridFace, PrefersTheUnicodeFacesInOrder) {
  using Faces = std::vector<std::string>;
  struct Case {
    Faces installed;
    const char* face;
  };
  // The order of the installed list does not count, but case does: "ms gothic" is not taken for
  // "MS Gothic", so Lucida Sans Unicode wins there.
  const Case cases[] = {
      {{}, "Arial Unicode MS"},
      {{"DejaVu Sans"}, "Arial Unicode MS"},
      {{"Lucida Sans Unicode", "MS Gothic"}, "MS Gothic"},
      {{"Lucida Sans Unicode"}, "Lucida Sans Unicode"},
      {{"ms gothic", "Lucida Sans Unicode"}, "Lucida Sans Unicode"},
      {{"MS Gothic", "Arial Unicode MS"}, "Arial Unicode MS"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordGridFace(c.installed), c.face);
}

}  // namespace
}  // namespace zt
