/*
 * Checks how dBASE and FoxPro tables, with their memo files, come out of the database layer. Each
 * test builds its files in a temporary folder, some through Shapelib and others byte by byte where
 * the layout itself is the subject, then opens the folder through a dBASE or FoxPro connection
 * string. The results are compared as column names, ADO types and printed records, or as variants
 * where bytes and nulls must be told apart. Damaged input is expected to be refused with a message
 * that names the cause. Field lists, record bytes and memo block numbers depend on each other, so
 * a change in one usually needs the others recomputed.
 */
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstring>
#include <fstream>

#include "platform/database/sources/dbase_files_testing.h"
#include "platform/database/sources/file_source_testing.h"
#include "platform/database/sources/foxpro_files_testing.h"
#include "platform/graphics/bitmap.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::Be32;
using testing::Dbase7Double;
using testing::Dbase7Long;
using testing::Le32;

// The folder goes in twice, as DBQ and as DefaultDir, inside the quoted Extended Properties, so
// the inner semicolons stay part of that one value. The table name is not here; it is given when
// the table is opened.
std::string DbaseSource(const std::string& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE Files;DBQ=" + folder +
         ";DefaultDir=" + folder + ";DriverId=533;\"";
}

// The path may be a folder or a file in it: the tests pass a folder, a .dbf and a .dbc, and expect
// the last to be refused.
std::string FoxProSource(const std::string& path) {
  return "Provider=VFPOLEDB.1;Data Source=" + path + ";ID=;Password=;";
}

struct Field {
  const char* name;
  char type;
  int width;
  int decimals;
};

// One column for each native type the first tests cover. The order and widths must match Record(),
// which writes the bytes without consulting this list: the widths add up to 60, and the deletion
// flag makes a record of 61 bytes.
const Field kFields[] = {{"NAME", 'C', 10, 0}, {"QTY", 'N', 5, 0},   {"PRICE", 'F', 8, 2},
                         {"OK", 'L', 1, 0},    {"MADE", 'D', 8, 0},  {"ID", 'I', 4, 0},
                         {"COST", 'Y', 8, 0},  {"STAMP", 'T', 8, 0}, {"WEIGHT", 'B', 8, 0}};

