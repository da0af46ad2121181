// The print options pages and File > Print Options: the quantity choices, identical copies, the shift in the
// view's unit, crop marks against the label outline, and what reaches the view on OK and Cancel.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "platform/framework/dialog_runner.h"
#include "print/print_job_view.h"
#include "print/print_options_command.h"
#include "print/print_options_pages.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

// Has to match the program string 340 that the page loads, because the tests select and compare by
// this text.
const std::string kDetermine = "<Determine From Database>";

CLabelStockTemplate Sheet(int32_t columns, int32_t rows) {
  CLabelStockTemplate s;
  s.NumberOfColumns = columns, s.NumberOfRows = rows;
  return s;
}

std::string SelectedField(CNumLabelsPS& page) {
  const auto& combo = page.FieldCombo();
  return combo.selection >= 0 ? combo.entries[combo.selection] : "";
}

// Each case opens the page with a database available, optionally changes the field and then checks
// both the controls and what OnOK stores. The determine entry goes with ticked, enabled copies; a
// named field goes with no copies at all.
TEST(NumLabelsPage, QuantityChoicesAndIdenticalCopies) {
  const std::vector<std::string> fields = {"Qty", "Name"};
  struct Case {
    std::string name;
    std::string quantityField;
    int32_t repeatCount;
    std::function<void(CNumLabelsPS&)> act;
    std::string selected;
    bool copiesEnabled, copiesTicked;
    std::string copiesText;
    int32_t storedCopies;
  };
  // The inner lambda captures field by value, since the string passed to choose may be a temporary
  // that is gone before the case runs.
  auto choose = [](const std::string& field) {
    return [field](CNumLabelsPS& p) {
      p.FieldCombo().selection = p.FieldCombo().FindExact(field);
      p.OnFieldChanged();
    };
  };
  const std::vector<Case> cases = {
      {"opens on <Determine From Database>", kDetermine, 0, nullptr, kDetermine, true, true, "1", 1},
      {"stored field found without case", "qty", 3, nullptr, "Qty", false, false, "1", 0},
      {"unknown field falls back to the first entry", "Gone", 0, nullptr, kDetermine, true, true, "1", 1},
      {"choosing a field disables copies with 1", kDetermine, 4, choose("Name"), "Name", false, false, "1", 0},
      {"choosing <Determine> ticks copies again", "Qty", 0, choose(kDetermine), kDetermine, true, true, "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelPrintOptions options;
    // Without a survey result OnInitDialog would disable the database choice and reset
    // recordGrouping to 0, and the field rules would not be reached.
    options.recordCountResult = 1;
    options.recordGrouping = 1;
    options.quantitySource = c.quantityField;
    options.repeatCount = c.repeatCount;
    CNumLabelsPS page;
    page.SetValues(&options, Sheet(3, 10), 0, &fields);
    ASSERT_TRUE(page.OnInitDialog());
    EXPECT_TRUE(page.Ctl(CNumLabelsPS::kDatabaseRadio).checked);
    EXPECT_FALSE(page.Ctl(CNumLabelsPS::kNumber).enabled);
    if (c.act) c.act(page);
    EXPECT_EQ(SelectedField(page), c.selected);
    EXPECT_EQ(page.Ctl(CNumLabelsPS::kCopiesCheck).enabled, c.copiesEnabled);
    EXPECT_EQ(page.Ctl(CNumLabelsPS::kCopiesCheck).checked, c.copiesTicked);
    EXPECT_EQ(page.Ctl(CNumLabelsPS::kCopies).enabled, c.copiesEnabled);
    // For disabled copies the box has to be back at 1, as in the fourth case, which starts from 4
    // and then chooses Name.
    if (!c.copiesEnabled) {
      EXPECT_EQ(page.Ctl(CNumLabelsPS::kCopies).text, c.copiesText);
    }
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.m_options.quantitySource, c.selected);
    // Ticked copies keep the stored count if there was one, else the 1 that the page fills in;
    // unticked copies store 0.
    EXPECT_EQ(page.m_options.repeatCount, c.copiesTicked ? (c.repeatCount > 0 ? c.repeatCount : 1) : 0);
    EXPECT_EQ(page.m_options.recordGrouping, 1);
  }
}

