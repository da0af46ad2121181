// The built program without a display, in an address space of kAddressSpace, over files made to hurt it: a
// prompt file, a scan configuration, a label file or a data source that cannot be read ends the run at once
// with a non-zero exit and one line that names what failed and why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "automation/scan_configuration.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/database/sources/xls_writer_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// Room for the program and its libraries, far below what any of these files asked for before it was refused.
const std::string kAddressSpace = std::to_string(uint64_t(1) << 30);

// Ready-made files that the cases only read; the other inputs are made at run time in the
// temporary folder.
const std::string kFixtures = std::string(ZENTAGRA_TESTDATA_DIR) + "/hostile";

// A label whose barcode reads field F1 of a table of a file source.
LabelState SourceBoundLabel(const std::string& connection, const std::string& table) {
  // Starts from a complete letter-size label and swaps its objects for one barcode, so the data
  // source is the only unusual thing about it.
  LabelState label;
  testing::MakeLetter30(label);
  label.objects.clear();
  label.objects.push_back(testing::Code128Object(144, -500, 3000, -800, 14, sourceDatabase));
  CConnectionRecord& c = label.objects[0]->connection;
  c.connectionString = connection;
  c.recordSource = 0;
  c.tableName = table;
  c.fieldTextInUse = 0;
  // The connection strings in this file say HDR=No, so the columns have no names of their own; the
  // Jet and ACE providers then call the first one F1.
  c.fieldName = "F1";
  label.printOptions.recordGrouping = 1;
  // The quantity is left to the database too, so the number of labels also hangs on the source
  // that cannot be read.
  label.printOptions.quantitySource = "<Determine From Database>";
  return label;
}

