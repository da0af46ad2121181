// The program printing labels from the command line without a display: on the queues of a private CUPS server
// and into files, with every job option, checked in the pages it wrote.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/database/sources/xls_writer_testing.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::Crop;
using testing::GreyImage;
using testing::TempFolder;

using Ending = testing::ProgramEnding;

// Runs the program without a display, its settings in folder; CUPS_SERVER as this process has it, or a server
// that does not exist.
Ending RunProgram(const std::vector<std::string>& args, const TempFolder& folder, bool withCups) {
  const char* server = getenv("CUPS_SERVER");
  return testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, args, folder,
                                     withCups && server ? std::string(server) : folder / "no-cups.sock");
}

std::unique_ptr<CLabelObject> Code128(int32_t source) {
  return testing::Code128Object(144, -500, 3000, -800, 14, source);
}

LabelState Letter30() {
  LabelState label;
  testing::MakeLetter30(label);
  label.printOptions.recordGrouping = 0;
  return label;
}

// One 4 x 6 in label on a roll.
LabelState Label4x6() {
  LabelState label = Letter30();
  CLabelStockTemplate& s = label.stock;
  s.PaperWidth = 4.0f, s.PaperHeight = 6.0f;
  s.NumberOfColumns = 1, s.NumberOfRows = 1;
  s.LeftMarginSpacing = s.TopMarginSpacing = 0.0f;
  s.ShapeWidth = 4.0f, s.ShapeHeight = 6.0f;
  return label;
}

std::string Serial(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", n);
  return text;
}

// The Code 128 of a cell of the 30-up sheet (pages at 300 dpi), moved by a shift in inches; "" when none reads.
std::string DecodeCell(const GreyImage& page, int row, int column, double shiftX = 0.0, double shiftY = 0.0) {
  const int x = int((0.1875 + column * 2.75 + shiftX) * 300 + 0.5), y = int((0.5 + row + shiftY) * 300 + 0.5);
  const testing::Decoded d = testing::Decode(Crop(page, x, y, 787, 300), "Code128");
  return d.ok ? d.text : std::string();
}

// Every cell of every page in printing order (left to right, top to bottom), blanks left out.
std::vector<std::string> DecodeAll(const std::string& pdf, int pages) {
  std::vector<std::string> values;
  for (int p = 1; p <= pages; ++p) {
    const GreyImage page = testing::RasterisePdf(pdf, 300, p);
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 3; ++column) {
        std::string v = DecodeCell(page, row, column);
        if (!v.empty()) values.push_back(v);
      }
  }
  return values;
}

std::vector<std::string> Serials(int from, int to, int copies = 1) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n)
    for (int c = 0; c < copies; ++c) out.push_back(Serial(n));
  return out;
}

int CountRows(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return -1;
  sqlite3_stmt* st = nullptr;
  int count = -1;
  if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Items", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    count = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return count;
}

// The 30-up sheet whose Code 128 reads field Code of table Items, one label per record.
LabelState DatabaseLabel(const std::string& database) {
  LabelState label = Letter30();
  label.objects.clear();
  auto barcode = Code128(sourceDatabase);
  barcode->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  barcode->connection.recordSource = 0;
  barcode->connection.tableName = "Items";
  barcode->connection.fieldTextInUse = 0;
  barcode->connection.fieldName = "Code";
  label.objects.push_back(std::move(barcode));
  label.printOptions.recordGrouping = 1;
  label.printOptions.quantitySource = "<Determine From Database>";
  return label;
}

// An Excel 97-2003 workbook whose codes are formulas prints the results Excel stored with them.
TEST(JobOptions, FormulaCellsOfAnXlsWorkbookPrintTheirResults) {
  TempFolder temp;
  testing::XlsSheetSpec sheet{"Items", {}};
  testing::XlsCellSpec header;
  header.kind = testing::XlsCellSpec::kText, header.text = "Code";
  sheet.cells.push_back(header);
  for (uint16_t r = 1; r <= 3; ++r) {
    testing::XlsCellSpec code;
    code.row = r, code.kind = testing::XlsCellSpec::kFormulaText, code.text = "F" + Serial(r);
    sheet.cells.push_back(code);
  }
  testing::XlsBookSpec book;
  book.sheets.push_back(sheet);
  testing::WriteXlsWorkbook(temp / "items.xls", book);
  LabelState label = DatabaseLabel("");
  label.objects[0]->connection.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                                                  (temp / "items.xls") + ";Extended Properties=\"Excel 8.0;HDR=Yes\"";
  label.objects[0]->connection.tableName = "[Items$]";
  const Ending ending = testing::PrintLabelToPdf(temp, label, temp / "out.pdf").ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(DecodeAll(temp / "out.pdf", 1), (std::vector<std::string>{"F000001", "F000002", "F000003"}));
}