// Stores the low byte first. The cast to unsigned keeps the shift free of sign bits, so -7 becomes
// F9 FF FF FF. The string must already reach at + 4, since indexing does not grow it.
void Put32(std::string& record, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

void Put64(std::string& record, size_t at, int64_t v) {
  for (int i = 0; i < 8; ++i) record[at + i] = static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
}

// A whole record laid out as the file holds it, for the binary types that the attribute writers cannot write.
std::string Record(const char* name, const char* qty, const char* price, char ok, const char* made, int32_t id,
                   int64_t cost, int32_t julianDay, int32_t ms, double weight) {
  // The first byte of a dbf record is its deletion flag; a space means the record is live.
  std::string r(1, ' ');
  // Character and date fields are filled with spaces on the right. The resize would also cut a
  // longer value, so the columns after it keep their places.
  auto text = [&](const char* v, int width) {
    std::string f(v);
    f.resize(static_cast<size_t>(width), ' ');
    r += f;
  };
  text(name, 10);
  std::string q(qty);
  // Numbers are right-aligned: "12" becomes three spaces and "12". The text must not be longer
  // than the field, because 5 - q.size() is unsigned and would wrap to a huge count.
  r += std::string(5 - q.size(), ' ') + q;
  std::string p(price);
  r += std::string(8 - p.size(), ' ') + p;
  r += ok;
  text(made, 8);
  // The text columns end at byte 33. The 28 bytes added here are ID 4, COST 8, STAMP 4 + 4 and
  // WEIGHT 8, which gives the offsets 0, 4, 12 and 20 used below.
  size_t at = r.size();
  r.resize(at + 28);
  Put32(r, at, id);
  Put64(r, at + 4, cost);
  // A FoxPro datetime is two 32-bit integers, the Julian day number and then the milliseconds
  // since midnight.
  Put32(r, at + 12, julianDay);
  Put32(r, at + 16, ms);
  // The double's bit pattern is copied into an integer so that Put64 can write it low byte first
  // like the other fields.
  int64_t bits;
  std::memcpy(&bits, &weight, sizeof bits);
  Put64(r, at + 20, bits);
  return r;
}

// Writes a live record, a deleted one and one made mostly of nulls. The ASSERT macros only leave
// this function, which is why it returns void; a test that calls it goes on after a failure here
// and then fails when it reads.
void WriteItems(const std::string& path) {
  DBFHandle h = DBFCreateEx(path.c_str(), "LDID/201");  // Windows-1251
  ASSERT_NE(h, nullptr);
  for (const auto& f : kFields) ASSERT_GE(DBFAddNativeFieldType(h, f.name, f.type, f.width, f.decimals), 0);
  // Day 2460303 is 2023-12-24 and the milliseconds come to 47,109,000, or 13:05:09. The cost is
  // the raw integer of a currency field, which counts ten-thousandths, so 123456 stands for
  // 12.3456.
  std::string first = Record("\xCF\xF0\xE8\xE2\xE5\xF2", "12", "3.25", 'T', "20231224", -7, 123456, 2460303,
                             (13 * 3600 + 5 * 60 + 9) * 1000, 2.5);
  ASSERT_TRUE(DBFWriteTuple(h, 0, first.data()));
  std::string deleted = Record("gone", "1", "1.00", 'F', "20000101", 1, 1, 2451545, 0, 1);
  ASSERT_TRUE(DBFWriteTuple(h, 1, deleted.data()));
  // Sets the flag byte of a record that is otherwise complete, so only the flag can keep "gone"
  // out of the results.
  ASSERT_TRUE(DBFMarkRecordDeleted(h, 1, 1));
  // the third record: binary fields zero, as a new FoxPro record has them; nulls by the attribute writers and
  // the date written directly
  std::string third = Record("x", "", "", ' ', "", 0, 0, 0, 0, 0);
  ASSERT_TRUE(DBFWriteTuple(h, 2, third.data()));
  // The tuple has to be written first: these calls overwrite single fields of the record it
  // created, and a later tuple would undo them.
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
  // The same file is read through both providers, and the results must not differ.
  for (const std::string& connect : {DbaseSource(folder.path()), FoxProSource(folder.path())}) {
    auto read = zt::testing::ReadSource(connect, "items");
    ASSERT_TRUE(read.opened) << read.message;
    EXPECT_EQ(read.names,
              (std::vector<std::string>{"NAME", "QTY", "PRICE", "OK", "MADE", "ID", "COST", "STAMP", "WEIGHT"}));
    // The decimals choose between the numeric types: QTY has none and is an integer, PRICE has two
    // and is numeric. D and T columns both come out as adDate.
    EXPECT_EQ(read.types, (std::vector<int16_t>{adVarWChar, adInteger, adNumeric, adBoolean, adDate, adInteger,
                                                adCurrency, adDate, adDouble}));
    // The name's six Windows-1251 bytes come back as twelve bytes of UTF-8, by the code page mark
    // in the header. In the last record the zeros of ID, COST and WEIGHT are values, while a
    // datetime of day 0 is null.
    EXPECT_EQ(read.records,
              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82|12|3.25|T|2023-12-24 00:00:00|-7|cy:123456|"
              "2023-12-24 13:05:09|2.5\n"
              "<null>|<null>|<null>|<null>|1999-12-31 00:00:00|0|cy:0|<null>|0.\n");
  }
}

// A narrow numeric field holds text, and text can spell numbers no integer holds: those print as written; a field
// of stars holds none.
TEST(DbfTable, NumbersThatAreNoValueOfTheirColumnReadAsWritten) {
  zt::testing::TempFolder folder;
  DBFHandle h = DBFCreateEx((folder / "odd.dbf").c_str(), "LDID/87");
  ASSERT_NE(h, nullptr);
  ASSERT_GE(DBFAddNativeFieldType(h, "QTY", 'N', 5, 0), 0);
  ASSERT_GE(DBFAddNativeFieldType(h, "BIG", 'N', 9, 0), 0);
  ASSERT_GE(DBFAddNativeFieldType(h, "PRICE", 'F', 8, 2), 0);
  // The widths are 5, 9 and 8, so each text fits its column. 1e999 is too large even for a double,
  // 9e9 only for a 32-bit integer, and 12.50 is a plain number that an integer column cannot hold.
  const char* rows[][3] = {{"inf", "-inf", "inf"},   {"1e999", "-1e999", "1e999"}, {"nan", "9e99", "-nan"},
                           {"9e9", "-3e9", "-1e99"}, {"-99", "-99999999", "12.50"}, {"12.50", "*********", "*****.**"}};
  for (int r = 0; r < 6; ++r)
    for (int f = 0; f < 3; ++f) {
      std::string value = rows[r][f];
      // Written directly because the numeric writers would format a number, and these cells need
      // their exact characters.
      ASSERT_TRUE(DBFWriteAttributeDirectly(h, r, f, value.data())) << value;
    }
  DBFClose(h);
  auto read = zt::testing::ReadSource(DbaseSource(folder.path()), "odd");
  ASSERT_TRUE(read.opened) << read.message;
  // The types follow the declared width and decimals, not the contents: nine digits reach at most
  // 999,999,999, which a 32-bit integer holds.
  EXPECT_EQ(read.types, (std::vector<int16_t>{adInteger, adInteger, adNumeric}));
  // -1e99 in PRICE is a finite double, so it is a value of its numeric column and prints in the
  // number format as -1.e+99. The same kind of text in an integer column, such as 9e99, prints
  // unchanged.
  EXPECT_EQ(read.records,
            "inf|-inf|inf\n"
            "1e999|-1e999|1e999\n"
            "nan|9e99|-nan\n"
            "9e9|-3e9|-1.e+99\n"
            "-99|-99999999|12.50\n"
            "12.50|<null>|<null>\n");
}

TEST(DbfTable, AnswersStatementsAndOffersTheFolder) {
  zt::testing::TempFolder folder;
  WriteItems(folder / "items.dbf");
  // The capitals in the name and the extension matter: the statement below asks for "more" and
  // must still find this file.
  WriteItems(folder / "MORE.DBF");
  // Each side of the OR lets one record through. The first has MADE in 2023 but a name, the third
  // has no name but MADE 1999-12-31, so the answers are 12 and null. The deleted record has a name
  // as well and must still stay out.
  auto read = zt::testing::ReadSource(DbaseSource(folder.path()),
                                      "SELECT QTY FROM more WHERE MADE < '2000-01-01' OR NAME IS NOT NULL", 1);
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "12\n<null>\n");
  // the FoxPro page names a table file; its folder is the source
  read = zt::testing::ReadSource(FoxProSource(folder / "items.dbf"), "MORE");
  EXPECT_TRUE(read.opened) << read.message;
}

// Two sources that must fail to open rather than read as empty: a FoxPro database container,
// refused by a message of its own, and a .dbf too short to hold a header.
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

// Rounds the length up to a multiple of size and fills with zero bytes: 601 bytes at 512 become
// 1024. A length that is already a multiple, zero included, stays as it is.
std::string Padded(std::string bytes, size_t size) {
  bytes.resize((bytes.size() + size - 1) / size * size, '\0');
  return bytes;
}

