// The text schema pages over real schema.ini files: samples, the date list, the field list editor.
#include "database/text_schema_pages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/user_messages.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// Binary mode keeps "\r\n" as it is on disk, which matters for checks such as
// "TextDelimiter=\r\n". A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a page reads it. Existing content is replaced.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Covers both ends of the digit range: 0 shows no symbol, 9 leaves just the fraction after the
// gap, 10 gives an empty sample and -3 counts as 0. An empty symbol also gives an empty sample.
TEST(NumberSample, DigitsSymbolAndLeadingZeros) {
  struct Case {
    const char* digits;
    const char* symbol;
    bool zeros;
    const char* sample;
  } cases[] = {
      {"0", ".", false, "123456789"},
      {"2", ".", false, "1234567.89      .12"},
      {"2", ".", true, "1234567.89      0.12"},
      {"9", ".", false, "      .123456789"},
      {"10", ".", false, ""},
      {"-3", ".", false, "123456789"},
      {"2", ";", false, "1234567;89      ;12"},
      {"2", "", false, ""},
  };
  // The digits and symbol are added to a failure's output to tell which row of the table broke.
  for (const Case& c : cases) EXPECT_EQ(NumberSample(c.digits, c.symbol, c.zeros), c.sample) << c.digits << c.symbol;
}

TEST(CurrencySample, NumberAndFormats) {
  // Two decimals put the point after the 7 and commas after 4 and 1; format 0 is "1$" for positive
  // and "($1)" for negative.
  EXPECT_EQ(CurrencySample("2", "$", ".", ",", 0, 0),
            "Positive Format : 1,234,567.89$       Negative Format : ($1,234,567.89)");
  // With zero decimals neither separator appears, although both are passed. A symbol of several
  // letters replaces the single "$" of the shape.
  EXPECT_EQ(CurrencySample("0", "EUR", ",", ".", 3, 1),
            "Positive Format : EUR 123456789       Negative Format : -EUR123456789");
  // Nine decimals leave no whole part, so the number starts with the point; 15 is the last
  // negative shape, "(1 $)".
  EXPECT_EQ(CurrencySample("9", "$", ".", ",", 1, 15),
            "Positive Format : $.123456789       Negative Format : (.123456789 $)");
  // Twelve digits exceed the sample's nine, so the number is empty and the bare shapes remain.
  EXPECT_EQ(CurrencySample("12", "$", ".", ",", 0, 0), "Positive Format : $       Negative Format : ($)");
}

// Follows a symbol outside the fixed list through the whole cycle: chosen, sampled, written, then
// read by a new page. The folder starts without schema.ini, so the first values are the reader's
// defaults.
TEST(SchemaNumber, OtherSymbolShowsItsEditAndChangesTheSample) {
  TempFolder folder;
  CSchemaNumber page;
  page.SetFile(folder.path(), "data.csv");
  page.OnInitDialog();
  EXPECT_EQ(page.Sel(kIdcSchemaNumberSymbol), 0);
  EXPECT_FALSE(page.Ctl(kIdcSchemaNumberOther).visible);
  EXPECT_EQ(page.Ctl(kIdcSchemaSample).text, "1234567.89      .12");
  // Assigning the selection runs no handler, so the test calls OnSymbolChanged itself, as the
  // dialog would after a user's choice.
  page.Sel(kIdcSchemaNumberSymbol) = 3;
  page.OnSymbolChanged();
  EXPECT_TRUE(page.Ctl(kIdcSchemaNumberOther).visible);
  page.Ctl(kIdcSchemaNumberOther).text = ";";
  page.UpdateSample();
  EXPECT_EQ(page.Ctl(kIdcSchemaSample).text, "1234567;89      ;12");
  page.OnOK();
  std::string ini = ReadAll(folder / "schema.ini");
  EXPECT_NE(ini.find("DecimalSymbol=;"), std::string::npos) << ini;
  // A fresh page has no state from the first, so the Other selection and its ";" can come just
  // from the file.
  CSchemaNumber again;
  again.SetFile(folder.path(), "data.csv");
  again.OnInitDialog();
  EXPECT_EQ(again.Sel(kIdcSchemaNumberSymbol), 3);
  EXPECT_EQ(again.Ctl(kIdcSchemaNumberOther).text, ";");
}