struct OptionCase {
  const char* name;
  std::vector<std::string> switches;
  std::string file = "out.pdf";
  int pages;
  std::vector<std::string> values;  // what the cells read, in printing order
};

class JobOptionsInFiles : public ::testing::TestWithParam<OptionCase> {};

TEST_P(JobOptionsInFiles, ReachThePrintedPages) {
  const OptionCase& c = GetParam();
  TempFolder temp;
  const Ending ending = testing::PrintLabelToPdf(temp, Letter30(), temp / c.file, c.switches).ending;
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  std::string pdf = temp / c.file;
  if (c.file.ends_with(".ps")) {
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%!PS");
    ASSERT_EQ(std::system(("ps2pdf '" + pdf + "' '" + (temp / "ps.pdf") + "'").c_str()), 0);
    pdf = temp / "ps.pdf";
  }
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(pdf), "Pages"), std::to_string(c.pages));
  EXPECT_EQ(DecodeAll(pdf, c.pages), c.values);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Switches, JobOptionsInFiles, ::testing::Values(
    OptionCase{"num", {"-num=45"}, "out.pdf", 2, Serials(1, 45)},
    OptionCase{"start", {"-num=4", "-start=29"}, "out.pdf", 2, Serials(1, 4)},
    OptionCase{"start_past_the_cells", {"-num=2", "-start=31"}, "out.pdf", 1, Serials(1, 2)},
    OptionCase{"repeat", {"-num=6", "-repeat=3"}, "out.pdf", 1, Serials(1, 2, 3)},
    OptionCase{"postscript", {"-num=3"}, "out.ps", 1, Serials(1, 3)}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Cells read one by one where an option moves them.
TEST(JobOptions, OrderShiftAndCropMarksInTheFile) {
  TempFolder temp;
  const std::string label = testing::WriteLabelFile(temp, Letter30());
  auto print = [&](const std::string& name, std::vector<std::string> switches) {
    switches.insert(switches.begin(), "-num=4");
    const testing::LabelPdf printed = testing::PrintLabelFileToPdf(temp, label, temp / name, switches);
    EXPECT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    return printed.Page(300);
  };
  const GreyImage plain = print("plain.pdf", {});
  EXPECT_EQ(DecodeCell(plain, 0, 1), Serial(2));
  const GreyImage vertical = print("vertical.pdf", {"-order=vertical"});
  EXPECT_EQ(DecodeCell(vertical, 1, 0), Serial(2));
  EXPECT_EQ(DecodeCell(vertical, 0, 1), "");
  const GreyImage horizontal = print("horizontal.pdf", {"-order=HORIZONTAL"});
  EXPECT_EQ(horizontal.pixels, plain.pixels);
  const GreyImage shifted = print("shifted.pdf", {"-shiftx=0.5", "-shifty=0.25"});
  EXPECT_EQ(DecodeCell(shifted, 0, 0, 0.5, 0.25), Serial(1));
  EXPECT_NE(shifted.pixels, plain.pixels);
  const GreyImage tiny = print("tiny.pdf", {"-shiftx=0.005", "-shifty=0.005"});
  EXPECT_EQ(tiny.pixels, plain.pixels);
  const GreyImage none = print("none.pdf", {"-cropmarks=NONE"});
  EXPECT_EQ(none.pixels, plain.pixels);
  std::vector<std::vector<uint8_t>> marks;
  for (const char* word : {"dotted", "CROSS", "Edge"}) {
    SCOPED_TRACE(word);
    const GreyImage page = print(std::string(word) + ".pdf", {std::string("-cropmarks=") + word});
    EXPECT_NE(page.pixels, plain.pixels);
    for (const auto& other : marks) EXPECT_NE(page.pixels, other);
    marks.push_back(page.pixels);
    EXPECT_EQ(DecodeCell(page, 0, 0), Serial(1));
  }
}

// SQL= and RECORDS= on an SQLite file; SQL= is one statement that only reads.
TEST(JobOptions, SqlAndRecordsChooseTheRecords) {
  TempFolder temp;
  const std::string database = temp / "items.db";
  testing::ExecSql(
      database,
      "CREATE TABLE Items (Code TEXT, Qty INTEGER);"
      "INSERT INTO Items VALUES ('A00001', 1), ('A00002', 1), ('B00003', 1), ('B00004', 1), ('A00005', 1);");
  const std::string label = testing::WriteLabelFile(temp, DatabaseLabel(database));
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    std::vector<std::string> values;
  } cases[] = {
      {"all", {}, {"A00001", "A00002", "B00003", "B00004", "A00005"}},
      {"sql", {"-sql=SELECT * FROM Items WHERE Code LIKE 'B%'"}, {"B00003", "B00004"}},
      {"records", {"-records=2-3,5"}, {"A00002", "B00003", "A00005"}},
      {"records All", {"-records=All"}, {"A00001", "A00002", "B00003", "B00004", "A00005"}},
      // A statement that would change the file is not run: the whole table prints.
      {"sql that deletes", {"-sql=DELETE FROM Items"}, {"A00001", "A00002", "B00003", "B00004", "A00005"}},
      {"two statements",
       {"-sql=SELECT * FROM Items; DROP TABLE Items"},
       {"A00001", "A00002", "B00003", "B00004", "A00005"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = temp / "db.pdf";
    std::filesystem::remove(out);
    const Ending ending = testing::PrintLabelFileToPdf(temp, label, out, c.switches).ending;
    ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
    EXPECT_EQ(DecodeAll(out, 1), c.values);
    EXPECT_EQ(CountRows(database), 5);
  }
  // A selection that is no list of records prints nothing and says why.
  const Ending bad = testing::PrintLabelFileToPdf(temp, label, temp / "bad.pdf", {"-records=two"}).ending;
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.standardError.find("is not a list of record numbers"), std::string::npos) << bad.standardError;
  EXPECT_FALSE(std::filesystem::exists(temp / "bad.pdf"));
}

TEST(JobOptions, APrintToRequestForAMissingPrinterFails) {
  TempFolder temp;
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(Letter30()));
  const Ending ending =
      RunProgram({"-pt", temp / "label.lbx", "Nowhere", "drv", "port", "-ff=" + (temp / "o.pdf")}, temp, false);
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_NE(ending.standardError.find("Nothing was printed: The printer \"Nowhere\" is not known."), std::string::npos)
      << ending.standardError;
  EXPECT_FALSE(std::filesystem::exists(temp / "o.pdf"));
}