// A table "t" of one record: NAME (C 4) and NOTE, the memo field, holding the given bytes; version is the table's
// first byte, which tells dBASE III, dBASE IV and FoxPro apart.
void WriteMemoTable(const std::string& path, unsigned char version, char type, int width, const std::string& note) {
  DBFHandle h = DBFCreateEx(path.c_str(), "LDID/201");  // Windows-1251
  ASSERT_NE(h, nullptr);
  ASSERT_GE(DBFAddNativeFieldType(h, "NAME", 'C', 4, 0), 0);
  ASSERT_GE(DBFAddNativeFieldType(h, "NOTE", type, width, 0), 0);
  // The record is written as raw bytes, so a note of another length would leave the record out of
  // step with the header's field widths.
  ASSERT_EQ(note.size(), static_cast<size_t>(width));
  std::string record = " abcd" + note;
  ASSERT_TRUE(DBFWriteTuple(h, 0, record.data()));
  DBFClose(h);
  // The version byte is patched after DBFClose, when Shapelib has finished writing the header.
  // Opening for both input and output keeps the contents; output alone would truncate the table.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.put(static_cast<char>(version));
}

// A small PNG, as a picture field would hold it.
std::string SmallPng() {
  // Red changes with x and green with y, so all six pixels differ and a swapped or shifted image
  // would show. Pixel (2, 1) is (80, 100, 7), which the picture test checks.
  Bitmap b(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) b.SetPixel(x, y, Color(static_cast<uint8_t>(40 * x), static_cast<uint8_t>(100 * y), 7));
  std::vector<uint8_t> png;
  // A function that returns a value cannot use ASSERT, so a failed encoding is only recorded here.
  EXPECT_TRUE(b.Encode("image/png", png));
  return std::string(png.begin(), png.end());
}

// When the table does not open, only message is filled and the other members keep their defaults,
// so opened has to be checked first.
struct NoteRead {
  bool opened = false;
  std::string message;
  int16_t type = 0;
  std::optional<AdoVariant> value;  // the NOTE of the record; nothing when there is no record
  std::vector<uint8_t> chunk;       // the NOTE as a picture reader takes it
};

NoteRead ReadNote(const std::string& connect) {
  CRecordingMessages messages;
  // The scope has to be in place before the database is opened, so that a refusal is recorded in
  // messages and can be returned as text.
  ScopedUserMessages scope(messages);
  NoteRead out;
  CAdoDatabase db;
  CAdoRecordset rs(&db);
  if (!db.Open(connect) || !rs.Open("t", 2)) {
    for (const auto& m : messages.shown) out.message += m.text;
    return out;
  }
  out.opened = true;
  CAdoFieldInfo info;
  // Column 1 is NOTE, after NAME in column 0, as WriteMemoTable lays them out.
  rs.GetFieldInfoByIndex(1, &info);
  out.type = info.type;
  rs.MoveFirst();
  if (rs.IsEof()) return out;
  AdoVariant v;
  EXPECT_TRUE(rs.GetFieldVariant(1, v));
  out.value = v;
  // The chunk is fetched for null and text notes too, and the call is expected to succeed for them
  // as well.
  EXPECT_TRUE(rs.GetChunk(1, out.chunk));
  return out;
}

const char kBox1251[] = "\xDF\xF9\xE8\xEA";  // a Cyrillic word in Windows-1251
// The same word in UTF-8, eight bytes for four letters. Lengths stored in memo blocks count the
// four Windows-1251 bytes, while expected values use this form.
const char kBoxUtf8[] = "\xD0\xAF\xD1\x89\xD0\xB8\xD0\xBA";

