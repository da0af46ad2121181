// Several jobs started at once on a program folder that does not exist yet (a fresh account, a service whose
// workers start together): each prepares the folder, none sees a half-built sample database, and one sample
// database is left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// A 30-up sheet whose Code 128 reads ProductCode of the sample database's Products, one label per record.
LabelState SampleDatabaseLabel(const std::string& database) {
  LabelState label;
  testing::MakeLetter30(label);
  label.objects.clear();
  label.objects.push_back(testing::Code128Object(144, -500, 3000, -800, 14, sourceDatabase));
  CConnectionRecord& c = label.objects[0]->connection;
  c.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  c.recordSource = 0;
  c.tableName = "Products";
  c.fieldTextInUse = 0;
  c.fieldName = "ProductCode";
  label.printOptions.recordGrouping = 1;
  label.printOptions.quantitySource = "<Determine From Database>";
  return label;
}

TEST(FirstStart, ParallelJobsEachPrintAndLeaveOneSampleDatabase) {
  const testing::TempFolder temp;
  const std::string home = temp / "home";
  const std::string label = testing::WriteLabelFile(temp, SampleDatabaseLabel(home + "/Sample.mdb"));
  constexpr int kJobs = 6;
  std::vector<pid_t> pids;
  for (int i = 0; i < kJobs; ++i) {
    const std::string n = std::to_string(i);
    pids.push_back(testing::StartProgramHeadless(ZENTAGRA_EXECUTABLE,
                                                 {"-p", label, "-ff=" + (temp / ("out-" + n + ".pdf"))},
                                                 temp, temp / "no-cups.sock", temp / ("stderr-" + n + ".txt"),
                                                 O_TRUNC));
  }
  for (int i = 0; i < kJobs; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(pids[i], 0);
    int status = 0;
    waitpid(pids[i], &status, 0);
    std::ifstream in(temp / ("stderr-" + std::to_string(i) + ".txt"));
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_EQ(said, "");
    const testing::GreyImage page = testing::RasterisePdf(temp / ("out-" + std::to_string(i) + ".pdf"), 300, 1);
    const testing::Decoded first =
        testing::Decode(testing::Crop(page, int(0.1875 * 300 + 0.5), int(0.5 * 300 + 0.5), 787, 300), "Code128");
    EXPECT_EQ(first.ok ? first.text : std::string(), "501234567890");
  }
  std::vector<std::string> databases;
  for (const auto& entry : fs::directory_iterator(home))
    if (entry.path().filename().string().find("Sample.mdb") != std::string::npos)
      databases.push_back(entry.path().filename().string());
  EXPECT_EQ(databases, std::vector<std::string>{"Sample.mdb"});
}

}  // namespace
}  // namespace zt
