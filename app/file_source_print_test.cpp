// The program printing labels bound to data files that other programs wrote, from the command line without a
// display, checked in the PDF it wrote.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "app/printed_values_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/database/sources/dbase_files_testing.h"
#include "platform/database/sources/file_source_testing.h"
#include "platform/database/sources/foxpro_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/program_run.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::PrintedValueCase;
using testing::PrintedValues;
using testing::PrintLabelToPdf;
using testing::TableLabel;
using testing::TempFolder;

// Fixture for a table reached through its FoxPro container. Each test gets a fresh folder with
// both files, prints two records through Print, then reads either the PDF or the ending. The
// member order matters: connect and pdf are built from temp, so temp has to be declared before
// them.
class FoxProContainerJob : public ::testing::Test {
 protected:
  void SetUp() override {
    // A table of a container as FoxPro keeps one: its file holds the fields' first ten characters, the
    // container their names.
    zt::testing::WriteFoxProTable(temp / "contact list.dbf",
                                  {{"NAME", 'C', 20}, {"CONTACT_TY", 'C', 10}, {"SPOUSES_IN", 'C', 30}},
                                  {{"Ann", "Friend", "Hiking"}, {"Bob", "Client", "Let us\r\nselect"}}, "office.dbc");
    // The second number of each row is the first number of the row it belongs to: the table
    // belongs to database 1, the three fields to table 2. The field rows stand in the order of the
    // table file's columns, so "contact_type" pairs with CONTACT_TY and "spouses_interests" with
    // SPOUSES_IN, each column being the first ten characters of the long name.
    zt::testing::WriteFoxProContainer(
        temp / "office.dbc",
        {{1, 1, "Database", "Database", {}},
         {2, 1, "Table", "contacts", {{zt::testing::kContainerPathProperty, "contact list.dbf"}}},
         {3, 2, "Field", "name", {}},
         {4, 2, "Field", "contact_type", {}},
         {5, 2, "Field", "spouses_interests", {}}});
  }

  // Returns only how the program ended; the PDF stays at pdf for the test to read. The label asks
  // for "contacts", the container's name for the table, which differs from the file name "contact
  // list.dbf", so the path kept in the container has to be followed.
  testing::ProgramEnding Print(const std::string& tokens) {
    return testing::PrintLabelToPdf(temp, TableLabel(connect, "contacts", tokens, 2), pdf).ending;
  }

  TempFolder temp;
  // The data source is the container file itself, where the free-table tests below give a folder.
  std::string connect = "Provider=VFPOLEDB.1;Data Source=" + (temp / "office.dbc") + ";ID=;Password=";
  std::string pdf = temp / "out.pdf";
};

TEST_F(FoxProContainerJob, LabelsPrintTheFieldsUnderTheirLongNames) {
  const auto ending = Print("[[contact_type]]: [[spouses_interests]]");
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  // PdfText gives the text without its blanks, so "Friend: Hiking" is looked for as
  // "Friend:Hiking".
  const std::string text = testing::PdfText(pdf);
  EXPECT_NE(text.find("Friend:Hiking"), std::string::npos) << text;
  EXPECT_NE(text.find("Client:Let"), std::string::npos) << text;
  // A token that found no field would leave its brackets in the text.
  EXPECT_EQ(text.find("[["), std::string::npos) << text;
  // The value's two lines stay two: their words are not run together.
  const std::string lines = testing::LabelPdf{.ending = {}, .pdf = pdf}.Lines();
  // Lines keeps the blanks within a line, so "Let us" is looked for with its space here. Had the
  // carriage return and line feed been dropped, the words would meet as "usselect".
  EXPECT_NE(lines.find("Let us"), std::string::npos) << lines;
  EXPECT_NE(lines.find("select"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("usselect"), std::string::npos) << lines;
}

TEST_F(FoxProContainerJob, AFieldTheTableLacksFailsTheJobNamingIt) {
  // "spouse" is the beginning of "spouses_interests", so a match on part of a name would wrongly
  // succeed. One unknown field fails the whole job, although contact_type on the same label
  // exists.
  const auto ending = Print("[[contact_type]] [[spouse]]");
  EXPECT_NE(ending.exitCode, 0);
  // The comparison is exact, so any further line on standard error fails the test too. The message
  // names the container, not the table's own file.
  EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The table \"contacts\" of the data source \"" +
                                      (temp / "office.dbc") + "\" has no field \"spouse\".\n");
  // A refused job must not leave an empty or partial PDF behind.
  EXPECT_FALSE(std::filesystem::exists(pdf));
}


