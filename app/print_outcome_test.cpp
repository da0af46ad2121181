// The built program printing without a display, as a script or an operator's cron job runs it: a job that did
// not do what was asked ends with a non-zero exit and one line that says what failed; a job the print server
// took but holds says so and ends well.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"
#include "testsupport/wait_for.h"

namespace zt {
namespace {

using testing::TempFolder;
using Ending = testing::ProgramEnding;

Ending RunHeadless(const std::vector<std::string>& args, const TempFolder& folder, const std::string& cupsServer) {
  return testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, args, folder, cupsServer);
}

int LineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }


// A 30-up sheet whose Code 128 reads field Code of table Items, one label per record.
LabelState SourceBoundLabel(const std::string& database) {
  LabelState label;
  testing::MakeLetter30(label);
  label.objects.clear();
  label.objects.push_back(testing::Code128Object(144, -500, 3000, -800, 14, sourceDatabase));
  CConnectionRecord& c = label.objects[0]->connection;
  c.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  c.recordSource = 0;
  c.tableName = "Items";
  c.fieldTextInUse = 0;
  c.fieldName = "Code";
  label.printOptions.recordGrouping = 1;
  label.printOptions.quantitySource = "<Determine From Database>";
  return label;
}

// The Code 128 of the first row's cell of the 30-up sheet; "" when none reads.
std::string FirstRowCell(const testing::GreyImage& page, int column) {
  const int x = int((0.1875 + column * 2.75) * 300 + 0.5), y = int(0.5 * 300 + 0.5);
  const testing::Decoded d = testing::Decode(testing::Crop(page, x, y, 787, 300), "Code128");
  return d.ok ? d.text : std::string();
}

struct SourceCase {
  const char* name;
  std::string prepare;  // SQL run on the database after it was filled; "DELETE FILE" removes it
  bool lock = false;    // another writer holds the database while the job runs
  const char* says;     // in the one line; "" when the job prints
};

class DataSourceJobs : public ::testing::TestWithParam<SourceCase> {};

