// Logins of data sources: passwords from the settings file, asked for when missing, and the sample database.
#include "database/source_login.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/database_settings.h"
#include "database/select_records.h"
#include "model/label_doc.h"
#include "platform/core/credentials.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_recordset.h"
#include "platform/framework/dialog_runner.h"
#include "testsupport/file_bytes.h"
#include "testsupport/private_postgres.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempFolder;

using testing::PrivatePostgres;

using testing::FileBytes;

// A failed open gives -1, which cannot be mistaken for an empty table.
int CountRows(CAdoDatabase& db) {
  CAdoRecordset rs(&db);
  return rs.Open("SELECT * FROM t", 1) ? static_cast<int>(rs.GetRecordCount()) : -1;
}

// A private PostgreSQL server whose role "labels" logs in only with its password.
class PasswordSource : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here keeps the test body from running, but TearDown still runs.
    if (!PrivatePostgres::Installed()) GTEST_SKIP() << "the PostgreSQL 15 server is not installed";
    ASSERT_TRUE(fs::exists(testing::kPostgresOdbcDriver)) << "odbc-postgresql is missing";
    ASSERT_TRUE(server.Start("CREATE TABLE t (a integer); INSERT INTO t VALUES (1), (2), (3)")) << server.Error();
    const std::string& base = server.Folder();
    // Both variables point the ODBC driver manager at the private server's folder, so the
    // machine's own ODBC setup plays no part.
    setenv("ODBCSYSINI", base.c_str(), 1);
    setenv("ODBCINI", (base + "/odbc.ini").c_str(), 1);
    record.kind = connectionOdbc;
    record.connectionText = server.ConnectionText();
    // The user is set but userPassword is left alone, so each test decides where the password
    // comes from.
    record.userId = "labels";
    record.recordSource = 0;
    record.tableName = "t";
    std::string implied;
    ASSERT_EQ(DatabaseSettingsPS(record, 0).BuildConnectionString(record.connectionString, implied), 1);
  }
  void TearDown() override {
    unsetenv("ODBCSYSINI");
    unsetenv("ODBCINI");
  }

  PrivatePostgres server;
  TempFolder temp;
  // Settings and program data go to the temporary folder, so a password kept by a test stays out
  // of the account's own settings. temp must be declared before these two, since they take their
  // paths from it.
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  CConnectionRecord record;
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
};

// Follows one password through a save and a reopen. It must leave the label for the settings file,
// and OpenSourceConnection must then find it there by the record's source and user.
TEST_F(PasswordSource, ASavedLabelConnectsWithThePasswordFromTheSettings) {
  CLabelDoc doc;
  doc.m_state.defaultSource = record;
  // Only the document's copy gets the password; the fixture's record stays without one.
  doc.m_state.defaultSource.userPassword = "labels-pw";
  const std::string path = temp / "orders.lbx";
  ASSERT_TRUE(doc.OnSaveDocument(path));
  EXPECT_EQ(FileBytes(path).find("labels-pw"), std::string::npos);
  EXPECT_NE(FileBytes(ProfileFilePath()).find("labels-pw"), std::string::npos);
  // The connection string does not carry it either, so the login below cannot succeed by that way.
  EXPECT_EQ(record.connectionString.find("labels-pw"), std::string::npos);

  // As a command-line print would: a new document on the same account.
  CLabelDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(path));
  const CConnectionRecord& source = reopened.m_state.defaultSource;
  // An empty password here proves that the open further down has to use the kept credentials.
  EXPECT_EQ(source.userPassword, "");
  CAdoDatabase db;
  std::string error;
  ASSERT_TRUE(OpenSourceConnection(db, source, source.connectionString, &error)) << error;
  EXPECT_EQ(CountRows(db), 3);
  EXPECT_TRUE(messages.shown.empty());
}