TEST(SchemaCurrency, ANewFileShowsTheDefaultsAndTheirSample) {
  TempFolder folder;
  CSchemaCurrency page;
  page.SetFile(folder.path(), "data.csv");
  page.OnInitDialog();
  EXPECT_EQ(page.Ctl(kIdcSchemaDigits).text, "2");
  EXPECT_EQ(page.Ctl(kIdcSchemaCurrencySymbol).text, "$");
  EXPECT_EQ(page.Sel(kIdcSchemaCurrencyDecimal), 0);
  EXPECT_EQ(page.Sel(kIdcSchemaCurrencyThousand), 1);
  EXPECT_EQ(page.Sel(kIdcSchemaCurrencyPositive), 0);
  EXPECT_EQ(page.Sel(kIdcSchemaCurrencyNegative), 0);
  EXPECT_EQ(page.Ctl(kIdcSchemaSample).text, "Positive Format : 1,234,567.89$       Negative Format : ($1,234,567.89)");
  // 2 is Other in the thousand list, which has one fixed symbol fewer than the decimal list, where
  // Other is 3.
  page.Sel(kIdcSchemaCurrencyThousand) = 2;
  page.OnThousandChanged();
  EXPECT_TRUE(page.Ctl(kIdcSchemaCurrencyThousandOther).visible);
  page.Ctl(kIdcSchemaCurrencyThousandOther).text = "'";
  // 14 is "($ 1)". The expected file text below shows that the index itself is stored as the
  // format number.
  page.Sel(kIdcSchemaCurrencyNegative) = 14;
  page.UpdateSample();
  EXPECT_EQ(page.Ctl(kIdcSchemaSample).text,
            "Positive Format : 1'234'567.89$       Negative Format : ($ 1'234'567.89)");
  page.OnOK();
  std::string ini = ReadAll(folder / "schema.ini");
  EXPECT_NE(ini.find("CurrencyThousandSymbol='"), std::string::npos) << ini;
  EXPECT_NE(ini.find("CurrencyNegFormat=14"), std::string::npos) << ini;
}

// yyyy-MM-dd is none of the listed patterns, so the page must start customized: no list selection,
// the list disabled and the edit enabled. Saving without a change has to keep the pattern.
TEST(SchemaDate, APatternOutsideTheListIsCustomAndWrittenBack) {
  TempFolder folder;
  WriteAll(folder / "schema.ini", "[data.csv]\r\nDateTimeFormat=yyyy-MM-dd\r\n");
  CSchemaDate page;
  page.SetFile(folder.path(), "data.csv");
  page.OnInitDialog();
  EXPECT_TRUE(page.Ctl(kIdcSchemaDateCustomize).checked);
  EXPECT_FALSE(page.Ctl(kIdcSchemaDateList).enabled);
  EXPECT_TRUE(page.Ctl(kIdcSchemaDatePattern).enabled);
  EXPECT_EQ(page.Sel(kIdcSchemaDateList), -1);
  EXPECT_EQ(page.Ctl(kIdcSchemaDatePattern).text, "yyyy-MM-dd");
  EXPECT_EQ(page.Items().size(), 25u);
  page.OnOK();
  EXPECT_NE(ReadAll(folder / "schema.ini").find("DateTimeFormat=yyyy-MM-dd"), std::string::npos);
}

TEST(SchemaDate, MinutesShowAsMinutesAndAreWrittenAsNn) {
  TempFolder folder;
  CSchemaDate page;
  page.SetFile(folder.path(), "data.csv");
  // A fixed time makes the rendered items predictable, and it must be set before OnInitDialog,
  // which otherwise takes the current time. The hour 14 tells HH from hh, and the minute 7 differs
  // from the month 3, so minutes shown as a month would be noticed.
  page.SetSampleTime(std::chrono::local_days{std::chrono::year{2026} / 3 / 5} + std::chrono::hours{14} +
                     std::chrono::minutes{7});
  page.OnInitDialog();
  // the default M/d/yy is in the list
  EXPECT_FALSE(page.Ctl(kIdcSchemaDateCustomize).checked);
  // Item 4 is "M/d/yy", the reader's default when the folder has no schema.ini.
  EXPECT_EQ(page.Sel(kIdcSchemaDateList), 4);
  EXPECT_EQ(page.Items()[15], "3.5.2026 14:07");
  EXPECT_EQ(page.Items()[0], "3/5/2026");
  // Item 15 is "M.d.yyyy HH:nn". The picker gets it with "mm", while the edit and the file keep
  // "nn".
  page.OnFormatSelected(15);
  EXPECT_EQ(page.PickerFormat(), "M.d.yyyy HH:mm");
  EXPECT_EQ(page.PickerText(), "3.5.2026 14:07");
  EXPECT_EQ(page.Ctl(kIdcSchemaDatePattern).text, "M.d.yyyy HH:nn");
  page.OnOK();
  EXPECT_NE(ReadAll(folder / "schema.ini").find("DateTimeFormat=M.d.yyyy HH:nn"), std::string::npos);
  page.OnCustomize(true);
  EXPECT_TRUE(page.Ctl(kIdcSchemaDatePattern).enabled);
  EXPECT_FALSE(page.Ctl(kIdcSchemaDateList).enabled);
  // A typed pattern reaches the picker at once, without a list selection or a save.
  page.OnPatternChanged("d.M.yyyy");
  EXPECT_EQ(page.PickerText(), "5.3.2026");
}

