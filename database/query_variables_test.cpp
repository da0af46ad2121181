/*
 * Checks the two rewrites of "[[name]]" variables and the choice of candidate tables against small
 * tables of cases. The functions under test need no database, so each case is plain text in and an
 * expected value out.
 */
#include "database/query_variables.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Adjacent variables each leave their own pair of quotes, so "[[A]][[B]]" gives four. In "A =
// [[x]] B = [[y" the closed variable is replaced and the unclosed tail stays.
TEST(QueryVariables, BlankAndMark) {
  struct Case {
    const char* in;
    const char* blank;
  };
  const Case cases[] = {
      {"SELECT * FROM T WHERE A = [[Name]] AND B = [[Code]]", "SELECT * FROM T WHERE A = '' AND B = ''"},
      {"SELECT * FROM T", "SELECT * FROM T"},
      {"[[A]][[B]]", "''''"},
      {"WHERE A = [[open", "WHERE A = [[open"},
      {"A = [[x]] B = [[y", "A = '' B = [[y"},
  };
  for (const Case& c : cases) EXPECT_EQ(BlankFieldVariablesInSql(c.in), c.blank) << c.in;
  std::vector<std::string> names;
  EXPECT_EQ(MarkFieldVariablesInSql("SELECT * FROM T WHERE A = [[Name]] AND B = [[Code]]", names),
            "SELECT * FROM T WHERE A = ? AND B = ?");
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Code"}));
}

// Name and type both count: MSysThing is refused although its type is TABLE, Items is refused as a
// VIEW, and Sheet1$ is offered although it is a SYSTEM TABLE.
TEST(QueryVariables, CandidateTables) {
  struct Case {
    const char* name;
    const char* type;
    bool offered;
  };
  const Case cases[] = {{"MSysObjects", "SYSTEM TABLE", false}, {"MSysThing", "TABLE", false},
                        {"xMTS_PROXY_INFO", "TABLE", false},     {"MD$DICTVER", "TABLE", false},
                        {"CS_SRS", "TABLE", false},              {"OGIS_SPATIAL_REFERENCE_SYSTEMS", "TABLE", false},
                        {"Items", "TABLE", true},                {"Items", "VIEW", false},
                        {"Sheet1$", "SYSTEM TABLE", true}};
  for (const Case& c : cases) EXPECT_EQ(IsCandidateTable(c.name, c.type), c.offered) << c.name;
}

}  // namespace
}  // namespace zt
