// A caller's struct bound to the records of a real SQLite file: filled on every move, written on update.
#include "platform/database/ado_record_binding.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Has one member of each kind that BoundTarget lists, so every conversion is exercised in both
// directions.
struct Item {
  long id = 0;
  std::string name;
  int qty = 0;
  unsigned long stock = 0;
  CurrencyValue price;
  DateValue made;
  bool ok = false;
  double weight = 0;
  AdoVariant data;
};

// The slots point into the item and not into the binding, so returning the binding by value leaves
// them right.
CAdoRecordBinding BindItem(Item& item) {
  return CAdoRecordBinding(item, {{"id", &Item::id},
                                  {"name", &Item::name},
                                  {"qty", &Item::qty},
                                  {"stock", &Item::stock},
                                  {"price", &Item::price},
                                  {"made", &Item::made},
                                  {"ok", &Item::ok},
                                  {"weight", &Item::weight},
                                  {"data", &Item::data}});
}

// Reads the file through its own read-only handle, so the tests see what was really stored and not
// what the recordset remembers. Rows are joined with "|", a null reads as NULL, and "<error>"
// remains when the file or the statement cannot be opened.
std::string Column(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out = "<error>";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      out.clear();
      while (sqlite3_step(st) == SQLITE_ROW) {
        if (!out.empty()) out += "|";
        const unsigned char* text = sqlite3_column_text(st, 0);
        out += text ? reinterpret_cast<const char*>(text) : "NULL";
      }
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(st);
  }
  // SQLite wants the handle closed even after a failed open.
  sqlite3_close(db);
  return out;
}

class RecordBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder / "stock.db";
    testing::ExecSql(path,
                     "CREATE TABLE items (id INTEGER, name TEXT, qty SMALLINT, stock INTEGER, price CURRENCY, "
                     "made DATETIME, ok BOOLEAN, weight DOUBLE, data BLOB);"
                     "INSERT INTO items VALUES (1, 'Widget', 5, 50, 2.5, '2024-03-01 08:30:00', 1, 0.25, x'0102'),"
                     "(2, 'Gadget', 2, 20, NULL, NULL, 0, NULL, NULL);");
    // Must come before Open, which passes the access on; the default is read only and the update
    // tests write.
    db.SetAccess(SourceAccess::kReadWrite);
    ASSERT_TRUE(db.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path));
    records = CAdoRecordset(&db);
    // Mode 2 takes the text as a table name, not as a statement.
    ASSERT_TRUE(records.Open("items", 2));
  }

  // Members are destroyed in reverse order, so records and db are gone before the folder in which
  // their file lies.
  testing::TempFolder folder;
  std::string path;
  CAdoDatabase db;
  CAdoRecordset records;
  // Declared before scoped, which is built from it and so has to be destroyed first.
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
};

TEST_F(RecordBinding, TheStructFollowsTheCurrentRecord) {
  Item item;
  CAdoRecordBinding binding = BindItem(item);
  // Binding fills the struct at once from the current record, with no move needed.
  ASSERT_TRUE(records.BindRecord(binding));
  EXPECT_EQ(item.id, 1);
  EXPECT_EQ(item.name, "Widget");
  EXPECT_EQ(item.qty, 5);
  EXPECT_EQ(item.stock, 50u);
  // Currency is an integer count of ten-thousandths, so 2.5 is held as 25000.
  EXPECT_EQ(item.price.value, 25000);
  EXPECT_EQ(item.price.status, ValueStatus::valid);
  EXPECT_EQ(FormatVariantDate(item.made.date, ""), "2024-03-01 08:30:00");
  EXPECT_TRUE(item.ok);
  EXPECT_EQ(item.weight, 0.25);
  EXPECT_EQ(item.data.bytes, (std::vector<uint8_t>{1, 2}));
  // The move itself refills the struct; no getter is called.
  records.MoveNext();
  EXPECT_EQ(item.id, 2);
  EXPECT_EQ(item.name, "Gadget");
  EXPECT_EQ(item.price.status, ValueStatus::null);
  EXPECT_EQ(item.made.status, ValueStatus::null);
  EXPECT_FALSE(item.ok);
  // A double has no null state, so the null weight reads as 0, while the variant below keeps
  // VT_NULL.
  EXPECT_EQ(item.weight, 0);
  EXPECT_EQ(item.data.vt, VT_NULL);
  // A search moves the current record too, so the struct must follow it back to the first one.
  ASSERT_TRUE(records.FindFirst("name = 'Widget'"));
  EXPECT_EQ(item.id, 1);
}

