// Changing records of a private PostgreSQL server's table through unixODBC, keyed by the primary key the driver
// reports, read back with psql.
#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"
#include "testsupport/private_postgres.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(RecordEditPostgres, AKeyedTableTakesChangesThatPsqlReads) {
  if (!testing::PrivatePostgres::Installed()) GTEST_SKIP() << "the PostgreSQL 15 server is not installed";
  ASSERT_TRUE(std::filesystem::exists(testing::kPostgresOdbcDriver)) << "odbc-postgresql is missing";
  testing::PrivatePostgres server;
  ASSERT_TRUE(
      server.Start("CREATE TABLE parts (id serial PRIMARY KEY, name text, qty integer, price numeric(10,2), made date, "
                   "data bytea);"
                   "INSERT INTO parts (name, qty) VALUES ('Bolt', 4), ('Nut', 7);"
                   "CREATE TABLE loose (name text); INSERT INTO loose VALUES ('Pin');"))
      << server.Error();
  // The driver by its file: the driver lists stay as the process found them (unixODBC keeps what it read).
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);

  CAdoDatabase db;
  db.SetAccess(SourceAccess::kReadWrite);
  ASSERT_TRUE(db.Open(server.ConnectionText() + ";Uid=;Pwd=;", "labels", "labels-pw"));
  CAdoRecordset parts(&db);
  ASSERT_TRUE(parts.Open("SELECT * FROM parts ORDER BY id", 1));
  EXPECT_FALSE(parts.CanUpdate());  // a statement
  ASSERT_TRUE(parts.Open("parts", 2));
  ASSERT_TRUE(parts.CanUpdate());
  ASSERT_TRUE(parts.FindFirst("name = 'Bolt'"));

  ASSERT_TRUE(parts.Edit());
  ASSERT_TRUE(parts.SetField("name", "Hex bolt"));
  ASSERT_TRUE(parts.SetField("price", CurrencyValue{12500}));
  ASSERT_TRUE(parts.SetField("made", DateValue{45322}));
  const uint8_t bytes[] = {0, 255, 39};
  ASSERT_TRUE(parts.AppendChunk("data", bytes, 3));
  ASSERT_TRUE(parts.Update()) << parts.GetLastEditError();

  // the server makes the key of a new record; it is found all the same
  ASSERT_TRUE(parts.AddNew());
  ASSERT_TRUE(parts.SetField("name", "Washer's"));
  ASSERT_TRUE(parts.SetField("qty", 9L));
  ASSERT_TRUE(parts.Update()) << parts.GetLastEditError();
  long id = 0;
  ASSERT_TRUE(parts.GetFieldLong("id", id));
  EXPECT_EQ(id, 3);

  ASSERT_TRUE(parts.FindFirst("name = 'Nut'"));
  ASSERT_TRUE(parts.Delete());
  EXPECT_EQ(parts.GetRecordCount(), 2u);
  EXPECT_TRUE(messages.shown.empty());
  db.Close();

  EXPECT_EQ(
      server.Psql("SELECT id || '|' || name || '|' || coalesce(price::text, '-') || '|' || "
                  "coalesce(made::text, '-') || '|' || coalesce(encode(data, 'hex'), '-') FROM parts ORDER BY id"),
      "1|Hex bolt|1.25|2024-01-31|00ff27\n3|Washer's|-|-|-\n");

  ASSERT_TRUE(db.Open(server.ConnectionText() + ";Uid=;Pwd=;", "labels", "labels-pw"));
  CAdoRecordset loose(&db);
  ASSERT_TRUE(loose.Open("loose", 2));
  EXPECT_FALSE(loose.CanUpdate());
  EXPECT_FALSE(loose.Edit());
  EXPECT_FALSE(loose.Delete());
  EXPECT_EQ(server.Psql("SELECT name FROM loose"), "Pin\n");
}

}  // namespace
}  // namespace zt