// Binary mode keeps the bytes as given. The stream is a temporary, so the file is closed by the
// time the function returns and the program can read it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The hostile files of every case, made once in folder.
void MakeHostileFiles(const TempFolder& temp) {
  namespace fs = std::filesystem;
  // Nothing writes to this pipe, so an ordinary blocking open for reading would hang. The
  // assertion returns from this function on failure, which is why the function has to be void.
  ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
  fs::create_directory(temp / "folder");
  WriteText(temp / "sparse", "x");
  // Growing the file by its size alone gives 1 GiB with hardly any disk space used. That is as
  // much as the whole address space the program gets, so loading it in full could not succeed.
  fs::resize_file(temp / "sparse", uint64_t(1) << 30);
  // A sound label for the prompt cases, so that the prompt file is the only thing left to complain
  // about.
  testing::WriteBytes(temp / "prompts.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  // The integration server opens its default label first; it is there, so that only the configuration speaks.
  fs::create_directories(temp / "home/temp");
  testing::WriteBytes(temp / "home/temp/defaultlabelprint.lbx", testing::LabelFileBytes(LabelState()));

  // The truncated, huge-count and NaN variants each start from these well-formed bytes and carry a
  // single damage, so a refusal can be traced to it.
  const std::vector<uint8_t> whole = WriteScanConfiguration(ScanConfiguration());
  testing::WriteBytes(temp / "truncated.lbi", std::vector<uint8_t>(whole.begin(), whole.end() - 5));
  std::vector<uint8_t> hugeCount = whole;
  const int32_t count = 0x7FFFFFFF;
  // The count follows the 8-byte version, so it sits at offset 8. It now announces 2,147,483,647
  // entries that the file does not hold; a reader that reserved room for them first would run out
  // of memory.
  std::memcpy(hugeCount.data() + 8, &count, 4);
  testing::WriteBytes(temp / "huge_count.lbi", hugeCount);
  std::vector<uint8_t> nanVersion = whole;
  // NaN compares false with every number, so a version check made only of "too small" and "too
  // large" tests would let it pass.
  const double nan = std::nan("");
  std::memcpy(nanVersion.data(), &nan, 8);
  testing::WriteBytes(temp / "nan_version.lbi", nanVersion);
  // The fixed seed yields the same noise on every run, so a failure can be repeated.
  std::mt19937 random(77);
  std::vector<uint8_t> noise(4096);
  for (auto& b : noise) b = uint8_t(random());
  const double version = 1.3;
  // The version gets an ordinary number, 1.3, so the noise begins at byte 8, where the count lies.
  std::memcpy(noise.data(), &version, 8);
  testing::WriteBytes(temp / "random.lbi", noise);

  const std::string excel = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + kFixtures +
                            "/xlsx_far_cell.xlsx;Extended Properties=\"Excel 12.0;HDR=No;IMEX=1\"";
  testing::WriteBytes(temp / "far_cell.lbx", testing::LabelFileBytes(SourceBoundLabel(excel, "S$")));
  const std::string excel8 = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + kFixtures +
                             "/xls_damaged_compound.xls;Extended Properties=\"Excel 8.0;HDR=No\"";
  testing::WriteBytes(temp / "damaged_xls.lbx", testing::LabelFileBytes(SourceBoundLabel(excel8, "Sheet1$")));
  fs::create_directories(temp / "wide");
  // 100,000 one-letter fields need 99,999 commas between them, 199,999 characters in all: the even
  // positions become "x" and the odd ones stay commas.
  std::string wide(100000 * 2 - 1, ',');
  for (size_t i = 0; i < wide.size(); i += 2) wide[i] = 'x';
  WriteText(temp / "wide/wide.csv", wide + "\n");
  // For the text driver the data source is the folder and the file is the table, with "#" in place
  // of the dot: "wide#csv" means wide.csv.
  const std::string text = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / "wide") +
                           ";Extended Properties=\"text;HDR=No;\"";
  testing::WriteBytes(temp / "wide.lbx", testing::LabelFileBytes(SourceBoundLabel(text, "wide#csv")));

  // a small .xls whose two numbers lie 65,536 rows and 2,000 columns apart
  testing::XlsBookSpec far;
  far.sheets.push_back({"S", {}});
  // Rows and columns count from 0, so 65535 and 1999 are row 65,536 and column 2,000. Only two
  // cells are stored; it is the rectangle they span that is huge.
  for (auto [row, column] : {std::pair<uint16_t, uint16_t>{0, 0}, {65535, 1999}}) {
    testing::XlsCellSpec cell;
    cell.row = row, cell.column = column, cell.kind = testing::XlsCellSpec::kNumber, cell.number = 1;
    far.sheets[0].cells.push_back(cell);
  }
  testing::WriteXlsWorkbook(temp / "far_corners.xls", far);
  // Builds the connection string for an old-format workbook in the temporary folder. The table
  // name "S$" used with it is the Excel driver's way of naming the whole sheet S.
  const auto xls = [&](const std::string& file) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (temp / file) +
           ";Extended Properties=\"Excel 8.0;HDR=No\"";
  };
  testing::WriteBytes(temp / "far_xls.lbx",
                      testing::LabelFileBytes(SourceBoundLabel(xls("far_corners.xls"), "S$")));
  // a workbook that is not there, and one saved with a password
  const auto excel12 = [&](const std::string& file) {
    return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + (temp / file) +
           ";Extended Properties=\"Excel 12.0;HDR=No;IMEX=1\"";
  };
  // Only the label is written; gone.xlsx itself must never be created here, or its case would test
  // something else.
  testing::WriteBytes(temp / "gone_xlsx.lbx", testing::LabelFileBytes(SourceBoundLabel(excel12("gone.xlsx"), "S$")));
  // Office stores a password-protected .xlsx not as a zip but as a compound file with a stream of
  // this name. The content is mere filler, so the case relies on the protection being noticed
  // before anything is decoded.
  testing::WriteCompoundFile(temp / "locked.xlsx", std::string(4096, 'Z'), "EncryptedPackage");
  testing::WriteBytes(temp / "locked_xlsx.lbx",
                      testing::LabelFileBytes(SourceBoundLabel(excel12("locked.xlsx"), "S$")));
}

// One bad input: how to start the program on it and what it must say. Both are functions of the
// folder because the cases are put together before SetUpTestSuite has made it, when no path is
// known yet.
struct HostileCase {
  const char* name;
  std::function<std::vector<std::string>(const TempFolder&)> args;
  std::function<std::string(const TempFolder&)> says;  // the whole line, or what it holds when it starts with "~"
};