TEST(SchemaTextFormat, OtherDelimiterReadsAndWritesBack) {
  TempFolder folder;
  // ";" is not one of the fixed delimiters, so it has to come back as Other with its text in the
  // edit.
  WriteAll(folder / "schema.ini", "[data.txt]\r\nFormat=Delimited(;)\r\nTextDelimiter=none\r\n");
  CSchemaTextFormat page;
  page.SetFile(folder.path(), "data.txt");
  page.OnInitDialog();
  EXPECT_EQ(page.Sel(kIdcSchemaFormat), textFormatOther);
  EXPECT_TRUE(page.Ctl(kIdcSchemaOtherDelimiter).visible);
  EXPECT_EQ(page.Ctl(kIdcSchemaOtherDelimiter).text, ";");
  EXPECT_FALSE(page.Ctl(kIdcSchemaRowsTerminated).visible);
  EXPECT_EQ(page.Sel(kIdcSchemaQualifier), textQualifierOther);
  // The word "none" in the file is read as a custom qualifier text, not as the None item.
  EXPECT_EQ(page.Ctl(kIdcSchemaOtherQualifier).text, "none");
  // The edit still holds "none" after this, yet the file must get an empty TextDelimiter: the
  // selection decides, not the hidden text.
  page.Sel(kIdcSchemaQualifier) = textQualifierEmpty;
  page.OnQualifierChanged();
  EXPECT_FALSE(page.Ctl(kIdcSchemaOtherQualifier).visible);
  page.OnOK();
  std::string ini = ReadAll(folder / "schema.ini");
  EXPECT_NE(ini.find("Format=Delimited(;)"), std::string::npos) << ini;
  EXPECT_NE(ini.find("TextDelimiter=\r\n"), std::string::npos) << ini;
  // FixedFormat belongs to fixed-length files, so it must be absent until the format changes
  // below.
  EXPECT_EQ(ini.find("FixedFormat"), std::string::npos) << ini;
  page.Sel(kIdcSchemaFormat) = textFormatFixed;
  page.OnFormatChanged();
  EXPECT_TRUE(page.Ctl(kIdcSchemaRowsTerminated).visible);
  page.OnOK();
  EXPECT_NE(ReadAll(folder / "schema.ini").find("FixedFormat=RaggedEdge"), std::string::npos);
}

// UTF-8 is offered beside the other character sets and written as its code page, which the reader takes.
TEST(SchemaTextFormat, Utf8IsOfferedAndWrittenAsItsCodePage) {
  // ASSERT stops the test if the list and the constant disagree, so the next line cannot read past
  // the end of the list.
  ASSERT_EQ(TextCharsetItems().size(), static_cast<size_t>(textCharsetUtf8) + 1);
  EXPECT_EQ(TextCharsetItems()[textCharsetUtf8], "65001 (UTF-8)");
  TempFolder folder;
  WriteAll(folder / "schema.ini", "[data.txt]\r\nFormat=CSVDelimited\r\n");
  CSchemaTextFormat page;
  page.SetFile(folder.path(), "data.txt");
  page.OnInitDialog();
  EXPECT_EQ(page.Sel(kIdcSchemaCharset), textCharsetAnsi);
  page.Sel(kIdcSchemaCharset) = textCharsetUtf8;
  page.OnOK();
  EXPECT_NE(ReadAll(folder / "schema.ini").find("CharacterSet=65001"), std::string::npos);
  CSchemaTextFormat again;
  again.SetFile(folder.path(), "data.txt");
  again.OnInitDialog();
  EXPECT_EQ(again.Sel(kIdcSchemaCharset), textCharsetUtf8);
}

