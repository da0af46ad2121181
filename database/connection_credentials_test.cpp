// Completing connection strings with a login, each key once.
#include "database/connection_credentials.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// The arguments and the exact text expected; an empty expected text means the string was not taken
// for an Oracle one.
struct OracleCase {
  const char* text;
  const char* password;
  const char* user;
  const char* expected;
};

// The cases cover a missing final semicolon, keys already held in another letter case, an empty
// login, and values that need braces, such as a;b becoming {a;b}. "ORAOLEDB" in capitals is
// refused, since the provider is looked for in exact case.
TEST(ConnectionCredentials, Oracle) {
  const OracleCase cases[] = {
      {"Provider=OraOLEDB.Oracle;Data Source=ORCL", "s3", "scott",
       "Provider=OraOLEDB.Oracle;Data Source=ORCL;Password=s3;User ID=scott;"},
      {"Provider=OraOLEDB.Oracle;Data Source=ORCL;PASSWORD=kept;", "s3", "scott",
       "Provider=OraOLEDB.Oracle;Data Source=ORCL;PASSWORD=kept;User ID=scott;"},
      {"Provider=OraOLEDB.Oracle;user id=kept;", "s3", "scott", "Provider=OraOLEDB.Oracle;user id=kept;Password=s3;"},
      {"Provider=OraOLEDB.Oracle;", "", "", "Provider=OraOLEDB.Oracle;"},
      {"Provider=OraOLEDB.Oracle;", "a;b", "x\"y", "Provider=OraOLEDB.Oracle;Password={a;b};User ID={x\"y};"},
      {"Provider=ORAOLEDB.ORACLE;Data Source=ORCL", "s3", "scott", ""},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb", "s3", "scott", ""},
  };
  for (const OracleCase& c : cases) {
    std::string once = InsertOracleCredentials(c.text, c.password, c.user);
    EXPECT_EQ(once, c.expected) << c.text;
    if (!once.empty()) {
      // Feeding the result back must change nothing, as its keys are now held. Refused strings are
      // left out because their result is empty.
      EXPECT_EQ(InsertOracleCredentials(once, c.password, c.user), once) << "second pass: " << c.text;
    }
  }
}

// The login stands here as user, then password, the reverse of OracleCase, following the parameter
// order of each function.
struct FileDsnCase {
  const char* text;
  const char* user;
  const char* password;
  int kind;
  const char* expected;
};

// The same string is completed under kind 6 and refused under 7, and "DSN=pg;" is refused under 6,
// so both the kind and the FILEDSN key are required. The key itself matches in any letter case.
TEST(ConnectionCredentials, FileDsn) {
  const FileDsnCase cases[] = {
      {"FILEDSN=/home/u/pg.dsn;", "scott", "", 6, "FILEDSN=/home/u/pg.dsn;Uid=scott;"},
      {"filedsn=/home/u/pg.dsn", "scott", "s3", 6, "filedsn=/home/u/pg.dsn;Pwd=s3;Uid=scott;"},
      {"FILEDSN=/home/u/pg.dsn;UID=kept;", "scott", "s3", 6, "FILEDSN=/home/u/pg.dsn;UID=kept;Pwd=s3;"},
      {"FILEDSN=/home/u/pg.dsn;", "", "", 6, "FILEDSN=/home/u/pg.dsn;"},
      {"FILEDSN=/home/u/pg.dsn;", "scott", "s3", 7, ""},
      {"DSN=pg;", "scott", "s3", 6, ""},
  };
  for (const FileDsnCase& c : cases) {
    std::string once = InsertFileDsnCredentials(c.text, c.user, c.password, c.kind);
    EXPECT_EQ(once, c.expected) << c.text;
    if (!once.empty()) {
      EXPECT_EQ(InsertFileDsnCredentials(once, c.user, c.password, c.kind), once) << "second pass: " << c.text;
    }
  }
}

TEST(ConnectionCredentials, AppendedSecretsAreEmptied) {
  std::string original = "Provider=OraOLEDB.Oracle;Data Source=ORCL";
  // The semicolon inside the password makes its value quoted. Splitting the tail at each semicolon
  // would leave "x}" behind; the expected text shows that the whole value goes.
  std::string completed = InsertOracleCredentials(original, "s3;x", "scott");
  EXPECT_EQ(EmptyAppendedSecrets(original, completed),
            "Provider=OraOLEDB.Oracle;Data Source=ORCL;Password=;User ID=scott;");
  // a password the string held before is not touched
  EXPECT_EQ(EmptyAppendedSecrets("FILEDSN=a;PWD=typed;", "FILEDSN=a;PWD=typed;Uid=u;"), "FILEDSN=a;PWD=typed;Uid=u;");
  // not a completion of the original: nothing of it is kept
  EXPECT_EQ(EmptyAppendedSecrets("FILEDSN=a;", "FILEDSN=b;Pwd=s3;"), "FILEDSN=a;");
}

}  // namespace
}  // namespace zt
