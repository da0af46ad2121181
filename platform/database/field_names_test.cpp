#include "platform/database/field_names.h"

#include <gtest/gtest.h>

#include "platform/core/text.h"

namespace zt {
namespace {

TEST(FieldNames, ANameFindsItsFieldAsTheSourcesMatchNames) {
  const std::vector<std::string> fields{"Name", "Codigo", "key_name", "name", ("\u0141\u00F3d\u017A")};
  struct Case {
    std::string name;
    int field;
  } cases[] = {
      {"Name", 0},
      {"name", 3},  // spelt exactly so: that field, not the first in another case
      {"NAME", 0},
      {"codigo", 1},
      {"KEY_NAME", 2},
      {("\u0142\u00D3D\u0179"), 4},  // letters beyond the code page in another case
      {"Nam", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FindFieldName(fields, c.name), c.field) << c.name;
}

}  // namespace
}  // namespace zt
