// The order in which a print job evaluates, sends job blocks and draws the objects of each label.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/printing/escape_sink_testing.h"
#include "platform/printing/pass_through_block.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_dc.h"
#include "print/print_job.h"
#include "print/print_job_view.h"
#include "print/print_job_view_testing.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Test and job share this label: the const accessor returns it for changing, hence mutable.
struct JobView : testing::QueueJobView {
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
};

// A driver of the program's family that notes each block's function and argument in the log.
class BlockLog final : public EscapeSink {
 public:
  // Only a reference is kept, so the string must outlive the sink.
  explicit BlockLog(std::string& log) : m_log(log) {}
  void Send(EscapeBlockBytes block) override {
    int32_t function = 0, argument = 0;
    // The fields are copied out byte by byte because a block of bytes need not be aligned for an
    // int32_t. Function 101 with argument 3 is logged as "B101:3 ".
    std::memcpy(&function, block.data() + passthrough::kFunction, 4);
    std::memcpy(&argument, block.data() + passthrough::kArgument, 4);
    m_log += "B" + std::to_string(function) + ":" + std::to_string(argument) + " ";
  }
  void Query(EscapeBlockBytes, EscapeAnswerBytes) override {}

 private:
  std::string& m_log;
};

// Puts a view, a PDF printer and the job's hooks around one log, so that blocks, evaluations and
// drawings can be compared in their true order. The log is declared before the sink that refers to
// it. The hooks capture this, so a Recorder must stay where it was built.
struct Recorder {
  JobView view;
  std::string log;
  BlockLog sink{log};
  PrinterDC dc{PrinterDC::Kind::Pdf, 4.0, 6.0};
  CPrintInfo info;
  PrinterLabelJob hooks;
  std::vector<LabelPoint> offsets;

  // Objects of routes 1, 0 and 2 (sent natively, drawn early, drawn late).
  Recorder(int cells, int objects = 3) {
    CLabelStockTemplate& s = view.label.stock;
    s.PaperOrientation = 'P';
    // One row of cells columns, so a page holds exactly that many labels.
    s.NumberOfColumns = cells, s.NumberOfRows = 1;
    s.ShapeWidth = 1.5f, s.ShapeHeight = 1.0f, s.ShapeType = 'R', s.regionCount = 0;
    s.LeftMarginSpacing = 0.5f, s.TopMarginSpacing = 0.25f;
    s.ColumnSpacing = 0.1f, s.RowSpacing = 0.0f;
    // There are three routes, so objects must not exceed 3. The object's index in the label picks
    // its route.
    const int32_t routes[] = {1, 0, 2};
    for (int i = 0; i < objects; ++i) {
      auto o = std::make_unique<CLabelObject>();
      o->kind = kindRectangle;
      o->nativeMode = routes[i];
      view.label.objects.push_back(std::move(o));
    }
    dc.SetEscapeSink(&sink);
    hooks.evaluateObject = [this](CLabelObject& o, int32_t, int32_t, int32_t pass) {
      // An entry is the object's index followed by the pass: "E12 " is object 1 in pass 2.
      log += "E" + std::to_string(Index(o)) + std::to_string(pass) + " ";
    };
    hooks.drawObject = [this](CLabelObject& o, int32_t x, int32_t y, int32_t stage, int32_t) {
      // Here the second digit is the stage: "D03 " is object 0 in stage 3. Positions go to offsets
      // instead, which keeps the log free of coordinates.
      log += "D" + std::to_string(Index(o)) + std::to_string(stage) + " ";
      offsets.push_back({x, y});
    };
  }
  // Compares addresses among the top-level objects only; a child of a group gives -1.
  int Index(const CLabelObject& o) const {
    for (size_t i = 0; i < view.label.objects.size(); ++i)
      if (view.label.objects[i].get() == &o) return int(i);
    return -1;
  }
  int Run() { return PrintLabelPages(view, dc, info, "Labels", "", hooks); }
};

// log is the complete expected sequence, so an extra or missing entry fails the case as much as a
// wrong order does.
struct StageCase {
  const char* name;
  int cells, start, labels, objects;
  int native, mode, driverCopies;
  bool preview;
  std::string log;
  int pages;
};