// Builds one memo file of each format, with good and bad blocks side by side, then points a
// one-record table at a single block per case. The block numbers in the case table depend on how
// the files are put together here.
TEST(DbfTable, ReadsMemoAndPictureFieldsFromTheMemoFile) {
  const std::string png = SmallPng();
  ASSERT_FALSE(png.empty());
  // The explicit length is needed because the first byte is zero. It also takes in the literal's
  // closing zero as the thirteenth byte, so a reader that trims trailing zeros would fail the
  // comparison.
  const std::string binary("\x00\x01\x1A\x1A\xFF binary", 13);  // end marks of dBASE III text inside

  // dBASE III: 512-byte blocks, text ended by 1A 1A; the memo at block 1 runs into block 2, another follows
  std::string longText = std::string(kBox1251) + std::string(590, 'x') + "\r\nend";
  // The long text is 4 + 590 + 5 = 599 bytes, 601 with its end marks, so it fills blocks 1 and 2
  // and "other" starts at byte 1536, which is block 3.
  std::string dbt3 = Padded(Le32(4), 512) + Padded(longText + "\x1A\x1A", 512) + "other\x1A\x1A";
  std::string longUtf8 = std::string(kBoxUtf8) + std::string(590, 'x') + "\r\nend";
  // dBASE IV: 64-byte blocks (header bytes 20-21), each block FF FF 08 00 and a length counting those 8 bytes
  std::string header4 = Le32(20) + std::string(16, '\0') + std::string("\x40\x00", 2);
  // The length is passed in separately so that a case can give a false one. The ZZZZ after the
  // data would appear in the result if a reader took the padding instead of stopping at the
  // length.
  auto block4 = [](const std::string& data, uint32_t length) {
    return Padded(std::string("\xFF\xFF\x08\x00", 4) + Le32(length) + data + "ZZZZ", 64);
  };
  // The 512-byte header takes up eight blocks of 64, so the first memo is block 8. Block 10 starts
  // at byte 640 of 768, which makes its claimed length of 1000 run past the end.
  std::string dbt4 = Padded(header4, 512) + block4(std::string(kBox1251) + " four", 8 + 9) +  // block 8
                     block4(binary, 8 + 13) +                                                 // block 9
                     block4("runs past the end", 1000) +                                      // block 10
                     Padded("no block mark", 64);                                             // block 11
  // FoxPro: big-endian header with the block size at bytes 6-7, blocks of type and length
  std::string fpt = Padded(Be32(0) + std::string(2, '\0') + std::string("\x00\x40", 2), 512);
  // Returns the number of the block it appends, worked out before the file grows. This holds only
  // while the file's size is a multiple of 64, which the padding keeps true; the first call gives
  // 512 / 64 = 8.
  auto addFpt = [&fpt](uint32_t type, const std::string& data, uint32_t length) {
    uint32_t block = static_cast<uint32_t>(fpt.size() / 64);
    fpt += Padded(Be32(type) + Be32(length) + data, 64);
    return block;
  };
  // The length 14 is four letters, two line-end bytes and the eight characters of "line two".
  uint32_t text = addFpt(1, std::string(kBox1251) + "\r\nline two", 14);
  uint32_t picture = addFpt(0, png, static_cast<uint32_t>(png.size()));
  uint32_t general = addFpt(2, binary, 13);
  // The largest 32-bit length also catches a bounds check done in 32 bits: adding the 8 bytes of
  // the block's head would wrap round to 7 and seem to fit.
  uint32_t runsPast = addFpt(1, "short", 0xFFFFFFFFu);
  // The header starts with the next free block, known only once the blocks are in place. Four
  // bytes replace four, so nothing moves.
  fpt.replace(0, 4, Be32(static_cast<uint32_t>(fpt.size() / 64)));
  // Tables other than Visual FoxPro's keep the block number as text in a ten-character field. Ten
  // digits hold the largest uint32_t, so the subtraction cannot wrap.
  auto digits = [](uint32_t block) {
    std::string d = std::to_string(block);
    return std::string(10 - d.size(), ' ') + d;
  };
  const std::string blank(10, ' ');

  struct Case {
    const char* what;
    unsigned char version;
    char type;
    int width;
    std::string note;      // the field's bytes
    const char* memoName;
    std::string memo;
    int16_t adoType;
    bool isNull;
    std::string expected;  // UTF-8 text, or the bytes of a binary field
    // a block the memo file does not hold: the memo would be lost, so the table is refused naming it
    bool refused = false;
  };
  // Blank, zero or unparsable block numbers mean there is no memo and read as null. A number that
  // does parse but leads nowhere usable refuses the table, such as block 3, whose byte 192 lies
  // inside the 512-byte header. The memo names vary in letter case to show that the lookup ignores
  // it.
  const Case cases[] = {
      {"dBASE III text over two blocks", 0x83, 'M', 10, digits(1), "t.dbt", dbt3, adLongVarWChar, false, longUtf8},
      {"dBASE III second memo", 0x83, 'M', 10, digits(3), "T.DBT", dbt3, adLongVarWChar, false, "other"},
      {"dBASE III text ended by one mark", 0x83, 'M', 10, digits(1), "t.dbt",
       Padded(Le32(2), 512) + "one mark\x1A and what an editor left after it", adLongVarWChar, false, "one mark"},
      {"dBASE IV text by its length", 0x8B, 'M', 10, digits(8), "T.dbt", dbt4, adLongVarWChar, false,
       std::string(kBoxUtf8) + " four"},
      {"dBASE IV binary memo", 0x8B, 'B', 10, digits(9), "t.DBT", dbt4, adLongVarBinary, false, binary},
      {"FoxPro text", 0xF5, 'M', 10, digits(text), "T.FPT", fpt, adLongVarWChar, false,
       std::string(kBoxUtf8) + "\r\nline two"},
      {"Visual FoxPro text, binary block number", 0x30, 'M', 4, Le32(text), "t.fpt", fpt, adLongVarWChar, false,
       std::string(kBoxUtf8) + "\r\nline two"},
      {"Visual FoxPro picture", 0x30, 'P', 4, Le32(picture), "t.fpt", fpt, adLongVarBinary, false, png},
      {"FoxPro general field", 0xF5, 'G', 10, digits(general), "t.fpt", fpt, adLongVarBinary, false, binary},
      {"blank block number", 0xF5, 'M', 10, blank, "t.fpt", fpt, adLongVarWChar, true, ""},
      {"Visual FoxPro block 0", 0x30, 'G', 4, Le32(0), "t.fpt", fpt, adLongVarBinary, true, ""},
      {"block past the end", 0xF5, 'M', 10, digits(9999999), "t.fpt", fpt, adLongVarWChar, true, "", true},
      {"block inside the header", 0xF5, 'M', 10, digits(3), "t.fpt", fpt, adLongVarWChar, true, "", true},
      {"Visual FoxPro block past the end", 0x30, 'P', 4, Le32(0xFFFFFFFFu), "t.fpt", fpt, adLongVarBinary, true, "", true},
      {"FoxPro length past the end", 0xF5, 'M', 10, digits(runsPast), "t.fpt", fpt, adLongVarWChar, true, "", true},
      {"dBASE IV length past the end", 0x8B, 'M', 10, digits(10), "t.dbt", dbt4, adLongVarWChar, true, "", true},
      {"dBASE IV block without its mark", 0x8B, 'M', 10, digits(11), "t.dbt", dbt4, adLongVarWChar, true, "", true},
      {"digits that are no number", 0x83, 'M', 10, "      1x  ", "t.dbt", dbt3, adLongVarWChar, true, ""},
      {"memo file shorter than its header", 0x8B, 'M', 10, digits(1), "t.dbt", "\x01", adLongVarWChar, true, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that a memo file left by an earlier one cannot be picked up.
    zt::testing::TempFolder folder;
    WriteMemoTable(folder / "t.dbf", c.version, c.type, c.width, c.note);
    zt::testing::WriteBytes(folder / c.memoName, c.memo);
    for (const std::string& connect : {DbaseSource(folder.path()), FoxProSource(folder.path())}) {
      NoteRead read = ReadNote(connect);
      // The value checks are skipped here, so isNull and expected have no effect in a refused
      // case.
      if (c.refused) {
        EXPECT_FALSE(read.opened);
        EXPECT_NE(read.message.find("which its memo file"), std::string::npos) << read.message;
        continue;
      }
      ASSERT_TRUE(read.opened) << read.message;
      EXPECT_EQ(read.type, c.adoType);
      ASSERT_TRUE(read.value.has_value());
      if (c.isNull) {
        EXPECT_EQ(read.value->vt, VT_NULL);
      } else if (c.adoType == adLongVarBinary) {
        ASSERT_EQ(read.value->vt, VT_ARRAY | VT_UI1);
        EXPECT_EQ(std::string(read.value->bytes.begin(), read.value->bytes.end()), c.expected);
        // The variant and the chunk are two ways to the same bytes and must agree.
        EXPECT_EQ(std::string(read.chunk.begin(), read.chunk.end()), c.expected);
      } else {
        ASSERT_EQ(read.value->vt, VT_BSTR);
        EXPECT_EQ(read.value->text, c.expected);
      }
    }
  }
}

// Both memo files lie beside the table, and its version byte alone has to pick the right one. The
// block numbers do not work across them: block 8 is past the end of the .dbt, and block 1 of the
// .fpt lies inside its header.
TEST(DbfTable, TheTableKindChoosesBetweenTwoMemoFiles) {
  std::string dbt = Padded(Le32(2), 512) + "dBASE\x1A\x1A";
  std::string fpt =
      Padded(Be32(9) + std::string(2, '\0') + std::string("\x00\x40", 2), 512) + Be32(1) + Be32(6) + "FoxPro";
  for (auto [version, expected] : {std::pair<unsigned char, std::string>{0x83, "dBASE"}, {0xF5, "FoxPro"}}) {
    zt::testing::TempFolder folder;
    WriteMemoTable(folder / "t.dbf", version, 'M', 10, version == 0x83 ? "         1" : "         8");
    zt::testing::WriteBytes(folder / "T.DBT", dbt);
    zt::testing::WriteBytes(folder / "t.fpt", fpt);
    NoteRead read = ReadNote(DbaseSource(folder.path()));
    ASSERT_TRUE(read.opened) << read.message;
    ASSERT_TRUE(read.value.has_value());
    EXPECT_EQ(read.value->text, expected);
  }
}

// Takes a picture the whole way, from a FoxPro picture block through GetChunk to a decoded bitmap,
// so that the bytes are shown to be a usable image and not only equal in length.
TEST(DbfTable, APictureFieldReadsBackAsTheImage) {
  zt::testing::TempFolder folder;
  std::string png = SmallPng();
  std::string fpt = Padded(Be32(9) + std::string(2, '\0') + std::string("\x00\x40", 2), 512) + Be32(0) +
                    Be32(static_cast<uint32_t>(png.size())) + png;
  // The header fills 512 bytes, eight blocks of 64, so the picture is block 8, stored as a binary
  // number because the field is four bytes wide.
  WriteMemoTable(folder / "t.dbf", 0x30, 'P', 4, Le32(8));
  zt::testing::WriteBytes(folder / "T.FPT", fpt);
  NoteRead read = ReadNote(FoxProSource(folder.path()));
  ASSERT_TRUE(read.opened) << read.message;
  std::string error;
  auto image = Bitmap::FromMemory(read.chunk, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->GetWidth(), 3);
  EXPECT_EQ(image->GetHeight(), 2);
  EXPECT_EQ(image->GetPixel(2, 1), Color(80, 100, 7));
}


// Every value of the table's records, as the recordset gives them.
std::vector<std::vector<AdoVariant>> ReadVariants(const std::string& connect, const std::string& table) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  std::vector<std::vector<AdoVariant>> out;
  CAdoDatabase db;
  CAdoRecordset rs(&db);
  // A failed open adds the recorded messages as test failures and returns no rows, so a caller
  // must check the row count before indexing.
  if (!db.Open(connect) || !rs.Open(table, 2)) {
    for (const auto& m : messages.shown) ADD_FAILURE() << m.text;
    return out;
  }
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    out.emplace_back();
    for (int c = 0; c < rs.GetFieldCount(); ++c) {
      AdoVariant v;
      EXPECT_TRUE(rs.GetFieldVariant(c, v));
      out.back().push_back(v);
    }
  }
  return out;
}

