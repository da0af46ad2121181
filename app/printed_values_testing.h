// The value tables of the data-source tests: each case writes a source's files, and a label of a text bound to
// its fields, printed with `zentagra -p` into a PDF, must hold the values as their maker wrote them.
//
//   INSTANTIATE_TEST_SUITE_P(Files, PrintedValues, ::testing::Values(PrintedValueCase{...}, ...));
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "model/label_object.h"
#include "model/label_state.h"
#include "platform/database/sources/file_source_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

struct PrintedValueCase {
  const char* what;
  // Writes the source's files; gives the connection string and the table (or a SELECT statement), or an empty
  // connection string and why the case cannot run here.
  std::function<std::pair<std::string, std::string>(const TempFolder&)> source;
  int records;  // labels printed, one a record
  const char* tokens;
  const char* printed;  // the PDF's text without its blanks
};

// Its cases are those of each INSTANTIATE_TEST_SUITE_P (app/file_source_print_test.cpp runs them).
class PrintedValues : public ::testing::TestWithParam<PrintedValueCase> {};

// A case's source written into its folder, with ODBC's files there (the drivers the case lists, no others) for the
// program the test starts; connect is empty where the case cannot run here, table then says why.
class CaseSource {
 public:
  CaseSource(const PrintedValueCase& c, const TempFolder& temp)
      : m_odbcIni((WriteBytes(temp / "odbc.ini", ""), temp / "odbc.ini")),
        m_sysIni("ODBCSYSINI", temp.path().c_str()),
        m_userIni("ODBCINI", m_odbcIni.c_str()) {
    std::tie(connect, table) = c.source(temp);
  }
  std::string connect, table;

 private:
  std::string m_odbcIni;
  ScopedEnv m_sysIni, m_userIni;
};

// A 4 x 6 in label per record of the table, its text the fields' tokens, wrapped in a box 1 in tall for a long
// record.
inline LabelState TableLabel(const std::string& connect, const std::string& table, const std::string& tokens,
                             int records) {
  LabelState label = PromptItemLabel();
  label.printOptions.numberOfLabels = records;
  CLabelObject& text = *label.objects.front();
  text.dataSource = sourceDatabase;
  text.height = -1440;
  text.wordWrap = 1;
  text.fieldName = "Out";
  text.connection.connectionString = connect;
  // a statement where the table is one
  const bool statement = table.rfind("SELECT ", 0) == 0;
  text.connection.recordSource = statement ? 1 : 0;
  (statement ? text.connection.sqlText : text.connection.tableName) = table;
  text.connection.fieldTextInUse = 1;
  text.text = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 " + tokens +
              "\\par}";
  text.plainText = tokens;
  return label;
}

}  // namespace zt::testing
