/*
 * Opens Excel workbooks through database connection strings and checks that worksheets and named
 * ranges read as tables, and that broken, oversized or protected workbooks are refused with a
 * message. Ordinary workbooks are made with libxlsxwriter, odd or damaged ones by zipping
 * hand-written XML, and one .xls is read from the test data. A test makes its file first, then
 * opens it and compares records, column names, types or the message. Two print forms are in play
 * and their expected texts cannot be swapped: Csv prints the number three as "3", while the
 * recordset's own text prints "3.".
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "platform/database/sources/file_source_testing.h"
#include "platform/database/sources/xls_writer_testing.h"
#include "platform/database/sources/xlsb_writer_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// HDR decides whether the first row of a table names the columns or is a record of its own. This
// form serves .xlsx, .xlsm and .xlsb paths and asks for IMEX=1, which the .xls form below does
// not.
std::string ExcelSource(const std::string& path, bool header) {
  return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path +
         ";Extended Properties=\"Excel 12.0;HDR=" + (header ? "Yes" : "No") + ";IMEX=1\"";
}

std::string Excel8Source(const std::string& path, bool header) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
         ";Extended Properties=\"Excel 8.0;HDR=" + (header ? "Yes" : "No") + "\"";
}

// Values as a CSV tool prints them: shortest numbers, dates as YYYY-MM-DD, TRUE/FALSE, empty for nothing.
std::string Csv(const std::string& connect, const std::string& text, int mode, std::vector<int16_t>* types = nullptr,
                std::vector<std::string>* names = nullptr) {
  // The recorder is declared before the scope that refers to it, so it is destroyed after that
  // scope has ended.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  // A failure comes back as a marker text, so the caller's comparison fails visibly instead of
  // taking it for a table without records.
  if (!db.Open(connect)) return "<not opened>";
  CAdoRecordset rs(&db);
  if (!rs.Open(text, mode)) return "<not opened>";
  // Types and names are appended to what the caller passes in, so a vector used for a second call
  // has to be cleared first.
  for (long c = 0; c < rs.GetFieldCount(); ++c) {
    CAdoFieldInfo info;
    rs.GetFieldInfoByIndex(static_cast<int>(c), &info);
    if (types) types->push_back(info.type);
    if (names) names->push_back(info.name);
  }
  std::string out;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    for (long c = 0; c < rs.GetFieldCount(); ++c) {
      // The comma goes before each field but the first. A null in the last column therefore still
      // leaves its comma: a record of Gadget, 12.5, a date and nothing ends in ",".
      if (c) out += ",";
      AdoVariant v;
      rs.GetFieldVariant(static_cast<int>(c), v);
      char buffer[64];
      switch (v.vt) {
        case VT_R8:
          // to_chars writes the shortest digits that read back to the same double and no
          // terminating zero, so the text is taken up to the pointer it returns: 12.5 gives "12.5"
          // and 3.0 gives "3". The 64 bytes are ample for a double in this form.
          out.append(buffer, std::to_chars(buffer, buffer + 64, v.real).ptr);
          break;
        case VT_DATE:
          out += FormatVariantDate(v.real, "%Y-%m-%d");
          break;
        case VT_BOOL:
          out += v.integer ? "TRUE" : "FALSE";
          break;
        case VT_BSTR:
          out += v.text;
          break;
        // Null, and whatever type has no case above, adds nothing; the comma already written keeps
        // the columns in their places.
        default:
          break;
      }
    }
    out += "\n";
  }
  return out;
}

// The command goes through the shell, so quoting and redirection in it work. The exit status is
// not looked at: a tool that is not installed gives an empty string just as one that prints
// nothing does, and the caller has to check for that.
std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

// Lines built by Csv end in a bare newline, so the tool's output has to lose its carriage returns
// before the two can be compared.
std::string WithoutCarriageReturns(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

// Makes the workbook that several tests read, with sheets for mixed column types, a used range
// away from A1, and dates on both sides of the 1900 leap day. Changing a value here changes the
// records those tests expect.
void WriteWorkbook(const std::string& path) {
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  lxw_worksheet* second = workbook_add_worksheet(book, "Second one");
  lxw_format* date = workbook_add_format(book);
  format_set_num_format(date, "yyyy-mm-dd");
  // The gap leaves C1 without a cell while C2 and C4 hold text, so the column exists but has no
  // name of its own.
  const char* header[] = {"name", "qty", nullptr, "when", "ok", "mixed"};
  for (int c = 0; c < 6; ++c)
    if (header[c]) worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), header[c], nullptr);
  // A null note writes no cell. A null mixedText means that mixedNumber is written instead, so the
  // last column holds 5, "text" and 7.25 and has to be read as text.
  struct Row {
    const char* name;
    double qty;
    const char* note;
    lxw_datetime when;
    bool ok;
    const char* mixedText;
    double mixedNumber;
  } rows[] = {
      {"Widget", 3, "x", {2024, 3, 1, 0, 0, 0}, true, nullptr, 5},
      {"Gadget \xE2\x82\xAC", 12.5, nullptr, {2023, 12, 24, 0, 0, 0}, false, "text", 0},
      {"Caf\xC3\xA9", -1, "y", {1955, 6, 30, 0, 0, 0}, true, nullptr, 7.25},
  };
  for (lxw_row_t r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    worksheet_write_string(sheet, r + 1, 0, row.name, nullptr);
    worksheet_write_number(sheet, r + 1, 1, row.qty, nullptr);
    if (row.note) worksheet_write_string(sheet, r + 1, 2, row.note, nullptr);
    // The row is const and the writer takes a plain pointer, hence the copy.
    lxw_datetime when = row.when;
    worksheet_write_datetime(sheet, r + 1, 3, &when, date);
    worksheet_write_boolean(sheet, r + 1, 4, row.ok, nullptr);
    if (row.mixedText)
      worksheet_write_string(sheet, r + 1, 5, row.mixedText, nullptr);
    else
      worksheet_write_number(sheet, r + 1, 5, row.mixedNumber, nullptr);
  }
  // The two cells are B3 and C4, diagonal to each other. The used range is B3:C4, so the table has
  // two records of two columns with an empty field in each.
  worksheet_write_string(second, 2, 1, "off the corner", nullptr);
  worksheet_write_number(second, 3, 2, 42, nullptr);
  // before March 1900 the serial numbers count a 29 February 1900 that never was
  lxw_worksheet* early = workbook_add_worksheet(book, "Early");
  // 5 January 1900 is stored as serial 5 and 1 March 1900 at noon as 61.5. Counted as a variant
  // date, serial 5 would be 4 January, so a reader has to add a day below 60 and none from 61 on.
  lxw_datetime days[] = {{1900, 1, 5, 0, 0, 0}, {1900, 3, 1, 12, 0, 0}};
  worksheet_write_datetime(early, 0, 0, &days[0], date);
  worksheet_write_datetime(early, 1, 0, &days[1], date);
  // The file is written at this point and the book is freed, so nothing can be added later. A
  // failure returns from this helper alone; the calling test goes on and fails when it opens the
  // file.
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

TEST(XlsxTable, GivesTheValuesACsvToolPrints) {
  zt::testing::TempFolder folder;
  // The same content is read under both extensions, as the macro-enabled one must be taken for the
  // same kind of package.
  for (const char* name : {"book.xlsx", "book.xlsm"}) {
    std::string path = folder / name;
    WriteWorkbook(path);
    // The tool's output is the measure here, so the expected text follows WriteWorkbook without
    // being kept by hand. The date format given has to be the one Csv uses.
    std::string expected =
        WithoutCarriageReturns(CommandOutput("xlsx2csv --dateformat '%Y-%m-%d' --sheet 1 '" + path + "' 2>/dev/null"));
    // Empty output means the tool is absent or failed; stopping here says so more plainly than a
    // mismatch of records would.
    ASSERT_FALSE(expected.empty());
    // HDR=No: the header row is a record, the columns are F1..F6
    std::vector<std::string> names;
    // Mode 2 goes with a table's name and mode 1, below, with a statement. With the header row as
    // a record, qty, when and ok hold a word above other values, and those values must still print
    // as the tool prints them.
    EXPECT_EQ(Csv(ExcelSource(path, false), "Sheet1$", 2, nullptr, &names), expected) << name;
    EXPECT_EQ(names, (std::vector<std::string>{"F1", "F2", "F3", "F4", "F5", "F6"}));
    // HDR=Yes: the header row names the columns, a missing name becomes F3
    std::vector<int16_t> types;
    // Csv appends, so the names F1 to F6 of the first call would otherwise stand before the new
    // ones.
    names.clear();
    // The tool prints the header row as its first line; under HDR=Yes that line is no record, so
    // it is cut from the expected text.
    std::string body = expected.substr(expected.find('\n') + 1);
    EXPECT_EQ(Csv(ExcelSource(path, true), "SELECT * FROM [Sheet1$]", 1, &types, &names), body) << name;
    EXPECT_EQ(names, (std::vector<std::string>{"name", "qty", "F3", "when", "ok", "mixed"}));
    // One text among numbers is enough to make "mixed" a text column, while the nulls in F3 leave
    // it the type of its texts.
    EXPECT_EQ(types,
              (std::vector<int16_t>{adLongVarWChar, adDouble, adLongVarWChar, adDate, adBoolean, adLongVarWChar}));
  }
}

TEST(XlsxTable, WorksheetsAreTablesAndStatementsWork) {
  zt::testing::TempFolder folder;
  std::string path = folder / "book.xlsx";
  WriteWorkbook(path);
  // The condition drops the row with -1, and the descending order puts 12.5 before 3, the reverse
  // of the sheet's order.
  EXPECT_EQ(Csv(ExcelSource(path, true), "SELECT name FROM [Sheet1$] WHERE qty > 0 ORDER BY qty DESC", 1),
            "Gadget \xE2\x82\xAC\nWidget\n");
  // the used range starts at its first cell
  EXPECT_EQ(Csv(ExcelSource(path, false), "[Second one$]", 2), "off the corner,\n,42\n");
  // ReadSource is used here because its text includes the time of day; Csv prints the date alone
  // and would hide whether noon survived.
  auto early = zt::testing::ReadSource(ExcelSource(path, false), "Early$");
  EXPECT_EQ(early.records, "1900-01-05 00:00:00\n1900-03-01 12:00:00\n");
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(ExcelSource(path, true)));
  CAdoRecordset rs(&db);
  ASSERT_TRUE(rs.OpenSchema(adSchemaTables));
  std::vector<std::string> tables;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    std::string name;
    rs.GetFieldText("TABLE_NAME", name);
    tables.push_back(name);
  }
  // Worksheets are listed with a "$" after the name, in the workbook's order and not the
  // alphabet's.
  EXPECT_EQ(tables, (std::vector<std::string>{"Sheet1$", "Second one$", "Early$"}));
}

TEST(XlsxTable, BinaryAndBrokenWorkbooksAreRefused) {
  zt::testing::TempFolder folder;
  // These four bytes are the signature that opens a zip archive, with no archive behind them.
  zt::testing::WriteBytes(folder / "book.xlsb", "PK\x03\x04");
  auto read = zt::testing::ReadSource(ExcelSource(folder / "book.xlsb", true), "Sheet1$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find(".xlsb"), std::string::npos) << read.message;
  // The signature is right but what follows is not a zip, so a check of the first bytes is not
  // enough to accept the file.
  zt::testing::WriteBytes(folder / "bad.xlsx", "PK\x03\x04 not really");
  read = zt::testing::ReadSource(ExcelSource(folder / "bad.xlsx", true), "Sheet1$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("not an Excel workbook"), std::string::npos) << read.message;
  // These bytes are neither a zip nor a compound file. Opened through the Excel 8.0 source, the
  // refusal must speak of the 97-2003 format instead of the general wording above.
  zt::testing::WriteBytes(folder / "bad.xls", "neither");
  read = zt::testing::ReadSource(Excel8Source(folder / "bad.xls", true), "Sheet1$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("not an Excel 97-2003 workbook"), std::string::npos) << read.message;
}

// A package made by hand, with the sheet given and the workbook's defined names; the sheet stored as it is or
// deflated.
void WritePackage(const std::string& path, const std::string& sheet, const std::string& definedNames = "",
                  bool storeSheet = false, const std::string& sharedStrings = "") {
  // The package has no content types, no styles and no XML namespace on its elements, so the tests
  // that use it also hold the reader to accepting such a bare workbook. A failed ASSERT below
  // returns from this helper alone.
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  // The texts must live until zip_close. zip_source_buffer is told not to take ownership and keeps
  // a pointer to the bytes, which libzip reads when it writes the archive; a text built inside the
  // loop would be gone by then.
  const std::vector<std::pair<const char*, std::string>> parts = {
      {"xl/sharedStrings.xml", "<sst>" + sharedStrings + "</sst>"},
      {"xl/workbook.xml",
       "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
       "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets><definedNames>" +
           definedNames + "</definedNames></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  for (const auto& [name, text] : parts) {
    zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
    zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0);
    // Storing leaves the sheet's XML readable byte for byte in the file, so a test can change one
    // digit of it; deflating is what ordinary workbooks have.
    ASSERT_EQ(zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                       storeSheet ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0),
              0);
  }
  // The archive is compressed and written here, so errors in the data or the path show up at this
  // call.
  ASSERT_EQ(zip_close(zip), 0);
}

TEST(XlsxTable, SheetsThatClaimTooMuchAreRefused) {
  // One far cell on every row: each row of the table would be as wide as the whole sheet.
  std::string farCellRows = "<worksheet><sheetData>";
  // 1221 is the first row count over the limit of 20000000 cells: 1221 * 16384 is 20004864, while
  // 1220 * 16384 is 19988480. XFD is column 16384, and the width counted is the whole sheet's
  // though no other column holds a value.
  for (int r = 1; r <= 1221; ++r)
    farCellRows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
  farCellRows += "</sheetData></worksheet>";
  // as a spreadsheet program writes a sheet whose every cell carries a style: the used range is where values are
  std::string styledToTheCorner = "<worksheet><dimension ref=\"A1:XFD1048576\"/><sheetData>";
  // Columns A to K hold (c + 1) * r, so row 2 runs from 2 to 22. The dimension and spans claim the
  // whole sheet; a reader that sized the table by them would refuse a sheet with 22 values.
  for (int r = 1; r <= 2; ++r) {
    styledToTheCorner += "<row r=\"" + std::to_string(r) + "\" spans=\"1:16384\">";
    for (int c = 0; c < 11; ++c)
      styledToTheCorner += "<c r=\"" + std::string(1, char('A' + c)) + std::to_string(r) + "\" s=\"1\"><v>" +
                           std::to_string((c + 1) * r) + "</v></c>";
    // This cell has a style and no value, so it must not widen the table from 11 columns to 16384.
    styledToTheCorner += "<c r=\"XFD" + std::to_string(r) + "\" s=\"1\"/></row>";
  }
  // The last row has styled cells at both ends and no value, so it must not lengthen the table
  // either.
  styledToTheCorner += "<row r=\"1048576\" spans=\"1:16384\"><c r=\"A1048576\" s=\"1\"/>"
                       "<c r=\"XFD1048576\" s=\"1\"/></row></sheetData></worksheet>";
  // The cases at the limits matter most. One cell in the far corner spans 1048576 * 16384 =
  // 17179869184 cells, a product that a 32-bit count would wrap to 0 and let through. A row or
  // column number beyond the sheet's last is refused too, whatever the cell holds. Where no `says`
  // is given, some message is still required.
  struct Case {
    const char* what;
    std::string sheet;
    const char* records;  // empty: refused
    const char* says = "";
  } cases[] = {
      {"inline strings and no styles",
       "<worksheet><sheetData><row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>hi</t>"
       "</is></c><c r=\"C2\"><v>1e3</v></c></row></sheetData></worksheet>",
       "hi|1000.\n"},
      {"a row beyond the last",
       "<worksheet><sheetData><row r=\"99999999\"><c><v>1</v></c></row></sheetData>"
       "</worksheet>",
       ""},
      {"a column beyond the last",
       "<worksheet><sheetData><row r=\"1\"><c r=\"ZZZZZ1\"><v>1</v></c></row>"
       "</sheetData></worksheet>",
       ""},
      {"broken XML", "<worksheet><sheetData><row r=\"1\"><c><v>1</v></row>", ""},
      {"one cell in the last row and column",
       "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\">"
       "<c r=\"XFD1048576\"><v>1</v></c></row></sheetData></worksheet>",
       "", "spans 1048576 rows by 16384 columns, more than the 20000000 cells"},
      {"a cell in the last column of 1221 rows", farCellRows, "", "spans 1221 rows by 16384 columns"},
      {"cells styled to the sheet's far corner, values in 2 by 11", styledToTheCorner,
       "1.|2.|3.|4.|5.|6.|7.|8.|9.|10.|11.\n2.|4.|6.|8.|10.|12.|14.|16.|18.|20.|22.\n"},
  };
  for (const auto& c : cases) {
    // The package has the same name in each case, so a folder of its own keeps one case from
    // reading another's file.
    zt::testing::TempFolder folder;
    WritePackage(folder / "p.xlsx", c.sheet);
    auto read = zt::testing::ReadSource(ExcelSource(folder / "p.xlsx", false), "S$");
    if (*c.records) {
      ASSERT_TRUE(read.opened) << c.what << ": " << read.message;
      EXPECT_EQ(read.records, c.records) << c.what;
    } else {
      EXPECT_FALSE(read.opened) << c.what;
      EXPECT_FALSE(read.message.empty()) << c.what;
      EXPECT_NE(read.message.find(c.says), std::string::npos) << c.what << ": " << read.message;
    }
  }
}

TEST(XlsxTable, RowsReadTheSameInWhateverOrderTheFileWritesThem) {
  // In the first case B2 is "k" and the cell after it, without a reference, takes the next column,
  // C2. Row 3 is not in the file and still counts, so rows 2 to 4 give three records of columns B
  // and C. Turning the rows round must change none of that.
  struct Case {
    const char* what;
    const char* sheet;  // inside <sheetData>
    // With a header, the row that names the columns is the one with the lowest number, even where
    // the file writes it last.
    bool header;
    // Fields are split by "|", null prints as <null> and a whole number keeps its point. An error
    // value such as #N/A reads as null, yet its cell still counts towards the rows and columns of
    // the table.
    const char* records;
    std::vector<std::string> names;
  } cases[] = {
      {"in order, a row left out, a cell without a reference",
       "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>k</t></is></c><c><v>1</v></c></row>"
       "<row r=\"4\"><c r=\"C4\"><v>2</v></c></row>",
       false, "k|1.\n<null>|<null>\n<null>|2.\n", {"F1", "F2"}},
      {"the same rows the other way round",
       "<row r=\"4\"><c r=\"C4\"><v>2</v></c></row>"
       "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>k</t></is></c><c><v>1</v></c></row>",
       false, "k|1.\n<null>|<null>\n<null>|2.\n", {"F1", "F2"}},
      {"a row written twice: a cell keeps its later value, the row's cells join",
       "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row>"
       "<row r=\"1\"><c r=\"A1\"><v>5</v></c><c r=\"B1\"><v>6</v></c></row>",
       false, "5.|6.\n2.|<null>\n", {"F1", "F2"}},
      {"a cell before any row is in the first",
       "<c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c><row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>b</t>"
       "</is></c></row><row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row>",
       true, "3.|4.\n", {"a", "b"}},
      {"a row of error values only: one record without values",
       "<row r=\"1\"><c r=\"B1\" t=\"e\"><v>#N/A</v></c><c r=\"C1\" t=\"e\"><v>#DIV/0!</v></c></row>",
       false, "<null>|<null>\n", {"F1", "F2"}},
      {"the same under a header row",
       "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>qty</t></is></c></row>"
       "<row r=\"2\"><c r=\"A2\" t=\"e\"><v>#REF!</v></c></row>",
       true, "<null>\n", {"qty"}},
      {"a header row written after its records",
       "<row r=\"3\"><c r=\"A3\"><v>7</v></c></row><row r=\"2\"><c r=\"A2\"><v>6</v></c></row>"
       "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>n</t></is></c></row>",
       true, "6.\n7.\n", {"n"}},
  };
  for (const auto& c : cases) {
    zt::testing::TempFolder folder;
    WritePackage(folder / "p.xlsx", std::string("<worksheet><sheetData>") + c.sheet + "</sheetData></worksheet>");
    auto read = zt::testing::ReadSource(ExcelSource(folder / "p.xlsx", c.header), "S$");
    ASSERT_TRUE(read.opened) << c.what << ": " << read.message;
    EXPECT_EQ(read.records, c.records) << c.what;
    // The names are checked apart from the records, since a header taken from the wrong row could
    // leave a plausible set of records.
    EXPECT_EQ(read.names, c.names) << c.what;
  }
}

// A cell that holds the empty string belongs to the sheet: a last row of them is a record, without values; it
// does not make a column of numbers text.
TEST(XlsxTable, CellsOfTheEmptyStringAreCellsOfTheSheet) {
  struct Case {
    const char* what;
    const char* sheet;  // inside <sheetData>
    // The point in "4." shows that the column stayed numeric; read as text, the same cell would
    // print "4".
    const char* records;
  } cases[] = {
      {"a last row of an empty shared string",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>",
       "a\n<null>\n"},
      {"an empty inline string",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
       "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t></t></is></c></row>",
       "a\n<null>\n"},
      {"under a column of numbers",
       "<row r=\"1\"><c r=\"A1\"><v>4</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>",
       "4.\n<null>\n"},
  };
  for (const auto& c : cases) {
    zt::testing::TempFolder folder;
    // The shared strings are numbered from 0: 0 is "a" and 1 is the empty string, which is what
    // the cells above refer to.
    WritePackage(folder / "p.xlsx", std::string("<worksheet><sheetData>") + c.sheet + "</sheetData></worksheet>", "",
                 false, "<si><t>a</t></si><si><t></t></si>");
    auto read = zt::testing::ReadSource(ExcelSource(folder / "p.xlsx", false), "S$");
    ASSERT_TRUE(read.opened) << c.what << ": " << read.message;
    EXPECT_EQ(read.records, c.records) << c.what;
  }
}

// What is wrong with a workbook that cannot be opened is said as it is: missing, or saved with a password.
// Elements and attributes are SpreadsheetML's by their namespace and name, whatever prefix a writer gives them,
// transitional or strict: an extension's element of the same name (x14:workbookPr, an x14 dxf's numFmt, a foreign
// v or t) and an attribute of another namespace are passed by; markup compatibility's Fallback is read, its Choice
// not. Each case: the parts that differ from a plain workbook of one sheet, and the record read.
TEST(XlsxTable, ElementsAndAttributesAreMatchedByNamespaceAndName) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string x14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
  const std::string mc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
  // The prefix is passed with its colon: "x:" gives <x:workbook xmlns:x="..."> once the colon is
  // cut off for the declaration, and no prefix gives a default namespace. The properties go in as
  // they are, so a caller that wants them prefixed has to write the prefix itself.
  const auto workbook = [&](const std::string& properties, const std::string& ns = "", const std::string& p = "") {
    return "<" + p + "workbook xmlns" + (p.empty() ? "" : ":" + p.substr(0, p.size() - 1)) + "=\"" +
           (ns.empty() ? main : ns) + "\" xmlns:r=\"" + rel + "\" xmlns:mc=\"" + mc + "\">" + properties + "<" + p +
           "sheets><" + p + "sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></" + p + "sheets></" + p + "workbook>";
  };
  const auto sheet = [&](const std::string& cells) {
    return "<worksheet xmlns=\"" + main + "\"><sheetData><row r=\"1\">" + cells + "</row></sheetData></worksheet>";
  };
  // Read in the 1900 system, the same serial would be 2012-05-22, so a lost date1904 shows as a
  // date four years and a day too early. Style 1 is the second entry of cellXfs, which has a date
  // format.
  const std::string dateCell = "<c r=\"A1\" s=\"1\"><v>41051</v></c>";  // 2016-05-23 in the 1904 system
  struct Case {
    const char* what;
    // Parts by their path in the package; each replaces the plain workbook's part of that name or
    // is added to it.
    std::map<std::string, std::string> parts;
    const char* record;
  };
  // This element has the local name of the workbook's own properties but no date1904. Taken for
  // them, it would put the date system back to 1900.
  const std::string extension = "<extLst><ext uri=\"{79F54976-1DA5-4618-B147-4CDE4B953A38}\" xmlns:x14=\"" + x14 +
                                "\"><x14:workbookPr defaultImageDpi=\"32767\"/></ext></extLst>";
  // Each case has a wrong reading that shows in the record. If the extension's 0.00 replaced
  // format 164, the date would come out as the number 41051; if o:t counted as the cell's type, 5
  // would be the index of a shared string; if the foreign text were joined, "ab" would become
  // "abzz".
  const Case cases[] = {
      {"x14:workbookPr after workbookPr keeps the 1904 system",
       {{"xl/workbook.xml", workbook("<workbookPr date1904=\"1\"/>" + extension)}, {"xl/worksheets/sheet1.xml", sheet(dateCell)}},
       "2016-05-23 00:00:00\n"},
      {"the same with every element prefixed",
       {{"xl/workbook.xml", workbook("<x:workbookPr date1904=\"1\"/>" + extension, main, "x:")},
        {"xl/worksheets/sheet1.xml",
         "<x:worksheet xmlns:x=\"" + main + "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" s=\"1\"><x:v>41051</x:v>"
         "</x:c></x:row></x:sheetData></x:worksheet>"}},
       "2016-05-23 00:00:00\n"},
      {"strict namespaces",
       {{"xl/workbook.xml",
         "<workbook xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\" xmlns:r=\"http://purl.oclc.org/ooxml/"
         "officeDocument/relationships\"><workbookPr date1904=\"true\"/><sheets><sheet name=\"S\" sheetId=\"1\" "
         "r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><sheetData><row r=\"1\">" + dateCell +
             "</row></sheetData></worksheet>"}},
       "2016-05-23 00:00:00\n"},
      {"a Fallback is read, its Choice passed by",
       {{"xl/workbook.xml",
         workbook("<mc:AlternateContent><mc:Choice Requires=\"x14\"><x14:workbookPr xmlns:x14=\"" + x14 +
                  "\" date1904=\"0\"/></mc:Choice><mc:Fallback><workbookPr date1904=\"1\"/></mc:Fallback>"
                  "</mc:AlternateContent>")},
        {"xl/worksheets/sheet1.xml", sheet(dateCell)}},
       "2016-05-23 00:00:00\n"},
      {"an extension's differential format does not change a cell's",
       {{"xl/workbook.xml", workbook("<workbookPr date1904=\"1\"/>")},
        {"xl/styles.xml",
         "<styleSheet xmlns=\"" + main + "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
         "</numFmts><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs><extLst><ext "
         "uri=\"{46F421CA-312F-682f-3DD2-61675219B42D}\" xmlns:x14=\"" + x14 + "\"><x14:dxfs count=\"1\"><dxf>"
         "<numFmt numFmtId=\"164\" formatCode=\"0.00\"/></dxf></x14:dxfs></ext></extLst></styleSheet>"},
        {"xl/worksheets/sheet1.xml", sheet(dateCell)}},
       "2016-05-23 00:00:00\n"},
      {"a value and a type of another namespace in a cell",
       {{"xl/worksheets/sheet1.xml",
         sheet("<c r=\"A1\" o:t=\"s\" xmlns:o=\"urn:other\"><v>5</v><o:v>7</o:v></c>")}},
       "5.\n"},
      {"a shared string's text of another namespace",
       {{"xl/sharedStrings.xml",
         "<sst xmlns=\"" + main + "\"><si><t>ab</t><o:t xmlns:o=\"urn:other\">zz</o:t></si></sst>"},
        {"xl/worksheets/sheet1.xml", sheet("<c r=\"A1\" t=\"s\"><v>0</v></c>")}},
       "ab\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The plain workbook has no sheet part, so each case has to bring one. Its style 1 uses number
    // format 14, a built-in date format that needs no numFmt entry.
    std::map<std::string, std::string> parts = {
        {"xl/workbook.xml", workbook("<workbookPr/>")},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/styles.xml",
         "<styleSheet xmlns=\"" + main + "\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
         "</cellXfs></styleSheet>"},
    };
    for (const auto& [name, text] : c.parts) parts[name] = text;
    zt::testing::TempFolder folder;
    ASSERT_TRUE(zt::testing::WriteZipParts(folder / "p.xlsx", parts));
    auto read = zt::testing::ReadSource(ExcelSource(folder / "p.xlsx", false), "S$");
    ASSERT_TRUE(read.opened) << read.message;
    EXPECT_EQ(read.records, c.record);
  }
}

TEST(XlsxTable, MissingAndPasswordProtectedWorkbooksSaySo) {
  zt::testing::TempFolder folder;
  for (const char* name : {"gone.xlsx", "gone.xlsb", "gone.xls"}) {
    const std::string path = folder / name;
    // A name ending in "s" is the .xls one and goes through the Excel 8.0 source; the other two
    // end in "x" and "b".
    auto read = zt::testing::ReadSource(std::string(name).back() == 's' ? Excel8Source(path, true)
                                                                        : ExcelSource(path, true),
                                        "S$");
    EXPECT_FALSE(read.opened) << name;
    // The missing file has to be noticed before the format is judged: gone.xlsb must be reported
    // as missing, not as a binary workbook.
    EXPECT_NE(read.message.find(std::string(name) + "' does not exist."), std::string::npos) << read.message;
  }
  // Excel keeps a workbook saved with a password as a compound file around the encrypted package
  zt::testing::WriteCompoundFile(folder / "locked.xlsx", std::string(4096, '\x5A'), "EncryptedPackage");
  // The extension says .xlsx while the bytes are a compound file, so the reader has to look inside
  // before it can tell a password from a broken workbook.
  auto read = zt::testing::ReadSource(ExcelSource(folder / "locked.xlsx", true), "S$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("locked.xlsx' is protected by a password."), std::string::npos) << read.message;
  // a compound file of something else is no workbook
  zt::testing::WriteCompoundFile(folder / "other.xlsx", std::string(4096, '\x5A'), "Contents");
  // This file differs from the locked one just in the stream's name, so that name alone decides
  // between the two messages.
  read = zt::testing::ReadSource(ExcelSource(folder / "other.xlsx", true), "S$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("other.xlsx' is not an Excel workbook that can be read."), std::string::npos)
      << read.message;
}

// A cell that names a shared string the workbook does not hold would print empty: the workbook is refused naming
// the cell.
TEST(XlsxTable, ACellNamingASharedStringTheWorkbookLacksIsRefused) {
  zt::testing::TempFolder folder;
  WritePackage(folder / "p.xlsx",
               "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
               "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>5</v></c></row></sheetData></worksheet>",
               "", false, "<si><t>Lot</t></si>");
  auto read = zt::testing::ReadSource(ExcelSource(folder / "p.xlsx", false), "S$");
  // The error may come when the table is opened or later, when the row is reached. What is ruled
  // out is a table that opens and says nothing.
  EXPECT_FALSE(read.opened && read.message.empty());
  EXPECT_NE(read.message.find("The cell A2 of '" + (folder / "p.xlsx") +
                              "' names the shared string 5, which the workbook does not hold (it holds 1)."),
            std::string::npos)
      << read.message;
}

// Bytes of the package changed where the sheet's data lies: the part is reported damaged and nothing of it read.
TEST(XlsxTable, DamagedSheetDataIsReportedAsDamage) {
  std::string sheet = "<worksheet><sheetData>";
  // The values jump about, 7919, 5831, 3743 and so on without repeating, so the sheet does not
  // deflate to next to nothing and the part stays longer than the 164 bytes that the garbling
  // below reaches.
  for (int r = 1; r <= 2000; ++r)
    sheet += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
             std::to_string(r * 7919 % 10007) + "</v></c></row>";
  sheet += "</sheetData></worksheet>";
  const std::string name = "xl/worksheets/sheet1.xml";
  // where the part's data starts in the file, after its local header
  const auto dataStart = [&](const std::string& bytes) {
    // A zip local header has 30 fixed bytes, then the name and an extra field, whose lengths stand
    // at offsets 26 and 28. With this name of 24 bytes and no extra field, the data starts 54
    // bytes after the signature. The name is compared because other parts have headers too.
    size_t header = bytes.find("PK\x03\x04");
    for (; header != std::string::npos; header = bytes.find("PK\x03\x04", header + 4))
      if (bytes.compare(header + 30, name.size(), name) == 0) break;
    // ASSERT cannot be used in a lambda that returns a value, so this records the failure and goes
    // on.
    EXPECT_NE(header, std::string::npos);
    // Zip numbers are little-endian. The bytes go through uint8_t because a char above 0x7F may be
    // negative and would spoil the sum.
    const auto u16 = [&](size_t at) { return size_t(uint8_t(bytes[at])) | size_t(uint8_t(bytes[at + 1])) << 8; };
    return header + 30 + u16(header + 26) + u16(header + 28);
  };
  struct Case {
    const char* what;
    bool stored;
    // Changes the file's bytes in place, keeping their number, so the offsets in the archive still
    // hold.
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"a stored sheet whose checksum fails", true,
       [&](std::string& bytes) {
         // In a stored part the XML can be searched directly. The first digit of a value near the
         // middle becomes another digit, so the XML stays well formed and the checksum alone can
         // tell that it changed.
         size_t at = bytes.find("<v>", dataStart(bytes) + sheet.size() / 2);
         bytes[at + 3] = bytes[at + 3] == '1' ? '2' : '1';
       }},
      {"deflated data garbled", false,
       [&](std::string& bytes) {
         // The start is worked out afresh each time, which is sound because the local header lies
         // before the bytes being changed.
         for (size_t i = 0; i < 64; ++i) bytes[dataStart(bytes) + 100 + i] = char(0xA5 ^ i);
       }},
      {"deflated data cut short in the central directory", false,
       [&](std::string& bytes) {
         // An entry of the central directory has its name at offset 46 and its compressed size at
         // offset 20. The size in the local header is left as it was.
         size_t central = bytes.find("PK\x01\x02");
         for (; central != std::string::npos; central = bytes.find("PK\x01\x02", central + 4))
           if (bytes.compare(central + 46, name.size(), name) == 0) break;
         ASSERT_NE(central, std::string::npos);
         // half the compressed size: the inflater runs out of data before the part's end
         uint32_t size = 0;
         // The field need not be aligned for a 32-bit read, hence memcpy; the host's byte order is
         // taken to be the file's, little-endian.
         std::memcpy(&size, bytes.data() + central + 20, 4);
         size /= 2;
         std::memcpy(bytes.data() + central + 20, &size, 4);
       }},
  };
  for (const auto& c : cases) {
    zt::testing::TempFolder folder;
    const std::string path = folder / "p.xlsx";
    WritePackage(path, sheet, "", c.stored);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // The package is read once before the damage, so that a later refusal can be put down to the
    // changed bytes and not to how the package was made.
    auto intact = zt::testing::ReadSource(ExcelSource(path, false), "S$");
    ASSERT_TRUE(intact.opened) << c.what << ": " << intact.message;
    c.damage(bytes);
    zt::testing::WriteBytes(path, bytes);
    auto read = zt::testing::ReadSource(ExcelSource(path, false), "S$");
    EXPECT_FALSE(read.opened) << c.what;
    EXPECT_NE(read.message.find("p.xlsx' is damaged (xl/worksheets/sheet1.xml)."), std::string::npos)
        << c.what << ": " << read.message;
  }
}

// Gives back the part inflated, or an empty string when the archive or the part cannot be opened.
// zip_fread returns 0 at the end and a negative number on an error, and both end the loop. The
// archive was opened for reading, so it is discarded without writing.
std::string PartOf(const std::string& path, const char* name) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!zip) return {};
  std::string out;
  if (zip_file_t* file = zip_fopen(zip, name, 0)) {
    char buffer[4096];
    zip_int64_t n;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    zip_fclose(file);
  }
  zip_discard(zip);
  return out;
}

// Failures come back as a list with one marker in it, which no expected list contains, so they
// differ from a workbook without tables.
std::vector<std::string> TablesOf(const std::string& connect) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  if (!db.Open(connect)) return {"<not opened>"};
  CAdoRecordset rs(&db);
  if (!rs.OpenSchema(adSchemaTables)) return {"<no schema>"};
  std::vector<std::string> tables;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    std::string name;
    rs.GetFieldText("TABLE_NAME", name);
    tables.push_back(name);
  }
  return tables;
}

TEST(XlsxTable, NamedRangesAreTablesNamedAsTheyAre) {
  zt::testing::TempFolder folder;
  std::string path = folder / "names.xlsx";
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  lxw_worksheet* spaced = workbook_add_worksheet(book, "My Sheet");
  // a note left of the range and a total below it that the range leaves out
  worksheet_write_string(sheet, 0, 0, "note", nullptr);
  worksheet_write_string(sheet, 1, 1, "code", nullptr);
  worksheet_write_string(sheet, 1, 2, "qty", nullptr);
  worksheet_write_string(sheet, 2, 1, "A1", nullptr);
  worksheet_write_number(sheet, 2, 2, 4, nullptr);
  worksheet_write_string(sheet, 3, 1, "B2", nullptr);
  worksheet_write_number(sheet, 3, 2, 7.5, nullptr);
  worksheet_write_number(sheet, 4, 2, 11.5, nullptr);
  worksheet_write_string(spaced, 1, 1, "size", nullptr);
  worksheet_write_string(spaced, 2, 1, "XL", nullptr);
  // A print area is stored as a built-in defined name. It covers a plain rectangle, so its form
  // alone would not keep it out of the tables.
  worksheet_print_area(sheet, 0, 0, 4, 2);
  // Four of these stand for one rectangle: Items, Corner, Sizes and Beyond. The others are a
  // constant, a formula, a lost reference and a union of two cells, none of which is one block of
  // a sheet.
  const std::pair<const char*, const char*> names[] = {
      {"Items", "=Sheet1!$B$2:$C$4"},       {"Corner", "=Sheet1!$C$4"},
      {"Sizes", "='My Sheet'!$B$2:$B$3"},   {"Rate", "=0.05"},
      {"Total", "=SUM(Sheet1!$C$3:$C$4)"},  {"Gone", "=#REF!"},
      {"Both", "=Sheet1!$B$2,Sheet1!$C$3"}, {"Beyond", "=Sheet1!$B$4:$H$900"},
  };
  for (const auto& [name, value] : names) ASSERT_EQ(workbook_define_name(book, name, value), LXW_NO_ERROR) << name;
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
  // Checks that the awkward names really are in the file; had the writer dropped them, the
  // refusals at the end would pass without testing anything.
  std::string workbookXml = PartOf(path, "xl/workbook.xml");
  for (const char* written : {"_xlnm.Print_Area", ">0.05<", "SUM(", "#REF!", "Sheet1!$B$2,Sheet1!$C$3"})
    ASSERT_NE(workbookXml.find(written), std::string::npos) << written;

  // the sheets first, then the names that stand for one rectangle, in the workbook's order
  EXPECT_EQ(TablesOf(ExcelSource(path, true)),
            (std::vector<std::string>{"Sheet1$", "My Sheet$", "Beyond", "Corner", "Items", "Sizes"}));

  // "items" finds Items, so case does not matter. Without a header its qty column holds a word too
  // and becomes text, which is why it prints "4" and not "4.". Beyond is B4:H900 but is cut to
  // B4:C5, where values are. Sheet1$ takes its names from row 1, where just A1 is filled, so the
  // other two columns become F2 and F3.
  struct Case {
    const char* table;
    bool header;
    int mode;
    const char* records;
    std::vector<std::string> names;
  } cases[] = {
      {"Items", true, 2, "A1|4.\nB2|7.5\n", {"code", "qty"}},
      {"SELECT qty FROM Items WHERE code = 'B2'", true, 1, "7.5\n", {"qty"}},
      {"items", false, 2, "code|qty\nA1|4\nB2|7.5\n", {"F1", "F2"}},
      {"Corner", false, 2, "7.5\n", {"F1"}},
      {"Sizes", true, 2, "XL\n", {"size"}},
      // beyond the used range: the rows and columns that hold something
      {"Beyond", false, 2, "B2|7.5\n<null>|11.5\n", {"F1", "F2"}},
      {"Sheet1$", true, 2, "<null>|code|qty\n<null>|A1|4\n<null>|B2|7.5\n<null>|<null>|11.5\n", {"note", "F2", "F3"}},
  };
  for (const auto& c : cases) {
    auto read = zt::testing::ReadSource(ExcelSource(path, c.header), c.table, c.mode);
    ASSERT_TRUE(read.opened) << c.table << ": " << read.message;
    EXPECT_EQ(read.records, c.records) << c.table;
    EXPECT_EQ(read.names, c.names) << c.table;
  }
  // The print area is tried with and without its built-in prefix, as neither spelling may open it.
  for (const char* table : {"Rate", "Total", "Gone", "Both", "Print_Area", "_xlnm.Print_Area"}) {
    auto read = zt::testing::ReadSource(ExcelSource(path, true), table);
    EXPECT_FALSE(read.opened) << table;
  }
}

// A sheet is read from its part as its records are walked: rows that come over many pieces of the part, rows the
// file leaves out, the cells of a named range, and shared strings read as far as the rows need them read as the
// table's copy does; a walk of the first records gives them as the whole walk does.
TEST(XlsxTable, AWalkedSheetReadsAsItsCopyDoes) {
  zt::testing::TempFolder folder;
  const std::string path = folder / "walk.xlsx";
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Items");
  worksheet_write_string(sheet, 0, 1, "code", nullptr);
  worksheet_write_string(sheet, 0, 2, "qty", nullptr);
  // as the recordset writes its records out: nothing for null, a whole double with its point
  std::string expected;
  // Row r here is the sheet's row r + 1, as libxlsxwriter counts from 0 and row 0 has the header.
  // The last row, 6000, is not a multiple of 7, so it holds cells and the table does reach 6000
  // records.
  for (lxw_row_t r = 1; r <= 6000; ++r) {
    // No cell is written for these rows, yet each still has to come out as a record of two nulls.
    if (r % 7 == 0) {
      expected += "|\n";
      continue;
    }
    // The codes repeat after 1000 rows, so later rows refer back to shared strings that were read
    // long before.
    const std::string code = "Lot " + std::to_string(r * 37 % 1000) + (r % 2 ? " \xE2\x82\xAC" : "");
    worksheet_write_string(sheet, r, 1, code.c_str(), nullptr);
    worksheet_write_number(sheet, r, 2, r * 0.5, nullptr);
    // Written with whole numbers to match r * 0.5: row 5 gives "2.5" and row 4 gives "2.".
    expected += code + "|" + std::to_string(r / 2) + (r % 2 ? ".5" : ".") + "\n";
  }
  // The range starts at r = 3000, which the header setting uses up as names, so the records are r
  // = 3001 and 3002: 3001 * 37 % 1000 is 37 and 3001 * 0.5 is 1500.5.
  ASSERT_EQ(workbook_define_name(book, "Middle", "=Items!$B$3001:$C$3003"), LXW_NO_ERROR);
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
  // The part must be longer than 262144 bytes, or the rows might not be spread over several pieces
  // when it is read.
  ASSERT_GT(PartOf(path, "xl/worksheets/sheet1.xml").size(), 4u << 16);

  const std::pair<const char*, std::string> tables[] = {
      {"Items$", expected}, {"Middle", "Lot 37 \xE2\x82\xAC|1500.5\nLot 74|1501.\n"}};
  for (const auto& [table, records] : tables) {
    SCOPED_TRACE(table);
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    CAdoDatabase db;
    ASSERT_TRUE(db.Open(ExcelSource(path, true)));
    CAdoRecordset walk(&db);
    // Set before Open, since the way of reading is chosen when the table is opened.
    walk.SetForwardOnly(true);
    ASSERT_TRUE(walk.Open(table, 2));
    // The count has to be right before a single record has been walked.
    EXPECT_EQ(walk.GetRecordCount(), static_cast<uint32_t>(std::count(records.begin(), records.end(), '\n')));
    EXPECT_EQ(walk.GetString("|", "\n", 0), records);
    // the first records alone
    CAdoRecordset first(&db);
    first.SetForwardOnly(true);
    ASSERT_TRUE(first.Open(table, 2));
    // With a count of 2, the text must end at the second newline; 0, above, stands for all the
    // records.
    EXPECT_EQ(first.GetString("|", "\n", 2), records.substr(0, records.find('\n', records.find('\n') + 1) + 1));
  }
  // the same sheet copied, as a statement that changes it needs
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  ASSERT_TRUE(db.Open(ExcelSource(path, true)));
  // No qty is below 0, so the statement changes no row, but it does make the table one that was
  // written to. The text that follows must therefore equal the walked one.
  ASSERT_TRUE(db.Execute("UPDATE [Items$] SET qty = qty WHERE qty < 0"));
  CAdoRecordset copy(&db);
  ASSERT_TRUE(copy.Open("Items$", 2));
  EXPECT_EQ(copy.GetString("|", "\n", 0), expected);
}

TEST(XlsxTable, NamesThatAreNoRectangleOfASheetAreNoTables) {
  const char* sheet =
      "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
      "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\"><v>4</v></c></row></sheetData></worksheet>";
  // Mixed "$" signs, whole columns and whole rows are accepted and cut to the used range, so
  // S!$B:$B gives 2 and 4. A name that is hidden or belongs to one sheet is not offered even
  // though its rectangle is good. The rest fail in form: several sheets, an intersection, half an
  // address, row 0, an unclosed quote, or a place beyond the sheet.
  struct Case {
    const char* definedName;
    const char* records;  // empty: not offered
  } cases[] = {
      {"<definedName name=\"N\">S!$A$1:$B$2</definedName>", "1.|2.\n3.|4.\n"},
      {"<definedName name=\"N\">S!B$1:B2</definedName>", "2.\n4.\n"},
      {"<definedName name=\"N\">S!$B:$B</definedName>", "2.\n4.\n"},
      {"<definedName name=\"N\">S!$2:$2</definedName>", "3.|4.\n"},
      {"<definedName name=\"N\">'S'!$A$2</definedName>", "3.\n"},
      {"<definedName name=\"N\" hidden=\"1\">S!$A$1:$B$2</definedName>", ""},
      {"<definedName name=\"N\" localSheetId=\"0\">S!$A$1:$B$2</definedName>", ""},
      {"<definedName name=\"_xlnm._FilterDatabase\">S!$A$1:$B$2</definedName>", ""},
      {"<definedName name=\"N\">Other!$A$1:$B$2</definedName>", ""},
      {"<definedName name=\"N\">S:T!$A$1</definedName>", ""},
      {"<definedName name=\"N\">S!$A$1:$B$2 S!$A$1</definedName>", ""},
      {"<definedName name=\"N\">S!#REF!</definedName>", ""},
      {"<definedName name=\"N\">S!$A$1:$B</definedName>", ""},
      {"<definedName name=\"N\">S!$ZZZZ$1</definedName>", ""},
      {"<definedName name=\"N\">S!$A$0</definedName>", ""},
      {"<definedName name=\"N\">S!$A$:$B$</definedName>", ""},
      {"<definedName name=\"N\">S!$A$99999999</definedName>", ""},
      {"<definedName name=\"N\">'S!$A$1</definedName>", ""},
      {"<definedName name=\"N\"/>", ""},
  };
  for (const auto& c : cases) {
    zt::testing::TempFolder folder;
    WritePackage(folder / "p.xlsx", sheet, c.definedName);
    auto read = zt::testing::ReadSource(ExcelSource(folder / "p.xlsx", false), "N");
    if (*c.records) {
      ASSERT_TRUE(read.opened) << c.definedName << ": " << read.message;
      EXPECT_EQ(read.records, c.records) << c.definedName;
      // The name is listed after the sheet and without a "$", so the two kinds of table can be
      // told apart.
      EXPECT_EQ(TablesOf(ExcelSource(folder / "p.xlsx", false)), (std::vector<std::string>{"S$", "N"}));
    } else {
      EXPECT_FALSE(read.opened) << c.definedName;
      // The list is checked as well as the opening: _xlnm._FilterDatabase is not called N, so the
      // failed opening says nothing about it and the list alone shows that it is not offered.
      EXPECT_EQ(TablesOf(ExcelSource(folder / "p.xlsx", false)), (std::vector<std::string>{"S$"})) << c.definedName;
    }
  }
}

TEST(XlsTable, ReadsTextNumbersDatesAndEmptyCells) {
  std::string path = std::string(ZENTAGRA_TESTDATA_DIR) + "/database/items.xls";
  std::vector<int16_t> types;
  std::vector<std::string> names;
  // The third record has neither name nor date. The null does not stop "made" from being a date
  // column, and the fourth column, which has no header, is named F4.
  EXPECT_EQ(Csv(Excel8Source(path, true), "SELECT * FROM [Items$]", 1, &types, &names),
            "Widget,3,2024-03-01,x\nGadget \xE2\x82\xAC,12.5,2023-12-24,\n,-1,,y\n");
  EXPECT_EQ(names, (std::vector<std::string>{"name", "qty", "made", "F4"}));
  EXPECT_EQ(types, (std::vector<int16_t>{adLongVarWChar, adDouble, adDate, adLongVarWChar}));
  EXPECT_EQ(Csv(Excel8Source(path, false), "Items$", 2),
            "name,qty,made,\nWidget,3,2024-03-01,x\nGadget \xE2\x82\xAC,12.5,2023-12-24,\n,-1,,y\n");
  // The text literal is compared as a date. Widget is from March 2024 and drops out, and the row
  // without a date drops out as well, because a comparison with null is not true.
  EXPECT_EQ(Csv(Excel8Source(path, true), "SELECT qty FROM [Items$] WHERE made < '2024-01-01'", 1), "12.5\n");
  // A sheet without cells opens as a table without records. A refusal would give "<not opened>"
  // here and fail the comparison.
  EXPECT_EQ(Csv(Excel8Source(path, true), "Empty$", 2), "");
}

}  // namespace
}  // namespace zt