class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
    ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  }
  testing::PrivateCups cups;
  TempFolder temp;
};

// The headline job: 45 labels on the PDF queue, two Letter pages whose 45 barcodes read in order.
TEST_F(CupsPrinting, FortyFiveLabelsOnThePdfQueue) {
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(Letter30()));
  const Ending ending = RunProgram({"-p", temp / "label.lbx", "-printer=pdffile", "-num=45"}, temp, true);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(cups.WaitForJob(1), 9);
  const std::string pdf = cups.PdfFilePath();
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(pdf), "Pages"), "2");
  EXPECT_EQ(DecodeAll(pdf, 2), Serials(1, 45));
}

// A printer the server does not know leaves the default printer to print.
TEST_F(CupsPrinting, AnUnknownPrinterNamePrintsOnTheDefault) {
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(Letter30()));
  const Ending ending = RunProgram({"-p", temp / "label.lbx", "-printer=Nowhere", "-num=3"}, temp, true);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(cups.WaitForJob(1), 9);
  EXPECT_EQ(DecodeAll(cups.PdfFilePath(), 1), Serials(1, 3));
}

// The raw queue passes our own PDF to the printer unchanged, with the job's name, copies, orientation and paper.
TEST_F(CupsPrinting, TheRawQueueGetsOurPdf) {
  testing::WriteBytes(temp / "4x6.lbx", testing::LabelFileBytes(Label4x6()));
  const Ending ending = RunProgram({"-p", temp / "4x6.lbx", "-printer=raw9100", "-num=2"}, temp, true);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(cups.WaitForJob(1), 9);
  ASSERT_TRUE(cups.WaitForSinkJobs(1));
  const std::string sink = cups.SinkJobs().at(0);
  std::ifstream in(sink, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  const std::string info = testing::PdfInfo(sink);
  EXPECT_EQ(testing::PdfInfoField(info, "Pages"), "2");
  EXPECT_EQ(testing::PdfInfoField(info, "Page size").rfind("288 x 432 pts", 0), 0u) << info;
  const std::string attributes = cups.JobAttributes(1);
  EXPECT_NE(attributes.find("job-name (nameWithoutLanguage) = 4x6.lbx"), std::string::npos) << attributes;
  EXPECT_NE(attributes.find("copies (integer) = 1"), std::string::npos) << attributes;
  EXPECT_NE(attributes.find("orientation-requested (enum) = portrait"), std::string::npos) << attributes;
  EXPECT_NE(attributes.find("media (keyword) = "), std::string::npos) << attributes;
  EXPECT_NE(attributes.find("4x6in"), std::string::npos) << attributes;
}

// A sheet whose text and Code 128 take their values from prompts, three labels a job.
LabelState PromptLabel() {
  LabelState label = Letter30();
  label.objects.clear();
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 144, text->top = -100, text->width = 3400, text->height = -360;
  text->dataSource = sourcePrompt;
  text->promptName = "Item";
  text->textTemplate =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 Item "
      "<TextObject>\\par}";
  text->textFitMode = 1;
  label.objects.push_back(std::move(text));
  auto barcode = Code128(sourcePrompt);
  barcode->promptName = "Code";
  label.objects.push_back(std::move(barcode));
  label.printOptions.numberOfLabels = 3;
  return label;
}

size_t Count(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST_F(CupsPrinting, APromptFileFillsThePromptsOfEveryLabel) {
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(PromptLabel()));
  std::ofstream(temp / "values.txt") << "~Item,Widget-7~\r\n\r\n~Code,ZX4455~\r\n~*QUANT,3~\r\n";
  const Ending ending =
      RunProgram({"-p", temp / "label.lbx", "-printer=pdffile", "-promptfile=" + (temp / "values.txt")}, temp, true);
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  EXPECT_EQ(cups.WaitForJob(1), 9);
  const std::string pdf = cups.PdfFilePath();
  EXPECT_EQ(DecodeAll(pdf, 1), (std::vector<std::string>{"ZX4455", "ZX4455", "ZX4455"}));
  EXPECT_EQ(Count(testing::PdfText(pdf), "ItemWidget-7"), 3u) << testing::PdfText(pdf);
}

// A headless job of a label with prompts and no prompt file has no one to ask: it prints nothing and says what to
// give it, rather than print labels of values nobody gave. The same label prints once the file answers it.
TEST(PromptJobs, WithoutAPromptFileNobodyCanAnswerAndTheJobIsRefused) {
  TempFolder temp;
  const testing::LabelPdf refused = testing::PrintLabelToPdf(temp, PromptLabel());
  EXPECT_EQ(refused.ending.exitCode, 1);
  EXPECT_EQ(refused.ending.standardError,
            "Zentagra: Nothing was printed: The label asks for the prompts \"Item\" and \"Code\" at print time, and "
            "no one is here to answer: give the answers in a prompt file, -PROMPTFILE=FILE.\n");
  EXPECT_FALSE(std::filesystem::exists(refused.pdf));
  std::ofstream(temp / "values.txt") << "~Item,Widget-7~\n~Code,ZX4455~\n";
  const testing::LabelPdf answered =
      testing::PrintLabelToPdf(temp, PromptLabel(), temp / "out.pdf", {"-PROMPTFILE=" + (temp / "values.txt")});
  ASSERT_EQ(answered.ending.exitCode, 0) << answered.ending.standardError;
  EXPECT_EQ(DecodeAll(answered.pdf, 1), (std::vector<std::string>{"ZX4455", "ZX4455", "ZX4455"}));
}

std::string Utf16Le(const std::u16string& text) {
  std::string bytes;
  for (char16_t u : text) bytes += {char(u & 0xFF), char(u >> 8)};
  return bytes;
}

// A quantity line prints that many labels of the answers given so far, each answer set its own labels, read
// whole from a UTF-16 file without its mark; labels the job asks for beyond the answers print the last ones.
TEST(PromptJobs, EveryAnswerSetOfThePromptFilePrints) {
  struct QuantityCase {
    const char* what;
    std::string file;
    int32_t labels;
    std::vector<std::string> codes, items;
    std::string said;  // standard error
  };
  const QuantityCase cases[] = {
      {"quantity 2 of UTF-16", Utf16Le(u"~Item,\u00dcn\u00ef-1~\r\n~Code,ZX1~\r\n~*QUANT,2~\r\n"), 1,
       {"ZX1", "ZX1"}, {"Item\u00dcn\u00ef-1", "Item\u00dcn\u00ef-1"}, ""},
      {"two sets, each with its own values", "~Item,A~\n~Code,C1~\n~*QUANT,1~\n~Item,B~\n~Code,C2~\n~*QUANT,1~\n", 1,
       {"C1", "C2"}, {"ItemA", "ItemB"}, ""},
      // The first set has no answer for Item: its labels print the prompt's default, and standard error says so.
      {"two sets and more labels", "~Code,C1~\n~*QUANT,2~\n~Item,\u0141\u00f3d\u017a~\n", 4,
       {"C1", "C1", "C1", "C1"}, {"Item0", "Item0", "Item\u0141\u00f3d\u017a", "Item\u0141\u00f3d\u017a"}, "XX"},
  };
  for (const QuantityCase& c : cases) {
    TempFolder temp;
    LabelState label = PromptLabel();
    label.printOptions.numberOfLabels = c.labels;
    std::ofstream(temp / "values.txt", std::ios::binary) << c.file;
    const testing::LabelPdf printed =
        testing::PrintLabelToPdf(temp, label, temp / "out.pdf", {"-promptfile=" + (temp / "values.txt")});
    const Ending& ending = printed.ending;
    ASSERT_EQ(ending.exitCode, 0) << c.what << ": " << ending.standardError;
    const std::string said = c.said == "XX" ? "Zentagra: the prompt file \"" + (temp / "values.txt") +
                                                  "\" gives label 1 no answer for the prompt \"Item\"; it prints as 0.\n"
                                            : c.said;
    EXPECT_EQ(ending.standardError, said) << c.what;
    EXPECT_EQ(DecodeAll(temp / "out.pdf", 1), c.codes) << c.what;
    std::string items;
    for (const std::string& item : c.items) items += item;
    EXPECT_EQ(printed.Text(), items) << c.what;
  }
}

// A job told to take its answers from a file prints nothing without them, and says which file.
TEST(PromptJobs, APromptFileThatCannotBeReadFailsTheJob) {
  TempFolder temp;
  const std::string missing = temp / "missing.txt";
  const Ending ending =
      testing::PrintLabelToPdf(temp, PromptLabel(), temp / "out.pdf", {"-promptfile=" + missing}).ending;
  EXPECT_NE(ending.exitCode, 0);
  EXPECT_EQ(ending.standardError,
            "Zentagra: Nothing was printed: The prompt file \"" + missing + "\" cannot be read: it does not exist.\n");
  EXPECT_FALSE(std::filesystem::exists(temp / "out.pdf"));
}

// A quantity line prints its count of labels of the answers it stands after, or, where no answer stands between it
// and the file's start or the quantity line before it, of the answers that follow it: every label prints the
// answers its set was given, wherever the line stands.
TEST(PromptJobs, AQuantityLineCountsItsAnswersFirstLastOrBetweenThem) {
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> codes, items;
  } cases[] = {
      {"first", "~*QUANT,3~\n~Item,A~\n~Code,C1~\n", {"C1", "C1", "C1"}, {"ItemA", "ItemA", "ItemA"}},
      {"last", "~Item,A~\r\n~Code,C1~\r\n~*QUANT,3~\r\n", {"C1", "C1", "C1"}, {"ItemA", "ItemA", "ItemA"}},
      {"between", "~Item,A~\n~Code,C1~\n~*QUANT,2~\n~Item,B~\n~Code,C2~\n", {"C1", "C1", "C2"},
       {"ItemA", "ItemA", "ItemB"}},
      {"ahead of each set", "~*QUANT,2~\n~Item,A~\n~Code,C1~\n~*QUANT,1~\n~Item,B~\n~Code,C2~\n",
       {"C1", "C1", "C2"}, {"ItemA", "ItemA", "ItemB"}},
      {"right after another", "~Item,A~\n~Code,C1~\n~*QUANT,1~\n\n~*QUANT,2~\n~Item,B~\n~Code,C2~\n",
       {"C1", "C2", "C2"}, {"ItemA", "ItemB", "ItemB"}},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    LabelState label = PromptLabel();
    label.printOptions.numberOfLabels = 1;
    std::ofstream(temp / "values.txt", std::ios::binary) << c.file;
    const testing::LabelPdf printed =
        testing::PrintLabelToPdf(temp, label, temp / "out.pdf", {"-PROMPTFILE=" + (temp / "values.txt")});
    ASSERT_EQ(printed.ending.exitCode, 0) << c.what << ": " << printed.ending.standardError;
    EXPECT_EQ(printed.ending.standardError, "") << c.what;
    EXPECT_EQ(DecodeAll(printed.pdf, 1), c.codes) << c.what;
    std::string items;
    for (const std::string& item : c.items) items += item;
    EXPECT_EQ(printed.Text(), items) << c.what;
  }
}

