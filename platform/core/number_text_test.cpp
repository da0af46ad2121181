/*
 * Cuts each text of a table on both sides of its n-th separator and checks that the source text is
 * unchanged.
 */
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

struct CutCase {
  const char* text;
  char separator;
  // Counted from 1; 0 puts the whole text on the right, and a count above the number of separators
  // puts it on the left.
  int n;
  const char* left;
  const char* right;
};

TEST(NumberText, CutsAtTheNthSeparator) {
  const CutCase cases[] = {
      {"\"First Name\" Text Width 30", '"', 2, "\"First Name", " Text Width 30"},
      {"\"Half quoted", '"', 2, "\"Half quoted", ""},
      {"Code Text Width 10", ' ', 1, "Code", "Text Width 10"},
      {"Code", ' ', 1, "Code", ""},
      {" lead", ' ', 1, "", "lead"},
      {"a,b,c", ',', 2, "a,b", "c"},
      {"a,b,c", ',', 3, "a,b,c", ""},
      {"a,b", ',', 0, "", "a,b"},
      {"", ',', 1, "", ""},
      {"ab,,", ',', 2, "ab,", ""},
  };
  for (const auto& c : cases) {
    CNumberText text;
    text.SetText(c.text);
    EXPECT_EQ(text.LeftOf(c.separator, c.n).Text(), c.left) << c.text << " n=" << c.n;
    EXPECT_EQ(text.RightOf(c.separator, c.n).Text(), c.right) << c.text << " n=" << c.n;
    EXPECT_EQ(text.Text(), c.text);
  }
}

}  // namespace
}  // namespace zt