// With nothing typed or kept, the quiet try is refused by the server and the question comes next.
// No dialog is registered to answer it, so the caller gets an error line that names the user and
// the source.
TEST_F(PasswordSource, AMissingPasswordFailsHeadlessWithOneLine) {
  // A precondition: with a runner left registered, the question would be answered and the test
  // would prove nothing.
  ASSERT_FALSE(DialogRegistry().Has<CSourcePasswordDlg>());
  CAdoDatabase db;
  std::string error;
  EXPECT_FALSE(OpenSourceConnection(db, record, record.connectionString, &error));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_NE(error.find("\"labels\""), std::string::npos) << error;
  EXPECT_NE(error.find("Database=labels"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_TRUE(messages.shown.empty());

  // The record selection of a print takes the same road and fails the job with that line.
  CSelectRecordsDlg select;
  // The range is a valid one for three rows, so only the login can make this selection fail.
  select.SetSource(&record, record.connectionString, "t", "1-2", nullptr, 0);
  std::string selectError;
  EXPECT_FALSE(select.SelectWithoutWindow(selectError));
  EXPECT_EQ(selectError, error);
}

// The order of the cases matters. Cancelling and a wrong password must leave nothing kept, or the
// next case would not be asked; the right password comes last because it is stored and ends the
// asking.
TEST_F(PasswordSource, AMissingPasswordIsAskedForAndKept) {
  struct Case {
    const char* answer;
    bool ok;
    bool opens;
  } cases[] = {{"", false, false}, {"wrong", true, false}, {"labels-pw", true, true}};
  for (const Case& c : cases) {
    int asked = 0;
    // The runner stands in for the window: it fills in the password and returns whether the user
    // confirmed. It lives for one pass of the loop.
    CScopedDialogRunner<CSourcePasswordDlg> runner([&](CSourcePasswordDlg& dlg) {
      ++asked;
      EXPECT_EQ(dlg.m_userId, "labels");
      EXPECT_NE(dlg.m_source.find("Database=labels"), std::string::npos);
      dlg.m_password = c.answer;
      return c.ok;
    });
    CAdoDatabase db;
    {
      // The wrong password fails in the second open, which OpenSourceConnection does not silence
      // itself.
      QuietDatabaseErrors quiet;
      EXPECT_EQ(OpenSourceConnection(db, record, record.connectionString), c.opens) << c.answer;
    }
    EXPECT_EQ(asked, 1) << c.answer;
    // A password is kept exactly when the source opened.
    EXPECT_EQ(record.FindPassword().has_value(), c.opens) << c.answer;
  }
  // Kept: asked no more.
  CScopedDialogRunner<CSourcePasswordDlg> never([](CSourcePasswordDlg&) {
    // Any call fails the test, so the open below must succeed with the stored password alone.
    ADD_FAILURE() << "asked again";
    return false;
  });
  CAdoDatabase db;
  ASSERT_TRUE(OpenSourceConnection(db, record, record.connectionString));
  EXPECT_EQ(CountRows(db), 3);
}

// The sample database of kind 0 is made in a fresh program folder and opens with the string that kind gives.
TEST(SampleDatabase, AFreshProgramFolderOpensAndReadsIt) {
  TempFolder temp;
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CConnectionRecord record;
  record.kind = connectionSampleDatabase;
  record.userId = "Admin";
  std::string connect, implied;
  ASSERT_EQ(DatabaseSettingsPS(record, 0).BuildConnectionString(connect, implied), 1);
  // Building the connection string also fills in the record's file path, joined with a backslash.
  EXPECT_EQ(record.filePath, temp / "home" + "\\Sample.mdb");
  CAdoDatabase db;
  std::string error;
  ASSERT_TRUE(OpenSourceConnection(db, record, connect, &error)) << error;
  CAdoRecordset rs(&db);
  // Sorting by ProductID fixes which row comes first, so the field values below are predictable.
  ASSERT_TRUE(rs.Open("SELECT ProductCode, Description, Weight FROM Products ORDER BY ProductID", 1));
  EXPECT_EQ(rs.GetRecordCount(), 5u);
  std::string code, text;
  EXPECT_TRUE(rs.GetFieldText("ProductCode", code));
  EXPECT_EQ(code, "501234567890");
  // Fields can be read by position as well as by name. Positions count from 0, so 1 is
  // Description.
  EXPECT_TRUE(rs.GetFieldText(1, text));
  EXPECT_EQ(text, "Widget, small");
  // The same recordset is opened again, now with mode 2, which takes a table name instead of a
  // query.
  ASSERT_TRUE(rs.Open("Products", 2));
  EXPECT_EQ(rs.GetRecordCount(), 5u);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zt
