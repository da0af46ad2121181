/*
 * Checks how schema.ini sections are read and written by working on real files. Most tests put raw
 * text into a temporary folder or let a Write function create it, read it back through the Read
 * functions, and compare fields, single keys or the whole file's bytes. State passes between calls
 * only through the file on disk, so the order of writes and reads within a test matters.
 * CPrivateProfile serves as a second view of the file, showing what was stored before the schema
 * readers interpret it.
 */
#include "platform/database/text_schema.h"

#include <gtest/gtest.h>

#include "platform/core/private_profile.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Only the charset is compared here, not the list item. The list items come from a fixed table,
// while 1250, 1251, 850 and 10029 are all digits and go through the code page lookup. The 10029
// row shows that the answer is not simply "CP" put before the number. "windows-1257" is not a
// number, so the upper-cased text itself becomes the encoding name.
TEST(TextSchema, CharacterSetsAreReadAsTheEncodingsTheyName) {
  const struct {
    const char* set;
    const char* charset;  // "" when the file's own bytes decide
  } cases[] = {{"ANSI", ""}, {"OEM", "CP437"}, {"UNICODE", "UTF-16LE"}, {"932", "CP932"}, {"65001", "UTF-8"},
               {"UTF-8", "UTF-8"}, {"1250", "CP1250"}, {"1251", "CP1251"}, {"850", "CP850"},
               {"10029", "MAC-CENTRALEUROPE"}, {"windows-1257", "WINDOWS-1257"}};
  for (const auto& c : cases) {
    testing::TempFolder folder;
    testing::WriteFileBytes(folder / "schema.ini", std::string("[a.txt]\nCharacterSet=") + c.set + "\n");
    EXPECT_EQ(ReadTextFormat(folder.path(), "a.txt").charset, c.charset) << c.set;
  }
}

// The folder holds no schema.ini at all, so what comes back are the fallback values given with
// each key lookup. The single column is the fallback text "Field1 Text Width 200" taken through
// the same parser as a stored line.
TEST(TextSchema, AFileWithoutSectionReadsTheDefaults) {
  testing::TempFolder folder;
  TextFormatSchema f = ReadTextFormat(folder.path(), "orders.csv");
  EXPECT_EQ(f.format, textFormatComma);
  EXPECT_FALSE(f.header);
  EXPECT_EQ(f.characterSet, textCharsetAnsi);
  EXPECT_EQ(f.qualifier, textQualifierDouble);
  EXPECT_TRUE(f.rowsTerminated);
  auto columns = ReadTextColumns(folder.path(), "orders.csv");
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(columns[0].name, "Field1");
  EXPECT_EQ(columns[0].type, "Text");
  EXPECT_EQ(columns[0].width, "200");
  EXPECT_EQ(ReadTextDateFormat(folder.path(), "orders.csv"), "M/d/yy");
  TextCurrencySchema c = ReadTextCurrency(folder.path(), "orders.csv");
  EXPECT_EQ(c.symbol, "$");
  EXPECT_EQ(c.thousandSymbol, ",");
  EXPECT_EQ(ReadTextNumber(folder.path(), "orders.csv").digits, "2");
}

// otherDelimiter and otherQualifier are compared only in rows whose format or qualifier is the
// "other" item; elsewhere they are just filled in.
struct FormatCase {
  const char* lines;  // the section's keys
  int format;
  const char* otherDelimiter;
  int characterSet;
  int qualifier;
  const char* otherQualifier;
  bool header;
  bool rowsTerminated;
  const char* writtenBack;  // Format as written back
};