TEST_P(DataSourceJobs, PrintNothingOfASourceThatCannotBeRead) {
  const SourceCase& c = GetParam();
  TempFolder temp;
  const std::string database = temp / "items.db";
  testing::ExecSql(database, "CREATE TABLE Items (Code TEXT);"
                             "INSERT INTO Items VALUES ('A00001'), ('A00002'), ('A00003');");
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(SourceBoundLabel(database)));
  if (c.prepare == "DELETE FILE")
    std::filesystem::remove(database);
  else if (!c.prepare.empty())
    testing::ExecSql(database, c.prepare);
  sqlite3* holder = nullptr;
  if (c.lock) {
    ASSERT_EQ(sqlite3_open(database.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  const std::string out = temp / "out.pdf";
  const Ending ending = testing::PrintLabelFileToPdf(temp, temp / "label.lbx", out).ending;
  if (holder) sqlite3_close(holder);

  if (std::string(c.says).empty()) {
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    EXPECT_EQ(ending.standardError, "");
    const testing::GreyImage page = testing::RasterisePdf(out, 300, 1);
    EXPECT_EQ(FirstRowCell(page, 0), "A00001");
    EXPECT_EQ(FirstRowCell(page, 1), "A00002");
    EXPECT_EQ(FirstRowCell(page, 2), "A00003");
    return;
  }
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_EQ(LineCount(ending.standardError), 1) << ending.standardError;
  EXPECT_NE(ending.standardError.find("Nothing was printed: "), std::string::npos) << ending.standardError;
  EXPECT_NE(ending.standardError.find("\"" + database + "\""), std::string::npos) << ending.standardError;
  EXPECT_NE(ending.standardError.find(c.says), std::string::npos) << ending.standardError;
  EXPECT_FALSE(std::filesystem::exists(out));
}

// An empty field gives a barcode no data: the record is refused by name, never printed as some other number (it
// printed the symbology's default data) nor as the field's name.
TEST(DataSourceJobs, AnEmptyFieldRefusesItsRecord) {
  TempFolder temp;
  const std::string database = temp / "items.db";
  testing::ExecSql(database, "CREATE TABLE Items (Code TEXT); INSERT INTO Items VALUES ('A00001'), (''), ('A00003');");
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(SourceBoundLabel(database)));
  const std::string out = temp / "out.pdf";
  const Ending ending = testing::PrintLabelFileToPdf(temp, temp / "label.lbx", out).ending;
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_EQ(ending.standardError, "Zentagra: Nothing was printed: Record 2, field \"Code\": there is no data for a Code "
                                  "128 barcode; the label is not printed.\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sources, DataSourceJobs, ::testing::Values(
    SourceCase{"a_readable_source_prints",    "",                                   false, ""},
    SourceCase{"missing_file",                "DELETE FILE",                        false, "cannot be found"},
    SourceCase{"missing_table",               "ALTER TABLE Items RENAME TO Gone",   false, "no such table: Items"},
    SourceCase{"locked_file",                 "",                                   true,  "database is locked"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandLineJobs, NameWhatTheyMiss) {
  TempFolder temp;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"-p"}, "-p needs the label file to print"},
      {{"-p", "/missing-zentagra-label.lbx"}, "/missing-zentagra-label.lbx was not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Ending ending = RunHeadless(c.args, temp, temp / "no-cups.sock");
    EXPECT_NE(ending.exitCode, 0);
    EXPECT_EQ(LineCount(ending.standardError), 1) << ending.standardError;
    EXPECT_NE(ending.standardError.find(c.says), std::string::npos) << ending.standardError;
  }
}

// A text file the label reads that was moved away is named as the file it is, once.
TEST(CommandLineJobs, ADataFileMovedAwayIsNamedOnce) {
  TempFolder temp;
  LabelState label = SourceBoundLabel("");
  CConnectionRecord& c = label.objects[0]->connection;
  c.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() + ";Extended Properties=\"text;HDR=Yes;\"";
  c.tableName = "products#csv";
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  const Ending ending = testing::PrintLabelFileToPdf(temp, temp / "label.lbx", temp / "out.pdf").ending;
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_EQ(LineCount(ending.standardError), 1) << ending.standardError;
  EXPECT_NE(ending.standardError.find("products.csv is not there"), std::string::npos) << ending.standardError;
  EXPECT_EQ(ending.standardError.find("products#csv"), std::string::npos) << ending.standardError;
}

// Quantity lines repeat the answers as a count, each set a label: two lines asking for 3 print 6 labels; more
// labels than a job can print stop it before any is printed, naming the file.
TEST(CommandLineJobs, PromptDataRepeatsAreCountedUpToWhatAJobCanPrint) {
  TempFolder temp;
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(testing::PromptItemLabel()));
  for (const int lines : {2, 21500}) {
    SCOPED_TRACE(lines);
    {
      std::ofstream values(temp / "values.txt");
      values << "~Item,Widget~\n";
      for (int i = 0; i < lines; ++i) values << (lines == 2 ? "~*QUANT,3~\n" : "~*QUANT,99999~\n");
    }
    const std::string out = temp / ("out-" + std::to_string(lines) + ".pdf");
    const Ending ending =
        testing::PrintLabelFileToPdf(temp, temp / "label.lbx", out, {"-promptfile=" + (temp / "values.txt")}).ending;
    if (lines == 2) {
      EXPECT_EQ(ending.exitCode, 0) << ending.standardError;
      EXPECT_EQ(ending.standardError, "");
      const std::string text = testing::PdfText(out);
      size_t labels = 0;
      for (size_t at = text.find("Widget"); at != std::string::npos; at = text.find("Widget", at + 1)) ++labels;
      EXPECT_EQ(labels, 6u) << text;
      continue;
    }
    EXPECT_NE(ending.exitCode, 0);
    EXPECT_EQ(LineCount(ending.standardError), 1) << ending.standardError;
    EXPECT_NE(ending.standardError.find("The quantities of the prompt file \"" + (temp / "values.txt") +
                                        "\" add up to more than 2147483647 labels"),
              std::string::npos)
        << ending.standardError;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// A prompted value in a text box prints whole or not at all: wrapped to its box at its own size, a value that
// the box cuts off ends the job with one line naming the label, the text and the lines it needs, also with Fit
// with Wrapping, which scales only stretched text and may break a line the box would hold; stretched and fitted
// with wrapping, it prints whole.
TEST(CommandLineJobs, AWrappedTextPrintsWholeOrNotAtAll) {
  TempFolder temp;
  const std::string longValue = "Batch 2026 Lot 42 North";
  const char* cut = "text \"Item Batch 2026 Lot 42 North\": the text needs 3 lines, its box holds 1 line";
  const struct {
    const char* name;
    std::string value;
    int32_t mode;  // 1 Wrap to Box, 0 Stretch to Fit
    bool fitWithWrapping;
    const char* says;  // in the one line; "" when the job prints
  } cases[] = {
      {"fits its box", "Lot 7", 1, false, ""},
      {"fits its box, fit with wrapping", "Lot 7", 1, true, ""},
      {"cut off by its box", longValue, 1, false, cut},
      {"fit with wrapping, wrapped to its box", longValue, 1, true, cut},
      // Fit with Wrapping breaks the line, which would print "Item Lot 7".
      {"fit with wrapping breaks a line its box holds", "Lot 7 AB", 1, true,
       "text \"Item Lot 7 AB\": the text needs 2 lines, its box holds 1 line"},
      {"fit with wrapping, stretched to its box", longValue, 0, true, ""},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LabelState label = testing::PromptItemLabel();
    // 1 in wide and one line of 12 points high.
    CLabelObject& text = *label.objects.front();
    text.width = 1440, text.height = -300;
    text.textFitMode = c.mode;
    text.wordWrap = 1;
    if (c.fitWithWrapping) text.fitVariableData = text.autoFit = 1;
    const std::string name = "wrapped-" + std::to_string(++run);
    testing::WriteBytes(temp / (name + ".lbx"), testing::LabelFileBytes(label));
    {
      std::ofstream values(temp / (name + ".txt"));
      values << "~Item," << c.value << "~\n";
    }
    const std::string out = temp / (name + ".pdf");
    const Ending ending =
        testing::PrintLabelFileToPdf(temp, temp / (name + ".lbx"), out, {"-promptfile=" + (temp / (name + ".txt"))})
            .ending;
    if (c.says[0] != '\0') {
      EXPECT_NE(ending.exitCode, 0);
      EXPECT_EQ(LineCount(ending.standardError), 1) << ending.standardError;
      EXPECT_NE(ending.standardError.find(c.says), std::string::npos) << ending.standardError;
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    EXPECT_EQ(ending.standardError, "");
    std::string whole = "Item " + c.value;
    whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
    EXPECT_NE(testing::PdfText(out).find(whole), std::string::npos) << testing::PdfText(out);
    // All its ink inside its box: 0.1 in from the label's left edge, 100 to 400 twips from its top (300 dpi).
    const testing::GreyImage page = testing::RasterisePdf(out, 300);
    int inside = 0, outside = 0;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        if (page.pixels[size_t(y) * page.width + x] >= 128) continue;
        const bool inBox = x >= 30 - 2 && x <= 30 + 300 + 2 && y >= 100 * 300 / 1440 - 2 && y <= 400 * 300 / 1440 + 2;
        ++(inBox ? inside : outside);
      }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0) << "ink outside the text's box";
  }
}

// A text whose letters the label's edge would cut prints nothing: `zentagra -p` ends with one line naming the text
// and the edge, whatever road draws it (circular, turned, wrapped); whole on the label, the same text prints and
// reads back.
TEST(CommandLineJobs, ATextTheLabelsEdgeWouldCutPrintsNothing) {
  TempFolder temp;
  const struct {
    const char* name;
    int32_t layout, rotation;
    int32_t left, top, width, height;
    const char* edge;  // "" when the job prints
  } cases[] = {
      {"circular, on the label", 2, 0, 1500, -1800, 1200, 1200, ""},
      {"circular, past the bottom edge", 2, 0, 1500, -3400, 1200, 1200, "bottom"},
      {"turned 90, on the label", 1, 90, 300, -2000, 500, 1800, ""},
      {"turned 90, past the top edge", 1, 90, 300, -900, 500, 1800, "top"},
      {"wrapped, past the right edge", 1, 0, 5000, -300, 2400, -600, "right"},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    label.stock.PaperWidth = label.stock.ShapeWidth = 4.0f;
    label.stock.PaperHeight = label.stock.ShapeHeight = 2.0f;
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindText;
    o->textFitMode = c.layout, o->wordWrap = 1;
    o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs32 Lot 4711 North\\par}";
    o->plainText = "Lot 4711 North";
    o->textLayoutOption2 = 140;
    o->left = c.left, o->top = c.top, o->width = c.width, o->height = c.height;
    if (c.rotation) {
      // As the Rotation page leaves it: the box turned, the text's own size kept.
      o->rotation = o->rotationChoice = c.rotation;
      o->unrotatedWidth = c.height, o->unrotatedHeight = c.width;
      o->rotationLayoutValue = c.width, o->referenceHeight = c.height;
    }
    label.objects.push_back(std::move(o));
    const std::string name = "edge-" + std::to_string(++run);
    testing::WriteBytes(temp / (name + ".lbx"), testing::LabelFileBytes(label));
    const std::string out = temp / (name + ".pdf");
    const Ending ending = testing::PrintLabelFileToPdf(temp, temp / (name + ".lbx"), out).ending;
    if (*c.edge) {
      EXPECT_NE(ending.exitCode, 0);
      EXPECT_EQ(LineCount(ending.standardError), 1) << ending.standardError;
      EXPECT_NE(ending.standardError.find(std::string("Label 1, text \"Lot 4711 North\": the text would be cut off "
                                                      "at the label's ") +
                                          c.edge + " edge: "),
                std::string::npos)
          << ending.standardError;
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    EXPECT_EQ(ending.standardError, "");
    const testing::GreyImage page = testing::RasterisePdf(out, 100);
    EXPECT_GT(std::count_if(page.pixels.begin(), page.pixels.end(), [](auto v) { return v < 128; }), 50);
    // Letters set one by one on a circle read back as letters, not as the words.
    if (c.layout == 2) continue;
    const std::string printed = testing::PdfText(out);
    for (const char* word : {"Lot", "4711", "North"})
      EXPECT_NE(printed.find(word), std::string::npos) << printed;
  }
}

class QueueJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
    ASSERT_TRUE(cups.Start()) << cups.Error();
    LabelState label;
    testing::MakeLetter30(label);
    label.printOptions.recordGrouping = 0;
    testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  }
  Ending Print(const std::vector<std::string>& more) {
    std::vector<std::string> args{"-p", temp / "label.lbx"};
    args.insert(args.end(), more.begin(), more.end());
    return RunHeadless(args, temp, cups.Server());
  }
  testing::PrivateCups cups;
  TempFolder temp;
};

