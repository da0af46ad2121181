// Replays damaged copies of good label files: every truncation and byte flips at every offset. Each one
// either reads (and then writes back consistently) or is refused with the archive error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/label_doc_testing.h"
#include "model/label_file_fuzzing.h"

namespace zt {
namespace {

using testing::ReadLabelFileInput;
using testing::ReadOutcome;

std::vector<uint8_t> Fixture(const char* name) {
  std::ifstream in(std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "label_file" / name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::vector<uint8_t>> GoodInputs() {
  std::vector<std::vector<uint8_t>> inputs{Fixture("empty_5_5.lbx")};
  LabelState s;
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  auto picture = std::make_unique<CLabelObject>();
  picture->kind = kindImage;
  picture->image = CLabelImage::Create(2, 2);
  group->children.push_back(std::move(picture));
  s.objects.push_back(std::move(group));
  s.links.push_back(std::make_unique<CDatabaseLink>());
  s.links[0]->tableList = {"t"};
  s.passwords = {{"u"}, {7}, {"p"}};
  s.background = CLabelImage::Create(2, 1);
  s.selection = {0};
  inputs.push_back(testing::StoreLabel(s));
  return inputs;
}

const std::vector<std::vector<uint8_t>>& Inputs() {
  static const auto inputs = GoodInputs();
  return inputs;
}

class DamagedLabelFiles : public ::testing::TestWithParam<size_t> {};

TEST_P(DamagedLabelFiles, GoodInputReads) {
  EXPECT_EQ(ReadLabelFileInput(Inputs().at(GetParam())), ReadOutcome::read);
}

TEST_P(DamagedLabelFiles, EveryTruncationIsRefused) {
  const auto& input = Inputs().at(GetParam());
  // A 5.5 file cut anywhere lacks items it must have.
  for (size_t length = 0; length < input.size(); ++length) {
    std::vector<uint8_t> cut(input.begin(), input.begin() + length);
    EXPECT_EQ(ReadLabelFileInput(cut), ReadOutcome::refused) << length;
  }
}

TEST_P(DamagedLabelFiles, FlippedBytesReadOrAreRefused) {
  const auto& input = Inputs().at(GetParam());
  for (uint8_t pattern : {uint8_t{0xFF}, uint8_t{0x01}})
    for (size_t at = 0; at < input.size(); ++at) {
      auto flipped = input;
      flipped[at] ^= pattern;
      ReadLabelFileInput(flipped);  // aborts on anything but a clean read or the archive error
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedLabelFiles, ::testing::Range<size_t>(0, 2));

TEST(DamagedLabelFilesCorpus, KeptFindingsReadOrAreRefused) {
  const auto folder = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "label_file" / "damaged";
  size_t replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(ReadLabelFileInput(bytes), ReadOutcome::refused) << entry.path();
    ++replayed;
  }
  EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace zt