// Visual FoxPro 9 Varchar fields print their values, a short one cut at the length its last byte gives.
TEST(FileSourcePrint, VisualFoxProVarcharFieldsPrintTheirValues) {
  TempFolder temp;
  std::string shortCode = "ABC-1";
  // Padding to 11 characters leaves the twelfth and last byte of CODE for the length.
  shortCode.resize(11, ' ');
  // The length 5 cuts the field back to "ABC-1". In the first record the flag byte 1 sets bit 0
  // only: CODE has a length byte, while NAME fills its 10 bytes with "Whole Name". In the second
  // the flag byte 2 sets bit 1 only: CODE fills its 12 bytes, and NAME is "Ann", six zero bytes
  // and the length 3.
  shortCode += '\x05';
  // flag bits: CODE's length 0, NAME's length 1
  testing::WriteBytes(temp / "items.dbf",
                      testing::FoxProRawTableBytes({{"CODE", 'V', 12, 0}, {"NAME", 'V', 10, 0}, {"_NullFlags", '0', 1, 0x05}},
                                                   {shortCode + "Whole Name" + '\x01',
                                                    "LONGER-CODE2" + std::string("Ann", 3) + std::string(6, '\0') +
                                                        '\x03' + '\x02'}));
  const std::string pdf = temp / "out.pdf";
  const auto ending = PrintLabelToPdf(
      temp, TableLabel("Provider=VFPOLEDB.1;Data Source=" + temp.path() + ";ID=;Password=;", "items", "[[CODE]]/[[NAME]].", 2),
      pdf).ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  // the PDF's text without its blanks
  EXPECT_NE(text.find("ABC-1/WholeName."), std::string::npos) << text;
  // The final "2" of the full code is a character and must not be taken for a length, and the zero
  // bytes after "Ann" must not reach the label.
  EXPECT_NE(text.find("LONGER-CODE2/Ann."), std::string::npos) << text;
}

// A CSV written on this system is UTF-8: its letters print as they are, under the wizard's default ANSI too.
TEST(FileSourcePrint, AUtf8TextFilePrintsItsLetters) {
  TempFolder temp;
  // The space after \xAB ends the escape. C3 AB is one letter in UTF-8, but two characters if the
  // bytes are read as ANSI, which is what the schema.ini below declares.
  testing::WriteBytes(temp / "people.csv", "Name,City\nZo\xC3\xAB Adams,K\xC3\xB8ge\n");
  // ColNameHeader=True makes the first line the field names that the tokens use, although the
  // connection string says HDR=No; the file's own section has to win for [[Name]] to be found.
  testing::WriteBytes(temp / "schema.ini", "[people.csv]\nFormat=CSVDelimited\nColNameHeader=True\nCharacterSet=ANSI\n");
  const std::string pdf = temp / "out.pdf";
  const auto ending = PrintLabelToPdf(temp,
                                      TableLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() +
                                                     ";Extended Properties=\"text;HDR=No;\"",
                                                 "people#csv", "[[Name]] of [[City]]", 1),
                                      pdf)
                          .ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  // The literal is split after \xAB because the "A" of "Adams" is a hexadecimal digit and would be
  // read as part of the escape. "\xB8ge" needs no split, as "g" is not one.
  EXPECT_NE(text.find("Zo\xC3\xAB" "AdamsofK\xC3\xB8ge"), std::string::npos) << text;
}