// The sheet has 2 by 5 cells, so 10 is the last valid start and 11 falls back to 1. Empty boxes
// read as 0 and are raised to 1, as is a typed 0.
TEST(NumLabelsPage, TypedNumbersAreCorrectedSilently) {
  struct Case {
    std::string number, start;
    int32_t labels, position;
  };
  const std::vector<Case> cases = {{"12", "5", 12, 5}, {"", "", 1, 1}, {"0", "11", 1, 1}, {"7", "10", 7, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + "/" + c.start);
    LabelPrintOptions options;
    CNumLabelsPS page;
    page.SetValues(&options, Sheet(2, 5), 0, nullptr);
    page.OnInitDialog();
    // No database: the typed quantity is the only choice.
    EXPECT_TRUE(page.Ctl(CNumLabelsPS::kNumberRadio).checked);
    EXPECT_FALSE(page.Ctl(CNumLabelsPS::kDatabaseRadio).enabled);
    EXPECT_FALSE(page.Ctl(CNumLabelsPS::kField).enabled);
    page.Ctl(CNumLabelsPS::kNumber).text = c.number;
    page.Ctl(CNumLabelsPS::kStart).text = c.start;
    // The boxes are set directly, as a window binding would, so the order and reverse flags are
    // tested through ReadControls and not through the click handlers.
    page.Ctl(CNumLabelsPS::kVertical).checked = true;
    page.Ctl(CNumLabelsPS::kHorizontal).checked = false;
    page.Ctl(CNumLabelsPS::kReverse).checked = true;
    page.OnOK();
    EXPECT_EQ(page.m_options.numberOfLabels, c.labels);
    EXPECT_EQ(page.m_options.startPosition, c.position);
    EXPECT_EQ(page.m_options.recordGrouping, 0);
    EXPECT_EQ(page.m_options.printingOrder, 1);
    EXPECT_EQ(page.m_reverseOrder, 1);
  }
}

// Before OnInitDialog the count and order handlers have to do nothing, neither ask for a drawing
// nor tick a box; afterwards the three calls give exactly three redraws. OnReverseClicked has no
// such guard, so it is called only after initialisation.
TEST(NumLabelsPage, RedrawsOnlyAfterInitialisation) {
  LabelPrintOptions options;
  CNumLabelsPS page;
  int redraws = 0;
  page.m_redraw = [&] { ++redraws; };
  page.SetValues(&options, Sheet(2, 5), 0, nullptr);
  page.OnCountChanged();
  page.OnVerticalClicked();
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(page.Ctl(CNumLabelsPS::kVertical).checked);
  page.OnInitDialog();
  page.OnCountChanged();
  page.OnVerticalClicked();
  page.OnReverseClicked();
  EXPECT_EQ(redraws, 3);
  EXPECT_TRUE(page.Ctl(CNumLabelsPS::kVertical).checked);
}

// Shifts are stored in inches and shown in the page's unit with three decimals: 1 in becomes
// 25.400 mm and -0.5 in becomes -1.270 cm.
TEST(AdvancedOptionsPage, ShiftInTheUnitAndCropMarks) {
  struct Case {
    std::string name;
    int32_t unit;
    double shift;
    int32_t cropMarks;
    std::string shown, unitText;
    bool shapeEnabled;
  };
  const std::vector<Case> cases = {
      {"1 in in mm", 1, 1.0, 0, "25.400", "mm", true},
      {"-0.5 in in cm", 2, -0.5, 1, "-1.270", "cm", false},
      {"0.125 in inches", 0, 0.125, 2, "0.125", "Inches", false},
      {"edge marks", 0, 0.0, 3, "0.000", "Inches", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelPrintOptions options;
    // The vertical shift has the opposite sign, so mixing up the two axes would fail the checks
    // after OnOK.
    options.shiftX = c.shift, options.shiftY = -c.shift;
    options.cropMarks = c.cropMarks;
    CAdvancedPrintOptionsDlg page;
    page.SetOptions(&options);
    page.m_unit = c.unit;
    ASSERT_TRUE(page.OnInitDialog());
    ASSERT_EQ(page.CropCombo().entries.size(), 4u);
    EXPECT_EQ(page.CropCombo().entries[0], "No Crop Marks");
    EXPECT_EQ(page.CropCombo().entries[3], "Edge Crop Marks");
    EXPECT_EQ(page.CropCombo().selection, c.cropMarks);
    EXPECT_EQ(page.Ctl(CAdvancedPrintOptionsDlg::kShiftX).text, c.shown);
    EXPECT_EQ(page.Ctl(CAdvancedPrintOptionsDlg::kUnitX).text, c.unitText);
    EXPECT_EQ(page.Ctl(CAdvancedPrintOptionsDlg::kShowShape).enabled, c.shapeEnabled);
    // The tick survives while the box is disabled, so crop marks do not lose the outline setting.
    EXPECT_TRUE(page.Ctl(CAdvancedPrintOptionsDlg::kShowShape).checked);
    ASSERT_TRUE(page.OnOK());
    // The round trip is this exact because the chosen shifts need no more than three decimals in
    // their units.
    EXPECT_NEAR(page.m_options.shiftX, c.shift, 1e-9);
    EXPECT_NEAR(page.m_options.shiftY, -c.shift, 1e-9);
  }
  // Any crop mark disables the outline in preview; none enables it again.
  LabelPrintOptions options;
  CAdvancedPrintOptionsDlg page;
  page.SetOptions(&options);
  page.OnInitDialog();
  // The last choice goes from 3 back to 0 and shows that the box is enabled again, not just left
  // enabled.
  for (int32_t choice : {1, 2, 3, 0}) {
    page.CropCombo().selection = choice;
    page.OnCropMarksChanged();
    EXPECT_EQ(page.Ctl(CAdvancedPrintOptionsDlg::kShowShape).enabled, choice == 0) << choice;
  }
}

// JobLabel is const but returns a label that can be changed, hence the mutable member; the tests
// fill it directly.
struct JobView : testing::QueueJobView {
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
};

// Adds a text object bound to a table of the database at path. A recordSource of 0 takes the
// records from tableName and not from an SQL text.
void AddDatabaseText(JobView& view, const std::string& path, const std::string& table) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->dataSource = sourceDatabase;
  o->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
  o->connection.recordSource = 0;
  o->connection.tableName = table;
  view.label.objects.push_back(std::move(o));
}