// Define-fields mode needs no SetFile here, as OnInitDialog reads no file in that mode. It offers
// 7 types, against 15 for an editor working on a schema file.
TEST(DefineFields, StartsWithOneTextRowAndTheSevenTypes) {
  CSchemaFields page(true);
  page.OnInitDialog();
  EXPECT_EQ(page.Title(), "Define Fields");
  EXPECT_TRUE(page.ShowsDialogButtons());
  ASSERT_EQ(page.Fields().Rows().size(), 1u);
  EXPECT_EQ(page.Fields().Rows()[0].name, "Field1");
  EXPECT_EQ(page.Fields().Rows()[0].type, "Text");
  EXPECT_EQ(page.Fields().Rows()[0].width, "200");
  EXPECT_EQ(page.Fields().TypeList(),
            (std::vector<std::string>{"Text", "Memo", "Float", "Integer", "Date", "Currency", "File Path"}));
  page.Fields().AddFieldRow();
  EXPECT_EQ(page.Fields().Rows()[1].name, "Field2");
  EXPECT_EQ(CSchemaFields(false).Fields().TypeList().size(), 15u);
}

// Reduces the rows to their names, so one comparison checks both which rows are left and their
// order.
std::vector<std::string> Names(const FieldListEditor& e) {
  std::vector<std::string> names;
  for (const auto& row : e.Rows()) names.push_back(row.name);
  return names;
}

TEST(FieldListEditor, DeleteAsksWithTheRowNumber) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  FieldListEditor e(true);
  for (int i = 0; i < 4; ++i) e.AddFieldRow();
  // Rows are selected by numbers starting at 1, so 3 is Field3, the row named in the question
  // below.
  e.Select(3, 3);
  // The recorder replies with these answers instead of showing a box. After No the rows must be
  // unchanged; after Yes Field3 is gone and the others keep their names.
  messages.answers = {IDNO};
  EXPECT_FALSE(e.OnDeleteField());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Confirm Delete Row 3 ? ");
  EXPECT_EQ(messages.shown[0].title, "Delete Row");
  EXPECT_EQ(messages.shown[0].style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(Names(e), (std::vector<std::string>{"Field1", "Field2", "Field3", "Field4"}));
  messages.answers = {IDYES};
  EXPECT_TRUE(e.OnDeleteField());
  EXPECT_EQ(Names(e), (std::vector<std::string>{"Field1", "Field2", "Field4"}));
}

