#include "platform/database/sources/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

// Strings past the table's memory go to its file and read back as they were, in any order and while more are
// added: empty ones, ones longer than a block of the file, ones that cross blocks.
TEST(StringTable, StringsPastItsMemoryReadBackAsTheyWere) {
  StringTable table(1000);
  std::vector<std::string> added;
  uint64_t state = 88172645463325252u;
  const auto next = [&] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (i % 997 == 0) text.assign(70000 + i % 5000, static_cast<char>('a' + i % 26));
    else if (i % 11 != 0) text = "Item " + std::to_string(next() % 1000000) + (i % 3 ? "" : " \xE2\x82\xAC");
    table.Add(text);
    added.push_back(text);
    if (i % 101 == 0) {
      const size_t at = next() % added.size();
      ASSERT_EQ(table.Get(at), added[at]) << at;
    }
  }
  EXPECT_TRUE(table.Spilled());
  ASSERT_EQ(table.Size(), added.size());
  for (size_t i = 0; i < added.size(); ++i) {
    const size_t at = next() % added.size();
    ASSERT_EQ(table.Get(at), added[at]) << at;
  }
  for (size_t i = 0; i < added.size(); ++i) ASSERT_EQ(table.Get(i), added[i]) << i;
}

}  // namespace
}  // namespace zt
