// The program printing GS1-128 labels from a data source on the command line: the bracketed notation read as
// application identifiers, a spreadsheet's dates as YYMMDD, and a record whose data cannot print as it is
// refused by name, checked in the PDF the job wrote.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

const std::string kGs = "\x1D";  // FNC1 as a reader transmits it
const std::string kFieldText = "(01)[[GTIN]](17)[[Expiry]](10)[[Lot]]";

// One 4 x 6 in label a record, its GS1-128 fed by the record's fields in GS1's own notation.
LabelState Gs1Label(const std::string& connect, const std::string& table, int records) {
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  label.printOptions.numberOfLabels = records;
  auto barcode = testing::Code128Object(144, -500, 5200, -1200, 14, sourceDatabase);
  barcode->symbology = kSymGS1_128;
  barcode->connection.connectionString = connect;
  barcode->connection.recordSource = 0;
  barcode->connection.tableName = table;
  barcode->connection.fieldTextInUse = 1;
  barcode->connection.fieldText = kFieldText;
  label.objects.push_back(std::move(barcode));
  return label;
}

// The GS1-128 of each page of the PDF, as a reader transmits it; "" for a page where none reads.
std::vector<std::string> ReadPages(const testing::LabelPdf& printed) {
  std::vector<std::string> values;
  for (const testing::GreyImage& page : printed.Pages(300)) {
    const testing::Decoded d = testing::Decode(page, "Code128");
    values.push_back(d.ok && d.symbologyId == "]C1" ? d.text : std::string());
  }
  return values;
}

class Gs1DataJob : public ::testing::Test {
 protected:
  testing::LabelPdf Print(const LabelState& label) { return testing::PrintLabelToPdf(temp, label); }

  // A database file of the program's own kind holding the records.
  std::string Database(const std::vector<std::vector<std::string>>& rows) {
    const std::string path = temp / "items.mdb";
    std::string sql = "CREATE TABLE Items (GTIN TEXT, Expiry TEXT, Lot TEXT);";
    for (const auto& row : rows) sql += "INSERT INTO Items VALUES ('" + row[0] + "','" + row[1] + "','" + row[2] + "');";
    testing::ExecSql(path, sql);
    return "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
  }

  TempFolder temp;
};

TEST_F(Gs1DataJob, TheBracketedNotationPrintsEachIdentifierWithItsValue) {
  const std::string connect = Database({{"04012345678901", "260131", "A1"}, {"4012345678901", "270615", "B-2"}});
  const testing::LabelPdf printed = Print(Gs1Label(connect, "Items", 2));
  ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  // The thirteen digits of the second record are a GTIN-14 before its check digit, which GS1-128 adds.
  EXPECT_EQ(ReadPages(printed), (std::vector<std::string>{"0104012345678901" + kGs + "17260131" + kGs + "10A1",
                                                       "0140123456789010" + kGs + "17270615" + kGs + "10B-2"}));
}

TEST_F(Gs1DataJob, ARecordWhoseGtinIsWrongFailsTheJobNamingRecordFieldAndReason) {
  const std::string connect =
      Database({{"04012345678901", "260131", "A1"}, {"04012345678900", "260131", "A2"}, {"04012345678901", "260131", "A3"}});
  const testing::LabelPdf printed = Print(Gs1Label(connect, "Items", 3));
  EXPECT_EQ(printed.ending.exitCode, 1);
  EXPECT_EQ(printed.ending.standardError,
            "Zentagra: Nothing was printed: Record 2, field \"GTIN\": (01) \"04012345678900\" ends in the check "
            "digit 0 where 1 belongs; the label is not printed.\n");
  // Nothing of the job reached the file, so no label carries a number that is not in the data.
  EXPECT_FALSE(std::filesystem::exists(printed.pdf));
}

TEST_F(Gs1DataJob, AnUnusableDateIsRefusedNotPrintedAsZeros) {
  const std::string connect = Database({{"04012345678901", "31.01.2026", "A1"}});
  const testing::LabelPdf printed = Print(Gs1Label(connect, "Items", 1));
  EXPECT_EQ(printed.ending.exitCode, 1);
  EXPECT_EQ(printed.ending.standardError,
            "Zentagra: Nothing was printed: Record 1, field \"Expiry\": (17) \"31.01.2026\" is not a date (YYMMDD); the "
            "label is not printed.\n");
  EXPECT_FALSE(std::filesystem::exists(printed.pdf));
}