// Without native stages all objects are drawn once in stage 0. That happens with mode 0, a foreign
// printer, a preview, two cells on a page, and mode 1 starting at position 2; mode 3 keeps its
// native stages from that start. Starting at 2 with one label gives two pages, because the skipped
// cell is a page of its own.
TEST(PrintJobStages, BlocksAndStageOrdersOfTheNativePrintModes) {
  const std::string eval = "E00 E10 E20 ";
  // In the native stages object 0 (route 1) appears in stages 1 and 3, object 1 (route 0) in stage
  // 2, and object 2 (route 2) in stage 4, which only mode 5 runs. Mode 1 reduces the second label
  // to stage 3, mode 3 repeats everything, and mode 5 drops just stage 1. Block 101 carries the
  // mode and precedes each label's native drawing.
  const StageCase cases[] = {
      {"mode 1", 1, 1, 2, 3, 1, 1, 0, false, eval + "B101:1 D01 D12 D03 " + eval + "B101:1 D03 ", 2},
      {"mode 3", 1, 1, 2, 3, 1, 3, 0, false, eval + "B101:3 D01 D12 D03 " + eval + "B101:3 D01 D12 D03 ", 2},
      // The format's commands once; its fixed graphics on every label's page, no page of their own.
      {"mode 5", 1, 1, 2, 3, 1, 5, 0, false, eval + "B101:5 D01 D12 D24 D03 " + eval + "B101:5 D12 D24 D03 ", 2},
      {"none", 1, 1, 1, 3, 1, 0, 0, false, eval + "D00 D10 D20 ", 1},
      {"driver copies", 1, 1, 1, 3, 1, 1, 1, false, eval + "B100:5 B101:1 D01 D12 D03 ", 1},
      {"foreign printer", 1, 1, 1, 3, 0, 1, 1, false, eval + "D00 D10 D20 ", 1},
      {"two cells", 2, 1, 2, 3, 1, 1, 0, false, eval + "D00 D10 D20 " + eval + "D00 D10 D20 ", 1},
      {"mode 1 from start 2", 1, 2, 1, 3, 1, 1, 0, false, eval + "D00 D10 D20 ", 2},
      {"mode 3 from start 2", 1, 2, 1, 3, 1, 3, 0, false, eval + "D01 D12 D03 ", 2},
      {"without objects", 1, 1, 2, 0, 1, 1, 1, false, "", 2},
      {"preview", 1, 1, 1, 3, 1, 1, 1, true, eval + "D00 D10 D20 ", 1},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r(c.cells, c.objects);
    r.view.label.printOptions.numberOfLabels = c.labels;
    r.view.label.printOptions.startPosition = c.start;
    PrintJobState& job = r.view.Job();
    job.printerNative = c.native;
    job.nativePrintMode = c.mode;
    job.driverCopies = c.driverCopies;
    // The 5 comes back as the argument in "B100:5", sent ahead of block 101. A foreign printer, a
    // preview or a label without objects sends no such block even though the copies are set.
    job.driverCopyCount = c.driverCopies ? 5 : -1;
    r.info.preview = c.preview;
    EXPECT_GE(r.Run(), 1);
    EXPECT_EQ(r.log, c.log);
    EXPECT_EQ(r.dc.PagesWritten(), c.pages);
    EXPECT_EQ(job.nativePrintMode, 0) << "the end of the job resets the mode";
  }
}

// Pass 0 takes place in every case; a linked field adds pass 1 and a flagged database field adds
// pass 2. A pass covers all three objects, not just the one that caused it, and drawing starts
// after the last pass.
TEST(PrintJobStages, EachEvaluationPassRunsOverAllObjectsBeforeTheNext) {
  struct PassCase {
    const char* name;
    int linked, flagged;
    std::string log;
  };
  const PassCase cases[] = {
      {"pass 0 only", 0, 0, "E00 E10 E20 D00 D10 D20 "},
      {"linked fields", 1, 0, "E00 E10 E20 E01 E11 E21 D00 D10 D20 "},
      {"flagged database fields", 0, 1, "E00 E10 E20 E02 E12 E22 D00 D10 D20 "},
      {"both", 1, 1, "E00 E10 E20 E01 E11 E21 E02 E12 E22 D00 D10 D20 "},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r(1);
    // The flags come from the objects' sources when the job attaches them.
    if (c.linked) r.view.label.objects[1]->dataSource = sourceLinkedField;
    // The flag needs more than a database source: the option and the query mode are set as well,
    // as in the survey test that raises the same flag.
    if (c.flagged) {
      CLabelObject& o = *r.view.label.objects[2];
      o.dataSource = sourceDatabase;
      o.databaseOption = 1;
      o.connection.recordSource = 1;
    }
    r.view.label.printOptions.numberOfLabels = 1;
    r.Run();
    EXPECT_EQ(r.log, c.log);
  }
}

// Offsets are in 1440ths of an inch: the top margin gives 0.25 * 1440 = 360 for all classes, and
// class 4 has the full left margin, 0.5 * 1440 = 720. The others start further left, class 1 by 71
// (649) and class 3 by 68 (652). The class alone decides this, as printerNative keeps its default
// of 0.
TEST(PrintJobStages, PageOffsetsByPrinterClass) {
  // Left margin 0.5 in, top margin 0.25 in.
  const struct {
    int printerClass;
    LabelPoint offset;
  } cases[] = {{1, {649, 360}}, {2, {648, 360}}, {3, {652, 360}}, {4, {720, 360}}, {5, {649, 360}}, {6, {648, 360}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printerClass);
    Recorder r(1, 1);
    r.view.Job().printerClass = c.printerClass;
    r.Run();
    // One cell and one object must give a single drawing; the assertion also guards the index
    // below.
    ASSERT_EQ(r.offsets.size(), 1u);
    EXPECT_EQ(r.offsets[0], c.offset);
  }
}