// Asks for a print into out.pdf, the path the test afterwards expects to be absent.
std::vector<std::string> Prompt(const TempFolder& t, const std::string& file) {
  return {"-p", t / "prompts.lbx", "-ff=" + (t / "out.pdf"), "-promptfile=" + file};
}
// The complete message up to its line break, with the reason closed by a full stop.
std::string PromptLine(const std::string& file, const std::string& why) {
  return "Zentagra: Nothing was printed: The prompt file \"" + file + "\" cannot be read: " + why + ".";
}
std::vector<std::string> Server(const std::string& file) { return {"-integration=" + file}; }
// Adds no full stop, unlike PromptLine, because some cases pass only the start of a reason, such
// as "it is damaged (", and the test compares just the beginning of the line.
std::string ServerLine(const std::string& file, const std::string& why) {
  return "Zentagra: The scan configuration \"" + file + "\" cannot be read: " + why;
}

// The cases share one folder, filled once for the suite. They must leave its files unchanged,
// since a later case may use the same ones.
class HostileInputs : public ::testing::TestWithParam<HostileCase> {
 protected:
  static void SetUpTestSuite() {
    temp = new TempFolder;
    MakeHostileFiles(*temp);
  }
  static void TearDownTestSuite() {
    delete temp;
    // Cleared so that a repeated run of the suite starts from a new folder and not from a dangling
    // pointer.
    temp = nullptr;
  }
  static TempFolder* temp;
};
TempFolder* HostileInputs::temp = nullptr;

