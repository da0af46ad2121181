// Replays damaged copies of good records: every truncation and byte flips at every offset. Each one
// either reads (and then writes back consistently) or is refused with the archive error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/record_fuzzing.h"
#include "model/record_testing.h"

namespace zt {
namespace {

using testing::ReadOutcome;
using testing::ReadRecordInput;

std::vector<uint8_t> Selected(uint8_t selector, const std::vector<uint8_t>& record) {
  std::vector<uint8_t> input;
  input.reserve(record.size() + 1);
  input.push_back(selector);
  for (uint8_t b : record) input.push_back(b);
  return input;
}

// Good inputs: the fixtures and records written here of groups with images.
std::vector<std::vector<uint8_t>> GoodInputs() {
  std::vector<std::vector<uint8_t>> inputs;
  for (const char* name : {"object_default_5_9.bin", "object_distinct_5_9.bin", "object_0_99.bin", "object_1_0.bin",
                           "object_2_6.bin", "object_group_2_0.bin"})
    inputs.push_back(Selected(0, testing::ReadFixture(name)));
  CLabelObject group;
  group.kind = kindGroup;
  auto inner = std::make_unique<CLabelObject>();
  inner->kind = kindGroup;
  auto picture = std::make_unique<CLabelObject>();
  picture->kind = kindImage;
  picture->image = CLabelImage::Create(3, 2);
  picture->rowCount = 2;
  picture->fieldList = {"a", "b"};
  inner->children.push_back(std::move(picture));
  group.children.push_back(std::move(inner));
  inputs.push_back(Selected(0, testing::StoreObject(group)));
  inputs.push_back(Selected(1, testing::ReadFixture("template_v1.bin")));
  inputs.push_back(Selected(3, testing::ReadFixture("template_v2.bin")));
  inputs.push_back(Selected(5, testing::ReadFixture("template_v3.bin")));
  return inputs;
}

const std::vector<std::vector<uint8_t>>& Inputs() {
  static const auto inputs = GoodInputs();
  return inputs;
}

// One case per good input, so the replay spreads over the test runner's jobs.
class DamagedRecords : public ::testing::TestWithParam<size_t> {
 protected:
  const std::vector<uint8_t>& Input() const { return Inputs().at(GetParam()); }
};

TEST_P(DamagedRecords, GoodInputReads) { EXPECT_EQ(ReadRecordInput(Input()), ReadOutcome::read); }

TEST_P(DamagedRecords, EveryTruncationReadsOrIsRefused) {
  const auto& input = Input();
  size_t refused = 0;
  for (size_t length = 1; length < input.size(); ++length) {
    std::vector<uint8_t> cut(input.begin(), input.begin() + length);
    if (ReadRecordInput(cut) == ReadOutcome::refused) ++refused;
  }
  // Object records are refused when cut anywhere after their version; templates read what is there.
  if (input[0] % 2 == 0 && input.size() > 9) {
    EXPECT_GT(refused, input.size() / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedRecords, ::testing::Range<size_t>(0, 10));

// Every byte flipped with one pattern: all bits (a count's top byte turns negative or huge), the low bit.
class FlippedRecords : public ::testing::TestWithParam<std::tuple<size_t, uint8_t>> {};

TEST_P(FlippedRecords, ReadOrAreRefused) {
  const auto& input = Inputs().at(std::get<0>(GetParam()));
  const uint8_t pattern = std::get<1>(GetParam());
  for (size_t at = 1; at < input.size(); ++at) {
    auto flipped = input;
    flipped[at] ^= pattern;
    ReadRecordInput(flipped);  // aborts on anything but a clean read or the archive error
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FlippedRecords,
                         ::testing::Combine(::testing::Range<size_t>(0, 10),
                                            ::testing::Values<uint8_t>(0xFF, 0x01)));

TEST(DamagedRecordsCorpus, HasEveryInput) { EXPECT_EQ(Inputs().size(), 10u); }

// Inputs that once broke the readers, kept in the fuzz target's form (selector byte first).
TEST(DamagedRecordsCorpus, KeptFindingsReadOrAreRefused) {
  const std::filesystem::path folder = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "label_object" / "damaged";
  size_t replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ReadRecordInput(bytes);
    ++replayed;
  }
  EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace zt