TEST_F(Gs1DataJob, ASpreadsheetDatePrintsIntoTheExpiryDateAsYYMMDD) {
  const std::string book = temp / "items.xlsx";
  lxw_workbook* workbook = workbook_new(book.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Items");
  lxw_format* date = workbook_add_format(workbook);
  format_set_num_format(date, "dd.mm.yyyy");
  const char* header[] = {"GTIN", "Expiry", "Lot"};
  for (lxw_col_t c = 0; c < 3; ++c) worksheet_write_string(sheet, 0, c, header[c], nullptr);
  worksheet_write_string(sheet, 1, 0, "04012345678901", nullptr);
  lxw_datetime expiry = {2026, 1, 31, 0, 0, 0};
  worksheet_write_datetime(sheet, 1, 1, &expiry, date);
  worksheet_write_string(sheet, 1, 2, "L7", nullptr);
  ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
  const std::string connect =
      "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + book + ";Extended Properties=\"Excel 12.0 Xml;HDR=YES\"";
  const testing::LabelPdf printed = Print(Gs1Label(connect, "[Items$]", 1));
  ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  EXPECT_EQ(ReadPages(printed), (std::vector<std::string>{"0104012345678901" + kGs + "17260131" + kGs + "10L7"}));
}

// GS1-128 fed whole by one field of the record, as a user's data source gives element strings.
struct Gs1FieldCase {
  const char* name;
  std::string data;
  std::string printed;  // the element string a reader gets; empty: the job is refused
  std::string why;      // the reason the refusal names
};

void PrintTo(const Gs1FieldCase& c, std::ostream* os) { *os << c.name; }

class Gs1FieldJob : public Gs1DataJob, public ::testing::WithParamInterface<Gs1FieldCase> {};

TEST_P(Gs1FieldJob, PrintsExactlyTheElementsOrRefusesNamingWhy) {
  const Gs1FieldCase& c = GetParam();
  const std::string path = temp / "items.mdb";
  testing::ExecSql(path, "CREATE TABLE Items (Data TEXT); INSERT INTO Items VALUES ('" + c.data + "');");
  LabelState label = Gs1Label("Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";", "Items", 1);
  label.objects[0]->connection.fieldText = "[[Data]]";
  const testing::LabelPdf printed = Print(label);
  if (!c.printed.empty()) {
    ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    EXPECT_EQ(ReadPages(printed), std::vector<std::string>{c.printed});
    return;
  }
  EXPECT_EQ(printed.ending.exitCode, 1);
  EXPECT_EQ(printed.ending.standardError,
            "Zentagra: Nothing was printed: Record 1, field \"Data\": " + c.why + "; the label is not printed.\n");
  EXPECT_FALSE(std::filesystem::exists(printed.pdf));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gs1FieldJob,
    ::testing::Values(
        Gs1FieldCase{"ValidSellByDate", "(01)04012345678901(16)260131", "0104012345678901" + kGs + "16260131", ""},
        // The example of GS1-128's own reading of (01): thirteen digits take their check digit.
        Gs1FieldCase{"ThirteenDigits", "(01)1234567890128", "0112345678901286", ""},
        Gs1FieldCase{"GraiCheckDigit", "(8003)04012345678902ABC", "",
                     "(8003) \"04012345678902ABC\": its part \"4012345678902\" ends in the check digit 2 where 1 "
                     "belongs"},
        Gs1FieldCase{"ItipCheckDigit", "(8006)040123456789000102", "",
                     "(8006) \"040123456789000102\": its part \"04012345678900\" ends in the check digit 0 where 1 "
                     "belongs"},
        Gs1FieldCase{"ImpossibleSellByDate", "(01)04012345678901(16)261301", "",
                     "(16) \"261301\" is not a date (YYMMDD)"},
        Gs1FieldCase{"UnknownAi", "(01)04012345678901(05)123", "", "(05) is not a GS1 application identifier"},
        Gs1FieldCase{"BeyondGs1128sLength", "(01)04012345678901(10)" + std::string(20, '7') + "(21)" +
                         std::string(20, '8') + "(91)" + std::string(8, '9'),
                     "", "the data has 72 characters; GS1-128 holds at most 48"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gs1DataJob, ElementStringsTypedWithTheAiBoxEmptyPrintAsTheirElements) {
  LabelState label = Gs1Label("", "", 1);
  CLabelObject& barcode = *label.objects[0];
  barcode.dataSource = sourceUserInput;
  barcode.aiCode.clear();
  barcode.aiData1.clear();
  barcode.data = "(01)04012345678901(17)260131(10)A1";
  const testing::LabelPdf printed = Print(label);
  ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  EXPECT_EQ(ReadPages(printed), (std::vector<std::string>{"0104012345678901" + kGs + "17260131" + kGs + "10A1"}));
}

}  // namespace
}  // namespace zt
