#include "barcode/matrix/datamatrix_encodation.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "barcode/matrix/datamatrix_tables.h"

namespace zt::datamatrix {
namespace {

std::vector<int> Encode(std::string_view data, int shape = 0, int functionCode = 0, int* size = nullptr,
                        bool* tooLong = nullptr) {
  DataMatrixEncodation e(shape, functionCode);
  const std::string cw = e.EncodeData(data);
  if (size) *size = e.CurrentSize();
  if (tooLong) *tooLong = e.IsTooLong();
  std::vector<int> out;
  for (char c : cw) out.push_back(static_cast<unsigned char>(c));
  return out;
}

struct Vector {
  const char* data;
  int shape;
  std::vector<int> codewords;
  int size;
};

TEST(DataMatrixEncodation, StandardVectors) {
  const Vector cases[] = {
      {"A", 0, {66, 129, 70}, 0},
      {"123456", 0, {142, 164, 186}, 0},
      // C40; the last letter alone fills the last codeword of 14x14 in ASCII without an unlatch.
      {"ABCDEFGHIJ", 0, {230, 89, 233, 109, 36, 128, 95, 75}, 2},
      // X12; the two letters left over go out in ASCII after the unlatch, then two pads.
      {"ABC*DEF*GHI", 0, {238, 89, 233, 8, 251, 118, 253, 254, 73, 74, 129, 147}, 3},
      // EDIFACT: three quadruples, the unlatch, the last three characters in ASCII, four pads.
      {"A.B.C.D.E.F.G.H",
       0,
       {240, 6, 224, 174, 14, 225, 46, 22, 225, 174, 124, 72, 47, 73, 129, 237, 133, 28},
       4},
      {"000000", 0, {130, 130, 130}, 0},
      {"A", 1, {66, 129, 70, 220, 115}, kFirstRectangular},
  };
  for (const auto& c : cases) {
    int size = -1;
    EXPECT_EQ(Encode(c.data, c.shape, 0, &size), c.codewords) << c.data;
    EXPECT_EQ(size, c.size) << c.data;
  }
}

TEST(DataMatrixEncodation, PadsAreRandomisedByPosition) {
  // Positions 2 and 3 after the single codeword of "A": 129, then 129 + (149 * 3 mod 253) + 1 - 254.
  auto cw = Encode("A");
  ASSERT_EQ(cw.size(), 3u);
  EXPECT_EQ(cw[1], 129);
  EXPECT_EQ(cw[2], 129 + (149 * 3) % 253 + 1 - 254);
}

TEST(DataMatrixEncodation, LeadingFunctionCodewords) {
  const int expected[] = {0, 232, 236, 237, 234, 0};
  for (int fn = 0; fn <= 5; ++fn) {
    auto cw = Encode("12", 0, fn);
    if (expected[fn] == 0) {
      EXPECT_EQ(cw[0], 142) << fn;
    } else {
      EXPECT_EQ(cw[0], expected[fn]) << fn;
      EXPECT_EQ(cw[1], 142) << fn;
    }
  }
}

TEST(DataMatrixEncodation, SizeChoiceAndLimits) {
  int size = -1;
  bool tooLong = true;
  Encode(std::string(3116, '7'), 0, 0, &size, &tooLong);
  EXPECT_EQ(size, kLargestSquare);
  EXPECT_FALSE(tooLong);
  Encode(std::string(3117, '7'), 0, 0, &size, &tooLong);
  EXPECT_TRUE(tooLong);

  auto full = Encode(std::string(98, '5'), 1, 0, &size, &tooLong);
  EXPECT_EQ(size, kLargestRectangular);
  EXPECT_FALSE(tooLong);
  EXPECT_EQ(full.size(), 49u);
  EXPECT_EQ(full.back(), 130 + 55);  // no pad
  Encode(std::string(100, '5'), 1, 0, &size, &tooLong);
  EXPECT_TRUE(tooLong);
  // The function codeword counts too.
  Encode(std::string(98, '5'), 1, 1, &size, &tooLong);
  EXPECT_TRUE(tooLong);
}

TEST(DataMatrixEncodation, ChooseSizeTakesTheSmallestOfTheShape) {
  EXPECT_EQ(ChooseSize(0, 0), 0);
  EXPECT_EQ(ChooseSize(0, 3), 0);
  EXPECT_EQ(ChooseSize(0, 4), 1);
  EXPECT_EQ(ChooseSize(0, 1558), kLargestSquare);
  EXPECT_EQ(ChooseSize(0, 5000), kLargestSquare);
  EXPECT_EQ(ChooseSize(1, 1), kFirstRectangular);
  EXPECT_EQ(ChooseSize(1, 11), kFirstRectangular + 2);
  EXPECT_EQ(ChooseSize(1, 50), kLargestRectangular);
  // The tail size of a square symbol wants room beyond the count; a rectangular one does not.
  EXPECT_EQ(ChooseTailSize(0, 3), 1);
  EXPECT_EQ(GetRemainingCapacity(0, 3), 2);
  EXPECT_EQ(ChooseTailSize(1, 5), kFirstRectangular);
  EXPECT_EQ(GetRemainingCapacity(1, 5), 0);
}

TEST(DataMatrixEncodation, LookAheadChoices) {
  struct Case {
    const char* data;
    int mode;
    int expected;
  };
  const Case cases[] = {
      {"A", kAscii, kAscii},
      {"ABCDEFGHIJ", kAscii, kC40},
      {"abcdefghij", kAscii, kText},
      {"A.B.C.D.E.F.G.H", kAscii, kEdifact},
      {"ABC*DEF*GHI", kAscii, kX12},
      {"1234567890", kAscii, kAscii},
      {"1234567890", kC40, kAscii},
  };
  for (const auto& c : cases) {
    int examined = -1;
    EXPECT_EQ(LookAhead(0, c.data, c.mode, examined), c.expected) << c.data;
    EXPECT_GT(examined, 0);
  }
}

TEST(DataMatrixEncodation, LookAheadNeverAnswersBase256ForSevenBitData) {
  std::mt19937 rng(7);
  for (int n = 0; n < 2000; ++n) {
    std::string s(static_cast<size_t>(1 + rng() % 30), ' ');
    for (char& c : s) c = static_cast<char>(rng() % 128);
    int examined = 0;
    for (int mode = kAscii; mode <= kEdifact; ++mode) EXPECT_NE(LookAhead(0, s, mode, examined), kBase256);
  }
}

TEST(DataMatrixEncodation, LatchAloneIsWithdrawnButAnEqualDataByteStays) {
  // X12 entered, then a character X12 cannot hold before anything was written: the latch goes away.
  auto cw = Encode("ABCDEFGHI\x01JKLMNOP");
  EXPECT_EQ(std::count(cw.begin(), cw.end(), 2), 1);  // the control character, in ASCII
  // C40 run whose last triple ends in the byte 230 (the C40 latch value), then a fallback: the byte stays.
  // 1600*v1 + 40*v2 + v3 + 1 = x * 256 + 230 with letters only.
  for (int a = 14; a < 40; ++a)
    for (int b = 14; b < 40; ++b)
      for (int c = 14; c < 40; ++c) {
        const int v = 1600 * a + 40 * b + c + 1;
        if ((v & 0xFF) != 230) continue;
        std::string data = std::string("ABCDEF") + static_cast<char>('A' + a - 14) +
                           static_cast<char>('A' + b - 14) + static_cast<char>('A' + c - 14);
        auto out = Encode(data + "ab");
        // The triple survives whole wherever the mode ended.
        bool found = false;
        for (size_t i = 0; i + 1 < out.size(); ++i) found |= out[i] == (v >> 8) && out[i + 1] == 230;
        EXPECT_TRUE(found) << data;
        return;
      }
  FAIL() << "no triple found";
}

}  // namespace
}  // namespace zt::datamatrix