TEST(PrintOptionsCommand, OkWritesBothPagesCancelChangesNothing) {
  testing::TempFolder folder;
  const std::string db = folder / "items.db";
  testing::ExecSql(db,
                   "CREATE TABLE Items (Name TEXT, Qty TEXT); INSERT INTO Items VALUES ('a', '2');"
                   "CREATE TABLE Parts (Code TEXT); INSERT INTO Parts VALUES ('p');");
  struct Case {
    std::string name;
    std::vector<std::string> tables;
    bool ok;
  };
  const std::vector<Case> cases = {{"one table, OK", {"Items"}, true},
                                   {"two tables, OK", {"Items", "Parts"}, true},
                                   {"one table, Cancel", {"Items"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobView view;
    view.label.stock = Sheet(3, 10);
    view.label.measureUnit = 1;
    for (const std::string& table : c.tables) AddDatabaseText(view, db, table);
    view.label.printOptions.recordGrouping = 1;
    view.label.printOptions.quantitySource = "Qty";
    // A copy, not a reference, because RunPrintOptions changes the view's options in place.
    const LabelPrintOptions before = view.label.printOptions;
    bool sawDatabaseChoice = false;
    // The callback plays the window: it initialises both pages, edits controls, calls OnOK and
    // returns the result of the sheet. Initialising comes first because it overwrites the
    // controls.
    CScopedDialogRunner<PrintOptionsSheet> runner([&](PrintOptionsSheet& sheet) {
      EXPECT_EQ(sheet.captionId, 633);
      EXPECT_EQ(sheet.advanced.m_unit, 1);
      sheet.numbers.OnInitDialog();
      sheet.advanced.OnInitDialog();
      sawDatabaseChoice = sheet.numbers.Ctl(CNumLabelsPS::kDatabaseRadio).enabled;
      sheet.numbers.Ctl(CNumLabelsPS::kReverse).checked = true;
      sheet.advanced.Ctl(CAdvancedPrintOptionsDlg::kShiftX).text = "25.400";
      sheet.advanced.CropCombo().selection = 2;
      // Both OnOK calls run in the Cancel case as well, so the pages hold edited values and the
      // test shows that the view still keeps its own.
      sheet.numbers.OnOK();
      sheet.advanced.OnOK();
      return c.ok;
    });
    EXPECT_EQ(RunPrintOptions(view), c.ok);
    const LabelPrintOptions& after = view.label.printOptions;
    // These checks hold after Cancel too, since the survey is written before the sheet opens.
    if (c.tables.size() == 1) {
      EXPECT_TRUE(sawDatabaseChoice);
      EXPECT_EQ(after.recordCountResult, 1);
      EXPECT_EQ(view.Job().fieldNames, (std::vector<std::string>{"Name", "Qty"}));
    } else {
      // Fields of two tables: the quantity cannot come from the database.
      EXPECT_FALSE(sawDatabaseChoice);
      EXPECT_EQ(after.databaseTables, 2);
      EXPECT_EQ(after.recordGrouping, 0);
    }
    if (c.ok) {
      EXPECT_NEAR(after.shiftX, 1.0, 1e-9);
      EXPECT_EQ(after.cropMarks, 2);
      EXPECT_EQ(view.Job().reverseOrder, 1);
    } else {
      EXPECT_EQ(after.shiftX, before.shiftX);
      EXPECT_EQ(after.cropMarks, before.cropMarks);
      EXPECT_EQ(after.quantitySource, before.quantitySource);
      EXPECT_EQ(after.recordGrouping, before.recordGrouping);
      EXPECT_EQ(view.Job().reverseOrder, 0);
    }
  }
}

}  // namespace
}  // namespace zt