// Takes each row through read, write and read again. An unknown format such as "Fixed" reads as
// tab delimited and is therefore written back as "TabDelimited", not as it stood. "Delimited(" has
// exactly 10 characters, so there is no eleventh to take as the delimiter; it is written as
// "Delimited()", whose lone ")" after the bracket again reads as no delimiter.
TEST(TextSchema, FormatKeysReadAndWriteBack) {
  const FormatCase cases[] = {
      {"Format=TabDelimited", textFormatTab, ",", textCharsetAnsi, textQualifierDouble, "\"", false, true,
       "TabDelimited"},
      {"Format=Delimited(;)", textFormatOther, ";", textCharsetAnsi, textQualifierDouble, "\"", false, true,
       "Delimited(;)"},
      // the delimiter keeps its case
      {"Format=Delimited(x)", textFormatOther, "x", textCharsetAnsi, textQualifierDouble, "\"", false, true,
       "Delimited(x)"},
      {"Format=Delimited(", textFormatOther, "", textCharsetAnsi, textQualifierDouble, "\"", false, true,
       "Delimited()"},
      {"Format=Fixed", textFormatTab, ",", textCharsetAnsi, textQualifierDouble, "\"", false, true, "TabDelimited"},
      {"Format=fixedlength\nFixedFormat=TrueFixedLength", textFormatFixed, ",", textCharsetAnsi, textQualifierDouble,
       "\"", false, false, "FixedLength"},
      {"Format=csvdelimited\nColNameHeader=true\nCharacterSet=oem", textFormatComma, ",", textCharsetOem,
       textQualifierDouble, "\"", true, true, "CSVDelimited"},
      {"CharacterSet=UNICODE\nTextDelimiter='", textFormatComma, ",", textCharsetUnicode, textQualifierSingle, "\"",
       false, true, "CSVDelimited"},
      {"CharacterSet=932\nTextDelimiter=", textFormatComma, ",", textCharset932, textQualifierEmpty, "\"", false, true,
       "CSVDelimited"},
      {"CharacterSet=949\nTextDelimiter=none", textFormatComma, ",", textCharset949, textQualifierOther, "none", false,
       true, "CSVDelimited"},
      {"CharacterSet=65001", textFormatComma, ",", textCharsetUtf8, textQualifierDouble, "\"", false, true,
       "CSVDelimited"},
      {"CharacterSet=utf-8", textFormatComma, ",", textCharsetUtf8, textQualifierDouble, "\"", false, true,
       "CSVDelimited"},
      // a code page the list does not hold: no item, read in that code page and written back as it was
      {"CharacterSet=1251", textFormatComma, ",", textCharsetNone, textQualifierDouble, "\"", false, true,
       "CSVDelimited"},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    testing::WriteFileBytes(folder / "schema.ini", std::string("[a.txt]\n") + c.lines + "\n");
    TextFormatSchema f = ReadTextFormat(folder.path(), "a.txt");
    EXPECT_EQ(f.format, c.format) << c.lines;
    if (c.format == textFormatOther) {
      EXPECT_EQ(f.otherDelimiter, c.otherDelimiter) << c.lines;
    }
    EXPECT_EQ(f.characterSet, c.characterSet) << c.lines;
    EXPECT_EQ(f.qualifier, c.qualifier) << c.lines;
    if (c.qualifier == textQualifierOther) {
      EXPECT_EQ(f.otherQualifier, c.otherQualifier) << c.lines;
    }
    EXPECT_EQ(f.header, c.header) << c.lines;
    EXPECT_EQ(f.rowsTerminated, c.rowsTerminated) << c.lines;
    // Passing true writes FixedFormat for the delimited rows too, so the later check of
    // rowsTerminated rests on a written line and not on the fallback.
    WriteTextFormat(folder.path(), "a.txt", f, true);
    // Opened after the write so that it sees the new content. The "?" fallback cannot be mistaken
    // for a key that is present but empty.
    CPrivateProfile p(folder / "schema.ini");
    EXPECT_EQ(p.GetString("a.txt", "Format", "?"), c.writtenBack) << c.lines;
    TextFormatSchema again = ReadTextFormat(folder.path(), "a.txt");
    EXPECT_EQ(again.format, f.format) << c.lines;
    if (f.format == textFormatOther) {
      EXPECT_EQ(again.otherDelimiter, f.otherDelimiter) << c.lines;  // "Delimited()" names none
    }
    EXPECT_EQ(again.qualifier, f.qualifier) << c.lines;
    EXPECT_EQ(again.characterSet, f.characterSet == textCharsetOem ? textCharsetOem : f.characterSet) << c.lines;
    EXPECT_EQ(again.rowsTerminated, f.rowsTerminated) << c.lines;
    // UTF-8 is stored by its number even where the row spelled it "utf-8".
    if (f.characterSet == textCharsetUtf8) {
      EXPECT_EQ(p.GetString("a.txt", "CharacterSet", "?"), "65001") << c.lines;
    }
    // The literal fits because 1251 is the one row outside the list; another such row would need
    // its own expected text.
    if (f.characterSet == textCharsetNone) {
      EXPECT_EQ(p.GetString("a.txt", "CharacterSet", "?"), "1251") << c.lines;
    }
  }
}