// A prompt line that cannot be read as written prints nothing: one line names the file, the line and why.
TEST(PromptJobs, ALineThatCannotBeReadFailsTheJobNamingIt) {
  const struct {
    const char* what;
    std::string file, why;
  } cases[] = {
      {"no closing tilde", "~Item,A~\r\n\r\n~Code,C1\r\n",
       "line 3 \"~Code,C1\" has no closing \"~\", so where its value ends cannot be told"},
      {"more labels than a quantity takes", "~Item,A~\n~Code,C1~\n~*QUANT,100000~\n",
       "line 3 \"~*QUANT,100000~\" asks for more than 99999 labels"},
  };
  for (const auto& c : cases) {
    TempFolder temp;
    std::ofstream(temp / "values.txt", std::ios::binary) << c.file;
    const testing::LabelPdf printed =
        testing::PrintLabelToPdf(temp, PromptLabel(), temp / "out.pdf", {"-PROMPTFILE=" + (temp / "values.txt")});
    EXPECT_EQ(printed.ending.exitCode, 1) << c.what;
    EXPECT_EQ(printed.ending.standardError, "Zentagra: Nothing was printed: The prompt file \"" + (temp / "values.txt") +
                                                "\" cannot be read: " + c.why + ".\n")
        << c.what;
    EXPECT_FALSE(std::filesystem::exists(printed.pdf)) << c.what;
  }
}