// A move past either end returns false and leaves the order as it was, and a single row cannot
// move at all. Unlike a wrong selection, these refusals show no message.
TEST(FieldListEditor, MoveRules) {
  struct Case {
    int rows;
    int selected;
    bool up;
    bool moved;
    std::vector<std::string> after;
  } cases[] = {
      {3, 1, true, false, {"Field1", "Field2", "Field3"}},
      {1, 1, true, false, {"Field1"}},
      {1, 1, false, false, {"Field1"}},
      {3, 3, false, false, {"Field1", "Field2", "Field3"}},
      {3, 2, true, true, {"Field2", "Field1", "Field3"}},
      {3, 2, false, true, {"Field1", "Field3", "Field2"}},
  };
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  for (const Case& c : cases) {
    FieldListEditor e(false);
    for (int i = 0; i < c.rows; ++i) e.AddFieldRow();
    // Marks the selected row, so the test can see that the whole row moves and not just its name.
    e.Rows()[c.selected - 1].type = "Memo";
    e.Select(c.selected, c.selected, 1);
    EXPECT_EQ(c.up ? e.OnMoveFieldUp() : e.OnMoveFieldDown(), c.moved) << c.rows << c.selected << c.up;
    EXPECT_EQ(Names(e), c.after) << c.rows << c.selected << c.up;
    if (c.moved) {
      // The selection must follow the moved row: from row 2 it goes to 1 on a move up and to 3 on
      // a move down. Rows() counts from 0, hence the - 1 below.
      int now = c.selected + (c.up ? -1 : 1);
      EXPECT_EQ(e.SelectedFirst(), now);
      EXPECT_EQ(e.Rows()[now - 1].type, "Memo");
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST(FieldListEditor, TwoRowsOrNoneSelectedGiveTheMessage) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  FieldListEditor e(false);
  for (int i = 0; i < 3; ++i) e.AddFieldRow();
  // A range of two rows and the empty selection -1 are both refused, each call adding one message,
  // which makes three in total.
  e.Select(1, 2);
  EXPECT_FALSE(e.OnDeleteField());
  EXPECT_FALSE(e.OnMoveFieldDown());
  e.Select(-1, -1);
  EXPECT_FALSE(e.OnMoveFieldUp());
  ASSERT_EQ(messages.shown.size(), 3u);
  for (const auto& m : messages.shown) {
    EXPECT_EQ(m.text, "Please ensure one and only one row is selected.");
    EXPECT_EQ(m.title, "Note");
  }
  EXPECT_EQ(e.Rows().size(), 3u);
}

TEST(SchemaFields, DeletedColumnsAreWrittenEmpty) {
  TempFolder folder;
  WriteAll(folder / "schema.ini",
           "[data.csv]\r\nCol1=A Text Width 5\r\nCol2=B Text Width 5\r\nCol3=C Long Width 4\r\nCol4=D Text Width "
           "1\r\nCol5=E Text Width 2\r\n");
  CSchemaFields page(false);
  page.SetFile(folder.path(), "data.csv");
  page.OnInitDialog();
  // Records the loaded count of five rows, so it has to run after the file is read and before any
  // row is deleted.
  page.OnSetActive();
  ASSERT_EQ(page.Fields().Rows().size(), 5u);
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  messages.answers = {IDYES, IDYES};
  page.Fields().Select(2, 2);
  ASSERT_TRUE(page.Fields().OnDeleteField());
  // Row numbers shift after the first deletion: A, C, D, E remain, so row 4 is now E.
  page.Fields().Select(4, 4);
  ASSERT_TRUE(page.Fields().OnDeleteField());
  EXPECT_TRUE(page.OnKillActive());
  std::string ini = ReadAll(folder / "schema.ini");
  EXPECT_NE(ini.find("Col1=A Text Width 5"), std::string::npos) << ini;
  // The remaining fields close the gap, with C moving from Col3 to Col2. Col4 and Col5 are written
  // empty so that their old definitions do not stay in the file.
  EXPECT_NE(ini.find("Col2=C Long Width 4"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Col3=D Text Width 1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Col4=\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Col5=\r\n"), std::string::npos) << ini;
}

// Even with a file set and a row present, OK in define-fields mode must not create schema.ini.
TEST(SchemaFields, DefineFieldsWritesNothing) {
  TempFolder folder;
  CSchemaFields page(true);
  page.SetFile(folder.path(), "data.csv");
  page.OnInitDialog();
  page.OnOK();
  EXPECT_FALSE(std::filesystem::exists(folder / "schema.ini"));
}

TEST(SchemaPreview, ShowsTheFileAsTheTextSourceReadsIt) {
  TempFolder folder;
  WriteAll(folder / "items.csv", "Code,Name\r\n1,Bolt\r\n2,Nut\r\n");
  // ColNameHeader makes the first line the column names, so three lines give two records and the
  // field can be read as "Name".
  WriteAll(folder / "schema.ini", "[items.csv]\r\nFormat=CSVDelimited\r\nColNameHeader=TRUE\r\n");
  CSchemaPreview page;
  page.SetFile(folder.path(), "items.csv");
  ASSERT_TRUE(page.OnSetActive());
  EXPECT_EQ(page.Caption(), "items.csv");
  EXPECT_EQ(page.Records().GetRecordCount(), 2u);
  std::string name;
  page.Records().MoveFirst();
  ASSERT_TRUE(page.Records().GetFieldText("Name", name));
  EXPECT_EQ(name, "Bolt");
  page.OnKillActive();
  EXPECT_FALSE(page.Records().IsOpen());

  // Recording starts here, so the messages come from the second page alone. The folder itself
  // exists and opens as a source; it is the table for absent.csv that fails, which the last
  // message confirms.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CSchemaPreview missing;
  missing.SetFile(folder.path(), "absent.csv");
  EXPECT_FALSE(missing.OnSetActive());
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, "Unable to open table for preview.");
}

}  // namespace
}  // namespace zt
