// The PDF417 engine: segments, compaction, size and level choice, row layout.
#include <gtest/gtest.h>

#include <string>

#include "barcode/matrix/pdf417_engine.h"
#include "barcode/matrix/pdf417_tables.h"

namespace {

struct Painted {
  std::string modules;
  CPDF417Engine engine;
};

// columns 0: automatic; level -1: automatic.
Painted Paint(const std::string& text, int columns = 0, int level = -1, int truncated = 0) {
  Painted run;
  run.engine.Reset();
  if (columns > 0) {
    run.engine.SetAutoColumns(0);
    run.engine.SetColumns(columns);
  }
  if (level != -1) {
    run.engine.SetAutoErrorLevel(0);
    run.engine.SetErrorLevel(level);
  }
  run.engine.SetTruncated(truncated);
  run.modules = run.engine.PaintPDF417(text);
  return run;
}

std::string Types(const std::string& text) {
  std::string out;
  for (const auto& s : CPDF417Engine::SplitSegments(text)) out += s.type;
  return out;
}

std::vector<int> DataCodewords(const std::string& text) {
  CPDF417Engine e;
  e.Reset();
  const std::string modules = e.PaintPDF417(text);
  const auto& all = e.GetCodewords();
  // Up to the pad or the error correction: the length descriptor says how many there are with pads.
  std::vector<int> data(all.begin(), all.begin() + all[0]);
  while (data.size() > 1 && data.back() == 900) data.pop_back();
  return data;
}

}  // namespace

