// The ready-made labels of Pre-Made as a user gets them: seeded into the program folder on the first start, each
// opened and printed by the program, its texts in the printed page and its symbols readable there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "stock/premade_labels.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

std::vector<PreMadeLabel> Made() {
  std::ifstream in(std::string(ZENTAGRA_SOURCE_DIR) + "/stock/catalogue/common_stocks.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  std::string error;
  return MakePreMadeLabels(ReadStockCatalogue(text.str(), errors), error);
}

std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

TEST(PreMadeLabels, SeededIntoTheProgramFolderAndEachPrints) {
  const std::vector<PreMadeLabel> made = Made();
  ASSERT_EQ(made.size(), 4u);
  testing::TempFolder temp;
  int printed = 0;
  for (const PreMadeLabel& p : made) {
    SCOPED_TRACE(p.fileName);
    // The first start seeds the folder; the label is printed from there, where Pre-Made looks.
    const std::string file = temp / ("home/premade/" + p.fileName);
    if (!fs::exists(file)) {
      const testing::ProgramEnding start =
          testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", temp / "none.lbx"}, temp, temp / "no-cups.sock");
      EXPECT_NE(start.exitCode, 0);
    }
    ASSERT_TRUE(fs::exists(file)) << "Pre-Made's folder lacks it";
    const std::string pdf = temp / ("out" + std::to_string(printed++) + ".pdf");
    const testing::LabelPdf job = testing::PrintLabelFileToPdf(temp, file, pdf);
    ASSERT_EQ(job.ending.exitCode, 0) << job.ending.standardError;
    const std::string text = job.Text();
    for (const std::string& words : p.texts) EXPECT_NE(text.find(Squeezed(words)), std::string::npos) << words;
    const testing::GreyImage page = job.Page(300);
    for (const std::string& symbol : p.symbols) {
      const testing::Decoded read = testing::Decode(page, "Code128|EAN13");
      EXPECT_TRUE(read.ok) << symbol;
      EXPECT_EQ(read.text, symbol);
    }
  }
}

}  // namespace
}  // namespace zt
