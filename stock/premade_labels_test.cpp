// The ready-made labels shipped in data/premade are the program's own: written by its label writer from the
// catalogue's stocks (make_premade_labels), read back as the same labels, each object inside its label.
#include "stock/premade_labels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "model/label_file.h"
#include "model/label_object.h"
#include "platform/core/archive.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// Builds the labels from the catalogue text in the source tree. The checks are EXPECTs, so a
// failure is reported and the labels, perhaps none, are still returned.
std::vector<PreMadeLabel> Made() {
  std::ifstream in(std::string(ZENTAGRA_SOURCE_DIR) + "/stock/catalogue/common_stocks.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  const std::vector<CatalogueStock> stocks = ReadStockCatalogue(text.str(), errors);
  EXPECT_TRUE(errors.empty());
  std::string error;
  std::vector<PreMadeLabel> made = MakePreMadeLabels(stocks, error);
  EXPECT_TRUE(error.empty()) << error;
  return made;
}

// Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty
// vector, so the comparison fails instead of throwing.
std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Checks both ways: each label's bytes must equal its file, and the folder must hold no file that
// the program does not make.
TEST(PreMadeLabels, TheShippedFilesAreWhatTheProgramWrites) {
  const std::vector<PreMadeLabel> made = Made();
  ASSERT_EQ(made.size(), 4u);
  const fs::path folder = fs::path(ZENTAGRA_SOURCE_DIR) / "data" / "premade";
  std::set<std::string> shipped;
  for (const auto& entry : fs::directory_iterator(folder)) shipped.insert(entry.path().filename().string());
  std::set<std::string> names;
  for (const PreMadeLabel& p : made) {
    SCOPED_TRACE(p.fileName);
    names.insert(p.fileName);
    EXPECT_EQ(Bytes(folder / p.fileName), PreMadeLabelBytes(p.label))
        << "run make_premade_labels stock/catalogue/common_stocks.txt data/premade";
  }
  EXPECT_EQ(shipped, names);
}

TEST(PreMadeLabels, EachReadsBackWithItsObjectsInsideTheLabel) {
  for (const PreMadeLabel& p : Made()) {
    SCOPED_TRACE(p.fileName);
    std::vector<uint8_t> bytes = PreMadeLabelBytes(p.label);
    LabelState read;
    CArchive ar(CArchive::load, bytes);
    ASSERT_NO_THROW(ReadLabelFile(ar, read));
    ASSERT_EQ(read.objects.size(), p.label.objects.size());
    EXPECT_FALSE(read.objects.empty());
    // The stock's shape is in inches and the objects are in twips: 2.625 inches is 3780.
    const int32_t width = int32_t(read.stock.ShapeWidth * 1440), height = int32_t(read.stock.ShapeHeight * 1440);
    for (const auto& o : read.objects) {
      // Downward heights are negative, so min adds them, while a rule's height of 1 counts as
      // none. The address text has top -115 and height -1210, so its bottom is -1325, inside the
      // label's -1440.
      const int32_t bottom = o->top + std::min(o->height, 0), right = o->left + std::max(o->width, 0);
      EXPECT_GE(o->left, 0);
      EXPECT_LE(right, width);
      EXPECT_LE(o->top, 0);
      EXPECT_GE(bottom, -height);
    }
  }
}

}  // namespace
}  // namespace zt
