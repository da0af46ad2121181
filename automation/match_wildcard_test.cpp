#include "automation/match_wildcard.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(MatchWildcardTest, MatchesTheWholeSubject) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  const Case cases[] = {
      {"PrintLabel*", "PrintLabel 12", true},
      {"PrintLabel*", "PrintLabel", true},
      {"PrintLabel*", "printlabel", false},
      {"PrintLabel*", "Re: PrintLabel", false},
      {"PrintLabel*", "", false},
      {"*", "", true},
      {"**", "", true},
      {"", "", true},
      {"", "x", false},
      {"?", "", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"*Label*", "Re: PrintLabel 3", true},
      {"*.dft", "a.dft.old", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"Job ??", "Job 12", true},
      {"Job ??", "Job 123", false},
      // A letter of a decoded subject is one code point, however many bytes it takes.
      {"Order-?", "Order-\u00e9", true},
      {"Order-??", "Order-\u00e9", false},
      {"?", "\u65e5", true},
      {"Job ?", "Job \U0001F600", true},
      {"*?\u00e9", "caf\u00e9", true},
      {"*\u00e9?", "\u00e9\u00e9\u00e9", true},
      {"??", "\u00e9", false},
      // A byte that is no UTF-8 is a letter of its own.
      {"a?c", "a\xff" "c", true},
      {"a?c", "a\xc3" "c", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchWildcard(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

}  // namespace
}  // namespace zt
