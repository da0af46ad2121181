/*
 * Tests reading .xlsb workbooks through the ADO classes, from a connection string down to field
 * names, types and values. Most tests describe a workbook as an XlsbBookSpec, have the test writer
 * pack it into a temporary folder and open one sheet or name of it as a table; the others read the
 * stored items.xlsb. Results come back either through Csv, which walks a recordset and prints it,
 * or through ReadSource, which also gives names, types and the refusal message. ItemsBook ties the
 * two together: the stored fixture must equal what the writer makes of it, so a change to that
 * book or to the writer needs a new fixture and a new CSV.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/text.h"
#include "platform/database/sources/file_source_testing.h"
#include "platform/database/sources/xlsb_writer_testing.h"
#include "testsupport/temp_folder.h"
#include "testsupport/process_memory.h"

namespace zt {
namespace {

using zt::testing::XlsbBookSpec;
using zt::testing::XlsbCellSpec;
using zt::testing::XlsbNameSpec;
using zt::testing::XlsbRkDouble;
using zt::testing::XlsbRkInteger;

// HDR=Yes takes the first row of the table as field names, HDR=No reads it as a record. The tests
// pass both because the same cells then give different names, types and record counts.
std::string ExcelSource(const std::string& path, bool header) {
  return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path +
         ";Extended Properties=\"Excel 12.0;HDR=" + (header ? "Yes" : "No") + ";IMEX=1\"";
}

std::string FixturePath(const char* name) { return std::string(ZENTAGRA_TESTDATA_DIR) + "/database/xlsb/" + name; }

// Reads in binary mode so that carriage returns and seed bytes arrive unchanged. A file that can't
// be opened gives an empty text, not an error.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The values as a spreadsheet's CSV export shows them: shortest numbers, dates as YYYY-MM-DD, TRUE/FALSE,
// nothing for empty cells; text quoted when it holds a comma or a quote.
std::string Csv(const std::string& connect, const std::string& text, int mode = 2) {
  // Mode 2 opens the text as a table name; callers with a SELECT statement pass 1. The order of
  // the locals matters: they are destroyed in reverse, so the recordset goes before the database
  // it points to, and the scope before the messages it refers to.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  CAdoDatabase db;
  if (!db.Open(connect)) return "<not opened>";
  CAdoRecordset rs(&db);
  if (!rs.Open(text, mode)) return "<not opened>";
  std::string out;
  for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext()) {
    for (long c = 0; c < rs.GetFieldCount(); ++c) {
      if (c) out += ",";
      AdoVariant v;
      rs.GetFieldVariant(static_cast<int>(c), v);
      char buffer[64];
      // A type matched by no branch, such as the null of an empty cell, adds nothing, so only the
      // commas around it show.
      if (v.vt == VT_R8) {
        // to_chars writes no terminating zero, so the append ends at the returned pointer. Without
        // a precision it gives the shortest digits that read back as the same number: 0.1 stays
        // 0.1 and 3 has no decimal point.
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v.real).ptr);
      } else if (v.vt == VT_DATE) {
        // The time of day is dropped here; the date test compares ReadSource records instead,
        // which show it.
        out += FormatVariantDate(v.real, "%Y-%m-%d");
      } else if (v.vt == VT_BOOL) {
        out += v.integer ? "TRUE" : "FALSE";
      } else if (v.vt == VT_BSTR) {
        // Inner quotes are doubled before the outer ones are added: x, "quoted" becomes "x,
        // ""quoted""".
        bool quote = v.text.find_first_of(",\"") != std::string::npos;
        out += quote ? "\"" + Replace(v.text, "\"", "\"\"") + "\"" : v.text;
      }
    }
    out += "\n";
  }
  return out;
}

// Returns the table names in the order the schema gives them, which its caller compares too. A
// failure comes back as a single bracketed entry, so it can't be mistaken for a workbook without
// tables.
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

// The workbook of the fixture that LibreOffice Calc read: every kind of cell on its first sheet, cells off the
// corner on the second, and names of each kind.
XlsbBookSpec ItemsBook() {
  using C = XlsbCellSpec;
  // Rows, columns, string indexes and style indexes all count from 0. A cell's last number picks
  // an entry of cellFormats, so style 1 is format 164, yyyy-mm-dd, and the shared cell with index
  // 3 is "Widget". Column 2 has no cell in the first row, which leaves one field without a header.
  XlsbBookSpec book;
  book.strings = {"name", "qty", "when", "Widget", "Gadget \xE2\x82\xAC", "Caf\xC3\xA9", "text"};
  book.formats = {{164, "yyyy-mm-dd"}};
  book.cellFormats = {0, 164, 14};
  book.sheets.push_back({"Items",
                         {
                             {0, 0, C::kShared, 0, 0},
                             {0, 1, C::kShared, 0, 1},
                             {0, 3, C::kShared, 0, 2},
                             {0, 4, C::kInline, 0, 0, "ok"},
                             {0, 5, C::kRich, 0, 0, "mixed"},
                             {1, 0, C::kShared, 0, 3},
                             {1, 1, C::kRk, 0, XlsbRkInteger(3)},
                             {1, 2, C::kInline, 0, 0, "x, \"quoted\""},
                             {1, 3, C::kRk, 0, XlsbRkInteger(45352), "", 1},
                             {1, 4, C::kBool, 1},
                             {1, 5, C::kRk, 0, XlsbRkInteger(5)},
                             {2, 0, C::kShared, 0, 4},
                             {2, 1, C::kRk, 0, XlsbRkInteger(1250, true)},
                             {2, 2, C::kBlank},
                             {2, 3, C::kReal, 45284, 0, "", 1},
                             {2, 4, C::kBool, 0},
                             {2, 5, C::kShared, 0, 6},
                             {3, 0, C::kShared, 0, 5},
                             {3, 1, C::kRk, 0, XlsbRkInteger(-1)},
                             {3, 2, C::kInline, 0, 0, "y"},
                             {3, 3, C::kReal, 20270, 0, "", 1},
                             {3, 4, C::kError, 0, 0x2A},
                             {3, 5, C::kReal, 0.1},
                             {4, 0, C::kInline, 0, 0, "Sum"},
                             {4, 1, C::kFormulaNumber, 7},
                             {4, 5, C::kRk, 0, XlsbRkDouble(-2.75)},
                         }});
  // The cells sit in rows 2 to 3 and columns 1 to 2, so the used range is two by two with two
  // empty corners: "off the corner," and then ",42".
  book.sheets.push_back({"Second one", {{2, 1, C::kInline, 0, 0, "off the corner"}, {3, 2, C::kRk, 0, XlsbRkInteger(42)}}});
  // A name gives its sheet, first and last row, then first and last column: the first one covers
  // rows 0 to 2 and columns 0 to 1. The first three are expected to be tables, the last five not.
  // The byte string needs its explicit length because it ends in a zero byte, where a plain
  // literal would be cut.
  book.names = {
      {"Items", 0, 0, 2, 0, 1},
      {"Corner", 0, 3, 3, 1, 1, false},
      {"Far", 1, 2, 3, 1, 2},
      {"Hidden", 0, 0, 2, 0, 1, true, 0x01},
      {"Print_Area", 0, 0, 4, 0, 5, true, 0x20},
      {"Local", 0, 0, 2, 0, 1, true, 0, 0},
      {"Rate", 0, 0, 0, 0, 0, true, 0, 0xFFFFFFFF, std::string("\x1E\x05\x00", 3)},
      {"Elsewhere", 7, 0, 2, 0, 1},
  };
  return book;
}

TEST(XlsbTable, ReadsTheCellsLibreOfficeReadsFromTheFixture) {
  // The fixture is what the writer of these tests makes of ItemsBook(); LibreOffice Calc converted it to the CSV
  // beside it.
  std::string path = FixturePath("items.xlsb");
  // The CSV is evidence only for the workbook it was converted from, so each part the writer makes
  // now must match the stored one byte for byte before any values are compared.
  auto parts = zt::testing::XlsbParts(ItemsBook());
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, bytes] : parts) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat(zip, name.c_str(), 0, &st), 0) << name;
    // The size is that of the uncompressed part. The string starts as zeros, so a short read shows
    // up as a mismatch below.
    std::string stored(static_cast<size_t>(st.size), '\0');
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    ASSERT_NE(file, nullptr);
    zip_fread(file, stored.data(), st.size);
    zip_fclose(file);
    EXPECT_EQ(stored, bytes) << name;
  }
  // Closes the archive without writing anything back to the fixture.
  zip_discard(zip);

  std::string calc = FileText(FixturePath("items.csv"));
  // Csv ends its lines with a bare newline, so carriage returns in the export must go before the
  // comparison.
  calc.erase(std::remove(calc.begin(), calc.end(), '\r'), calc.end());
  // Makes sure the fixture still holds an error value; otherwise the replacement below would test
  // nothing. It also fails if the CSV couldn't be read.
  ASSERT_NE(calc.find("#N/A"), std::string::npos);
  // an error value is read as an empty cell
  std::string expected = Replace(calc, "#N/A", "");
  EXPECT_EQ(Csv(ExcelSource(path, false), "Items$"), expected);
  // With a header row the first line turns into field names, so the expected records start after
  // the first newline.
  EXPECT_EQ(Csv(ExcelSource(path, true), "SELECT * FROM [Items$]", 1), expected.substr(expected.find('\n') + 1));
}

TEST(XlsbTable, FieldsAreNamedAndTypedByTheHeaderRule) {
  std::string path = FixturePath("items.xlsb");
  auto read = zt::testing::ReadSource(ExcelSource(path, true), "Items$");
  ASSERT_TRUE(read.opened) << read.message;
  // The third column has no header cell and is named after its position, F3.
  EXPECT_EQ(read.names, (std::vector<std::string>{"name", "qty", "F3", "when", "ok", "mixed"}));
  // The last column holds 5, 0.1 and -2.75 but also a text, so the whole field is text. The error
  // value among the booleans doesn't change that field's type.
  EXPECT_EQ(read.types,
            (std::vector<int16_t>{adLongVarWChar, adDouble, adLongVarWChar, adDate, adBoolean, adLongVarWChar}));
  read = zt::testing::ReadSource(ExcelSource(path, false), "Items$");
  EXPECT_EQ(read.names, (std::vector<std::string>{"F1", "F2", "F3", "F4", "F5", "F6"}));
  // The filter drops the row with -1, and the rest sort by 12.5, 7 and 3. The 7 is the number
  // stored with a formula cell.
  EXPECT_EQ(Csv(ExcelSource(path, true), "SELECT name FROM [Items$] WHERE qty > 0 ORDER BY qty DESC", 1),
            "Gadget \xE2\x82\xAC\nSum\nWidget\n");
  // the used range starts at its first cell
  EXPECT_EQ(Csv(ExcelSource(path, false), "[Second one$]"), "off the corner,\n,42\n");
}

TEST(XlsbTable, NamesOfOneRectangleAreTables) {
  std::string path = FixturePath("items.xlsb");
  // Sheets come first, marked with a dollar sign, then the usable names. "Items$" and "Items" are
  // therefore different tables: the whole sheet and a rectangle of it.
  EXPECT_EQ(TablesOf(ExcelSource(path, true)),
            (std::vector<std::string>{"Items$", "Second one$", "Items", "Corner", "Far"}));
  struct Case {
    const char* table;
    bool header;
    const char* csv;
  } cases[] = {
      {"Items", true, "Widget,3\nGadget \xE2\x82\xAC,12.5\n"},
      {"Items", false, "name,qty\nWidget,3\nGadget \xE2\x82\xAC,12.5\n"},
      {"Corner", false, "-1\n"},
      {"Far", false, "off the corner,\n,42\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Csv(ExcelSource(path, c.header), c.table), c.csv) << c.table;
  // These must be refused when opened directly, not just left out of the list. "Elsewhere", for
  // one, points to sheet 7 of a workbook with two sheets.
  for (const char* table : {"Hidden", "Print_Area", "Local", "Rate", "Elsewhere"})
    EXPECT_EQ(Csv(ExcelSource(path, true), table), "<not opened>") << table;
}

TEST(XlsbTable, DatesFollowTheNumberFormatAndTheDateSystem) {
  using C = XlsbCellSpec;
  for (bool date1904 : {false, true}) {
    XlsbBookSpec book;
    book.date1904 = date1904;
    // The letters d and y in the first format are quoted text, so it is no date format. [h]:mm
    // shows elapsed hours and still counts as one.
    book.formats = {{164, "\"day\" 0"}, {165, "[h]:mm"}, {166, "0.00"}};
    // Cells refer to this list by position: style 1 is the built-in date format 14 and style 5 the
    // built-in 22. The last cell below asks for style 9, beyond the six entries, and must read as
    // a plain number.
    book.cellFormats = {0, 14, 164, 165, 166, 22};
    book.sheets.push_back({"S",
                           {{0, 0, C::kRk, 0, XlsbRkInteger(1), "", 1},
                            {0, 1, C::kRk, 0, XlsbRkInteger(1), "", 2},
                            {0, 2, C::kReal, 1.5, 0, "", 3},
                            {0, 3, C::kRk, 0, XlsbRkInteger(1), "", 4},
                            {0, 4, C::kReal, 45352.25, 0, "", 5},
                            {0, 5, C::kRk, 0, XlsbRkInteger(1), "", 9}}});
    zt::testing::TempFolder folder;
    ASSERT_TRUE(zt::testing::WriteXlsb(folder / "d.xlsb", book));
    auto read = zt::testing::ReadSource(ExcelSource(folder / "d.xlsb", false), "S$");
    ASSERT_TRUE(read.opened) << read.message;
    EXPECT_EQ(read.types, (std::vector<int16_t>{adDate, adDouble, adDate, adDouble, adDate, adDouble}));
    // The 1904 system counts from 0 on 1904-01-01, so serial 1 is January 2 there. In the 1900
    // system it is 1900-01-01, although day 1 of an OLE date is 1899-12-31. The later serial shows
    // the usual gap of 1462 days: 45352.25 is 2024-03-01 or 2028-03-02, both at 06:00.
    EXPECT_EQ(read.records, date1904 ? "1904-01-02 00:00:00|1.|1904-01-02 12:00:00|1.|2028-03-02 06:00:00|1.\n"
                                     : "1900-01-01 00:00:00|1.|1900-01-01 12:00:00|1.|2024-03-01 06:00:00|1.\n");
  }
}

// Error values are cells of the used range without a value: a sheet whose only row holds them has one record.
TEST(XlsbTable, ARowOfErrorValuesIsARecordOfEmptyValues) {
  using C = XlsbCellSpec;
  zt::testing::TempFolder folder;
  XlsbBookSpec book;
  book.sheets.push_back({"S", {{0, 1, C::kError, 0, 0x2A}, {0, 2, C::kError, 0, 0x07}}});
  ASSERT_TRUE(zt::testing::WriteXlsb(folder / "e.xlsb", book));
  auto read = zt::testing::ReadSource(ExcelSource(folder / "e.xlsb", false), "S$");
  ASSERT_TRUE(read.opened) << read.message;
  // The cells are in columns 1 and 2 of the sheet, yet the fields are F1 and F2: positions count
  // from the start of the used range.
  EXPECT_EQ(read.names, (std::vector<std::string>{"F1", "F2"}));
  EXPECT_EQ(read.records, "<null>|<null>\n");
  // under a header row the same
  book.sheets[0].cells.insert(book.sheets[0].cells.begin(), {{0, 1, C::kInline, 0, 0, "qty"}});
  // Starts at 1 to leave the new header cell in row 0 and move only the error values below it.
  for (size_t i = 1; i < book.sheets[0].cells.size(); ++i) book.sheets[0].cells[i].row = 1;
  ASSERT_TRUE(zt::testing::WriteXlsb(folder / "h.xlsb", book));
  read = zt::testing::ReadSource(ExcelSource(folder / "h.xlsb", true), "S$");
  ASSERT_TRUE(read.opened) << read.message;
  EXPECT_EQ(read.names, (std::vector<std::string>{"qty", "F2"}));
  EXPECT_EQ(read.records, "<null>|<null>\n");
}

// A cell that holds the empty string belongs to the sheet: a last row of them is a record.
TEST(XlsbTable, CellsOfTheEmptyStringAreCellsOfTheSheet) {
  using C = XlsbCellSpec;
  for (auto kind : {C::kShared, C::kInline}) {
    zt::testing::TempFolder folder;
    XlsbBookSpec book;
    book.strings = {"a", ""};
    // The number 1 is the index of the second shared string and matters for the shared kind; the
    // inline cell is simply given no text. Both kinds must leave the second row in the table, with
    // a null value.
    book.sheets.push_back({"S", {{0, 0, C::kShared, 0, 0}, {1, 0, kind, 0, 1}}});
    ASSERT_TRUE(zt::testing::WriteXlsb(folder / "e.xlsb", book));
    auto read = zt::testing::ReadSource(ExcelSource(folder / "e.xlsb", false), "S$");
    ASSERT_TRUE(read.opened) << read.message;
    EXPECT_EQ(read.records, "a\n<null>\n") << kind;
  }
}

TEST(XlsbTable, DamagedAndOversizedWorkbooksAreRefused) {
  using C = XlsbCellSpec;
  auto sheetWith = [](std::vector<XlsbCellSpec> cells) {
    XlsbBookSpec book;
    book.sheets.push_back({"S", std::move(cells)});
    return book;
  };
  struct Case {
    const char* what;
    std::map<std::string, std::string> parts;
    const char* message;  // empty: read
  };
  auto parts = [](const XlsbBookSpec& book) { return zt::testing::XlsbParts(book); };
  // Takes the parts by value, so replacing one leaves the caller's map as it was and each case
  // damages just one part of a good workbook.
  auto with = [](std::map<std::string, std::string> p, const std::string& name, std::string bytes) {
    p[name] = std::move(bytes);
    return p;
  };
  XlsbBookSpec plain = sheetWith({{0, 0, C::kInline, 0, 0, "a"}});
  // Rows end at index 1048575 and columns at 16383, so the first two cases are one too far. In the
  // third both corners are valid but span 17,179,869,184 cells. The overlong record announces
  // 0x7F, or 127, bytes and has 3; the overlong string claims 2,147,483,647 characters with none
  // following. In the cut header the high bit of the byte announces another that never comes. The
  // last case is no refusal: the cell with index 99 counts as absent, so the used range starts at
  // the row below.
  std::vector<Case> cases = {
      {"a row beyond the last", parts(sheetWith({{1048576, 0, C::kRk, 0, XlsbRkInteger(1)}})), "beyond the last"},
      {"a column beyond the last", parts(sheetWith({{0, 16384, C::kRk, 0, XlsbRkInteger(1)}})), "beyond the last"},
      {"cells spanning too much", parts(sheetWith({{0, 0, C::kRk, 0, XlsbRkInteger(1)},
                                                   {1048575, 16383, C::kRk, 0, XlsbRkInteger(1)}})),
       "span more cells"},
      {"a record longer than its part",
       with(parts(plain), "xl/worksheets/sheet1.bin", zt::testing::XlsbRecord(145) + std::string("\x06\x7F", 2) + "abc"),
       "runs past its end"},
      {"a string longer than its record",
       with(parts(plain), "xl/worksheets/sheet1.bin",
            zt::testing::XlsbRecord(6, zt::testing::XlsbU32(0) + zt::testing::XlsbU32(0) + zt::testing::XlsbU32(0x7FFFFFFF))),
       "ends before its values"},
      {"a cut record header", with(parts(plain), "xl/worksheets/sheet1.bin", std::string("\x82", 1)), "ends inside"},
      {"a shared string index beyond the strings",
       parts(sheetWith({{0, 0, C::kShared, 0, 99}, {1, 0, C::kInline, 0, 0, "b"}})), ""},
  };
  for (const auto& c : cases) {
    zt::testing::TempFolder folder;
    ASSERT_TRUE(zt::testing::WriteZipParts(folder / "b.xlsb", c.parts));
    auto read = zt::testing::ReadSource(ExcelSource(folder / "b.xlsb", false), "S$");
    if (*c.message) {
      EXPECT_FALSE(read.opened) << c.what;
      EXPECT_NE(read.message.find(c.message), std::string::npos) << c.what << ": " << read.message;
    } else {
      ASSERT_TRUE(read.opened) << c.what << ": " << read.message;
      EXPECT_EQ(read.records, "b\n") << c.what;
    }
  }
  zt::testing::TempFolder folder;
  // Two refusals that must stay distinct: a file that is no zip archive at all, and further down
  // an archive that opens but has an XML workbook part instead of the binary one.
  zt::testing::WriteBytes(folder / "no.xlsb", "not a package");
  auto read = zt::testing::ReadSource(ExcelSource(folder / "no.xlsb", false), "S$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("not an Excel workbook"), std::string::npos) << read.message;
  ASSERT_TRUE(zt::testing::WriteZipParts(folder / "x.xlsb", {{"xl/workbook.xml", "<workbook/>"}}));
  read = zt::testing::ReadSource(ExcelSource(folder / "x.xlsb", false), "S$");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("not an Excel binary workbook"), std::string::npos) << read.message;
}

// A small workbook with a cell far out is read from the cells it holds, as its .xlsx twin is, not from a grid of
// every cell its two corners span: it is refused for its width as soon as that is known.
TEST(XlsbTable, AFarCellIsJudgedFromTheCellsItHolds) {
  using C = XlsbCellSpec;
  XlsbBookSpec book;
  // Row 1219 and column 16383 give 1220 rows of 16384 columns, 19,988,480 cells in a grid, while
  // the file holds two.
  book.sheets.push_back({"S", {{0, 0, C::kRk, 0, XlsbRkInteger(1)}, {1219, 16383, C::kRk, 0, XlsbRkInteger(2)}}});
  zt::testing::TempFolder folder;
  ASSERT_TRUE(zt::testing::WriteZipParts(folder / "far.xlsb", zt::testing::XlsbParts(book)));
  // On Linux, writing 5 here resets the peak resident size to the current one, so memory used by
  // earlier tests doesn't count. The temporary stream is flushed and closed at the end of this
  // statement, before the measurement starts.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = zt::testing::ProcessStatusKb("VmRSS:");
  auto read = zt::testing::ReadSource(ExcelSource(folder / "far.xlsb", false), "S$");
  const long peak = zt::testing::ProcessStatusKb("VmHWM:");
  EXPECT_FALSE(read.opened);
  EXPECT_NE(read.message.find("16384 columns"), std::string::npos) << read.message;
  // Only the memory check is skipped without figures; the refusal has been checked by then. The
  // figures are in KiB, so the bound below is 64 MiB.
  if (before < 0 || peak < 0) GTEST_SKIP() << "no memory figures from the kernel";
  // The grid of all 20 million cells took 1.8 GiB.
  EXPECT_LT(peak - before, 64 * 1024);
}

TEST(XlsbTable, TheFuzzingSeedsReadAsTheirWorkbooks) {
  // each items seed is the parts of a workbook whose first sheet is the first of ItemsBook()
  std::filesystem::path dir = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "fuzz" / "xlsb_table_fuzz";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // rfind from position 0 can match only at the start, which makes this a prefix test. Other
    // seeds are passed over, as they need not hold this workbook.
    if (entry.path().filename().string().rfind("items", 0) != 0) continue;
    SCOPED_TRACE(entry.path().filename().string());
    zt::testing::TempFolder folder;
    // Seeds go through the same two steps as in the fuzz target, so a change to how the input is
    // split into parts shows here as a seed that no longer reads like the fixture.
    ASSERT_TRUE(zt::testing::WriteZipParts(folder / "seed.xlsb", zt::testing::XlsbPartsOfFuzzInput(FileText(entry.path()))));
    EXPECT_EQ(Csv(ExcelSource(folder / "seed.xlsb", false), "Items$"),
              Csv(ExcelSource(FixturePath("items.xlsb"), false), "Items$"));
    ++files;
  }
  // Keeps the test from passing without having compared a single seed, for example after the files
  // are renamed.
  EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace zt