// Gives null a text of its own, so that a null where bytes are expected shows as a plain mismatch.
// The type check does not stop the test.
std::string BinaryOf(const AdoVariant& v) {
  if (v.vt == VT_NULL) return "<null>";
  EXPECT_EQ(v.vt, VT_ARRAY | VT_UI1);
  return std::string(v.bytes.begin(), v.bytes.end());
}

// Varchar and Varbinary values shorter than their field carry their length in its last byte, which the hidden
// null flags mark; a blob is a memo of bytes; nullable fields are null where the flags say so.
TEST(DbfTable, ReadsVisualFoxProVarcharVarbinaryAndBlobFields) {
  const std::string png = SmallPng();
  zt::testing::TempFolder folder;
  // flag bits in field order: NAME's length 0 and null 1, CODE's length 2, QTY's null 3
  const std::vector<zt::testing::FoxProRawField> fields = {{"NAME", 'V', 10, 0x02},
                                        {"CODE", 'Q', 6, 0x00},
                                        {"PIC", 'W', 4, 0x04},
                                        {"QTY", 'I', 4, 0x02},
                                        {"_NullFlags", '0', 1, 0x05}};
  // Short arguments are filled with zero bytes to the field's width. A caller that needs a length
  // in the last byte has to pass the field at full width.
  auto record = [](std::string name, std::string code, uint32_t pic, uint32_t qty, char flags) {
    name.resize(10, '\0');
    code.resize(6, '\0');
    return name + code + Le32(pic) + Le32(qty) + flags;
  };
  // Three letters, six spaces and the length 3 make ten bytes. The spaces are filler, and the
  // value must end after the third letter.
  std::string shortName = "Zo\xEB";
  shortName.resize(9, ' ');
  shortName += '\x03';
  // The last byte of each record is the flags. 0x05 sets bits 0 and 2, so NAME and CODE are both
  // short; 0x0C makes CODE short and QTY null; 0x06 makes NAME null and CODE short with length 0;
  // 0x01 makes only NAME short, so the F of ABCDEF is data and not a length.
  const std::vector<std::string> records = {
      record(shortName, std::string("\x00\x01\xFF\x7F\x00\x03", 6), 8, 7, 0x05),
      record("Full width", std::string("AB\0\0\0\x02", 6), 0, 0, 0x0C),
      record(std::string(10, '\0'), std::string(6, '\0'), 0, 12, 0x06),
      record(std::string(9, 'x') + '\xFF', "ABCDEF", 0, 5, 0x01),  // a length past the field reads to its end
  };
  zt::testing::WriteBytes(folder / "t.dbf", zt::testing::FoxProRawTableBytes(fields, records));
  zt::testing::WriteBytes(folder / "t.fpt", Padded(Be32(9) + std::string(2, '\0') + std::string("\x00\x40", 2), 512) +
                                                Be32(0) + Be32(static_cast<uint32_t>(png.size())) + png);
  auto read = zt::testing::ReadSource(FoxProSource(folder.path()), "t");
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.names, (std::vector<std::string>{"NAME", "CODE", "PIC", "QTY"}));
  // bytes come through the layer as bytes, a Varbinary field's as a memo's
  EXPECT_EQ(read.types, (std::vector<int16_t>{adVarWChar, adLongVarBinary, adLongVarBinary, adInteger}));
  // Read a second time as variants, because the printed records would not show the exact bytes of
  // the binary columns.
  const auto values = ReadVariants(FoxProSource(folder.path()), "t");
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0][0].text, "Zo\xC3\xAB");
  EXPECT_EQ(BinaryOf(values[0][1]), std::string("\x00\x01\xFF", 3));
  EXPECT_EQ(BinaryOf(values[0][2]), png);
  EXPECT_EQ(values[0][3].integer, 7);
  EXPECT_EQ(values[1][0].text, "Full width");
  EXPECT_EQ(BinaryOf(values[1][1]), "AB");
  EXPECT_EQ(values[1][2].vt, VT_NULL);
  EXPECT_EQ(values[1][3].vt, VT_NULL);  // zeros in the record, null by its flag
  EXPECT_EQ(values[2][0].vt, VT_NULL);
  EXPECT_EQ(values[2][1].vt, VT_NULL);  // Varbinary of no bytes
  EXPECT_EQ(values[2][3].integer, 12);
  EXPECT_EQ(values[3][0].text, std::string(9, 'x'));
  EXPECT_EQ(BinaryOf(values[3][1]), "ABCDEF");
}

