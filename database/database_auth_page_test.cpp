// The authentication page over a label object's connection record.
#include "database/database_auth_page.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Covers both directions, record to controls and back. OnInitDialog fills the two texts, while the
// check box gets its state from OnSetActive, so the test calls both before looking.
TEST(DatabaseAuthPage, ShowsAndSavesTheLogin) {
  CLabelObject object;
  object.connection.userId = "scott";
  object.connection.userPassword = "tiger";
  object.connection.readOnly = 1;
  object.textKindOption = 1;  // international text leaves the box free on this system
  CDatabseAuthPS page;
  page.SetObject(&object, nullptr);
  page.OnInitDialog();
  page.OnSetActive();
  EXPECT_EQ(page.Ctl(kIdcAuthUserId).text, "scott");
  EXPECT_EQ(page.Ctl(kIdcAuthPassword).text, "tiger");
  EXPECT_TRUE(page.Ctl(kIdcAuthReadOnly).checked);
  EXPECT_TRUE(page.Ctl(kIdcAuthReadOnly).enabled);
  page.Ctl(kIdcAuthUserId).text = "adams";
  page.Ctl(kIdcAuthReadOnly).checked = false;
  page.OnOK();
  EXPECT_EQ(object.connection.userId, "adams");
  EXPECT_EQ(object.connection.readOnly, 0);
}

// One source before the page is left, and the two strings expected in the record afterwards.
struct LeaveCase {
  int kind;
  const char* connectionString;
  const char* connectionText;
  const char* storedString;
  const char* storedText;
};

// The second case has an Oracle provider only in its connection text. Its connection string is not
// completed, so the text is not tried and both stay as they were. The last two cases differ only
// in kind: the same file data source string is completed for 6 and left alone for 7.
TEST(DatabaseAuthPage, LeavingCompletesTheStringsWithoutTheSecret) {
  const LeaveCase cases[] = {
      {10, "Provider=OraOLEDB.Oracle;Data Source=ORCL", "Provider=OraOLEDB.Oracle;Data Source=ORCL",
       "Provider=OraOLEDB.Oracle;Data Source=ORCL;Password=;User ID=scott;",
       "Provider=OraOLEDB.Oracle;Data Source=ORCL;Password=;User ID=scott;"},
      {10, "Provider=MSDAORA;Data Source=ORCL", "Provider=OraOLEDB.Oracle", "Provider=MSDAORA;Data Source=ORCL",
       "Provider=OraOLEDB.Oracle"},
      {6, "FILEDSN=/tmp/pg.dsn;", "", "FILEDSN=/tmp/pg.dsn;Pwd=;Uid=scott;", ""},
      {7, "FILEDSN=/tmp/pg.dsn;", "", "FILEDSN=/tmp/pg.dsn;", ""},
  };
  for (const LeaveCase& c : cases) {
    CLabelObject object;
    object.connection.kind = c.kind;
    object.connection.connectionString = c.connectionString;
    object.connection.connectionText = c.connectionText;
    CDatabseAuthPS page;
    page.SetObject(&object, nullptr);
    page.OnInitDialog();
    // The login is typed after OnInitDialog, which would otherwise overwrite it with the record's
    // empty values.
    page.Ctl(kIdcAuthUserId).text = "scott";
    page.Ctl(kIdcAuthPassword).text = "tiger";
    // Leaving twice shows that a completed string is not completed again with a second Password or
    // User ID.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_TRUE(page.OnKillActive());
      EXPECT_EQ(object.connection.connectionString, c.storedString) << c.connectionString << " pass " << pass;
      EXPECT_EQ(object.connection.connectionText, c.storedText) << c.connectionString << " pass " << pass;
    }
    // Only the strings go without the password; the record's own field still holds it.
    EXPECT_EQ(object.connection.userPassword, "tiger");
  }
}

TEST(DatabaseAuthPage, ViewDataOfASourceThatDoesNotOpen) {
  testing::TempFolder folder;
  CLabelObject object;
  // The folder is new and nothing creates none.mdb in it, so the probe has no file to open.
  object.connection.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (folder / "none.mdb");
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  CDatabseAuthPS page;
  page.SetObject(&object, nullptr);
  page.OnInitDialog();
  page.Ctl(kIdcAuthUserId).text = "typed";
  page.OnViewData();
  ASSERT_EQ(messages.shown.size(), 1u);
  // the layer's reason follows
  EXPECT_EQ(messages.shown[0].text,
            "Invalid Data Source\n\nProvider cannot be found. It may not be properly installed.");
  // The typed name arrived although no viewer opened, because OnViewData saves the fields before
  // it probes.
  EXPECT_EQ(object.connection.userId, "typed");
}

}  // namespace
}  // namespace zt