// A table without records prints nothing and the job says so, whether the labels' count comes from a field or not.
TEST(FileSourcePrint, ATableWithoutRecordsFailsTheJobSayingSo) {
  TempFolder temp;
  // The header line alone gives the table its fields, so both Name and Qty resolve and only the
  // records are missing.
  testing::WriteBytes(temp / "empty.csv", "Name,Qty\n");
  testing::WriteBytes(temp / "schema.ini", "[empty.csv]\nFormat=CSVDelimited\nColNameHeader=True\n");
  // Both passes share the folder and the PDF path. The first pass checks that no PDF is left, so
  // the second starts without one as well.
  for (const bool quantityField : {false, true}) {
    SCOPED_TRACE(quantityField ? "quantities from a field" : "one label a record");
    LabelState label = TableLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() +
                                      ";Extended Properties=\"text;HDR=No;\"",
                                  "empty#csv", "[[Name]]", 1);
    // With a quantity field the number of labels is read from records that do not exist; the job
    // must still report the missing records, not a count of zero or an unreadable quantity.
    if (quantityField) {
      label.printOptions.recordGrouping = 1;
      label.printOptions.quantitySource = "Qty";
    }
    const std::string pdf = temp / "out.pdf";
    const auto ending = PrintLabelToPdf(temp, label, pdf).ending;
    EXPECT_NE(ending.exitCode, 0);
    EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The table \"empty#csv\" of the data source \"" +
                                        temp.path() + "\" has no records to print.\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

// The ODBC settings sit inside the quoted Extended Properties, and the folder appears twice, as
// DBQ and as DefaultDir. The table name passed beside this string is the file name without ".dbf".
// The FoxPro tables below are opened through it too.
std::string DbaseConnect(const std::string& folder) {
  return "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE Files;DBQ=" + folder +
         ";DefaultDir=" + folder + ";DriverId=533;\"";
}

// The folder is the data source, and a file in it is named as a table with "#" for the dot:
// "items#csv" is items.csv.
std::string TextConnect(const std::string& folder) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=No;\"";
}

