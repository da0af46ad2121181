// Workbooks as large as a spreadsheet program writes them, printed as `zentagra -p` prints them: a sheet of every
// row Excel has, as wide as many lists are, merges its last record.
#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "app/label_pdf_testing.h"
#include "app/printed_values_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// A package of one sheet "Items" whose XML is written here part by part, as a spreadsheet program writes it.
void WriteWorkbook(const std::string& path, const std::string& sheet) {
  const std::string parts[][2] = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
       "<sheet name=\"Items\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
       "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, text] : parts) {
    zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
    ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// Every row a sheet has, 1,048,576, the first the names of 32 columns (A to AF), the others a code each and the last
// a note in its last column too: a table of 1,048,575 records of 32 fields. The cells of the columns between hold
// nothing, which keeps the package small; the table is as wide and as tall as if they did.
TEST(LargeSourcesPrint, AFullHeightWorkbookMergesItsLastRow) {
  std::string sheet =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<dimension ref=\"A1:AF1048576\"/><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Code</t></is></c>"
      "<c r=\"AF1\" t=\"inlineStr\"><is><t>Note</t></is></c></row>";
  sheet.reserve(size_t(40) << 20);
  for (int r = 2; r <= 1048576; ++r) {
    const std::string row = std::to_string(r);
    sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"inlineStr\"><is><t>C" + row + "</t></is></c>";
    if (r == 1048576) sheet += "<c r=\"AF" + row + "\" t=\"inlineStr\"><is><t>TheLast</t></is></c>";
    sheet += "</row>";
  }
  sheet += "</sheetData></worksheet>";
  const TempFolder temp;
  WriteWorkbook(temp / "items.xlsx", sheet);
  sheet = {};
  const std::string connect = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + (temp / "items.xlsx") +
                              ";Extended Properties=\"Excel 12.0 Xml;HDR=Yes\"";

  const std::string pdf = temp / "out.pdf";
  const auto ending =
      testing::PrintLabelToPdf(temp, testing::TableLabel(connect, "Items$", "[[Code]]=[[Note]]", 1), pdf,
                               {"-records=1048575"})
          .ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  EXPECT_NE(text.find("C1048576=TheLast"), std::string::npos) << text;
}

}  // namespace
}  // namespace zt
