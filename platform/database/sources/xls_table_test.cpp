/*
 * Checks the reader of .xls workbooks by writing small workbooks and reading them back. Most tests
 * describe cells in a book spec, have it written into a temporary folder, then read one table
 * through a connection string or directly through OpenXlsWorkbook. Tests of damage or odd markings
 * instead take the workbook's bytes, alter a few and wrap them in a compound file. Through a
 * connection string, records come back as one text: "|" between fields, a newline after each
 * record, "<null>" for an empty value, "T" or "F" for a boolean, and a trailing point on a whole
 * double such as "7.".
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/isolated_call.h"
#include "platform/database/ado_variant.h"
#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/file_source_testing.h"
#include "platform/database/sources/xls_writer_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using zt::testing::XlsBookSpec;
using zt::testing::XlsCellSpec;
using zt::testing::XlsNameSpec;
using zt::testing::XlsSheetSpec;

// The extended properties hold a semicolon of their own, so they stand in quotes to remain one
// value of the connection string. With header true the first row names the fields and is no
// record; tests that count every row as data pass false.
std::string Excel8Source(const std::string& path, bool header) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
         ";Extended Properties=\"Excel 8.0;HDR=" + (header ? "Yes" : "No") + "\"";
}

// Lists the names as the reader gives them: a sheet carries a trailing "$", a defined name does
// not.
std::vector<std::string> TablesOf(const std::string& path) {
  return OpenXlsWorkbook(path, true)->TableNames();
}

// The number serves several kinds: the value of a numeric cell, 0 or 1 for a boolean, the error
// code for an error. The style is a position in the book's styles list, not a format number, so
// style 1 means the second entry there.
XlsCellSpec Cell(uint16_t row, uint16_t column, XlsCellSpec::Kind kind, double number, std::string text = "",
                 uint16_t style = 0) {
  XlsCellSpec c;
  c.row = row, c.column = column, c.kind = kind, c.number = number, c.text = std::move(text), c.style = style;
  return c;
}
XlsCellSpec Text(uint16_t row, uint16_t column, std::string text) {
  return Cell(row, column, XlsCellSpec::kText, 0, std::move(text));
}

TEST(XlsTable, FormulaCellsReadTheResultsExcelStored) {
  XlsBookSpec book;
  // A cell takes the first entry unless it names another, so only the cells written with style 1
  // below are dates. Without that style 45352 would be a plain number.
  book.styles = {0, 14};  // the second shows a date
  XlsSheetSpec sheet{"Sums", {}};
  const char* headers[] = {"total", "when", "label", "paid", "ratio", "note"};
  for (uint16_t c = 0; c < 6; ++c) sheet.cells.push_back(Text(0, c, headers[c]));
  auto row = [&](uint16_t r, double total, double when, const char* label, bool paid) {
    sheet.cells.push_back(Cell(r, 0, XlsCellSpec::kFormulaNumber, total));
    XlsCellSpec today = Cell(r, 1, XlsCellSpec::kFormulaNumber, when, "", 1);
    // The length is given because the formula ends in a zero byte, which a plain C string would
    // lose.
    today.formula = std::string("\x41\xDD\x00", 3);  // TODAY()
    sheet.cells.push_back(today);
    sheet.cells.push_back(Cell(r, 2, XlsCellSpec::kFormulaText, 0, label));
    sheet.cells.push_back(Cell(r, 3, XlsCellSpec::kFormulaBool, paid));
    sheet.cells.push_back(Cell(r, 4, XlsCellSpec::kFormulaError, 0x07));  // #DIV/0!
    sheet.cells.push_back(Cell(r, 5, XlsCellSpec::kFormulaEmpty, 0));
  };
  row(1, 12.5, 45352, "A-7", true);
  row(2, -3, 45353, "B \xE2\x82\xAC", false);  // formulas end the sheet
  book.sheets.push_back(sheet);
  zt::testing::TempFolder folder;
  zt::testing::WriteXlsWorkbook(folder / "sums.xls", book);

  auto read = zt::testing::ReadSource(Excel8Source(folder / "sums.xls", true), "Sums$");
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.names, (std::vector<std::string>{"total", "when", "label", "paid", "ratio", "note"}));
  // The columns "ratio" and "note" hold only errors and empty results. Neither gives a column a
  // type, so both fall back to text, as "label" does by its own values.
  EXPECT_EQ(read.types, (std::vector<int16_t>{adDouble, adDate, adLongVarWChar, adBoolean, adLongVarWChar,
                                              adLongVarWChar}));
  // Serial 45352 is 2024-03-01, and the next day's row has 45353. The error and the empty result
  // both read as null.
  EXPECT_EQ(read.records,
            "12.5|2024-03-01 00:00:00|A-7|T|<null>|<null>\n"
            "-3.|2024-03-02 00:00:00|B \xE2\x82\xAC|F|<null>|<null>\n");
}

// The fraction of a serial is the time of day: 0.75 is 18:00, 0.5 noon and 0.25 06:00. It must
// survive even where the cell's format shows only the date.
TEST(XlsTable, DatesKeepTheirTimeWhateverTheirFormatShows) {
  struct Case {
    std::vector<uint16_t> styles;
    std::vector<std::pair<uint16_t, std::string>> formats;
    bool date1904;
    double serial;
    const char* shown;  // the value as a date and time
  };
  // Format 164 and above are looked up in the book's own formats, while 14 and 22 are built in and
  // need no entry. In the 1904 system days count from 1462 days later, so 43890.75 + 1462 =
  // 45352.75, the moment of the first case. The last case is a time with no date: Excel's day 1 is
  // 1900-01-01, so its day 0 is 1899-12-31, one day later than day 0 of an OLE date.
  const Case cases[] = {
      {{0, 164}, {{164, "yyyy-mm-dd"}}, false, 45352.75, "2024-03-01 18:00"},
      {{0, 14}, {}, false, 45352.5, "2024-03-01 12:00"},
      {{0, 22}, {}, false, 45352.25, "2024-03-01 06:00"},
      {{0, 164}, {{164, "d\\.m\\.yyyy"}}, true, 43890.75, "2024-03-01 18:00"},
      {{0, 165}, {{165, "[h]:mm"}}, false, 0.5, "1899-12-31 12:00"},
  };
  for (const auto& c : cases) {
    XlsBookSpec book;
    book.styles = c.styles;
    book.formats = c.formats;
    book.date1904 = c.date1904;
    // The book's single cell sits in row 0, so the workbook is opened below without a header;
    // otherwise the value would be taken as a field name.
    book.sheets.push_back({"S", {Cell(0, 0, XlsCellSpec::kNumber, c.serial, "", 1)}});
    zt::testing::TempFolder folder;
    zt::testing::WriteXlsWorkbook(folder / "d.xls", book);
    AdoRows rows = OpenXlsWorkbook(folder / "d.xls", false)->ReadTable("S$");
    // The size checks are ASSERTs because the lines after them index into the fields and rows.
    ASSERT_EQ(rows.fields.size(), 1u) << c.shown;
    EXPECT_EQ(rows.fields[0].type, adDate) << c.shown;
    ASSERT_EQ(rows.rows.size(), 1u) << c.shown;
    EXPECT_EQ(FormatVariantDate(rows.rows[0][0].real, "%Y-%m-%d %H:%M"), c.shown);
  }
}

// Errors have no say in a column's type. The first column has only booleans beside its error and
// stays boolean; the second mixes a boolean with 2.5 and so becomes text, where the boolean is
// spelled "FALSE" rather than "F".
TEST(XlsTable, BooleansAreBooleansAndErrorsEmpty) {
  XlsBookSpec book;
  book.sheets.push_back({"S",
                         {Text(0, 0, "ok"), Text(0, 1, "mixed"), Cell(1, 0, XlsCellSpec::kBool, 1),
                          Cell(1, 1, XlsCellSpec::kBool, 0), Cell(2, 0, XlsCellSpec::kBool, 0),
                          Cell(2, 1, XlsCellSpec::kError, 0x2A), Cell(3, 0, XlsCellSpec::kError, 0x0F),
                          Cell(3, 1, XlsCellSpec::kRk, 2.5)}});
  zt::testing::TempFolder folder;
  zt::testing::WriteXlsWorkbook(folder / "b.xls", book);
  auto read = zt::testing::ReadSource(Excel8Source(folder / "b.xls", true), "S$");
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.types, (std::vector<int16_t>{adBoolean, adLongVarWChar}));
  EXPECT_EQ(read.records, "T|FALSE\nF|<null>\n<null>|2.5\n");
}

// Error values hold their place in the used range: a sheet whose only row holds them is one record of empty values.
TEST(XlsTable, ARowOfErrorValuesIsARecordOfEmptyValues) {
  // Read without a header, since the only row would otherwise be used up as field names and leave
  // no record to check.
  XlsBookSpec book;
  book.sheets.push_back(
      {"S", {Cell(0, 0, XlsCellSpec::kError, 0x2A), Cell(0, 1, XlsCellSpec::kFormulaError, 0x07)}});
  zt::testing::TempFolder folder;
  zt::testing::WriteXlsWorkbook(folder / "e.xls", book);
  auto read = zt::testing::ReadSource(Excel8Source(folder / "e.xls", false), "S$");
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.names.size(), 2u);
  EXPECT_EQ(read.records, "<null>|<null>\n");
}

TEST(XlsTable, SharedStringsCarriedOnInContinueRecordsReadWhole) {
  XlsBookSpec book;
  book.maxRecord = 40;  // strings split across records, the one-byte and two-byte forms meeting in a break
  const std::string euro = "\xE2\x82\xAC";
  // The text of x's fits one byte a character, while the euro sign forces two bytes for the whole
  // of its string. Both are longer than a 40-byte record, so each is split at least once. The
  // empty and short strings after them show that the reader is still in step once the long ones
  // are done.
  std::vector<std::string> texts = {"name", std::string(100, 'x') + "end", euro + std::string(50, 'y') + euro, "",
                                    "short"};
  XlsSheetSpec sheet{"S", {}};
  for (uint16_t r = 0; r < texts.size(); ++r) sheet.cells.push_back(Text(r, 0, texts[r]));
  book.sheets.push_back(sheet);
  zt::testing::TempFolder folder;
  zt::testing::WriteXlsWorkbook(folder / "s.xls", book);
  auto read = zt::testing::ReadSource(Excel8Source(folder / "s.xls", true), "S$");
  ASSERT_TRUE(read.opened) << read.message;
  // The first text is the header and is missing here; the empty string reads as null.
  EXPECT_EQ(read.records, texts[1] + "\n" + texts[2] + "\n<null>\nshort\n");
}

TEST(XlsTable, NamesOfOneRectangleAreTables) {
  XlsSheetSpec prices{"Prices", {}};
  // Each cell's value tells its place, row * 10 + column, so a record shows which cells were read:
  // 21 is row 2, column 1, both counted from 0.
  for (uint16_t r = 0; r < 4; ++r)
    for (uint16_t c = 0; c < 3; ++c)
      prices.cells.push_back(Cell(r, c, XlsCellSpec::kRk, r * 10 + c));
  // The chart sheet still takes a sheet index, so "Other" is sheet 2 for the names below although
  // it is only the second table.
  XlsSheetSpec chart{"Chart", {}};
  chart.chart = true;
  XlsSheetSpec other{"Other", {Text(0, 0, "alone")}};
  auto name = [](uint16_t sheet, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    XlsNameSpec n;
    n.name = "N", n.sheet = sheet, n.top = top, n.left = left, n.bottom = bottom, n.right = right;
    return n;
  };
  // the rectangle A1:B2 of the first sheet, changed
  auto changed = [&](void (*change)(XlsNameSpec&)) {
    // Left unchanged this is a plain rectangle on an ordinary sheet, like the first case, so
    // whatever a case changes is the one reason for its name to be no table.
    XlsNameSpec n = name(0, 0, 0, 1, 1);
    change(n);
    return n;
  };
  struct Case {
    const char* what;
    XlsNameSpec name;
    const char* records;  // empty: no table
  };
  // Corners may come in either order. An area that runs past the cells is cut to them: rows 2 to
  // 60000 and columns 0 to 200 leave rows 2 and 3 and columns 0 to 2, not thousands of empty
  // records.
  std::vector<Case> cases = {
      {"area", name(0, 1, 1, 2, 2), "11.|12.\n21.|22.\n"},
      {"area given corner to corner the other way", name(0, 2, 2, 1, 1), "11.|12.\n21.|22.\n"},
      {"area past the cells", name(0, 2, 0, 60000, 200), "20.|21.|22.\n30.|31.|32.\n"},
      {"other sheet", name(2, 0, 0, 0, 0), "alone\n"},
      {"hidden", changed([](XlsNameSpec& n) { n.flags = 0x01; }), ""},
      {"built-in", changed([](XlsNameSpec& n) { n.flags = 0x20; }), ""},
      {"function", changed([](XlsNameSpec& n) { n.flags = 0x02; }), ""},
      {"local to a sheet", changed([](XlsNameSpec& n) { n.localTo = 1; }), ""},
      {"chart sheet", name(1, 0, 0, 1, 1), ""},
      {"another workbook", changed([](XlsNameSpec& n) { n.supBook = 1; }), ""},
      {"a constant", changed([](XlsNameSpec& n) { n.formula = std::string("\x1E\x05\x00", 3); }), ""},
      {"two areas", changed([](XlsNameSpec& n) { n.formula = "\x3B" + std::string(10, '\0') + "\x3B"; }), ""},
  };
  // Row 3, column 2 holds 32. The "other sheet" case also covers one cell but leaves this flag
  // unset, so both ways of describing a single cell are tried.
  XlsNameSpec cell = name(0, 3, 2, 3, 2);
  cell.cell = true;
  cases.push_back({"one cell", cell, "32.\n"});
  // Excel 97-2003 and Excel 5.0/95 alike, each in its own records
  for (const bool biff5 : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(biff5 ? "Excel 5.0/95" : "Excel 97-2003");
      XlsBookSpec book;
      book.biff5 = biff5;
      book.sheets = {prices, chart, other};
      book.names = {c.name};
      zt::testing::TempFolder folder;
      zt::testing::WriteXlsWorkbook(folder / "n.xls", book);
      // Without a header, so that the first row of the named area counts as a record too.
      auto read = zt::testing::ReadSource(Excel8Source(folder / "n.xls", false), "N");
      if (*c.records) {
        ASSERT_TRUE(read.opened) << c.what << ": " << read.message;
        EXPECT_EQ(read.records, c.records) << c.what;
        // Sheets come first and names after them; the chart sheet is not listed.
        EXPECT_EQ(TablesOf(folder / "n.xls"), (std::vector<std::string>{"Prices$", "Other$", "N"})) << c.what;
      } else {
        EXPECT_FALSE(read.opened) << c.what;
        // A name that is no table only drops out of the list. The workbook still opens and its
        // sheets stay readable.
        EXPECT_EQ(TablesOf(folder / "n.xls"), (std::vector<std::string>{"Prices$", "Other$"})) << c.what;
      }
    }
}

// The spec takes UTF-8 and the reader must give UTF-8 back, though this older format stores text
// in the workbook's code page. Sheet name, plain text and a formula's text result are each
// checked, as each is stored in a different kind of record.
TEST(XlsTable, Excel95WorkbooksReadInTheirCodePage) {
  XlsBookSpec book;
  book.biff5 = true;
  book.styles = {0, 164};
  book.formats = {{164, "dd.mm.yyyy hh:mm"}};
  book.sheets.push_back({"M\xC3\xA4rz",
                         {Text(0, 0, "name"), Text(0, 1, "price"), Text(0, 2, "made"),
                          Text(1, 0, "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"), Cell(1, 1, XlsCellSpec::kRk, 2.5),
                          Cell(1, 2, XlsCellSpec::kNumber, 45352.75, "", 1),
                          Cell(2, 0, XlsCellSpec::kFormulaText, 0, "\xC3\xA9t\xC3\xA9"),
                          Cell(2, 1, XlsCellSpec::kFormulaNumber, 7), Cell(2, 3, XlsCellSpec::kBool, 1)}});
  zt::testing::TempFolder folder;
  zt::testing::WriteXlsWorkbook(folder / "old.xls", book);
  EXPECT_EQ(TablesOf(folder / "old.xls"), (std::vector<std::string>{"M\xC3\xA4rz$"}));
  // The last row has a boolean in column 3, where the header row has no cell, and nothing in
  // column 2. The column must exist all the same for the last check below to find it.
  AdoRows rows = OpenXlsWorkbook(folder / "old.xls", true)->ReadTable("M\xC3\xA4rz$");
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0][0].text, "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC");
  EXPECT_EQ(rows.rows[0][1].real, 2.5);
  EXPECT_EQ(FormatVariantDate(rows.rows[0][2].real, "%Y-%m-%d %H:%M"), "2024-03-01 18:00");
  EXPECT_EQ(rows.rows[1][0].text, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(rows.rows[1][1].real, 7);
  EXPECT_EQ(rows.rows[1][3].vt, VT_BOOL);
}

TEST(XlsTable, Excel95WorkbooksOfAMacCodePageReadInIt) {
  XlsBookSpec book;
  book.biff5 = true;
  book.codePage = 10029;  // Mac Central European
  book.sheets.push_back({"\u00C4rkusz1", {Text(0, 0, "Miasto"), Text(1, 0, "\u0141\u00F3d\u017A")}});
  zt::testing::TempFolder folder;
  zt::testing::WriteXlsWorkbook(folder / "mac.xls", book);
  EXPECT_EQ(TablesOf(folder / "mac.xls"), (std::vector<std::string>{"\u00C4rkusz1$"}));
  AdoRows rows = OpenXlsWorkbook(folder / "mac.xls", true)->ReadTable("\u00C4rkusz1$");
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0][0].text, "\u0141\u00F3d\u017A");
  // A code page that cannot be read refuses the workbook rather than read it in another: Mac Greek (10006),
  // which the system's converters lack, put in the CODEPAGE record of a Windows-1252 book.
  book.sheets = {{"Sheet1", {Text(0, 0, "a")}}};
  book.codePage = 1252;
  std::string stream = zt::testing::XlsWorkbookStream(book);
  // The six bytes are a whole record, little-endian: type 0x0042, length 2, value 0x04E4, which is
  // 1252. The length is passed because there are zero bytes among them.
  const size_t at = stream.find(std::string("\x42\x00\x02\x00\xE4\x04", 6));
  ASSERT_NE(at, std::string::npos);
  // The value starts after the four bytes of type and length. 0x2716 is 10006, low byte first.
  stream[at + 4] = '\x16', stream[at + 5] = '\x27';
  // Excel 5.0/95 keeps its workbook in a stream called "Book", Excel 97 and later in one called
  // "Workbook", so the name here must match the format of the bytes.
  zt::testing::WriteCompoundFile(folder / "greek.xls", stream, "Book");
  auto read = zt::testing::ReadSource(Excel8Source(folder / "greek.xls", true), "Sheet1$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("code page 10006, which cannot be read"), std::string::npos) << read.message;
}

// Some writers mark the sheets of an Excel 5.0/95 workbook as of Excel 97: the sheet is read as the workbook is.
TEST(XlsTable, Excel95SheetsMarkedAsExcel97ReadInTheWorkbooksVersion) {
  XlsBookSpec book;
  book.biff5 = true;
  book.sheets.push_back({"Sheet1", {Text(0, 0, "name"), Text(0, 1, "qty"), Text(1, 0, "Gr\xC3\xBC\xC3\x9F"),
                                    Cell(1, 1, XlsCellSpec::kNumber, 3), Text(2, 0, "Tee")}});
  std::string stream = zt::testing::XlsWorkbookStream(book);
  // The search starts at 4 to pass over the type of the globals' own BOF at the start of the
  // stream.
  const size_t sheet = stream.find("\x09\x08", 4);  // the sheet's BOF, after the globals'
  ASSERT_NE(sheet, std::string::npos);
  // The version follows the four-byte record header. Checking it proves that the match is a real
  // BOF and not two like bytes within some other record. Setting the high byte to 6 then turns
  // 0x0500 into 0x0600, the mark of Excel 97.
  ASSERT_EQ(stream.substr(sheet + 4, 2), std::string("\x00\x05", 2));
  stream[sheet + 5] = '\x06';
  zt::testing::TempFolder folder;
  zt::testing::WriteCompoundFile(folder / "sheetjs.xls", stream, "Book");
  auto read = zt::testing::ReadSource(Excel8Source(folder / "sheetjs.xls", true), "Sheet1$");
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.names, (std::vector<std::string>{"name", "qty"}));
  // The last row has no cell in the second column, which reads as null.
  EXPECT_EQ(read.records, "Gr\xC3\xBC\xC3\x9F|3.\nTee|<null>\n");
}

// A cell that holds the empty string belongs to the sheet: a last row of them is a record.
TEST(XlsTable, CellsOfTheEmptyStringAreCellsOfTheSheet) {
  // Tries the empty string both as an entry of the shared strings and as text held in the cell's
  // own record.
  for (auto kind : {XlsCellSpec::kText, XlsCellSpec::kInlineText}) {
    XlsBookSpec book;
    book.sheets.push_back({"S", {Text(0, 0, "name"), Cell(0, 1, XlsCellSpec::kNumber, 1),
                                 Cell(1, 0, kind, 0, ""), Cell(1, 1, kind, 0, "")}});
    zt::testing::TempFolder folder;
    zt::testing::WriteXlsWorkbook(folder / "e.xls", book);
    auto read = zt::testing::ReadSource(Excel8Source(folder / "e.xls", false), "S$");
    ASSERT_TRUE(read.opened) << read.message;
    // An empty string does not make a column text: the second column has the number 1 above one
    // and stays a double. Its empty string then reads as null.
    EXPECT_EQ(read.types, (std::vector<int16_t>{adLongVarWChar, adDouble}));
    EXPECT_EQ(read.records, "name|1.\n<null>|<null>\n") << kind;
  }
}

// A sheet whose cells span more than a table may hold is refused before it is laid out, however small its file.
TEST(XlsTable, SheetsWhoseCellsSpanTooMuchAreRefused) {
  XlsBookSpec book;
  // Two cells are enough: 65536 rows by 2000 columns make 131,072,000 places, far above the
  // 20,000,000 allowed.
  book.sheets.push_back({"S", {Cell(0, 0, XlsCellSpec::kNumber, 1), Cell(65535, 1999, XlsCellSpec::kNumber, 2)}});
  zt::testing::TempFolder folder;
  zt::testing::WriteXlsWorkbook(folder / "far.xls", book);
  auto read = zt::testing::ReadSource(Excel8Source(folder / "far.xls", false), "S$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("far.xls' spans 65536 rows by 2000 columns, more than the 20000000 cells"),
            std::string::npos)
      << read.message;
  // far apart and within the bounds: only the rows between them are records, as wide as the cells are apart
  book.sheets[0].cells = {Cell(7, 1000, XlsCellSpec::kNumber, 1), Cell(9, 1002, XlsCellSpec::kNumber, 2)};
  zt::testing::WriteXlsWorkbook(folder / "near.xls", book);
  read = zt::testing::ReadSource(Excel8Source(folder / "near.xls", false), "S$");
  ASSERT_TRUE(read.opened) << read.message;
  // The table starts at the first used row and column, not at A1. Rows 7 to 9 and columns 1000 to
  // 1002 give three records of three fields, with the wholly empty row 8 kept between them.
  EXPECT_EQ(read.records, "1.|<null>|<null>\n<null>|<null>|<null>\n<null>|<null>|2.\n");
}

// The workbook of items.xls with DIMENSIONS claiming every cell of a sheet: read in little memory.
TEST(XlsTable, SheetsAreSizedByTheirCellsNotByWhatTheyClaim) {
  const std::string path = std::string(ZENTAGRA_TESTDATA_DIR) + "/database/xls/huge_dimensions.xls";
  IsolationLimits limits;
  // A full sheet is 65536 by 256, or 16,777,216 cells. That is below the limit on a table's cells,
  // so the claim would not be refused for its size; but at only 8 bytes a cell it would need 128
  // MiB, more than the 96 MiB given here. Laying out the claimed range would therefore fail the
  // test.
  limits.memoryBytes = 96u << 20;
  std::string why;
  auto text = RunIsolated(
      [&] {
        // The whole table is flattened into one string, which is what the isolated call hands
        // back; the checks are made on it outside.
        std::string out;
        AdoRows rows = OpenXlsWorkbook(path, true)->ReadTable("Items$");
        for (const auto& f : rows.fields) out += f.name + ";";
        out += "\n";
        for (const auto& row : rows.rows) {
          // Only texts are shown in full. A null leaves nothing, and any other value is just "v",
          // so the test looks at which cells are filled and not at how numbers or dates are
          // written.
          for (const auto& v : row) out += (v.vt == VT_BSTR ? v.text : v.vt == VT_NULL ? "" : "v") + std::string(";");
          out += "\n";
        }
        return out;
      },
      limits, &why);
  ASSERT_TRUE(text) << why;
  // The fourth column has values but no header text, so it is named by its position, F4.
  EXPECT_EQ(*text, "name;qty;made;F4;\nWidget;v;v;x;\nGadget \xE2\x82\xAC;v;v;;\n;v;;y;\n");
}

// Where the first record of a type starts in a workbook stream.
size_t RecordAt(const std::string& stream, uint16_t type) {
  // Steps from header to header: two bytes of type, two of length, then the body. Bytes in a body
  // that happen to look like the type are passed over, which a plain search would not do. The loop
  // needs four bytes left, so a header is never read past the end, and a type that does not occur
  // gives npos.
  for (size_t at = 0; at + 4 <= stream.size();) {
    // Little-endian. The cast to uint8_t matters where char is signed: 0xFC would otherwise widen
    // to a negative number and spoil the result.
    const auto u16 = [&](size_t i) { return uint16_t(uint8_t(stream[i]) | uint8_t(stream[i + 1]) << 8); };
    if (u16(at) == type) return at;
    at += 4 + u16(at + 2);
  }
  return std::string::npos;
}

TEST(XlsTable, DamagedWorkbooksAreRefusedWithWhy) {
  XlsBookSpec good;
  good.sheets.push_back({"S", {Text(0, 0, "a"), Text(1, 0, "b")}});
  const std::string stream = zt::testing::XlsWorkbookStream(good);
  XlsBookSpec encrypted = good;
  encrypted.encrypted = true;
  std::string longString = stream;
  {
    // the shared string "a" claims 200 characters
    const size_t sst = RecordAt(longString, 0x00FC);
    ASSERT_NE(sst, std::string::npos);
    // Four bytes of record header and two four-byte counts come before the first string, whose
    // length therefore starts at 12. 0xC8 is 200, much more than the record holds.
    longString[sst + 12] = '\xC8';
  }
  std::string farSheet = stream;
  {
    const size_t sheet = RecordAt(farSheet, 0x0085);
    ASSERT_NE(sheet, std::string::npos);
    // The offset is the first four bytes of the body, at 4 to 7, low byte first. Its top byte
    // becomes 0x7F, which puts the sheet more than two billion bytes into a stream of a few
    // hundred or thousand.
    farSheet[sheet + 7] = '\x7F';  // the sheet's offset, far past the end
  }
  struct Case {
    const char* what;
    std::string stream;
    // Null means that no compound file is written at all, just plain bytes.
    const char* streamName;
    const char* says;
  };
  // The messages fall into three groups: what is not such a workbook, what is locked by a
  // password, and what starts as a proper workbook but breaks off or points outside itself. The
  // "Other" case has sound records, so only the name of its stream can be the reason for refusal.
  const Case cases[] = {
      {"no compound file", "", nullptr, "is not an Excel 97-2003 workbook"},
      {"no workbook stream", stream, "Other", "is not an Excel 97-2003 workbook"},
      {"an Excel 3 workbook", std::string("\x09\x08\x04\x00\x00\x03\x05\x00", 8), "Workbook",
       "is not an Excel 97-2003 workbook"},
      {"not records", std::string(600, 'z'), "Workbook", "is not an Excel 97-2003 workbook"},
      {"encrypted", zt::testing::XlsWorkbookStream(encrypted), "Workbook", "is protected by a password"},
      {"cut short", stream.substr(0, stream.size() - 7), "Workbook", "is damaged"},
      {"a string longer than its record", longString, "Workbook", "is damaged"},
      {"a sheet past the end", farSheet, "Workbook", "is damaged"},
  };
  for (const auto& c : cases) {
    zt::testing::TempFolder folder;
    if (c.streamName)
      zt::testing::WriteCompoundFile(folder / "x.xls", c.stream, c.streamName);
    else
      zt::testing::WriteBytes(folder / "x.xls", "neither a compound file nor a workbook");
    auto read = zt::testing::ReadSource(Excel8Source(folder / "x.xls", true), "S$");
    EXPECT_FALSE(read.opened) << c.what;
    EXPECT_NE(read.message.find(c.says), std::string::npos) << c.what << ": " << read.message;
    // The message must also name the file, so that a user with several sources can tell which one
    // failed.
    EXPECT_NE(read.message.find("x.xls"), std::string::npos) << c.what << ": " << read.message;
  }
}

}  // namespace
}  // namespace zt