TEST(DbfTable, ReadsDbase7Tables) {
  zt::testing::TempFolder folder;
  // The widths add up to 56, which is the length each string in records must have; the strings
  // carry no deletion flag of their own.
  const std::vector<testing::DbaseField> fields = {{"Product name", 'C', 8, 0}, {"QTY", 'N', 5, 0}, {"MADE", 'D', 8, 0},
                                           {"OK", 'L', 1, 0},           {"ID", 'I', 4, 0},  {"SEQ", '+', 4, 0},
                                           {"RATE", 'O', 8, 0},         {"STAMP", '@', 8, 0}, {"NOTE", 'M', 10, 0}};
  // 2023-12-24 13:05:09 is day 45,284 from 30 Dec 1899 and 47,109,000 ms
  const std::string stamp = testing::Dbase7Timestamp(45284, 47109000);
  // The second record is the deleted one, by the {false, true} passed below. In the third, the
  // blank, "?" and zero-filled stamp fields are nulls, while ID 0 is a value. The smallest integer
  // is written as -2147483647 - 1 because 2147483648 does not fit an int.
  const std::vector<std::string> records = {
      std::string(kBox1251) + "    " + "   12" + "20231224" + "T" + Dbase7Long(-7) + Dbase7Long(42) +
          Dbase7Double(2.5) + stamp + "         1",
      std::string("gone    ") + "    1" + "20000101" + "F" + Dbase7Long(1) + Dbase7Long(1) + Dbase7Double(1) +
          stamp + "          ",
      std::string("x       ") + "     " + "        " + "?" + Dbase7Long(0) + Dbase7Long(-2147483647 - 1) +
          Dbase7Double(-1.25) + std::string(8, '\0') + "          ",
  };
  // 0xC9 is 201, the same Windows-1251 mark that the other tables get through "LDID/201".
  zt::testing::WriteBytes(folder / "items.dbf", testing::Dbase7TableBytes(0x8C, 0xC9, fields, records, {false, true}));
  // dBASE 7 memos: dBASE IV blocks, each with its mark and length
  const std::string memo = std::string(kBox1251) + " memo";
  // Bytes 20-21 give a block size of 512, so the memo at byte 512 is block 1. The zero of the
  // block mark is added as its own string, since a zero inside the literal would end it early. The
  // length is 8 + 9 = 17.
  zt::testing::WriteBytes(folder / "items.dbt", Padded(Le32(2) + std::string(16, '\0') + std::string("\x00\x02", 2), 512) +
                                                    "\xFF\xFF\x08" + std::string(1, '\0') +
                                                    Le32(static_cast<uint32_t>(8 + memo.size())) + memo);
  for (const std::string& connect : {DbaseSource(folder.path()), FoxProSource(folder.path())}) {
    auto read = zt::testing::ReadSource(connect, "items");
    ASSERT_TRUE(read.opened) << read.message;
    EXPECT_EQ(read.names, (std::vector<std::string>{"Product name", "QTY", "MADE", "OK", "ID", "SEQ", "RATE",
                                                    "STAMP", "NOTE"}));
    EXPECT_EQ(read.types, (std::vector<int16_t>{adVarWChar, adInteger, adDate, adBoolean, adInteger, adInteger,
                                                adDouble, adDate, adLongVarWChar}));
    EXPECT_EQ(read.records, std::string(kBoxUtf8) + "|12|2023-12-24 00:00:00|T|-7|42|2.5|2023-12-24 13:05:09|" +
                                kBoxUtf8 + " memo\n" + "x|<null>|<null>|<null>|0|-2147483648|-1.25|<null>|<null>\n");
  }
}