TEST_F(QueueJobs, AStoppedQueueHoldsTheJobAndSaysSo) {
  ASSERT_EQ(std::system(("cupsdisable -h " + cups.Server() + " pdffile").c_str()), 0);
  const Ending ending = Print({"-printer=pdffile", "-num=3"});
  EXPECT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(LineCount(ending.standardError), 1) << ending.standardError;
  EXPECT_NE(ending.standardError.find("The queue \"pdffile\" is stopped: job 1 is held there"), std::string::npos)
      << ending.standardError;
  EXPECT_EQ(cups.JobState(1), 3);  // pending
}

TEST_F(QueueJobs, AJobCancelledWhileItIsSentDidNotPrint) {
  const std::string errors = temp / "stderr.txt";
  const pid_t pid = testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", temp / "label.lbx", "-printer=pdffile",
                                                                        "-num=3000"},
                                                  temp, cups.Server(), errors, O_TRUNC);
  ASSERT_NE(pid, 0);
  // Once the job exists the program is held still while the server cancels it, so that on a loaded machine the
  // cancel cannot land after the last page was sent.
  int status = 0;
  bool ended = false, held = false;
  testing::WaitFor([&] {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    held = !ended && cups.JobState(1) != 0 && kill(pid, SIGSTOP) == 0;
    return ended || held;
  }, 120);
  ASSERT_TRUE(held) << "the job ended before it could be cancelled";
  const bool cancelled = std::system(("cancel -h " + cups.Server() + " -a pdffile").c_str()) == 0;
  kill(pid, SIGCONT);
  waitpid(pid, &status, 0);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cups.WaitForJob(1), 7);
  std::ifstream in(errors);
  const std::string standardError(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << standardError;
  EXPECT_EQ(LineCount(standardError), 1) << standardError;
  EXPECT_NE(standardError.find("cancelled job 1 on \"pdffile\""), std::string::npos) << standardError;
}

// A server that runs but has no such printer and no default is told apart from one that cannot be reached.
TEST_F(QueueJobs, AnUnknownPrinterWithoutADefaultIsNamed) {
  const Ending ending = Print({"-printer=NOSUCH", "-num=1"});
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_EQ(LineCount(ending.standardError), 1) << ending.standardError;
  EXPECT_NE(ending.standardError.find("has no printer \"NOSUCH\" and no default printer"), std::string::npos)
      << ending.standardError;
}

}  // namespace
}  // namespace zt
