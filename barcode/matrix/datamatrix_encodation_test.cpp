#include "barcode/matrix/datamatrix_encodation.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // Data far beyond any symbol is refused without being walked.
  Encode(std::string(1000000, 'a'), 0, 0, &size, &tooLong);
  EXPECT_TRUE(tooLong);
  EXPECT_EQ(size, kLargestSquare);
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

TEST(DataMatrixEncodation, CharacterX12CannotHoldEndsTheModeInsteadOfBeingDropped) {
  // "O*" are pending when "a" arrives: all three go out in ASCII after the unlatch, then X12 resumes.
  EXPECT_EQ(Encode("ABC*DEF*GHI*JKL*MNO*abc*PQR"),
            (std::vector<int>{238, 89,  233, 8,  251, 118, 253, 134, 178, 147, 154, 10,  108, 254, 80,
                              43,  98,  99,  100, 43, 81,  82,  83,  129, 59,  209, 104, 254, 150, 45}));
}

TEST(DataMatrixEncodation, CharacterEdifactCannotHoldEndsTheModeInsteadOfBeingDropped) {
  auto cw = Encode("A.B.C.D.E.F.G.Hx.I.J.K.L.M.N.O.P");
  // After the three quadruples and the fallback of "G.H", the "x" is written in ASCII.
  const std::vector<int> head = {240, 6, 224, 174, 14, 225, 46, 22, 225, 174, 124, 72, 47, 73, 121};
  ASSERT_GE(cw.size(), head.size());
  EXPECT_EQ(std::vector<int>(cw.begin(), cw.begin() + static_cast<long>(head.size())), head);
}

TEST(DataMatrixEncodation, EdifactUnlatchLeftOutWhereTheReaderReturnsToAscii) {
  // With two codewords or fewer left after a quadruple a reader is back in ASCII: an unlatch there
  // would be read as "{".
  EXPECT_EQ(Encode("C:;;BACD"), (std::vector<int>{240, 15, 174, 251, 8, 16, 196, 129}));
  EXPECT_EQ(Encode("::.CDBCBC:..x"), (std::vector<int>{240, 235, 171, 131, 16, 32, 194, 15, 171, 174, 121, 129}));
  // With room for more, the unlatch stays.
  auto cw = Encode("A.B.C.D.E.F.G.H");
  EXPECT_EQ(cw[10], 124);
}

TEST(DataMatrixEncodation, BytesAbove127GoThroughUpperShift) {
  std::string cw;
  EncodeAscii("\xFC" "1" "\x80", cw);
  EXPECT_EQ(cw, std::string("\xEB\x7D\x32\xEB\x01"));
  auto out = Encode("ABCDEFGHIJKL\xC4MNOPQRSTUVWXYZ");
  const std::vector<int> shifted = {235, 0xC4 - 127};
  EXPECT_NE(std::search(out.begin(), out.end(), shifted.begin(), shifted.end()), out.end());
}

TEST(DataMatrixEncodation, DataByteEqualToTheLatchStaysAtAFallback) {
  // A C40 triple whose low byte equals the C40 latch (230), followed by one character at the end of
  // the data that falls back to ASCII: the triple is kept whole and the unlatch follows it.
  int checked = 0;
  for (int a = 14; a < 40 && checked < 3; ++a)
    for (int b = 14; b < 40 && checked < 3; ++b)
      for (int c = 14; c < 40 && checked < 3; ++c) {
        const int v = 1600 * a + 40 * b + c + 1;
        if ((v & 0xFF) != 230) continue;
        const std::string data = std::string("ABCDEF") + static_cast<char>('A' + a - 14) +
                                 static_cast<char>('A' + b - 14) + static_cast<char>('A' + c - 14) + "a";
        auto out = Encode(data);
        if (out[0] != 230) continue;
        ++checked;
        const std::vector<int> tail = {v >> 8, 230, 254, 'a' + 1};
        EXPECT_NE(std::search(out.begin(), out.end(), tail.begin(), tail.end()), out.end()) << data;
      }
  EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace zt::datamatrix
