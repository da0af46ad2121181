// The data viewer on a private PostgreSQL server through unixODBC: a table with a primary key takes edits that
// psql then reads; one without a key stays read-only.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "database/view_data.h"
#include "platform/core/user_messages.h"
#include "testsupport/private_postgres.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// Edits the keyed table through the viewer and reads the result with psql, so the check does not
// rest on the viewer's own reading.
TEST(ViewDataPostgres, AKeyedTableTakesEditsThatPsqlReads) {
  if (!testing::PrivatePostgres::Installed()) GTEST_SKIP() << "the PostgreSQL 15 server is not installed";
  ASSERT_TRUE(fs::exists(testing::kPostgresOdbcDriver)) << "odbc-postgresql is missing";
  testing::PrivatePostgres server;
  ASSERT_TRUE(server.Start(
      "CREATE TABLE parts (id integer PRIMARY KEY, name text); INSERT INTO parts VALUES (1, 'Bolt'), (2, 'Nut');"
      "CREATE TABLE loose (name text); INSERT INTO loose VALUES ('Pin');"))
      << server.Error();
  const std::string& base = server.Folder();
  std::ofstream(base + "/odbcinst.ini") << "";
  // These two variables point unixODBC at the server's folder, so the machine's own driver and
  // source lists play no part.
  testing::ScopedEnv sys("ODBCSYSINI", base.c_str());
  testing::ScopedEnv ini("ODBCINI", (base + "/odbc.ini").c_str());
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);

  CConnectionRecord record;
  record.userId = "labels";
  record.userPassword = "labels-pw";
  CViewData view;
  // The appended Uid and Pwd are empty; the login is given in the record.
  view.SetSource(&record, 0, server.ConnectionText() + ";Uid=;Pwd=;", "parts", nullptr);
  ASSERT_TRUE(view.OnInitDialog());
  EXPECT_EQ(view.CountLabel(), "Number of Records : 2");
  ASSERT_TRUE(view.CanEdit());
  std::string error;
  int bolt = -1;
  // SQL promises no row order without ORDER BY, so the row is looked up by its text. The kept
  // index counts from 0, the position from 1.
  for (uint32_t i = 0; i < view.Records().GetRecordCount(); ++i) {
    view.Records().SetAbsolutePosition(static_cast<long>(i) + 1);
    std::string name;
    view.Records().GetFieldText("name", name);
    if (name == "Bolt") bolt = static_cast<int>(i);
  }
  ASSERT_GE(bolt, 0);
  // Field 1 is the name; the id in field 0 stays 1.
  ASSERT_TRUE(view.UpdateValue(bolt, 1, "Hex bolt", &error)) << error;
  ASSERT_TRUE(view.AddRecord({"3", "Washer"}, &error)) << error;
  view.OnClose();
  EXPECT_EQ(server.Psql("SELECT id || '=' || name FROM parts ORDER BY id"), "1=Hex bolt\n2=Nut\n3=Washer\n");

  CViewData loose;
  loose.SetSource(&record, 0, server.ConnectionText() + ";Uid=;Pwd=;", "loose", nullptr);
  ASSERT_TRUE(loose.OnInitDialog());
  EXPECT_EQ(loose.CountLabel(), "Number of Records : 1");
  // The record is not marked read-only, so the refusal comes from the recordset: without a key its
  // rows cannot be written back.
  EXPECT_FALSE(loose.CanEdit());
  EXPECT_FALSE(loose.UpdateValue(0, 0, "x"));
  loose.OnClose();
  EXPECT_EQ(server.Psql("SELECT name FROM loose"), "Pin\n");
}

}  // namespace
}  // namespace zt