// With false, FixedFormat stays out of the file even though the format is fixed length. Comparing
// the bytes also pins the order of the keys, the CRLF line ends, and that an empty qualifier
// leaves its key in place with nothing after the equals sign.
TEST(TextSchema, TheProgramsOwnNoneWritesAnEmptyQualifier) {
  testing::TempFolder folder;
  TextFormatSchema f;
  f.qualifier = textQualifierEmpty;
  f.format = textFormatFixed;
  WriteTextFormat(folder.path(), "a.txt", f, false);
  EXPECT_EQ(testing::FileBytes(folder / "schema.ini"),
            "[a.txt]\r\nFormat=FixedLength\r\nColNameHeader=FALSE\r\nCharacterSet=ANSI\r\nTextDelimiter=\r\n");
}

struct ColumnCase {
  const char* value;
  const char* name;
  const char* type;
  const char* width;
};

// A quoted name ends at the second quote; without one, the whole text becomes the name and nothing
// is left for a type. An unquoted "First Name Text Width 30" splits at blanks into name "First"
// and type "Name", and since the next word is "Text" and not "Width", the width is dropped. After
// the word Width, in any case, the whole remainder is the width, hence "10 extra".
TEST(TextSchema, ColumnValuesParse) {
  const ColumnCase cases[] = {
      {"\"First Name\" Text Width 30", "First Name", "Text", "30"},
      {"First Name Text Width 30", "First", "Name", ""},
      {"Code", "Code", "", ""},
      {"Amount Currency", "Amount", "Currency", ""},
      {"Id Long Width 10 extra", "Id", "Long", "10 extra"},
      {"  Qty   Short   width   4  ", "Qty", "Short", "4"},
      {"\"Half quoted Text Width 5", "Half quoted Text Width 5", "", ""},
      {"Name Text Size 5", "Name", "Text", ""},
  };
  for (const auto& c : cases) {
    TextColumnSchema col = ParseTextColumn(c.value);
    EXPECT_EQ(col.name, c.name) << c.value;
    EXPECT_EQ(col.type, c.type) << c.value;
    EXPECT_EQ(col.width, c.width) << c.value;
  }
}

// Every column as a schema.ini may give it is written so that it reads back the same.
TEST(TextSchema, ColumnsReadBackAsWritten) {
  // The rows cover the reasons for quoting a name: a blank inside, no characters at all, and a
  // leading tab that trimming would take away. "Code" must come back without a type, so it is
  // written as the name alone. "Qty Short Width" has the keyword but nothing after it, which reads
  // as an empty width both times.
  const char* values[] = {"Code", "\"First Name\" Text Width 30", "Amount Currency", "\"\" Text", "\"Half quoted",
                          "\"\tTab\" Long Width 4", "Id Long Width 10 extra", "Qty Short Width"};
  // The folder is shared, so each round overwrites the Col1 of the round before. One column with a
  // loaded count of 0 touches no other key.
  testing::TempFolder folder;
  for (const char* value : values) {
    const TextColumnSchema read = ParseTextColumn(value);
    WriteTextColumns(folder.path(), "a.txt", {read}, 0);
    const auto back = ReadTextColumns(folder.path(), "a.txt");
    ASSERT_EQ(back.size(), 1u) << value;
    EXPECT_EQ(back[0].name, read.name) << value;
    EXPECT_EQ(back[0].type, read.type) << value;
    EXPECT_EQ(back[0].width, read.width) << value;
  }
}

// An empty Col1 says that there are no columns, where a missing one reads as the default column: writing none
// keeps that, so that a section reads back as it was read.
TEST(TextSchema, NoColumnsReadBackAsNone) {
  testing::TempFolder folder, copy;
  testing::WriteFileBytes(folder / "schema.ini", "[a.txt]\nCol1=\n");
  const auto read = ReadTextColumns(folder.path(), "a.txt");
  EXPECT_TRUE(read.empty());
  // Even with no columns and a loaded count of 0, one empty Col1 is written, because the count is
  // raised to at least 1. Without that line the copy would read back as one default column.
  WriteTextColumns(copy.path(), "a.txt", read, 0);
  EXPECT_TRUE(ReadTextColumns(copy.path(), "a.txt").empty());
  testing::TempFolder none;
  EXPECT_EQ(ReadTextColumns(none.path(), "a.txt").size(), 1u);  // Field1 Text Width 200
}