// A count switch that asks for what the job would not print ends it before anything is printed, naming what the
// switch takes; -num=1, the least it takes, prints one label.
TEST(CommandLineCounts, ACountOutsideItsRangeIsRefusedWithOneLine) {
  const std::string numTakes = " is refused: -num= takes a whole number of labels from 1 to 99999.";
  const struct {
    std::string count, said;
  } refused[] = {
      {"-num=0", "-num=0" + numTakes},
      {"-num=100000", "-num=100000" + numTakes},
      {"-num=-1", "-num=-1" + numTakes},
      {"-num=abc", "-num=abc" + numTakes},
      {"-repeat=abc", "-repeat=abc is no number of copies from 1 up."},
      {"-repeat=-2", "-repeat=-2 is no number of copies from 1 up."},
  };
  for (const auto& c : refused) {
    TempFolder temp;
    const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, Letter30(), temp / "out.pdf", {c.count});
    EXPECT_EQ(printed.ending.exitCode, 1) << c.count;
    EXPECT_EQ(printed.ending.standardError, "Zentagra: Nothing was printed: " + c.said + "\n") << c.count;
    EXPECT_FALSE(std::filesystem::exists(printed.pdf)) << c.count;
  }
  TempFolder temp;
  LabelState own = Letter30();
  own.printOptions.numberOfLabels = 4;
  const testing::LabelPdf one = testing::PrintLabelToPdf(temp, own, temp / "out.pdf", {"-num=1"});
  ASSERT_EQ(one.ending.exitCode, 0) << one.ending.standardError;
  EXPECT_EQ(one.ending.standardError, "");
  EXPECT_EQ(DecodeAll(one.pdf, 1), Serials(1, 1));
}