TEST_F(RecordBinding, UpdateWritesTheMembersTheCallerChanged) {
  Item item;
  CAdoRecordBinding binding = BindItem(item);
  ASSERT_TRUE(records.BindRecord(binding));
  ASSERT_TRUE(records.Edit());
  item.name = "Sprocket";
  // Only the number is assigned; the status is still valid from the read, so the new date is
  // written and not a null.
  item.made.date = *MakeVariantDate(2025, 1, 2, 3, 4, 5);
  // a field set directly during the same change is kept: the struct did not change it
  ASSERT_TRUE(records.SetField("qty", 42));
  ASSERT_TRUE(records.Update());
  EXPECT_EQ(Column(path, "SELECT name || ',' || qty || ',' || made FROM items WHERE id = 1"),
            "Sprocket,42,2025-01-02 03:04:05");
  EXPECT_EQ(item.qty, 42);  // read again from the record written
  // without a pending change nothing is written
  item.name = "Lost";
  EXPECT_TRUE(records.Update());
  EXPECT_EQ(Column(path, "SELECT name FROM items WHERE id = 1"), "Sprocket");
}

TEST_F(RecordBinding, AddNewWritesEveryMemberAndTheRecordReadsBackTheSame) {
  Item written;
  written.id = 7;
  written.name = "Caf\u00E9";  // program text
  written.qty = -3;
  // Above 2147483647, the largest signed 32-bit value, so a signed conversion on the way would
  // return another number.
  written.stock = 4000000000u;
  // Stands for -12.3456, which checks the sign and all four decimal places.
  written.price = {-123456, ValueStatus::valid};
  written.made = {*MakeVariantDate(1999, 12, 31, 23, 59, 58), ValueStatus::valid};
  written.ok = true;
  written.weight = 1e-3;
  written.data = AdoVariant{VT_ARRAY | VT_UI1};
  // The zero byte shows that the data goes by its length and does not end at the first zero.
  written.data.bytes = {0, 255, 7};
  CAdoRecordBinding source = BindItem(written);
  ASSERT_TRUE(records.AddNew(source));
  // The accented letter takes two bytes in UTF-8, C3 and A9, which are compared as they lie in the
  // file.
  EXPECT_EQ(Column(path, "SELECT name FROM items WHERE id = 7"), "Caf\xC3\xA9");

  Item read;
  CAdoRecordBinding binding = BindItem(read);
  ASSERT_TRUE(records.BindRecord(binding));  // the new record is the current one
  EXPECT_EQ(read.id, 7);
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.qty, -3);
  EXPECT_EQ(read.stock, 4000000000u);
  EXPECT_EQ(read.price.value, -123456);
  EXPECT_EQ(read.made.date, written.made.date);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.weight, 1e-3);
  EXPECT_EQ(read.data.bytes, written.data.bytes);
}

// The same unknown field fails in two ways: BindRecord throws to its caller, while AddNew gives
// false.
TEST_F(RecordBinding, AFieldTheRecordsLackIsAnErrorOfTheCaller) {
  struct Other {
    long missing = 0;
  } other;
  CAdoRecordBinding binding(other, {{"missing", &Other::missing}});
  EXPECT_THROW(records.BindRecord(binding), CComError);
  EXPECT_FALSE(records.AddNew(binding));
  // Still the two records of SetUp, so the refused AddNew left no row behind.
  EXPECT_EQ(Column(path, "SELECT COUNT(*) FROM items"), "2");
  // Has no connection and was not opened, so binding fails although the field names would fit the
  // table.
  CAdoRecordset closed;
  Item item;
  CAdoRecordBinding itemBinding = BindItem(item);
  EXPECT_THROW(closed.BindRecord(itemBinding), CComError);
}

TEST_F(RecordBinding, ARecordsetOpenedFromXmlFillsTheStructToo) {
  ASSERT_TRUE(records.SaveAsXml(folder / "items.xml"));
  // Built without a database, so what it reads can come only from the saved XML.
  CAdoRecordset saved;
  ASSERT_TRUE(saved.OpenXml(folder / "items.xml"));
  Item item;
  CAdoRecordBinding binding = BindItem(item);
  ASSERT_TRUE(saved.BindRecord(binding));
  EXPECT_EQ(item.name, "Widget");
  saved.MoveNext();
  EXPECT_EQ(item.name, "Gadget");
  EXPECT_EQ(item.qty, 2);
}

}  // namespace
}  // namespace zt