TEST(TextSchema, ColumnsStopAtAGapAndDeletedOnesAreLeftEmpty) {
  testing::TempFolder folder;
  // Col3 is missing, so reading ends after B and never reaches Col4.
  testing::WriteFileBytes(folder / "schema.ini", "[a.txt]\nCol1=A Text Width 5\nCol2=B Long\nCol4=D Text\n");
  auto columns = ReadTextColumns(folder.path(), "a.txt");
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[1].name, "B");

  // The leading comment line and the second section are there to show that writing a.txt leaves
  // them alone.
  testing::WriteFileBytes(folder / "schema.ini",
                          "; mine\n[a.txt]\nCol1=A Text Width 5\nCol2=B Long Width 4\nCol3=C Text Width 1\n"
                          "Col4=D Text Width 2\nCol5=E Text Width 3\n[other.txt]\nCol1=Z Text Width 9\n");
  columns = ReadTextColumns(folder.path(), "a.txt");
  ASSERT_EQ(columns.size(), 5u);
  // Removes B, which leaves A, C, D, E; index 2 in the next line is then D, so A, C and E remain.
  columns.erase(columns.begin() + 1);
  columns.erase(columns.begin() + 2);
  columns[0].name = "Full Name";  // written quoted, so that it reads back whole
  // The 5 is the number of columns loaded before the erasing. Three columns fill Col1 to Col3, and
  // Col4 and Col5 are emptied; otherwise the old D and E lines would follow on and read back as
  // columns again.
  WriteTextColumns(folder.path(), "a.txt", columns, 5);
  CPrivateProfile p(folder / "schema.ini");
  EXPECT_EQ(p.GetString("a.txt", "Col1", "?"), "\"Full Name\" Text Width 5");
  EXPECT_EQ(p.GetString("a.txt", "Col2", "?"), "C Text Width 1");
  EXPECT_EQ(p.GetString("a.txt", "Col3", "?"), "E Text Width 3");
  EXPECT_TRUE(p.HasKey("a.txt", "Col4"));
  EXPECT_EQ(p.GetString("a.txt", "Col4", "?"), "");
  EXPECT_EQ(p.GetString("a.txt", "Col5", "?"), "");
  EXPECT_EQ(p.GetString("other.txt", "Col1", "?"), "Z Text Width 9");
  // Searching backwards from position 0 can match only at the very start of the file.
  EXPECT_EQ(testing::FileBytes(folder / "schema.ini").rfind("; mine\n", 0), 0u);
  auto back = ReadTextColumns(folder.path(), "a.txt");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].name, "Full Name");
  EXPECT_EQ(back[0].width, "5");
}

// A section of many columns is read in one pass; the first of a repeated key counts, as everywhere.
TEST(TextSchema, ManyColumnKeysAreReadWhole) {
  testing::TempFolder folder;
  // The mixed spelling of the keys checks that case does not matter. Col2 appears twice, and C2
  // must win over Again.
  std::string schema = "[other.txt]\nCol1=Z Text\n[a.txt]\ncol1=C1 Long\nCOL2=C2 Text\nCol2=Again Text\n";
  for (int i = 3; i <= 70000; ++i) schema += "Col" + std::to_string(i) + "=C" + std::to_string(i) + " Text Width 9\n";
  // A second section of the same name must not be merged in: its Col70001 would continue the run
  // without a gap and make 70001 columns.
  schema += "[a.txt]\nCol70001=Later Text\n";
  testing::WriteFileBytes(folder / "schema.ini", schema);
  const auto columns = ReadTextColumns(folder.path(), "a.txt");
  ASSERT_EQ(columns.size(), 70000u);
  EXPECT_EQ(columns[0].name, "C1");
  EXPECT_EQ(columns[0].type, "Long");
  EXPECT_EQ(columns[1].name, "C2");
  EXPECT_EQ(columns[69999].name, "C70000");
  EXPECT_EQ(columns[69999].width, "9");
}