// The most labels -num= asks for all print: 99999 serials, 200 a page, fill 500 pages, the last one ending with
// serial 099999. Judged by the page count and the last page's text, not by drawing every label again.
TEST(CommandLineCounts, TheLargestNumberOfLabelsAllPrint) {
  TempFolder temp;
  // The serial text of the 30-up sheet alone, in cells of 0.8 x 0.5 in.
  LabelState label = Letter30();
  label.objects.pop_back();
  testing::SetGridSheet(label.stock, {8.5f, 11.0f, 10, 20, 0.25f, 0.5f, 0.0f, 0.8f, 0.5f});
  CLabelObject& serial = *label.objects.front();
  serial.left = 36, serial.top = -36, serial.width = 1080, serial.height = -300;
  const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, label, temp / "out.pdf", {"-num=99999"});
  ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
  EXPECT_EQ(printed.PageCount(), 500);
  const std::string last = testing::CommandOutput("pdftotext -f 500 -l 500 " + testing::ShellQuoted(printed.pdf) + " -");
  EXPECT_NE(last.find("Serial 099999"), std::string::npos) << last;
  EXPECT_NE(last.find("Serial 099801"), std::string::npos) << last;
  EXPECT_EQ(last.find("Serial 100000"), std::string::npos) << last;
}

}  // namespace
}  // namespace zt
