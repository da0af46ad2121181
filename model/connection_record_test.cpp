/*
 * Pins the byte form of connection records and database links, and checks what reading, copying
 * and resetting leave behind. Store and Load run Write and Read over a byte vector, so a test can
 * compare exact bytes as well as values. Load also expects no bytes to remain, which catches a
 * field that is written but not read.
 */
#include "model/connection_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/database_link.h"
#include "platform/core/archive.h"

namespace zt {
namespace {

// Takes a non-const reference because CDatabaseLink::Write stamps its version into the link.
template <class T>
std::vector<uint8_t> Store(T& record) {
  std::vector<uint8_t> bytes;
  CArchive ar(CArchive::store, bytes);
  record.Write(ar);
  return bytes;
}

// Needs a fresh record, since Read appends to the lists already held.
template <class T>
void Load(T& record, const std::vector<uint8_t>& bytes) {
  CArchive ar(CArchive::load, std::span<const uint8_t>(bytes));
  record.Read(ar);
  EXPECT_EQ(ar.Remaining(), 0u);
}

// Four bytes, lowest first: 1000 gives E8 03 00 00.
std::vector<uint8_t> I32(int32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

TEST(ConnectionRecord, DefaultRecordLayout) {
  CConnectionRecord r;
  std::vector<uint8_t> expected;
  auto put = [&](std::vector<uint8_t> b) { expected.insert(expected.end(), b.begin(), b.end()); };
  put(I32(0));
  // One zero length byte for each of the five empty strings from filePath to the password.
  put({0, 0, 0, 0, 0});
  put(I32(0));
  put(I32(0));
  put(I32(0));
  put({0, 0, 0, 0, 0});
  // fieldTextInUse is the one number that is not 0 by default.
  put(I32(1));
  put({0});
  // The counts of the two empty lists, four bytes each.
  put(I32(0));
  put(I32(0));
  EXPECT_EQ(Store(r), expected);
  CConnectionRecord back;
  Load(back, expected);
  EXPECT_EQ(back, r);
}

TEST(ConnectionRecord, FieldOrderOfTheArchiveForm) {
  CConnectionRecord r;
  // The values differ from field to field, so two fields swapped in Write or Read would show.
  r.kind = 9;
  r.filePath = "a";
  r.dataSourceName = "b";
  r.connectionText = "c";
  r.userId = "d";
  r.userPassword = "e";
  r.readOnly = 2;
  r.reserved = 3;
  r.recordSource = 4;
  r.tableName = "f";
  r.sqlText = "g";
  r.connectionString = "h";
  r.impliedTable = "i";
  r.fieldName = "j";
  r.fieldTextInUse = 5;
  r.fieldText = "k";
  r.reservedList = {"l"};
  r.fieldNames = {"m", "n"};
  // Older files hold the password ("e"); it is read, but written empty.
  auto layout = [](const std::string& password) {
    std::vector<uint8_t> bytes = I32(9);
    // A short string is a length byte followed by its characters, so "a" is 1, 'a'.
    for (char c : std::string("abcd")) bytes.insert(bytes.end(), {1, uint8_t(c)});
    bytes.push_back(uint8_t(password.size()));
    bytes.insert(bytes.end(), password.begin(), password.end());
    for (int v : {2, 3, 4}) {
      auto b = I32(v);
      bytes.insert(bytes.end(), b.begin(), b.end());
    }
    for (char c : std::string("fghij")) bytes.insert(bytes.end(), {1, uint8_t(c)});
    auto five = I32(5);
    bytes.insert(bytes.end(), five.begin(), five.end());
    // The text "k", then a list of one ("l") and a list of two ("m", "n"), each list led by its
    // four-byte count.
    bytes.insert(bytes.end(), {1, 'k', 1, 0, 0, 0, 1, 'l', 2, 0, 0, 0, 1, 'm', 1, 'n'});
    return bytes;
  };
  EXPECT_EQ(Store(r), layout(""));
  CConnectionRecord back;
  Load(back, layout("e"));
  EXPECT_EQ(back, r);
}

TEST(ConnectionRecord, OlderRecordsBuildTheFieldText) {
  // The name goes between the brackets with its spaces, and a blank or empty name leaves the
  // stored text as it was.
  struct Case {
    const char* fieldName;
    const char* fieldText;
    const char* result;
  } cases[] = {{"Code", "old", "[[Code]]"}, {" Code ", "", "[[ Code ]]"}, {"   ", "old", "old"}, {"", "", ""}};
  for (const auto& c : cases) {
    CConnectionRecord r;
    r.fieldTextInUse = 0;
    r.fieldName = c.fieldName;
    r.fieldText = c.fieldText;
    CConnectionRecord back;
    Load(back, Store(r));
    EXPECT_EQ(back.fieldTextInUse, 1);
    EXPECT_EQ(back.fieldText, c.result) << c.fieldName;
  }
}

TEST(ConnectionRecord, CopyAndCloneAreIndependent) {
  CConnectionRecord r;
  r.filePath = "/x.mdb";
  r.fieldNames = {"A"};
  auto clone = r.Clone();
  CConnectionRecord copy;
  copy.CopyFrom(r);
  clone->fieldNames.push_back("B");
  copy.filePath.clear();
  EXPECT_EQ(r.fieldNames.size(), 1u);
  EXPECT_EQ(r.filePath, "/x.mdb");
  r.Reset();
  EXPECT_EQ(r, CConnectionRecord());
}

TEST(ConnectionRecord, ImpossibleListCountIsTheArchiveError) {
  CConnectionRecord r;
  auto bytes = Store(r);
  for (int32_t count : {-1, 1000}) {
    auto bad = bytes;
    auto b = I32(count);
    // The record ends with the two list counts, so this overwrites the count of reservedList. Only
    // four bytes follow it, too few for 1000 entries.
    std::copy(b.begin(), b.end(), bad.end() - 8);
    CConnectionRecord back;
    CArchive ar(CArchive::load, std::span<const uint8_t>(bad));
    EXPECT_THROW(back.Read(ar), CArchiveException) << count;
  }
}

TEST(DatabaseLink, RoundTripAtVersionOne) {
  CDatabaseLink link;
  link.record.kind = 1;
  link.record.fieldNames = {"Code", "Price"};
  link.tableList = {"Items", "Prices"};
  link.fieldTableList = {"Items", "Prices"};
  auto bytes = Store(link);
  EXPECT_EQ(link.version, 1.0);
  double stored;
  std::memcpy(&stored, bytes.data(), 8);
  EXPECT_EQ(stored, 1.0);
  CDatabaseLink back;
  Load(back, bytes);
  EXPECT_EQ(back.record, link.record);
  EXPECT_EQ(back.tableList, link.tableList);
  EXPECT_EQ(back.fieldTableList, link.fieldTableList);
}

TEST(DatabaseLink, FirstFormatHasNoLists) {
  CDatabaseLink link;
  link.record.tableName = "T";
  std::vector<uint8_t> bytes(8);
  // Read looks for the lists only above 0.9, so this link ends after its record and Load still
  // finds nothing left over.
  const double v = 0.9;
  std::memcpy(bytes.data(), &v, 8);
  auto record = Store(link.record);
  bytes.insert(bytes.end(), record.begin(), record.end());
  CDatabaseLink back;
  Load(back, bytes);
  EXPECT_EQ(back.record.tableName, "T");
  EXPECT_TRUE(back.tableList.empty());
}

TEST(DatabaseLink, CloneKeepsRecordWithoutTables) {
  CDatabaseLink link;
  link.record.filePath = "p";
  link.tableList = {"A"};
  auto clone = link.Clone();
  EXPECT_EQ(clone->record.filePath, "p");
  // Clone takes only the record, while CopyFrom below also brings the tables.
  EXPECT_TRUE(clone->tableList.empty());
  CDatabaseLink copy;
  copy.CopyFrom(link);
  EXPECT_EQ(copy.tableList, link.tableList);
  copy.Reset();
  EXPECT_TRUE(copy.tableList.empty());
  EXPECT_EQ(copy.record, CConnectionRecord());
}

}  // namespace
}  // namespace zt
