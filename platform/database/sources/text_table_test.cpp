/*
 * Writes small text files and a schema.ini into a temporary folder, opens that folder as a
 * database through a Jet text connection string and compares what comes back with literal
 * expectations. The results compared are field names, column types, records joined into one
 * string, and parts of the error messages. Simple reads go through ReadSource; tests that change
 * data or compare several readings open CAdoDatabase and CAdoRecordset themselves. Files have to
 * be in place before the source is opened, and tests that rewrite schema.ini read the source again
 * to see the effect. A table is named after its file, with "#" in place of the dot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/database/sources/file_source_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// The data source is the folder, not a file in it. Extended Properties is wrapped in quotes
// because its own value holds semicolons, which would otherwise end it early. With the default
// header of false the first line counts as data, unless schema.ini sets ColNameHeader for the
// file.
std::string TextSource(const std::string& folder, bool header = false) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder +
         ";Extended Properties=\"text;HDR=" + (header ? "Yes" : "No") + ";\"";
}

// One row of the table-driven test below: the file to write, how to open it, and the field names
// and records expected from it.
struct TextCase {
  const char* what;
  const char* file;
  // A std::string rather than a char pointer because the UTF-16 cases hold zero bytes, at which a
  // C string would end; they are built with an explicit length, such as 10 for a mark and four
  // two-byte units.
  std::string bytes;
  std::string schema;  // schema.ini, empty for none
  bool header;         // HDR of the connection string
  const char* open;    // a table name, or a statement when it starts with SELECT
  // Values for the "?" marks of a statement; empty when the case opens a table by name.
  std::vector<std::string> values;
  const char* names;  // field names joined by "|"
  // Fields are joined by "|" and a record ends in "\n". An empty column shows as <null>, a bit as
  // T or F, and currency as "cy:" plus the amount in ten-thousandths, so 1234.50 is cy:12345000
  // and -2.25 is cy:-22500.
  const char* records;
};

// Runs each case through the same steps, so a new rule of the format needs a new row and no new
// code. The label in what is added to the failure messages to tell the cases apart.
TEST(TextTable, ReadsTextFilesAsSchemaIniDescribesThem) {
  // The note of the first record reads as said "hi", since a doubled quote inside quotes stands
  // for one. The second note runs over a line break, which stays in the value as "\r\n" and does
  // not start a third record.
  const std::string orders = "id,name,note\r\n1,\"Smith, John\",\"said \"\"hi\"\"\"\r\n2,Jones,\"two\r\nlines\"\r\n";
  // ColNameHeader=True is what takes the first line as names here, because both cases that use
  // this schema pass HDR=No in the connection string.
  const std::string ordersSchema =
      "[orders.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\nCol1=id Long\r\nCol2=name Text Width 30\r\n"
      "Col3=note Memo\r\n";
  // Literals such as "\xC3\xB3" "d" are split on purpose: a hex escape takes in as many hex digits
  // as follow it, so an unsplit "\xB3d" would be one escape too large for a char. Text that does
  // not fit its column's type is expected back as written: 31.02.2023 stays that string, and 300
  // in a Byte column stays 300. In the tab case the first line ends in a tab, so its third field
  // exists but is empty and reads as <null>.
  const TextCase cases[] = {
      {"quoted delimiters, quotes and line breaks",
       "orders.csv",
       orders,
       ordersSchema,
       false,
       "orders#csv",
       {},
       "id|name|note",
       "1|Smith, John|said \"hi\"\n2|Jones|two\r\nlines\n"},
      {"a WHERE and ORDER BY",
       "orders.csv",
       orders + "3,Adams,x\r\n",
       ordersSchema,
       false,
       "SELECT name, id FROM [orders#csv] WHERE id >= ? ORDER BY name",
       {"2"},
       "name|id",
       "Adams|3\nJones|2\n"},
      {"tab",
       "a.tab",
       "x\ty z\t\n1\t2\t3\n",
       "[a.tab]\nFormat=TabDelimited\n",
       false,
       "a#tab",
       {},
       "F1|F2|F3",
       "x|y z|<null>\n1|2|3\n"},
      {"other delimiter",
       "semi.txt",
       "A;B\n1;\"x;y\"\n",
       "[semi.txt]\nFormat=Delimited(;)\nColNameHeader=TRUE\n",
       false,
       "semi#txt",
       {},
       "A|B",
       "1|x;y\n"},
      {"a lower-case delimiter keeps its case",
       "x.txt",
       "1x2X3\n",
       "[x.txt]\nFormat=Delimited(x)\n",
       false,
       "x#txt",
       {},
       "F1|F2",
       "1|2X3\n"},
      {"header from the connection string", "h.csv", "n,m\n1,2\n", "", true, "h#csv", {}, "n|m", "1|2\n"},
      {"header off, names F1..", "h.csv", "n,m\n1,2\n", "", false, "h#csv", {}, "F1|F2", "n|m\n1|2\n"},
      {"schema.ini's header wins over the string",
       "h.csv",
       "n,m\n1,2\n",
       "[h.csv]\nColNameHeader=False\n",
       true,
       "h#csv",
       {},
       "F1|F2",
       "n|m\n1|2\n"},
      {"fixed length, ragged",
       "f.txt",
       "AB  12\r\nCDE\r\nFGHI  7\r\n",
       "[f.txt]\nFormat=FixedLength\nCol1=code Text Width 4\nCol2=qty Short Width 3\n",
       false,
       "f#txt",
       {},
       "code|qty",
       "AB|12\nCDE|<null>\nFGHI|7\n"},
      {"fixed length, true fixed",
       "t.txt",
       "ab123cd 45",
       "[t.txt]\nFormat=FixedLength\nFixedFormat=TrueFixedLength\nCol1=k Text Width 2\nCol2=v Long Width 3\n",
       false,
       "t#txt",
       {},
       "k|v",
       "ab|123\ncd|45\n"},
      {"fixed length, true fixed, ending at a record of line ends only",
       "t.txt",
       "ab123\r\n\r\n\rzz999",
       "[t.txt]\nFormat=FixedLength\nFixedFormat=TrueFixedLength\nCol1=k Text Width 2\nCol2=v Long Width 3\n",
       false,
       "t#txt",
       {},
       "k|v",
       "ab|123\n"},
      {"ANSI",
       "w.txt",
       "caf\xE9 \x80\n",
       "[w.txt]\nCharacterSet=ANSI\n",
       false,
       "w#txt",
       {},
       "F1",
       "caf\xC3\xA9 \xE2\x82\xAC\n"},
      {"OEM",
       "o.txt",
       "caf\x82 \x9C\n",
       "[o.txt]\nCharacterSet=OEM\n",
       false,
       "o#txt",
       {},
       "F1",
       "caf\xC3\xA9 \xC2\xA3\n"},
      {"UNICODE",
       "u.txt",
       std::string("\xFF\xFE"
                   "a\0,\0\xAC\x20\n\0",
                   10),
       "[u.txt]\nCharacterSet=UNICODE\n",
       false,
       "u#txt",
       {},
       "F1|F2",
       "a|\xE2\x82\xAC\n"},
      {"UTF-8 under the wizard's default ANSI",
       "e.csv",
       "Zo\xC3\xAB Adams,K\xC3\xB8ge\n",
       "[e.csv]\nCharacterSet=ANSI\n",
       false,
       "e#csv",
       {},
       "F1|F2",
       "Zo\xC3\xAB Adams|K\xC3\xB8ge\n"},
      {"UTF-8 without schema.ini",
       "e.csv",
       "Name\n\xC5\x81\xC3\xB3" "d\xC5\xBA\n",
       "",
       true,
       "e#csv",
       {},
       "Name",
       "\xC5\x81\xC3\xB3" "d\xC5\xBA\n"},
      {"UTF-8 with its mark",
       "e.csv",
       "\xEF\xBB\xBFZo\xC3\xAB\n",
       "[e.csv]\nCharacterSet=OEM\n",
       false,
       "e#csv",
       {},
       "F1",
       "Zo\xC3\xAB\n"},
      {"65001, fixed widths counted in letters",
       "f.txt",
       "\xC5\x81\xC3\xB3" "d\xC5\xBA" "ab\n",
       "[f.txt]\nCharacterSet=65001\nFormat=FixedLength\nCol1=a Text Width 4\nCol2=b Text Width 2\n",
       false,
       "f#txt",
       {},
       "a|b",
       "\xC5\x81\xC3\xB3" "d\xC5\xBA|ab\n"},
      {"932",
       "j.txt",
       "\x93\xFA\x96\x7B,\xB1\n",
       "[j.txt]\nCharacterSet=932\n",
       false,
       "j#txt",
       {},
       "F1|F2",
       "\xE6\x97\xA5\xE6\x9C\xAC|\xEF\xBD\xB1\n"},
      {"1250 by its number",
       "p.csv",
       "Miasto\r\n\xA3\xF3" "d\x9F\r\n",
       "[p.csv]\nCharacterSet=1250\nColNameHeader=True\n",
       false,
       "p#csv",
       {},
       "Miasto",
       "\u0141\u00F3d\u017A\n"},
      {"1251 names the header too",
       "r.csv",
       "\xC3\xEE\xF0\xEE\xE4\r\n\xCC\xEE\xF1\xEA\xE2\xE0\r\n",
       "[r.csv]\nCharacterSet=1251\nColNameHeader=True\n",
       false,
       "r#csv",
       {},
       "\u0413\u043E\u0440\u043E\u0434",
       "\u041C\u043E\u0441\u043A\u0432\u0430\n"},
      {"UTF-16 by its mark, without schema.ini",
       "w.csv",
       std::string("\xFF\xFEN\0a\0\r\0\n\0\x41\x01\x2D\x4E\r\0\n\0x\0\r\0\n\0", 24),
       "",
       true,
       "w#csv",
       {},
       "Na",
       "\u0141\u4E2D\nx\n"},
      {"currency with a decimal comma",
       "c.txt",
       "\"1.234,50 EUR\";\"(2,25 EUR)\";-3\n",
       "[c.txt]\nFormat=Delimited(;)\nCurrencySymbol=EUR\nCurrencyDecimalSymbol=,\nCurrencyThousandSymbol=.\n"
       "Col1=a Currency\nCol2=b Currency\nCol3=c Currency\n",
       false,
       "c#txt",
       {},
       "a|b|c",
       "cy:12345000|cy:-22500|cy:-30000\n"},
      {"dates as dd.MM.yyyy",
       "d.txt",
       "24.12.2023,5.1.2024 \n31.02.2023,x\n",
       "[d.txt]\nDateTimeFormat=dd.MM.yyyy\nCol1=a DateTime\nCol2=b Date\n",
       false,
       "d#txt",
       {},
       "a|b",
       "2023-12-24 00:00:00|2024-01-05 00:00:00\n31.02.2023|x\n"},
      {"numbers, bits and a decimal comma",
       "n.txt",
       "1,5;yes;300;7\n-2;0;x;\n",
       "[n.txt]\nFormat=Delimited(;)\nDecimalSymbol=,\nCol1=a Double\nCol2=b Bit\nCol3=c Byte\nCol4=d Integer\n",
       false,
       "n#txt",
       {},
       "a|b|c|d",
       "1.5|T|300|7\n-2.|F|x|<null>\n"},
      {"values that do not read as their columns' types, as the file writes them",
       "v.csv",
       "\"1.234,50\",4006381333931,12345678901234567890123,maybe,12 EUR\n2.5,-7,-4006381333931,yes,3\n",
       "[v.csv]\nCol1=price Double\nCol2=gtin Long\nCol3=big Long\nCol4=ok Bit\nCol5=amount Currency\n",
       false,
       "v#csv",
       {},
       "price|gtin|big|ok|amount",
       "1.234,50|4006381333931|12345678901234567890123|maybe|12 EUR\n2.5|-7|-4006381333931|T|cy:30000\n"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, since several share a file name such as h.csv or e.csv and a
    // schema.ini left by one case would change how the next is read.
    zt::testing::TempFolder folder;
    zt::testing::WriteBytes(folder / c.file, c.bytes);
    // No schema.ini is written for an empty schema, so these cases cover a folder that lacks the
    // file, not one where it is blank.
    if (!c.schema.empty()) zt::testing::WriteBytes(folder / "schema.ini", c.schema);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. It is case-sensitive: a statement written as "select" would be opened as a table
    // name.
    bool statement = std::string(c.open).rfind("SELECT", 0) == 0;
    // The third argument is 1 for statement text and 2 for a table name, the same pairing the
    // recordsets further down pass to Open. Calls that leave it out all name a table.
    auto read = zt::testing::ReadSource(TextSource(folder.path(), c.header), c.open, statement ? 1 : 2, c.values);
    // A failed ASSERT leaves the whole test, so the cases after it do not run, whereas a mismatch
    // in the EXPECT lines below lets the loop go on.
    ASSERT_TRUE(read.opened) << c.what << ": " << read.message;
    std::string names;
    for (const auto& n : read.names) names += (names.empty() ? "" : "|") + n;
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_EQ(read.records, c.records) << c.what;
  }
}

// A letter cut where the file is read in pieces is one letter; a file said to be UTF-8 that is not is refused
// with its name, and one that is not UTF-8 under ANSI stays Windows-1252.
TEST(TextTable, Utf8IsReadWholeAcrossPiecesAndCheckedWhereDeclared) {
  zt::testing::TempFolder folder;
  // the letter's two bytes lie either side of the first MiB
  std::string lines = "aa\n";
  for (int i = 0; i < (1 << 19) - 3; ++i) lines += "a\n";
  lines += "\xC3\xAB\n";
  // Guards the arithmetic above; the 2 is the length of the "F\n" put in front when the file is
  // written. If the lines change and the letter moves off the boundary, the test stops here and
  // does not pass without covering the cut.
  ASSERT_EQ(2 + lines.find('\xC3'), (1u << 20) - 1);
  zt::testing::WriteBytes(folder / "big.csv", "F\n" + lines);
  auto read = zt::testing::ReadSource(TextSource(folder.path(), true), "big#csv");
  ASSERT_TRUE(read.opened) << read.message;
  // With one field to a record there is no "|" in the result, so the records equal the file's own
  // text after its header.
  EXPECT_EQ(read.records, lines);

  // In UTF-8 the byte E9 opens a three-byte letter, and the line end after it cannot continue one,
  // so the file is invalid there. In Windows-1252 the same byte is a complete letter, the one
  // expected at the end of this test.
  zt::testing::WriteBytes(folder / "bad.csv", "caf\xE9\n");
  zt::testing::WriteBytes(folder / "schema.ini", "[bad.csv]\nCharacterSet=65001\n");
  read = zt::testing::ReadSource(TextSource(folder.path()), "bad#csv");
  EXPECT_FALSE(read.opened);
  // Matches from the file name on, because the folder in front of it differs from run to run.
  EXPECT_NE(read.message.find("bad.csv' is not valid text in its character set UTF-8"), std::string::npos)
      << read.message;
  zt::testing::WriteBytes(folder / "schema.ini", "[bad.csv]\nCharacterSet=ANSI\n");
  read = zt::testing::ReadSource(TextSource(folder.path()), "bad#csv");
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "caf\xC3\xA9\n");
}

// A code page whose decoder keeps a letter back until it knows no mark follows (Windows-1255) gives it up at the
// end of the file: the last letter of a file without a final line end is read, delimited and fixed-width alike.
TEST(TextTable, TheLastLetterOfAComposingCodePageIsRead) {
  zt::testing::TempFolder folder;
  // Neither file ends in a line break, so nothing follows the last letter to push it out of the
  // decoder. The four bytes are four letters, which is also the width of the fixed column.
  zt::testing::WriteBytes(folder / "he.csv", "\xF9\xEC\xE5\xE1");
  zt::testing::WriteBytes(folder / "fixed.txt", "\xF9\xEC\xE5\xE1");
  // One schema.ini describes both files, each under its own section.
  zt::testing::WriteBytes(folder / "schema.ini",
                          "[he.csv]\nCharacterSet=1255\n[fixed.txt]\nFormat=FixedLength\nCharacterSet=1255\n"
                          "Col1=Name Text Width 4\n");
  for (const char* table : {"he#csv", "fixed#txt"}) {
    SCOPED_TRACE(table);
    const auto read = zt::testing::ReadSource(TextSource(folder.path()), table);
    ASSERT_TRUE(read.opened) << read.message;
    EXPECT_EQ(read.records, "שלוב\n");
  }
}

// Bytes that mix valid UTF-8 with bytes that are not cannot be told: the file is refused, naming the first bad
// byte, also when it lies at the end of a file read in pieces.
TEST(TextTable, AFileOfMixedEncodingsIsRefusedNamingItsFirstBadByte) {
  zt::testing::TempFolder folder;
  // The loop below adds lines of 8 bytes until the text reaches 3 MiB, so the bad byte appended
  // after it comes only after a long stretch of valid letters of more than one byte.
  std::string lines = "Name\n";
  while (lines.size() < (3u << 20)) lines += "\xC5\x81\xC3\xB3" "d\xC5\xBA\n";
  lines += "caf\xE9\n";
  zt::testing::WriteBytes(folder / "mixed.csv", lines);
  auto read = zt::testing::ReadSource(TextSource(folder.path(), true), "mixed#csv");
  EXPECT_FALSE(read.opened);
  // The position counts from 0. The text ends in E9 and a line break, so the bad byte is at the
  // size less 2: with 3145738 bytes in all, that is 3145736.
  EXPECT_NE(read.message.find("mixed.csv' mixes UTF-8 text with bytes that are not UTF-8 (the first at byte " +
                              std::to_string(lines.size() - 2) + ")"),
            std::string::npos)
      << read.message;
  // A character set that cannot be read is refused, not read in another one.
  zt::testing::WriteBytes(folder / "schema.ini", "[mixed.csv]\nCharacterSet=NO-SUCH-SET\n");
  read = zt::testing::ReadSource(TextSource(folder.path(), true), "mixed#csv");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("the character set 'NO-SUCH-SET', which cannot be read"), std::string::npos)
      << read.message;
}

// Covers the type each schema.ini keyword gives a column, and the type and name of a column that
// schema.ini leaves out.
TEST(TextTable, ColumnTypesReadBackAsAdoTypes) {
  zt::testing::TempFolder folder;
  // Ten values against nine declared columns: the last is there to be read without a declaration.
  zt::testing::WriteBytes(folder / "t.csv", "1,2,3,4,5,6,2020-01-01,x,y,1\n");
  zt::testing::WriteBytes(folder / "schema.ini",
                          "[t.csv]\nCol1=a Bit\nCol2=b Byte\nCol3=c Short\nCol4=d Long\nCol5=e Currency\n"
                          "Col6=f Double\nCol7=g DateTime\nCol8=h Text Width 20\nCol9=i Memo\n");
  auto read = zt::testing::ReadSource(TextSource(folder.path()), "t#csv");
  ASSERT_TRUE(read.opened) << read.message;
  // The tenth entry is the undeclared column, which comes back as text although its value is 1.
  EXPECT_EQ(read.types, (std::vector<int16_t>{adBoolean, adUnsignedTinyInt, adSmallInt, adInteger, adCurrency, adDouble,
                                              adDate, adVarWChar, adLongVarWChar, adVarWChar}));
  EXPECT_EQ(read.names.back(), "F10");
}

// Covers which files count as tables, how they are named, and that a DELETE leaves the files on
// disk unchanged.
TEST(TextTable, TheFolderOffersItsTextFilesAndLeavesThemAlone) {
  zt::testing::TempFolder folder;
  zt::testing::WriteBytes(folder / "a.csv", "1\n");
  zt::testing::WriteBytes(folder / "b.TXT", "2\n");
  zt::testing::WriteBytes(folder / "c.dat", "3\n");
  zt::testing::WriteBytes(folder / "d.dat", "4\n");
  // Gives d.dat a section and c.dat none. The extension alone does not make either a table, so the
  // list below holds d#dat but not c#dat, while b.TXT is listed by its extension whatever its
  // case.
  zt::testing::WriteBytes(folder / "schema.ini", "[d.dat]\nFormat=CSVDelimited\n");
  // Locals are destroyed in reverse order, so the recordset goes before the database whose address
  // it holds, and both go before the message objects. Keep this order of declaration.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(TextSource(folder.path())));
  CAdoRecordset rs(&db);
  ASSERT_TRUE(rs.OpenSchema(adSchemaTables));
  std::vector<std::string> names;
  // Names are kept in the order the schema rowset gives them, so the comparison below checks that
  // order as well as the contents.
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    std::string name;
    rs.GetFieldText("TABLE_NAME", name);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a#csv", "b#TXT", "d#dat"}));
  // statements change the copy in memory, never the file
  ASSERT_TRUE(db.Execute("DELETE FROM [a#csv]"));
  // Reads through a source of its own while db is still open on its emptied copy, so the record
  // has to come from the file.
  EXPECT_EQ(zt::testing::ReadSource(TextSource(folder.path()), "a#csv").records, "1\n");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) left.push_back(e.path().filename());
  // directory_iterator gives entries in no defined order. The full list also shows that no extra
  // file was left in the folder.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.csv", "b.TXT", "c.dat", "d.dat", "schema.ini"}));
}

// A table is read from its file as a statement walks it, until a statement that changes it makes the copy:
// both give the same values, types and order, and a change reaches only the copy.
TEST(TextTable, AWalkedTableReadsAsItsCopyDoes) {
  zt::testing::TempFolder folder;
  std::string rows = "id,name,price,weight,made,ok,code\r\n";
  // Row 1 is 1,"Item 1",1.50,1.25,2011-03-11 14:05:09,Yes,01001. The day runs from 10 to 28, so
  // each date is valid; weight differs in each row, so sorting by it has one possible result; code
  // starts with a zero that would be lost if it were read as a number.
  for (int i = 1; i <= 300; ++i)
    rows += std::to_string(i) + ",\"Item " + std::to_string(i) + "\"," + std::to_string(i % 7) + (i % 2 ? ".50" : ".00") +
            "," + std::to_string(i) + ".25,2011-03-" + std::to_string(10 + i % 19) + " 14:05:09," +
            (i % 3 ? "Yes" : "No") + ",0" + std::to_string(1000 + i) + "\r\n";
  // A last row with nothing but its id, so that empty values of each other column type are
  // compared too.
  rows += "301,,,,,,\r\n";
  zt::testing::WriteBytes(folder / "items.csv", rows);
  zt::testing::WriteBytes(folder / "schema.ini",
                          "[items.csv]\r\nFormat=CSVDelimited\r\nColNameHeader=True\r\nCol1=id Long\r\n"
                          "Col2=name Text Width 20\r\nCol3=price Currency\r\nCol4=weight Double\r\n"
                          "Col5=made DateTime\r\nCol6=ok Bit\r\nCol7=code Text Width 6\r\n");
  const std::string source = TextSource(folder.path());
  // A plain table, a filter with a sort, a computed column with a date comparison, and a
  // self-join. The first entry is a table name, which is why the loop below passes 2 for index 0
  // and 1 for the rest.
  const char* statements[] = {"items#csv", "SELECT * FROM [items#csv] WHERE price >= 3 ORDER BY weight DESC",
                              "SELECT code, price * 2 AS twice FROM [items#csv] WHERE made > '2011-03-20'",
                              // a join reads copies: SQLite can index those
                              "SELECT a.code, b.name FROM [items#csv] a JOIN [items#csv] b ON b.id = a.id + 1"};
  // Filled in the order of statements, so the same index finds the matching result later on.
  std::vector<zt::testing::ReadResult> walked;
  for (const char* text : statements) {
    walked.push_back(zt::testing::ReadSource(source, text, std::string(text).rfind("SELECT", 0) == 0 ? 1 : 2));
    ASSERT_TRUE(walked.back().opened) << walked.back().message;
  }
  // Counting line ends counts records, as no value in this file holds a line break: 300 full rows
  // and the nearly empty one.
  EXPECT_EQ(std::count(walked[0].records.begin(), walked[0].records.end(), '\n'), 301);

  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(source));
  // a statement that changes nothing still needs the copy
  ASSERT_TRUE(db.Execute("UPDATE [items#csv] SET id = id WHERE id < 0"));
  // Each statement is read three ways: from the copy, from the copy by a forward-only recordset,
  // and from the file through a new database. All three have to give the same text.
  for (size_t i = 0; i < std::size(statements); ++i) {
    SCOPED_TRACE(statements[i]);
    CAdoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(statements[i], i == 0 ? 2 : 1));
    std::string records;
    std::vector<int16_t> types;
    // Types are compared on their own because values of different types can look alike once they
    // are turned into text.
    for (long c = 0; c < rs.GetFieldCount(); ++c) {
      CAdoFieldInfo info;
      rs.GetFieldInfoByIndex(static_cast<int>(c), &info);
      types.push_back(info.type);
    }
    EXPECT_EQ(types, walked[i].types);
    CAdoRecordset forward(&db);
    forward.SetForwardOnly(true);
    ASSERT_TRUE(forward.Open(statements[i], i == 0 ? 2 : 1));
    // Asked before GetString has gone through the rows, so the forward-only recordset must give
    // the full count ahead of being read.
    EXPECT_EQ(forward.GetRecordCount(), rs.GetRecordCount());
    const std::string copied = rs.GetString("|", "\n", 0);
    EXPECT_EQ(forward.GetString("|", "\n", 0), copied);
    // A separate database that has run no changing statement, so it still reads the file while db
    // reads its copy.
    CAdoDatabase fresh;
    ASSERT_TRUE(fresh.Open(source));
    CAdoRecordset walk(&fresh);
    ASSERT_TRUE(walk.Open(statements[i], i == 0 ? 2 : 1));
    EXPECT_EQ(walk.GetString("|", "\n", 0), copied);
  }
  ASSERT_TRUE(db.Execute("DELETE FROM [items#csv] WHERE id > 1"));
  CAdoRecordset left(&db);
  ASSERT_TRUE(left.Open("items#csv", 2));
  EXPECT_EQ(left.GetRecordCount(), 1u);
  // After the DELETE, db has one record left, yet a new source still finds all 301 in the file.
  const std::string file = zt::testing::ReadSource(source, "items#csv").records;
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 301);
}

// A fixed-width file is walked from the file as a delimited one is, its records cut across the pieces it is read
// in (letters of two bytes among them), and reads as its copy does.
TEST(TextTable, AWalkedFixedWidthFileReadsAsItsCopyDoes) {
  zt::testing::TempFolder folder;
  std::string rows, expected;
  // Columns are padded by letters, not bytes. For i = 1 the name "Café 1" takes 7 bytes but 6
  // letters, so one is subtracted and 6 blanks follow to fill 12. Rows with such a name are 21
  // bytes long and the others 20, so records do not start at regular offsets.
  for (int i = 1; i <= 6000; ++i) {
    std::string code = std::to_string(i), name = (i % 3 ? "Caf\xC3\xA9 " : "Tea ") + std::to_string(i % 97);
    rows += code + std::string(6 - code.size(), ' ') + name + std::string(12 - (name.size() - (i % 3 ? 1 : 0)), ' ') +
            "\r\n";
    expected += code + "|" + name + "\n";
  }
  zt::testing::WriteBytes(folder / "items.txt", rows);
  // CharacterSet=65001 makes the widths count letters, in line with the padding above. The third
  // column is declared, but both statements select just id and name, so it is not compared.
  zt::testing::WriteBytes(folder / "schema.ini",
                          "[items.txt]\r\nFormat=FixedLength\r\nColNameHeader=False\r\nCharacterSet=65001\r\n"
                          "Col1=id Long Width 6\r\nCol2=name Text Width 12\r\nCol3=end Text Width 2\r\n");
  const std::string source = TextSource(folder.path());
  const auto walked = zt::testing::ReadSource(source, "SELECT id, name FROM [items#txt]", 1);
  ASSERT_TRUE(walked.opened) << walked.message;
  EXPECT_EQ(walked.records, expected);
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(source));
  // Matches no row, since ids start at 1, but as in the test above it makes db go over to its
  // copy.
  ASSERT_TRUE(db.Execute("UPDATE [items#txt] SET id = id WHERE id < 0"));
  CAdoRecordset copy(&db);
  ASSERT_TRUE(copy.Open("SELECT id, name FROM [items#txt]", 1));
  EXPECT_EQ(copy.GetString("|", "\n", 0), expected);
  EXPECT_EQ(copy.GetRecordCount(), 6000u);
}

// Loading must go by the table names in the statement: if it took in the whole folder, one
// unreadable file would break each query on it.
TEST(TextTable, AStatementLoadsOnlyTheTablesItNames) {
  zt::testing::TempFolder folder;
  // a.csv cannot be read; data.csv holds its name inside its own
  zt::testing::WriteBytes(folder / "a.csv", "x\n");
  zt::testing::WriteBytes(folder / "data.csv", "1\n2\n");
  // Fixed length without any Col entries cannot be split into fields, so loading a.csv fails. As
  // "data#csv" ends in "a#csv", a plain substring search for table names would load it as well and
  // fail the first query.
  zt::testing::WriteBytes(folder / "schema.ini", "[a.csv]\nFormat=FixedLength\n");
  auto read = zt::testing::ReadSource(TextSource(folder.path()), "SELECT F1 FROM [data#csv] WHERE F1 > 1", 1);
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.records, "2\n");
  // Shows that a.csv really does fail when it is named, without which the success above would
  // prove nothing.
  read = zt::testing::ReadSource(TextSource(folder.path()), "SELECT * FROM [a#csv]", 1);
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("needs its columns"), std::string::npos) << read.message;
}

// Three ways to fail: a fixed-length file without columns, a folder that does not exist, and a
// table with no file behind it. For the last, the test checks just that the open fails, not the
// text of the message.
TEST(TextTable, BadSourcesGiveClearMessages) {
  zt::testing::TempFolder folder;
  zt::testing::WriteBytes(folder / "f.txt", "abc\n");
  zt::testing::WriteBytes(folder / "schema.ini", "[f.txt]\nFormat=FixedLength\n");
  auto read = zt::testing::ReadSource(TextSource(folder.path()), "f#txt");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("needs its columns"), std::string::npos) << read.message;
  read = zt::testing::ReadSource(TextSource(folder / "missing"), "f#txt");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("is not a folder"), std::string::npos) << read.message;
  read = zt::testing::ReadSource(TextSource(folder.path()), "nothere#csv");
  EXPECT_FALSE(read.opened);
}

// Each name of a wide header is checked against the others at once; a file wider than a table can be is told so.
TEST(TextTable, WideFilesAreReadOrRefusedAtOnce) {
  zt::testing::TempFolder folder;
  std::string names, values;
  // The header alternates a,A,a,A and so on, and names that differ only in case count as equal. A
  // repeated name gets its column index, counted from 0, as a suffix: column 1 becomes A1, column
  // 2 a2 and column 1999 A1999, while the first stays a. 2000 columns is exactly the limit named
  // in the message below.
  for (int c = 0; c < 2000; ++c) names += c ? (c % 2 ? ",A" : ",a") : "a", values += c ? ",1" : "1";
  zt::testing::WriteBytes(folder / "wide.csv", names + "\n" + values + "\n");
  auto read = zt::testing::ReadSource(TextSource(folder.path(), true), "wide#csv");
  ASSERT_TRUE(read.opened) << read.message;
  ASSERT_EQ(read.names.size(), 2000u);
  EXPECT_EQ(read.names[0], "a");
  EXPECT_EQ(read.names[1], "A1");
  EXPECT_EQ(read.names[2], "a2");
  EXPECT_EQ(read.names[1999], "A1999");

  // Starts as 199999 commas, and the loop then puts an x at each even position. That leaves 100000
  // values with 99999 commas between them.
  std::string wide(100000 * 2 - 1, ',');
  for (size_t i = 0; i < wide.size(); i += 2) wide[i] = 'x';
  zt::testing::WriteBytes(folder / "wider.csv", wide + "\n");
  read = zt::testing::ReadSource(TextSource(folder.path()), "wider#csv");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("The table has 100000 columns, more than the 2000 that can be read."), std::string::npos)
      << read.message;
}

}  // namespace
}  // namespace zt