// Used both to test for the driver and to register it, so the two cannot disagree. If no file is
// at this path, the ODBC case is skipped.
constexpr char kSqliteOdbcDriver[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// A table of products as shops keep them in SQLite: GTINs as INTEGER, and values that another program left in
// columns of another type.
std::string ProductsDatabase(const testing::TempFolder& temp) {
  // The file is SQLite in spite of its .mdb name, so the program has to go by its contents when
  // the connection string names the Access driver. SQLite keeps a value that does not convert to
  // its column's type as it is: 2.5 stays a fraction in an INTEGER column, and "abc" stays text in
  // a REAL one. The GTIN is too large for 32 bits.
  const std::string path = temp / "products.mdb";
  testing::ExecSql(path,
                   "CREATE TABLE items (gtin INTEGER, qty INTEGER, price REAL, note NUMERIC, amount CURRENCY);"
                   "INSERT INTO items VALUES (4006381333931, 2.5, 'abc', 'n/a', 'ask us');");
  return path;
}

// Each value prints as its maker wrote it, read back from the PDF the program printed, in the code page the file
// names or is found in.
TEST_P(PrintedValues, PrintAsTheirMakerWroteThem) {
  const PrintedValueCase& c = GetParam();
  TempFolder temp;
  const testing::CaseSource source(c, temp);
  // An empty connection string means the case cannot run here; the table's place then holds the
  // reason, which is shown as the skip message.
  if (source.connect.empty()) GTEST_SKIP() << source.table;
  const std::string pdf = temp / "out.pdf";
  const auto ending =
      PrintLabelToPdf(temp, TableLabel(source.connect, source.table, c.tokens, c.records), pdf).ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  // The expected text is written without blanks, as PdfText returns it: "ask us" is expected as
  // "askus".
  EXPECT_NE(text.find(c.printed), std::string::npos) << text;
}

// Each case gives its name, a function that writes the source into the test's folder and returns
// connection string and table, the number of records, the label's tokens and the expected text.
INSTANTIATE_TEST_SUITE_P(
    Sources, PrintedValues,
    ::testing::Values(
        PrintedValueCase{"an Access-named SQLite file",
                         [](const testing::TempFolder& temp) {
                           // The table is wrapped in std::string so that the deduced pair holds
                           // two strings and not a character pointer.
                           return std::pair{"Driver={Microsoft Access Driver (*.mdb)};Dbq=" + ProductsDatabase(temp) + ";",
                                            std::string("items")};
                         },
                         1, "[[gtin]]/[[qty]]/[[price]]/[[note]]/[[amount]].", "4006381333931/2.5/abc/n/a/askus."},
        PrintedValueCase{"SQLite through ODBC",
                         [](const testing::TempFolder& temp) {
                           // Both returns of this lambda must have the same type, hence the
                           // explicit std::string() for the empty connection.
                           if (!std::filesystem::exists(kSqliteOdbcDriver))
                             return std::pair{std::string(), std::string("the SQLite3 ODBC driver is not installed")};
                           testing::WriteBytes(temp / "odbcinst.ini",
                                               std::string("[SQLite3]\nDriver=") + kSqliteOdbcDriver + "\n");
                           // The driver name has to match the [SQLite3] section written just
                           // above, which leads to the library's path.
                           return std::pair{"Driver=SQLite3;Database=" + ProductsDatabase(temp) + ";", std::string("items")};
                         },
                         1, "[[gtin]]/[[qty]]/[[price]]/[[note]]/[[amount]].", "4006381333931/2.5/abc/n/a/askus."},
        PrintedValueCase{"dBASE 7 timestamps",
                         [](const testing::TempFolder& temp) {
                           // Day 45284 counted from 1899-12-30 is 2023-12-24, and 47109000
                           // milliseconds are 13 hours, 5 minutes and 9 seconds.
                           testing::WriteBytes(temp / "stamps.dbf",
                                               testing::Dbase7TableBytes(0x04, 0x57, {{"STAMP", '@', 8}, {"NAME", 'C', 4}},
                                                                         {testing::Dbase7Timestamp(45284, 47109000) + "Ann"}));
                           return std::pair{DbaseConnect(temp.path()), std::string("stamps")};
                         },
                         1, "[[NAME]] [[STAMP]].", "Ann2023-12-2413:05:09."},
        PrintedValueCase{"a FoxPro datetime before 1899-12-30",
                         [](const testing::TempFolder& temp) {
                           // The field is two little-endian 32-bit numbers: the Julian day
                           // 2378497, which is 1800-01-01, and 3661000 milliseconds, which are
                           // 01:01:01. The day lies 36522 days before 1899-12-30, so a count from
                           // that date is negative.
                           testing::WriteBytes(temp / "old.dbf",
                                               testing::FoxProRawTableBytes({{"STAMP", 'T', 8, 0}},
                                                                            {testing::Le32(2378497) + testing::Le32(3661000)}));
                           return std::pair{DbaseConnect(temp.path()), std::string("old")};
                         },
                         1, "[[STAMP]].", "1800-01-0101:01:01."},
        PrintedValueCase{"character fields wider than 255",
                         [](const testing::TempFolder& temp) {
                           // A width of 300 does not fit one byte: its low byte alone is 44. Read
                           // that way, this 50-character note would stop at "chara", and QTY would
                           // be read from inside the note's padding. The text is longer than 44
                           // characters so that such a cut shows.
                           std::string note = "The whole note, longer than forty-four characters.";
                           note.resize(300, ' ');
                           testing::WriteBytes(temp / "wide.dbf",
                                               testing::DbaseTableBytes(0xF5, {{"NOTE", 'C', 300}, {"QTY", 'N', 5}},
                                                                        {note + "   42"}));
                           return std::pair{DbaseConnect(temp.path()), std::string("wide")};
                         },
                         1, "[[NOTE]]|[[QTY]]", "Thewholenote,longerthanforty-fourcharacters.|42"},
        PrintedValueCase{"dBASE numbers that are no values of their columns",
                         [](const testing::TempFolder& temp) {
                           // The record is " 12.5" for the five places of QTY and "9e9"
                           // right-aligned in the nine of BIG. Both must print as they stand in
                           // the file, neither rounded nor written out as 9000000000.
                           testing::WriteBytes(temp / "odd.dbf",
                                               testing::DbaseTableBytes(0x03, {{"QTY", 'N', 5}, {"BIG", 'N', 9}},
                                                                        {" 12.5      9e9"}));
                           return std::pair{DbaseConnect(temp.path()), std::string("odd")};
                         },
                         1, "[[QTY]]/[[BIG]].", "12.5/9e9."},
        PrintedValueCase{"text values that do not read as their schema.ini types",
                         [](const testing::TempFolder& temp) {
                           // The quotes keep the comma inside the first value. That value has a
                           // thousands point and a decimal comma, and the second exceeds the
                           // largest 32-bit Long, 2147483647; both are to print as text.
                           testing::WriteBytes(temp / "items.csv", "\"1.234,50\",4006381333931\n");
                           // The field names come from Col1 and Col2, so the file's only line is a
                           // record and not a header.
                           testing::WriteBytes(temp / "schema.ini",
                                               "[items.csv]\nFormat=CSVDelimited\nCol1=Price Double\nCol2=Gtin Long\n");
                           return std::pair{TextConnect(temp.path()), std::string("items#csv")};
                         },
                         1, "[[Price]]/[[Gtin]].", "1.234,50/4006381333931."}),
    [](const ::testing::TestParamInfo<PrintedValueCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "dBASE 7
      // timestamps" becomes "dBASE7timestamps". Two descriptions that differ only in blanks or
      // punctuation would collide.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// A table that cannot print as its file says is refused: one line, naming the table, its file and why; nothing
// of the library that reads the file reaches standard error beside it.
TEST(FileSourcePrint, ADamagedOrIncompleteTableFailsTheJobSayingWhy) {
  // A record takes one byte for the deletion mark and then its fields: 1 + 10 + 5 = 16, the size
  // that the first two messages give.
  const std::vector<testing::DbaseField> fields = {{"NAME", 'C', 10}, {"QTY", 'N', 5}};
  // Cutting 10 bytes off the end breaks the second record and leaves the first whole. The label
  // asks for one record only, yet the job is refused, because the header still promises two.
  const std::string table = testing::DbaseTableBytes(0x03, fields, {"Ann          1", "Bob          2"});
  const struct {
    const char* what;
    std::string bytes;
    std::string why;
  } cases[] = {
      {"cut in its records", table.substr(0, table.size() - 10),
       "it ends before its last record: its header gives 2 records of 16 bytes, and the file holds 1."},
      {"a record length its fields do not fit", testing::DbaseTableBytes(0x03, fields, {"Ann"}, 12),
       "its header gives records of 12 bytes, and its fields take 16."},
      {"fields of no width", testing::DbaseTableBytes(0x03, {{"NAME", 'C', 0}}, std::vector<std::string>(2000, "")),
       "its field NAME has no width."},
      {"a FoxPro table without its memo file",
       testing::DbaseTableBytes(0xF5, {{"NAME", 'C', 10}, {"NOTE", 'M', 10}}, {"Ann       " + std::string(9, ' ') + "1"}),
       "its memo file 'items.fpt' is missing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    // The name is the same for all cases; the missing memo file in the last message, 'items.fpt',
    // follows from it.
    testing::WriteBytes(temp / "items.dbf", c.bytes);
    const std::string pdf = temp / "out.pdf";
    const auto ending =
        PrintLabelToPdf(temp, TableLabel(DbaseConnect(temp.path()), "items", "[[NAME]]", 1), pdf).ending;
    EXPECT_NE(ending.exitCode, 0);
    // The message gives the folder as the data source and then the full path of the table's file;
    // only the reason at the end changes from case to case.
    EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The table \"items\" of the data source \"" +
                                        temp.path() + "\" cannot be read: '" + (temp / "items.dbf") +
                                        "' is a dBASE table that cannot be read: " + c.why + "\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

// A dBASE table without records names itself too.
TEST(FileSourcePrint, ADbaseTableWithoutRecordsFailsTheJobNamingIt) {
  TempFolder temp;
  // The header is complete and simply counts no records, so this is not a damaged table: the
  // message must be the one about missing records, not "cannot be read".
  testing::WriteBytes(temp / "empty.dbf", testing::DbaseTableBytes(0x03, {{"NAME", 'C', 10}}, {}));
  const std::string pdf = temp / "out.pdf";
  const auto ending = PrintLabelToPdf(temp, TableLabel(DbaseConnect(temp.path()), "empty", "[[NAME]]", 1), pdf).ending;
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The table \"empty\" of the data source \"" +
                                      temp.path() + "\" has no records to print.\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace zt