// The job writes its printer class into runValue when the printer is native and 0 otherwise. A
// child inside a group must receive it like a top-level object.
TEST(PrintJobStages, ObjectsLearnThePrinterFamilyOfTheJob) {
  for (int native : {0, 1}) {
    Recorder r(1, 1);
    auto group = std::make_unique<CLabelObject>();
    group->kind = kindGroup;
    group->children.push_back(std::make_unique<CLabelObject>());
    CLabelObject* child = group->children.back().get();
    r.view.label.objects.push_back(std::move(group));
    r.view.Job().printerNative = native;
    r.view.Job().printerClass = 2;
    r.Run();
    EXPECT_EQ(r.view.label.objects[0]->runValue, native ? 2 : 0);
    EXPECT_EQ(child->runValue, native ? 2 : 0);
  }
}

// The printer's own fonts would get a letter outside Windows-1252 as the bytes of its escape and print other
// letters: the record whose natively sent text holds one ends the job with a line that names it, and nothing
// prints; the same label without such a letter goes to the printer as its text.
TEST(PrintJobStages, ANativeTextWithALetterThePrinterLacksRefusesItsRecord) {
  struct Case {
    const char* city;
    std::string refusal;
  };
  const Case cases[] = {
      {"Gdansk", ""},
      {"Gda\u0144sk", "Record 2, field \"City\": the letter \"\u0144\" cannot be printed by the printer's own fonts; "
                      "the label is not printed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    testing::TempFolder folder;
    const std::string database = folder / "cities.db";
    // "Sopot" is record 1 and can be printed, so the refusal has to name record 2, whose city
    // varies by case.
    testing::ExecSql(database, std::string("CREATE TABLE Cities (City TEXT); INSERT INTO Cities VALUES ('Sopot'), ('") +
                                   c.city + "');");
    JobView view;
    CLabelStockTemplate& s = view.label.stock;
    s.PaperOrientation = 'P';
    s.NumberOfColumns = 1, s.NumberOfRows = 1;
    s.ShapeWidth = 1.5f, s.ShapeHeight = 1.0f, s.ShapeType = 'R', s.regionCount = 0;
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindText;
    text->left = 144, text->top = -100, text->width = 2000, text->height = -300;
    // The record's value stands in for the token.
    text->text = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 [[City]]\\par}";
    text->usePrinterFont = 1;
    text->textFont.SetFaceName("Standard");
    text->textFont.height = 12;
    text->viewValue2 = 0x1202;
    text->dataSource = sourceDatabase;
    text->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
    text->connection.tableName = "Cities";
    text->connection.fieldTextInUse = 1;
    text->nativeMode = 1;
    view.label.objects.push_back(std::move(text));
    view.label.printOptions.numberOfLabels = 2;
    view.label.printOptions.startPosition = 1;
    view.label.printOptions.recordGrouping = 0;  // a record a label
    PrintJobState& job = view.Job();
    job.printerNative = 1;
    // Mode 3 sends the native text again for each label. In mode 1 the second label skips that
    // stage, so the second city would not be sent.
    job.nativePrintMode = 3;
    testing::RecordingEscapeSink sink;
    PrinterDC dc{PrinterDC::Kind::Pdf, 4.0, 6.0};
    dc.SetEscapeSink(&sink);
    CPrintInfo info;
    const std::string output = folder / "labels.pdf";
    // No hooks are passed, so the job's own evaluation and drawing run here, including the
    // replacement of the token.
    const int pages = PrintLabelPages(view, dc, info, "Labels", output);
    std::string sent;
    // The blocks are joined so that the text is found whichever block holds it.
    for (const testing::BlockCopy& block : sink.sent) sent.append(block.begin(), block.end());
    // Holds for the refused job too: record 1 had reached the sink before record 2 was refused.
    EXPECT_NE(sent.find("Sopot"), std::string::npos);
    if (c.refusal.empty()) {
      EXPECT_EQ(pages, 2);
      EXPECT_EQ(view.LastJobError(), "");
      EXPECT_NE(sent.find("Gdansk"), std::string::npos);
      EXPECT_TRUE(std::filesystem::exists(output));
    } else {
      EXPECT_EQ(pages, -1);
      EXPECT_EQ(view.LastJobError(), c.refusal);
      // The printer would spell the escape out as the bytes it is made of.
      EXPECT_EQ(sent.find("Gda"), std::string::npos) << "the refused record reached the printer";
      EXPECT_FALSE(std::filesystem::exists(output)) << "the refused job left a document";
    }
  }
}

}  // namespace
}  // namespace zt
