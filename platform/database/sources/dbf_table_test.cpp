#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstring>

#include "platform/database/sources/file_source_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

std::string DbaseSource(const std::string& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE Files;DBQ=" + folder +
         ";DefaultDir=" + folder + ";DriverId=533;\"";
}

std::string FoxProSource(const std::string& path) {
  return "Provider=VFPOLEDB.1;Data Source=" + path + ";ID=;Password=;";
}

struct Field {
  const char* name;
  char type;
  int width;
  int decimals;
};

const Field kFields[] = {{"NAME", 'C', 10, 0}, {"QTY", 'N', 5, 0},   {"PRICE", 'F', 8, 2},
                         {"OK", 'L', 1, 0},    {"MADE", 'D', 8, 0},  {"ID", 'I', 4, 0},
                         {"COST", 'Y', 8, 0},  {"STAMP", 'T', 8, 0}, {"WEIGHT", 'B', 8, 0}};

void Put32(std::string& record, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

void Put64(std::string& record, size_t at, int64_t v) {
  for (int i = 0; i < 8; ++i) record[at + i] = static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
}

// A whole record laid out as the file holds it, for the binary types that the attribute writers cannot write.
std::string Record(const char* name, const char* qty, const char* price, char ok, const char* made, int32_t id,
                   int64_t cost, int32_t julianDay, int32_t ms, double weight) {
  std::string r(1, ' ');
  auto text = [&](const char* v, int width) {
    std::string f(v);
    f.resize(static_cast<size_t>(width), ' ');
    r += f;
  };
  text(name, 10);
  std::string q(qty);
  r += std::string(5 - q.size(), ' ') + q;
  std::string p(price);
  r += std::string(8 - p.size(), ' ') + p;
  r += ok;
  text(made, 8);
  size_t at = r.size();
  r.resize(at + 28);
  Put32(r, at, id);
  Put64(r, at + 4, cost);
  Put32(r, at + 12, julianDay);
  Put32(r, at + 16, ms);
  int64_t bits;
  std::memcpy(&bits, &weight, sizeof bits);
  Put64(r, at + 20, bits);
  return r;
}

void WriteItems(const std::string& path) {
  DBFHandle h = DBFCreateEx(path.c_str(), "LDID/201");  // Windows-1251
  ASSERT_NE(h, nullptr);
  for (const auto& f : kFields) ASSERT_GE(DBFAddNativeFieldType(h, f.name, f.type, f.width, f.decimals), 0);
  std::string first = Record("\xCF\xF0\xE8\xE2\xE5\xF2", "12", "3.25", 'T', "20231224", -7, 123456, 2460303,
                             (13 * 3600 + 5 * 60 + 9) * 1000, 2.5);
  ASSERT_TRUE(DBFWriteTuple(h, 0, first.data()));
  std::string deleted = Record("gone", "1", "1.00", 'F', "20000101", 1, 1, 2451545, 0, 1);
  ASSERT_TRUE(DBFWriteTuple(h, 1, deleted.data()));
  ASSERT_TRUE(DBFMarkRecordDeleted(h, 1, 1));
  // the third record: binary fields zero, as a new FoxPro record has them; nulls by the attribute writers and
  // the date written directly
  std::string third = Record("x", "", "", ' ', "", 0, 0, 0, 0, 0);
  ASSERT_TRUE(DBFWriteTuple(h, 2, third.data()));
  ASSERT_TRUE(DBFWriteStringAttribute(h, 2, 0, ""));
  ASSERT_TRUE(DBFWriteNULLAttribute(h, 2, 1));
  ASSERT_TRUE(DBFWriteNULLAttribute(h, 2, 2));
  ASSERT_TRUE(DBFWriteNULLAttribute(h, 2, 3));
  char date[] = "19991231";
  ASSERT_TRUE(DBFWriteAttributeDirectly(h, 2, 4, date));
  DBFClose(h);
}

TEST(DbfTable, DecodesEveryTypeAndSkipsDeletedRecords) {
  zt::testing::TempFolder folder;
  WriteItems(folder / "items.dbf");
  for (const std::string& connect : {DbaseSource(folder.path()), FoxProSource(folder.path())}) {
    auto read = zt::testing::ReadSource(connect, "items");
    ASSERT_TRUE(read.opened) << read.message;
    EXPECT_EQ(read.names,
              (std::vector<std::string>{"NAME", "QTY", "PRICE", "OK", "MADE", "ID", "COST", "STAMP", "WEIGHT"}));
    EXPECT_EQ(read.types, (std::vector<int16_t>{adVarWChar, adInteger, adDouble, adBoolean, adDate, adInteger,
                                                adCurrency, adDate, adDouble}));
    EXPECT_EQ(read.records,
              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82|12|3.25|T|2023-12-24 00:00:00|-7|cy:123456|"
              "2023-12-24 13:05:09|2.5\n"
              "<null>|<null>|<null>|<null>|1999-12-31 00:00:00|0|cy:0|<null>|0.\n");
  }
}

TEST(DbfTable, AnswersStatementsAndOffersTheFolder) {
  zt::testing::TempFolder folder;
  WriteItems(folder / "items.dbf");
  WriteItems(folder / "MORE.DBF");
  auto read = zt::testing::ReadSource(DbaseSource(folder.path()),
                                      "SELECT QTY FROM more WHERE MADE < '2000-01-01' OR NAME IS NOT NULL", 1);
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "12\n<null>\n");
  // the FoxPro page names a table file; its folder is the source
  read = zt::testing::ReadSource(FoxProSource(folder / "items.dbf"), "MORE");
  EXPECT_TRUE(read.opened) << read.message;
}

TEST(DbfTable, AFoxProContainerIsRefused) {
  zt::testing::TempFolder folder;
  zt::testing::WriteBytes(folder / "sales.dbc", "x");
  auto read =
      zt::testing::ReadSource("Provider=VFPOLEDB.1;Data Source=" + (folder / "sales.dbc") + ";ID=;Password=", "items");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("database container"), std::string::npos) << read.message;
  zt::testing::WriteBytes(folder / "broken.dbf", "not a table");
  read = zt::testing::ReadSource(DbaseSource(folder.path()), "broken");
  EXPECT_FALSE(read.opened);
}

}  // namespace
}  // namespace zt