TEST(DbfTable, ADamagedDbase7TableIsRefusedNamingItsVersion) {
  zt::testing::TempFolder folder;
  // The name's width is 300 % 256 = 44, so the record passed in has 44 + 250 characters.
  const std::string table = testing::Dbase7TableBytes(0x04, 0x57, {{"NAME", 'C', 300 % 256, 0}, {"QTY", 'N', 250, 0}},
                                             {std::string(44 + 250, ' ')});
  // the fields' widths add up past the record's length
  std::string wider = table;
  // Bytes 10-11 of the header hold the record length, low byte first. It becomes 10, far less than
  // the 294 bytes the two fields need.
  wider[10] = 10, wider[11] = 0;
  for (const auto& [what, bytes] : {std::pair<const char*, std::string>{"fields wider than records", wider},
                                    {"cut in its header", table.substr(0, 60)},
                                    {"cut in its records", table.substr(0, table.size() - 20)}}) {
    SCOPED_TRACE(what);
    zt::testing::WriteBytes(folder / "t.dbf", bytes);
    auto read = zt::testing::ReadSource(DbaseSource(folder.path()), "t");
    EXPECT_FALSE(read.opened);
    EXPECT_NE(read.message.find("t.dbf"), std::string::npos) << read.message;
  }
  // The loop leaves the last cut table on disk, so the first damaged form is written again before
  // its message is checked for the version.
  zt::testing::WriteBytes(folder / "t.dbf", wider);
  EXPECT_NE(zt::testing::ReadSource(DbaseSource(folder.path()), "t").message.find("dBASE 7"), std::string::npos);
}

// The full sentence a refusal must contain. The tests compare it word for word, so a change to the
// message's wording has to be made here too.
std::string Refusal(const std::string& path, const std::string& why) {
  return "'" + path + "' is a dBASE table that cannot be read: " + why + ".";
}