TEST(PDF417Engine, Segments) {
  const struct {
    std::string text;
    std::string types;
  } cases[] = {
      {"00000000", "N"},                       // 8 digits alone
      {"123456789012", "N"},                   // 12 digits alone
      {"1234567", "T"},                        // 7 digits alone stay text
      {"ABC123456789012DEF", "T"},             // twelve digits inside text stay text
      {"ABC1234567890123DEF", "TNT"},          // thirteen become numeric
      {"AB\x01\x02\x03" "CD", "T"},            // short byte runs ride in text
      {std::string("AB\x01\x02\x03\x04\x05\x06" "CD"), "TBT"},
      {std::string("\x01\x02\x03\x04\x05\x06\x07"), "B"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Types(c.text), c.types) << c.text;
}

TEST(PDF417Engine, CodewordExamples) {
  const struct {
    std::string text;
    std::vector<int> codewords;  // descriptor first, no pad
  } cases[] = {
      {"00000000", {5, 902, 123, 411, 100}},
      {"PDF417", {5, 453, 178, 121, 239}},
      // ll a as B; ll a ml al B C D (padded with ps).
      {"aB", {3, 810, 811}},
      {"aBCD", {5, 810, 868, 32, 119}},
      // Punctuation alone: ps; three in a row latch.
      {"A;B", {3, 29, 30 * 0 + 1}},
      {"A;;;", {4, 28, 750, 0}},
      // A byte inside text: an odd count is padded before the shift.
      {std::string("A\x01" "B"), {5, 29, 913, 1, 1 * 30 + 29}},
      // Six bytes latch with 924 and make five codewords; seven with 901 and one more.
      {std::string("\x01\x02\x03\x04\x05\x06", 6), {7, 924, 1, 620, 89, 74, 846}},
      {std::string("\x01\x02\x03\x04\x05\x06\x07", 7), {8, 901, 1, 620, 89, 74, 846, 7}},
  };
  for (const auto& c : cases) EXPECT_EQ(DataCodewords(c.text), c.codewords) << c.text;
}

TEST(PDF417Engine, DefaultDataGivesOneColumnOfThirteenRows) {
  Painted r = Paint("00000000");
  EXPECT_EQ(r.engine.GetErrorFlag(), 0);
  EXPECT_EQ(r.engine.GetColumns(), 1);
  EXPECT_EQ(r.engine.GetRows(), 13);
  EXPECT_EQ(r.engine.GetErrorLevel(), 2);
  EXPECT_EQ(r.engine.GetRowWidth(), 86);
  EXPECT_EQ(r.modules.size(), 13u * 86u);
  EXPECT_EQ(r.engine.GetCodewords().size(), 13u);
}

TEST(PDF417Engine, TheStandardsErrorCorrectionExample) {
  // "PDF417" at level 1 in one column: nine codewords, no pad.
  Painted r = Paint("PDF417", 1, 1);
  EXPECT_EQ(r.engine.GetRows(), 9);
  EXPECT_EQ(r.engine.GetErrorLevel(), 1);
  EXPECT_EQ(r.engine.GetCodewords(), (std::vector<int>{5, 453, 178, 121, 239, 452, 327, 657, 619}));
}

TEST(PDF417Engine, TheGridTakesTheHighestLevelItHolds) {
  Painted r = Paint("00000000", 10, 0);
  EXPECT_EQ(r.engine.GetRows(), 3);
  EXPECT_EQ(r.engine.GetErrorLevel(), 3);
  const auto& cw = r.engine.GetCodewords();
  ASSERT_EQ(cw.size(), 30u);
  EXPECT_EQ(cw[0], 14);  // 5 data and 9 pad codewords
  for (int i = 5; i < 14; ++i) EXPECT_EQ(cw[static_cast<size_t>(i)], 900);
}

TEST(PDF417Engine, LargeSymbolsAndTheirLimits) {
  // 2485 digits: 850 data codewords, automatic level 5, 914 in all.
  const std::string digits(2485, '7');
  Painted automatic = Paint(digits);
  EXPECT_EQ(automatic.engine.GetErrorFlag(), 0);
  EXPECT_EQ(automatic.engine.GetColumns(), 29);
  EXPECT_EQ(automatic.engine.GetRows(), 32);
  Painted fixed = Paint(digits, 30);
  EXPECT_EQ(fixed.engine.GetErrorFlag(), 1);
  EXPECT_TRUE(fixed.modules.empty());

  // 2710 digits: 926 data codewords, level 0.
  Painted most = Paint(std::string(2710, '1'));
  EXPECT_EQ(most.engine.GetErrorFlag(), 0);
  EXPECT_EQ(most.engine.GetCodewords()[0], 926);
  EXPECT_EQ(most.engine.GetErrorLevel(), 0);
  EXPECT_EQ(most.engine.GetColumns(), 29);
  EXPECT_EQ(most.engine.GetRows(), 32);

  EXPECT_EQ(Paint(std::string(2710, 'A')).engine.GetErrorFlag(), 1);
  EXPECT_EQ(Paint(std::string(5421, 'A')).engine.GetErrorFlag(), 1);
  // Too many rows for one fixed column.
  EXPECT_EQ(Paint(std::string(200, 'A'), 1).engine.GetErrorFlag(), 1);
}

TEST(PDF417Engine, RowLayoutFullAndTruncated) {
  for (int truncated : {0, 1}) {
    Painted r = Paint("Zentagra PDF417 rows", 3, 2, truncated);
    const int width = r.engine.GetRowWidth();
    EXPECT_EQ(width, 17 * 3 + (truncated ? 35 : 69));
    ASSERT_EQ(r.modules.size(), static_cast<size_t>(width * r.engine.GetRows()));
    for (int row = 0; row < r.engine.GetRows(); ++row) {
      const std::string line = r.modules.substr(static_cast<size_t>(row * width), static_cast<size_t>(width));
      EXPECT_EQ(line.substr(0, 17), "11111111010101000");
      if (truncated)
        EXPECT_EQ(line.back(), '1');
      else
        EXPECT_EQ(line.substr(static_cast<size_t>(width - 18)), "111111101000101001");
    }
  }
}

TEST(PDF417Engine, RowIndicatorsCarryRowsLevelAndColumns) {
  Painted r = Paint("ROW INDICATORS", 2, 2);
  const int rows = r.engine.GetRows();
  const int width = r.engine.GetRowWidth();
  const int level = r.engine.GetErrorLevel();
  for (int row = 0; row < 3 && row < rows; ++row) {
    const int cluster = 3 * (row % 3);
    const int expected = cluster == 0 ? (rows - 1) / 3 : cluster == 3 ? 3 * level + (rows - 1) % 3 : 1;
    std::string left;
    for (int b = 16; b >= 0; --b) left += (zt::pdf417::CodewordBits(expected, cluster) >> b) & 1 ? '1' : '0';
    EXPECT_EQ(r.modules.substr(static_cast<size_t>(row * width + 17), 17), left) << row;
  }
}
