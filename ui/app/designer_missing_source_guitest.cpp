// A label whose data file was moved away, opened in the designer as a user opens it: the program says so once,
// as the label opens, and the barcode sheet of a field of that file then opens without a database error box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/database_link.h"
#include "model/label_file.h"
#include "print/print_label_testing.h"
#include "ui/app/designer_program_testing.h"
#include "ui/app/program_driver_testing.h"

namespace zt {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr const char* kBarcodeSheet = "Barcode Properties";

// A Code 128 symbol that reads the field SKU of products.csv in the folder, a folder of text files.
std::unique_ptr<CLabelObject> ProductsBarcode(const std::string& folder) {
  std::ofstream(folder + "/products.csv") << "SKU,Name\nP-1001,Bolt\n";
  std::ofstream(folder + "/schema.ini") << "[products.csv]\nFormat=CSVDelimited\nColNameHeader=True\n";
  auto barcode = testing::Code128Object(720, -2160, 3000, -1000, 30, sourceDatabase);
  CConnectionRecord& c = barcode->connection;
  c.kind = connectionText;
  c.filePath = folder;
  c.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=Yes;FMT=Delimited\"";
  c.recordSource = 0;
  c.tableName = c.impliedTable = "products#csv";
  c.fieldTextInUse = 1;
  c.fieldName = "SKU";
  c.fieldText = "[[SKU]]";
  return barcode;
}

// A message of the program: a window titled as the main one and smaller than half the work area; the main
// window, titled alike, fills the screen.
bool IsMessage(ProgramDriver& p, Window window) {
  if (!window || p.WindowProcess(window) != p.Pid() || p.Title(window) != kMainTitle) return false;
  const ProgramDriver::Box area = p.WorkArea(), frame = p.Frame(window);
  return frame.width > 0 && frame.width * 2 <= area.width && frame.height * 2 <= area.height;
}

// The messages the program shows as it starts on a label, before its Tip of the Day, each answered by Return as a
// user answers it; -1 when the Tip of the Day never shows.
int MessagesBeforeTheTips(ProgramDriver& p) {
  std::set<Window> answered;
  const bool tips = testing::Eventually(
      [&] {
        if (p.WindowTitled(kTips)) return true;
        const Window active = p.ActiveWindow();
        if (answered.count(active) || !IsMessage(p, active)) return false;
        answered.insert(active);
        p.Keys("Return");
        return false;
      },
      60s);
  return tips ? static_cast<int>(answered.size()) : -1;
}

// The label of ProductsBarcode written into the folder, as label.lbx; its path.
std::string ProductsLabel(const std::string& folder) {
  const std::string path = folder + "/label.lbx";
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(ProductsBarcode(folder));
  testing::WriteBytes(path, LabelOfSize(4, 6, std::move(objects)));
  return path;
}

void MoveAway(const std::string& folder) {
  fs::create_directory(folder + "/elsewhere");
  fs::rename(folder + "/products.csv", folder + "/elsewhere/products.csv");
}

// Opened with its products.csv in place, the label says nothing; with the file moved away, one message as it
// opens. Then the barcode sheet opens on the field, with no database error box before it or over it.
TEST(DesignerMissingSource, AMovedDataFileIsSaidOnceWhenTheLabelOpensAndTheSheetOpensWithoutErrors) {
  struct Row {
    const char* name;
    bool moved;
    int messages;
  };
  for (const Row& row : {Row{"products.csv in its folder", false, 0}, Row{"products.csv moved away", true, 1}}) {
    SCOPED_TRACE(row.name);
    ProgramDriver program;
    ASSERT_TRUE(program.Connected());
    Designer d(program);
    const std::string path = ProductsLabel(program.Folder().path());
    if (row.moved) MoveAway(program.Folder().path());
    ASSERT_TRUE(program.Start({path}));
    EXPECT_EQ(MessagesBeforeTheTips(program), row.messages);
    ASSERT_TRUE(d.StartUp(true));
    const Window main = program.WindowTitled(kMainTitle);
    EXPECT_EQ(AwaitMessage(program, main, 2s), 0u) << "a message came after the label opened";

    // The symbol is the label's only object: Tab selects it and Return opens its sheet.
    program.Keys("Tab Return");
    ASSERT_TRUE(d.TakesKeys(kBarcodeSheet)) << "a message stands before the barcode sheet";
    EXPECT_EQ(AwaitMessage(program, main, 2s), 0u) << "a message came over the barcode sheet";
    program.Keys("Escape");
    ASSERT_TRUE(d.Gone(kBarcodeSheet));
    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    program.Keys("alt+f x");
    if (AwaitMessage(program, main, 5s)) program.Keys("alt+n");
    EXPECT_TRUE(program.AwaitEnd());
  }
}

// A print from the command line on that label, with a display at hand, names the file where the job fails and
// nowhere else: the open adds no message of its own.
TEST(DesignerMissingSource, APrintFromTheCommandLineNamesTheFileOnlyWhereItFails) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected());
  const std::string folder = program.Folder().path(), path = ProductsLabel(folder);
  MoveAway(folder);
  ASSERT_TRUE(program.Start({"-p", path, "-ff=" + folder + "/out.pdf"}));
  std::set<Window> answered;
  const bool ended = testing::Eventually(
      [&] {
        if (program.Ended()) return true;
        const Window active = program.ActiveWindow();
        if (active && !answered.count(active) && program.WindowProcess(active) == program.Pid() &&
            program.Title(active) == kMainTitle) {
          answered.insert(active);
          program.Keys("Return");
        }
        return false;
      },
      60s);
  ASSERT_TRUE(ended) << "the print did not end";
  EXPECT_NE(program.ExitCode(), 0);
  const size_t lines = program.StandardErrorLines("products.csv is not there").size();
  EXPECT_EQ(answered.size() + lines, 1u) << answered.size() << " messages; standard error:\n"
                                         << program.StandardError();
  EXPECT_FALSE(fs::exists(folder + "/out.pdf"));
}

}  // namespace
}  // namespace zt