// A table with memo fields and no memo file would print its memos blank: it is refused, naming the file it lacks.
TEST(DbfTable, AMissingMemoFileIsRefusedNamingIt) {
  struct Case {
    const char* what;
    const char* table;
    unsigned char version;
    int width;
    const char* otherFile;  // beside the table, "" for none
    const char* missing;
  };
  // The version decides which extension is missed, .dbt for dBASE III and .fpt for both FoxPro
  // kinds. The name in the message follows the letter case of the table's own, and tt.fpt must not
  // pass for the memo file of t.
  const Case cases[] = {
      {"dBASE III", "t.dbf", 0x83, 10, "", "t.dbt"},
      {"FoxPro", "t.dbf", 0xF5, 10, "", "t.fpt"},
      {"Visual FoxPro", "t.dbf", 0x30, 4, "", "t.fpt"},
      {"the memo file of another table beside it", "t.dbf", 0xF5, 10, "tt.fpt", "t.fpt"},
      {"a table named in capitals", "T.DBF", 0xF5, 10, "", "T.FPT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zt::testing::TempFolder folder;
    zt::testing::WriteBytes(folder / c.table,
                            testing::DbaseTableBytes(c.version, {{"NAME", 'C', 4}, {"NOTE", 'M', c.width}}, {"abcd"}));
    if (*c.otherFile) zt::testing::WriteBytes(folder / c.otherFile, std::string(1024, '\0'));
    auto read = zt::testing::ReadSource(DbaseSource(folder.path()), "t");
    EXPECT_FALSE(read.opened);
    EXPECT_NE(read.message.find(Refusal(folder / c.table, std::string("its memo file '") + c.missing + "' is missing")),
              std::string::npos)
        << read.message;
  }
}

// FoxPro and Clipper keep the width of a character field of more than 255 in two bytes, the high one where
// decimals go; a field whose decimals byte is a width's is told by the record length the header gives.
TEST(DbfTable, CharacterFieldsWiderThan255KeepTheirWholeValue) {
  zt::testing::TempFolder folder;
  std::string note;
  // Running digits rather than one repeated letter, so that a value cut short or read from the
  // wrong offset would differ from what is expected.
  for (int i = 0; note.size() < 300; ++i) note += std::to_string(i % 10);
  // The width 300 is 1 * 256 + 44, and the record is 1 + 6 + 300 + 5 = 312 bytes. In the narrow
  // table CODE has 2 in its decimals byte, which read as a high byte would make 518; the record of
  // 12 bytes shows that the width is 6.
  for (unsigned char version : {0x03, 0xF5}) {
    SCOPED_TRACE(int(version));
    zt::testing::WriteBytes(folder / "wide.dbf",
                            testing::DbaseTableBytes(version, {{"CODE", 'C', 6}, {"NOTE", 'C', 300}, {"QTY", 'N', 5}},
                                                     {"A-1   " + note + "   42", "B-2   " + std::string(300, ' ') + "    7"}));
    // a decimals byte that writers set on character fields for their own use, the record as wide as one byte says
    zt::testing::WriteBytes(folder / "narrow.dbf",
                            testing::DbaseTableBytes(version, {{"CODE", 'C', 6, 2}, {"QTY", 'N', 5}}, {"A-1      42"}));
    auto wide = zt::testing::ReadSource(DbaseSource(folder.path()), "wide");
    ASSERT_TRUE(wide.opened) << wide.message;
    EXPECT_EQ(wide.names, (std::vector<std::string>{"CODE", "NOTE", "QTY"}));
    EXPECT_EQ(wide.records, "A-1|" + note + "|42\nB-2|<null>|7\n");
    auto narrow = zt::testing::ReadSource(DbaseSource(folder.path()), "narrow");
    ASSERT_TRUE(narrow.opened) << narrow.message;
    EXPECT_EQ(narrow.records, "A-1|42\n");
  }
}

// A header that does not fit its file or its fields is refused, saying how.
TEST(DbfTable, ADamagedHeaderIsRefusedSayingWhy) {
  // The fields take 10 + 5 bytes and the deletion flag one more, which is the 16 that the expected
  // messages mention.
  const std::vector<testing::DbaseField> fields = {{"NAME", 'C', 10}, {"QTY", 'N', 5}};
  const std::string table = testing::DbaseTableBytes(0x03, fields, {"Ann          1", "Bob          2"});
  std::string noLength = table;
  // Bytes 10-11 are the header's record length; zero there would otherwise leave a reader dividing
  // by it or never advancing.
  noLength[10] = noLength[11] = '\0';
  // Each case damages one thing and expects its own reason with its own figures. Cutting ten bytes
  // from the end breaks only the second record, so the file still holds 1; cutting at byte 50
  // falls among the field descriptions that follow the 32-byte header.
  const struct {
    const char* what;
    std::string bytes;
    std::string why;
  } cases[] = {
      {"records narrower than the fields", testing::DbaseTableBytes(0x03, fields, {"Ann"}, 12),
       "its header gives records of 12 bytes, and its fields take 16"},
      {"records of no length", noLength, "its header gives its records no length"},
      {"fields of no width", testing::DbaseTableBytes(0x03, {{"NAME", 'C', 0}, {"QTY", 'N', 0}}, {"", ""}),
       "its field NAME has no width"},
      {"cut in its records", table.substr(0, table.size() - 10),
       "it ends before its last record: its header gives 2 records of 16 bytes, and the file holds 1"},
      {"cut in its fields", table.substr(0, 50), "its header is longer than the file"},
      {"shorter than a header", "not a table", "its header is cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zt::testing::TempFolder folder;
    zt::testing::WriteBytes(folder / "t.dbf", c.bytes);
    auto read = zt::testing::ReadSource(DbaseSource(folder.path()), "t");
    EXPECT_FALSE(read.opened);
    EXPECT_NE(read.message.find(Refusal(folder / "t.dbf", c.why)), std::string::npos) << read.message;
  }
}

// Dates before 30 Dec 1899 count their days down and their times up; FoxPro's datetimes and dBASE 7's timestamps
// of both kinds that writers store read as the dates they are.
TEST(DbfTable, DateTimesReadAsTheirMakersWroteThem) {
  zt::testing::TempFolder folder;
  // Day 2415019 is 30 Dec 1899, day zero of an ADO date, so 2378497 is day -36522, the number the
  // dBASE 7 table below uses for the same 1800-01-01. The first time is 3,661,000 ms, or 01:01:01.
  auto julian = [](uint32_t day, uint32_t ms) { return Le32(day) + Le32(ms); };
  // Visual FoxPro: 1800-01-01 01:01:01, 1899-12-29 23:59:59, 1899-12-30 00:00:01 and 2023-12-24 13:05:09
  zt::testing::WriteBytes(folder / "fox.dbf",
                          zt::testing::FoxProRawTableBytes({{"STAMP", 'T', 8, 0}},
                                                           {julian(2378497, 3661000), julian(2415018, 86399000),
                                                            julian(2415019, 1000), julian(2460303, 47109000)}));
  auto fox = zt::testing::ReadSource(FoxProSource(folder.path()), "fox");
  ASSERT_TRUE(fox.opened) << fox.message;
  // The middle two lie on either side of day zero. One second before midnight on day -1 is stored
  // as about -1.99999, so a plain sum of day and time would give a wrong moment.
  EXPECT_EQ(fox.records,
            "1800-01-01 01:01:01\n1899-12-29 23:59:59\n1899-12-30 00:00:01\n2023-12-24 13:05:09\n");

  // dBASE 7 keeps the Borland engine's milliseconds; some writers give its timestamps FoxPro's bytes, in dBASE 7
  // tables and in tables of dBASE III's header
  zt::testing::WriteBytes(
      folder / "seven.dbf",
      testing::Dbase7TableBytes(0x04, 0x57, {{"STAMP", '@', 8}},
                                {testing::Dbase7Timestamp(-36522, 3661000), testing::Dbase7Timestamp(45284, 47109000),
                                 julian(2430691, 36900000), std::string(8, '\0')}));
  zt::testing::WriteBytes(folder / "three.dbf",
                          testing::DbaseTableBytes(0x03, {{"STAMP", '@', 8}},
                                                   {julian(2430691, 36900000), testing::Dbase7Timestamp(45284, 47109000)}));
  auto seven = zt::testing::ReadSource(DbaseSource(folder.path()), "seven");
  ASSERT_TRUE(seven.opened) << seven.message;
  EXPECT_EQ(seven.types, (std::vector<int16_t>{adDate}));
  // Both layouts occur in one column, so the reader has to tell them apart value by value. Day
  // 2430691 with 36,900,000 ms is 1942-11-27 10:15:00, and eight zero bytes are null.
  EXPECT_EQ(seven.records, "1800-01-01 01:01:01\n2023-12-24 13:05:09\n1942-11-27 10:15:00\n<null>\n");
  auto three = zt::testing::ReadSource(DbaseSource(folder.path()), "three");
  ASSERT_TRUE(three.opened) << three.message;
  EXPECT_EQ(three.records, "1942-11-27 10:15:00\n2023-12-24 13:05:09\n");
}

}  // namespace
}  // namespace zt