// A carriage return and a line feed become one blank each, so the name gets two blanks and the
// width "5\n" ends in one. Breaks are replaced before the column is formatted, so the quoting rule
// sees the blanks and the name reads back whole. Left in, the break in the date pattern would make
// "[evil]" the start of a new section.
TEST(TextSchema, ValuesNeverBreakALine) {
  testing::TempFolder folder;
  TextColumnSchema c{"Bad\r\nName", "Text", "5\n"};
  WriteTextColumns(folder.path(), "a.txt", {c}, 0);
  WriteTextDateFormat(folder.path(), "a.txt", "dd.MM.yyyy\r\n[evil]");
  std::string file = testing::FileBytes(folder / "schema.ini");
  EXPECT_EQ(file, "[a.txt]\r\nCol1=\"Bad  Name\" Text Width 5 \r\nDateTimeFormat=dd.MM.yyyy  [evil]\r\n");
}

// The values differ from the defaults, so a key that was not stored, or was looked up under
// another name, would show. The keys stand in the order of the three write calls, under a single
// section header.
TEST(TextSchema, NumberCurrencyAndDateKeysRoundTrip) {
  testing::TempFolder folder;
  TextNumberSchema n{"3", ",", true};
  TextCurrencySchema c{"0", "EUR", ",", ".", 3, 15};
  WriteTextNumber(folder.path(), "a.txt", n);
  WriteTextCurrency(folder.path(), "a.txt", c);
  WriteTextDateFormat(folder.path(), "a.txt", "dd.MM.yyyy");
  EXPECT_EQ(testing::FileBytes(folder / "schema.ini"),
            "[a.txt]\r\nNumberDigits=3\r\nDecimalSymbol=,\r\nNumberLeadingZeros=TRUE\r\nCurrencyDigits=0\r\n"
            "CurrencySymbol=EUR\r\nCurrencyDecimalSymbol=,\r\nCurrencyThousandSymbol=.\r\nCurrencyPosFormat=3\r\n"
            "CurrencyNegFormat=15\r\nDateTimeFormat=dd.MM.yyyy\r\n");
  TextNumberSchema n2 = ReadTextNumber(folder.path(), "a.txt");
  EXPECT_EQ(n2.digits, "3");
  EXPECT_EQ(n2.decimalSymbol, ",");
  EXPECT_TRUE(n2.leadingZeros);
  TextCurrencySchema c2 = ReadTextCurrency(folder.path(), "a.txt");
  EXPECT_EQ(c2.symbol, "EUR");
  EXPECT_EQ(c2.positiveFormat, 3);
  EXPECT_EQ(c2.negativeFormat, 15);
  EXPECT_EQ(ReadTextDateFormat(folder.path(), "a.txt"), "dd.MM.yyyy");
}

// The second argument of EndSchemaEditing has to be what BackupSchemaFile returned for that
// session, since it decides between copying the backup back and deleting schema.ini.
TEST(TextSchema, CancelRestoresTheBackupOrRemovesANewFile) {
  testing::TempFolder folder;
  // no schema.ini before: a cancelled session removes the one it made
  EXPECT_FALSE(BackupSchemaFile(folder.path()));
  WriteTextDateFormat(folder.path(), "a.txt", "yyyy");
  EndSchemaEditing(folder.path(), false, false);
  EXPECT_FALSE(std::filesystem::exists(folder / "schema.ini"));

  testing::WriteFileBytes(folder / "schema.ini", "[a.txt]\nDateTimeFormat=d.M.yy\n");
  EXPECT_TRUE(BackupSchemaFile(folder.path()));
  WriteTextDateFormat(folder.path(), "a.txt", "yyyy");
  EndSchemaEditing(folder.path(), true, false);
  // The bare line feeds show that the old file came back whole, not just its value.
  EXPECT_EQ(testing::FileBytes(folder / "schema.ini"), "[a.txt]\nDateTimeFormat=d.M.yy\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "_schema_.ini.tmp"));

  // The cancelled session removed its backup, so this one needs a new copy.
  EXPECT_TRUE(BackupSchemaFile(folder.path()));
  WriteTextDateFormat(folder.path(), "a.txt", "yyyy");
  // Confirming returns at once: the edit stays, and so does the backup, which the next
  // BackupSchemaFile copies over.
  EndSchemaEditing(folder.path(), true, true);
  EXPECT_EQ(ReadTextDateFormat(folder.path(), "a.txt"), "yyyy");
  EXPECT_TRUE(std::filesystem::exists(folder / "_schema_.ini.tmp"));
}

}  // namespace
}  // namespace zt
