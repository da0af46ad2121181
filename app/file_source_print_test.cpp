// The program printing labels bound to data files that other programs wrote, from the command line without a
// display, checked in the PDF it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/database/sources/file_source_testing.h"
#include "platform/database/sources/foxpro_files_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/pdf_info.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// A 4 x 6 in label per record of the table, its text the fields' tokens.
LabelState TableLabel(const std::string& connect, const std::string& table, const std::string& tokens, int records) {
  LabelState label = testing::PromptItemLabel();
  label.printOptions.numberOfLabels = records;
  CLabelObject& text = *label.objects.front();
  text.dataSource = sourceDatabase;
  text.fieldName = "Out";
  text.connection.connectionString = connect;
  text.connection.recordSource = 0;
  text.connection.tableName = table;
  text.connection.fieldTextInUse = 1;
  text.text = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 " + tokens +
              "\\par}";
  text.plainText = tokens;
  return label;
}

class FoxProContainerJob : public ::testing::Test {
 protected:
  void SetUp() override {
    // A table of a container as FoxPro keeps one: its file holds the fields' first ten characters, the
    // container their names.
    zt::testing::WriteFoxProTable(temp / "contact list.dbf",
                                  {{"NAME", 'C', 20}, {"CONTACT_TY", 'C', 10}, {"SPOUSES_IN", 'C', 30}},
                                  {{"Ann", "Friend", "Hiking"}, {"Bob", "Client", "Let us\r\nselect"}}, "office.dbc");
    zt::testing::WriteFoxProContainer(
        temp / "office.dbc",
        {{1, 1, "Database", "Database", {}},
         {2, 1, "Table", "contacts", {{zt::testing::kContainerPathProperty, "contact list.dbf"}}},
         {3, 2, "Field", "name", {}},
         {4, 2, "Field", "contact_type", {}},
         {5, 2, "Field", "spouses_interests", {}}});
  }

  testing::ProgramEnding Print(const std::string& tokens) {
    testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(TableLabel(connect, "contacts", tokens, 2)));
    return testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-ff=" + pdf}, temp,
                                       temp / "no-cups.sock");
  }

  TempFolder temp;
  std::string connect = "Provider=VFPOLEDB.1;Data Source=" + (temp / "office.dbc") + ";ID=;Password=";
  std::string pdf = temp / "out.pdf";
};

TEST_F(FoxProContainerJob, LabelsPrintTheFieldsUnderTheirLongNames) {
  const auto ending = Print("[[contact_type]]: [[spouses_interests]]");
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  EXPECT_NE(text.find("Friend:Hiking"), std::string::npos) << text;
  EXPECT_NE(text.find("Client:Let"), std::string::npos) << text;
  EXPECT_EQ(text.find("[["), std::string::npos) << text;
  // The value's two lines stay two: their words are not run together.
  const std::string lines = testing::CommandOutput("pdftotext -layout " + testing::ShellQuoted(pdf) + " -");
  EXPECT_NE(lines.find("Let us"), std::string::npos) << lines;
  EXPECT_NE(lines.find("select"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("usselect"), std::string::npos) << lines;
}

TEST_F(FoxProContainerJob, AFieldTheTableLacksFailsTheJobNamingIt) {
  const auto ending = Print("[[contact_type]] [[spouse]]");
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The table \"contacts\" of the data source \"" +
                                      (temp / "office.dbc") + "\" has no field \"spouse\".\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}


// A headless print of a label bound to a table of files in the folder, to a PDF.
testing::ProgramEnding PrintToPdf(const TempFolder& temp, const LabelState& label, const std::string& pdf) {
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  return testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-ff=" + pdf}, temp,
                                     temp / "no-cups.sock");
}

// Visual FoxPro 9 Varchar fields print their values, a short one cut at the length its last byte gives.
TEST(FileSourcePrint, VisualFoxProVarcharFieldsPrintTheirValues) {
  TempFolder temp;
  std::string shortCode = "ABC-1";
  shortCode.resize(11, ' ');
  shortCode += '\x05';
  // flag bits: CODE's length 0, NAME's length 1
  testing::WriteBytes(temp / "items.dbf",
                      testing::FoxProRawTableBytes({{"CODE", 'V', 12, 0}, {"NAME", 'V', 10, 0}, {"_NullFlags", '0', 1, 0x05}},
                                                   {shortCode + "Whole Name" + '\x01',
                                                    "LONGER-CODE2" + std::string("Ann", 3) + std::string(6, '\0') +
                                                        '\x03' + '\x02'}));
  const std::string pdf = temp / "out.pdf";
  const auto ending = PrintToPdf(
      temp, TableLabel("Provider=VFPOLEDB.1;Data Source=" + temp.path() + ";ID=;Password=;", "items", "[[CODE]]/[[NAME]].", 2),
      pdf);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  // the PDF's text without its blanks
  EXPECT_NE(text.find("ABC-1/WholeName."), std::string::npos) << text;
  EXPECT_NE(text.find("LONGER-CODE2/Ann."), std::string::npos) << text;
}

// A CSV written on this system is UTF-8: its letters print as they are, under the wizard's default ANSI too.
TEST(FileSourcePrint, AUtf8TextFilePrintsItsLetters) {
  TempFolder temp;
  testing::WriteBytes(temp / "people.csv", "Name,City\nZo\xC3\xAB Adams,K\xC3\xB8ge\n");
  testing::WriteBytes(temp / "schema.ini", "[people.csv]\nFormat=CSVDelimited\nColNameHeader=True\nCharacterSet=ANSI\n");
  const std::string pdf = temp / "out.pdf";
  const auto ending = PrintToPdf(temp,
                                 TableLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() +
                                                ";Extended Properties=\"text;HDR=No;\"",
                                            "people#csv", "[[Name]] of [[City]]", 1),
                                 pdf);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::string text = testing::PdfText(pdf);
  EXPECT_NE(text.find("Zo\xC3\xAB" "AdamsofK\xC3\xB8ge"), std::string::npos) << text;
}

// A table without records prints nothing and the job says so, whether the labels' count comes from a field or not.
TEST(FileSourcePrint, ATableWithoutRecordsFailsTheJobSayingSo) {
  TempFolder temp;
  testing::WriteBytes(temp / "empty.csv", "Name,Qty\n");
  testing::WriteBytes(temp / "schema.ini", "[empty.csv]\nFormat=CSVDelimited\nColNameHeader=True\n");
  for (const bool quantityField : {false, true}) {
    SCOPED_TRACE(quantityField ? "quantities from a field" : "one label a record");
    LabelState label = TableLabel("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() +
                                      ";Extended Properties=\"text;HDR=No;\"",
                                  "empty#csv", "[[Name]]", 1);
    if (quantityField) {
      label.printOptions.recordGrouping = 1;
      label.printOptions.quantitySource = "Qty";
    }
    const std::string pdf = temp / "out.pdf";
    const auto ending = PrintToPdf(temp, label, pdf);
    EXPECT_NE(ending.exitCode, 0);
    EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: The data source has no records to print.\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

}  // namespace
}  // namespace zt