// Runs the program once per case and judges it from outside, by its exit code, its standard error
// and the missing PDF.
TEST_P(HostileInputs, EndWithOneLineAndAFailure) {
  const HostileCase& c = GetParam();
  const TempFolder& t = *temp;
  // prlimit sets the limit and then becomes the program, so the limit binds the program and not
  // the test. The order matters: what stands after the executable goes to the program, what stands
  // before it to prlimit.
  std::vector<std::string> args{"--as=" + kAddressSpace, ZENTAGRA_EXECUTABLE};
  const std::vector<std::string> own = c.args(t);
  args.insert(args.end(), own.begin(), own.end());
  // No socket of this name is made in the folder, so the run does not depend on a print server.
  const testing::ProgramEnding ending =
      testing::RunProgramHeadless("/usr/bin/prlimit", args, t, t / "no-cups.sock");
  EXPECT_NE(ending.exitCode, 0) << ending.standardError;
  // Exactly one line break means the message is finished and nothing else, such as a library's own
  // warning, came with it.
  EXPECT_EQ(std::count(ending.standardError.begin(), ending.standardError.end(), '\n'), 1) << ending.standardError;
  const std::string says = c.says(t);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // "~gone.xlsx' does not exist." is thus looked for without its "~" anywhere in the output, while
  // a text without the mark must open it.
  if (says.rfind('~', 0) == 0)
    EXPECT_NE(ending.standardError.find(says.substr(1)), std::string::npos) << ending.standardError;
  else
    EXPECT_EQ(ending.standardError.rfind(says, 0), 0u) << ending.standardError;
  // The cases share this path, so a PDF left by one would fail the ones after it as well. The scan
  // configuration cases never name it and pass here trivially.
  EXPECT_FALSE(std::filesystem::exists(t / "out.pdf"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, HostileInputs, ::testing::Values(
    HostileCase{"prompt_file_dev_zero", [](auto& t) { return Prompt(t, "/dev/zero"); },
                [](auto&) { return PromptLine("/dev/zero", "it is no regular file"); }},
    HostileCase{"prompt_file_folder", [](auto& t) { return Prompt(t, t / "folder"); },
                [](auto& t) { return PromptLine(t / "folder", "it is no regular file"); }},
    HostileCase{"prompt_file_fifo", [](auto& t) { return Prompt(t, t / "fifo"); },
                [](auto& t) { return PromptLine(t / "fifo", "it is no regular file"); }},
    HostileCase{"prompt_file_sparse_1GB", [](auto& t) { return Prompt(t, t / "sparse"); },
                [](auto& t) { return PromptLine(t / "sparse", "it is larger than 16 MB"); }},
    HostileCase{"prompt_file_missing", [](auto& t) { return Prompt(t, t / "missing.txt"); },
                [](auto& t) { return PromptLine(t / "missing.txt", "it does not exist"); }},
    HostileCase{"scan_configuration_dev_zero", [](auto&) { return Server("/dev/zero"); },
                [](auto&) { return ServerLine("/dev/zero", "it is no regular file"); }},
    HostileCase{"scan_configuration_fifo", [](auto& t) { return Server(t / "fifo"); },
                [](auto& t) { return ServerLine(t / "fifo", "it is no regular file"); }},
    HostileCase{"scan_configuration_sparse_1GB", [](auto& t) { return Server(t / "sparse"); },
                [](auto& t) { return ServerLine(t / "sparse", "it is larger than 16 MB"); }},
    HostileCase{"scan_configuration_missing", [](auto& t) { return Server(t / "missing.lbi"); },
                [](auto& t) { return ServerLine(t / "missing.lbi", "it does not exist"); }},
    HostileCase{"scan_configuration_truncated", [](auto& t) { return Server(t / "truncated.lbi"); },
                [](auto& t) { return ServerLine(t / "truncated.lbi", "it is damaged ("); }},
    HostileCase{"scan_configuration_huge_count", [](auto& t) { return Server(t / "huge_count.lbi"); },
                [](auto& t) { return ServerLine(t / "huge_count.lbi", "it is damaged ("); }},
    HostileCase{"scan_configuration_random", [](auto& t) { return Server(t / "random.lbi"); },
                [](auto& t) { return ServerLine(t / "random.lbi", "it is damaged ("); }},
    HostileCase{"scan_configuration_nan_version", [](auto& t) { return Server(t / "nan_version.lbi"); },
                [](auto& t) {
                  // The reason is spelled out in full here, to show that the version was refused
                  // and not something read after it.
                  return ServerLine(t / "nan_version.lbi", "it is damaged (no known version of a scan configuration)");
                }},
    HostileCase{"label_file_garbage", [](auto& t) {
                  return std::vector<std::string>{"-p", kFixtures + "/garbage.lbx", "-ff=" + (t / "out.pdf")};
                },
                [](auto&) { return std::string("~Unexpected file format."); }},
    HostileCase{"xlsx_cell_at_XFD1048576", [](auto& t) {
                  // XFD1048576 is the last cell an .xlsx sheet can have. A grid reaching to it
                  // would hold 1,048,576 x 16,384 = 17,179,869,184 cells.
                  return std::vector<std::string>{"-p", t / "far_cell.lbx", "-ff=" + (t / "out.pdf")};
                },
                [](auto&) { return std::string("~spans 1048576 rows by 16384 columns"); }},
    HostileCase{"xls_damaged_compound_file", [](auto& t) {
                  return std::vector<std::string>{"-p", t / "damaged_xls.lbx", "-ff=" + (t / "out.pdf")};
                },
                [](auto&) { return std::string("~xls_damaged_compound.xls' is not an Excel 97-2003 workbook"); }},
    HostileCase{"xls_cells_65536_rows_by_2000_columns_apart", [](auto& t) {
                  return std::vector<std::string>{"-p", t / "far_xls.lbx", "-ff=" + (t / "out.pdf")};
                },
                [](auto&) {
                  // 65,536 x 2,000 = 131,072,000 cells, over six times the limit, though the
                  // columns alone stay within the 2,000 that the CSV case names.
                  return std::string(
                      "~far_corners.xls' spans 65536 rows by 2000 columns, more than the 20000000 cells");
                }},
    HostileCase{"xlsx_missing", [](auto& t) {
                  return std::vector<std::string>{"-p", t / "gone_xlsx.lbx", "-ff=" + (t / "out.pdf")};
                },
                [](auto&) { return std::string("~gone.xlsx' does not exist."); }},
    HostileCase{"xlsx_password_protected", [](auto& t) {
                  return std::vector<std::string>{"-p", t / "locked_xlsx.lbx", "-ff=" + (t / "out.pdf")};
                },
                [](auto&) { return std::string("~locked.xlsx' is protected by a password."); }},
    HostileCase{"csv_of_100000_columns", [](auto& t) {
                  // One row of 100,000 cells is far below 20,000,000 cells, so it takes the
                  // separate limit on columns to refuse this file.
                  return std::vector<std::string>{"-p", t / "wide.lbx", "-ff=" + (t / "out.pdf")};
                },
                [](auto&) { return std::string("~The table has 100000 columns, more than the 2000 that can be read."); }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace zt
