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

}  // namespace
}  // namespace zt
