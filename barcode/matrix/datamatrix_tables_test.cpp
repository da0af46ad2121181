/*
 * Checks the constant tables mostly by the relations they must satisfy instead of against a second
 * copy. Size records are tested by their own arithmetic, the field tables by repeated doubling,
 * the generators by their roots through GfMultiply, and the shapes by running PlaceCodewords over
 * each size. A changed table entry therefore tends to fail where it breaks a rule, with the size
 * index or length in the message.
 */
#include "barcode/matrix/datamatrix_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "barcode/matrix/datamatrix_ecc.h"
#include "barcode/matrix/datamatrix_placement.h"

namespace zt::datamatrix {
namespace {

// The four square sizes whose mapping area is no multiple of 8. At 16x16 it is 14 x 14 = 196
// modules, 24 codewords fill 192 and four stay over.
bool LeavesFixedCorner(const DataMatrixSize& s) {
  return !s.rectangular && (s.symbolRows == 12 || s.symbolRows == 16 || s.symbolRows == 20 || s.symbolRows == 24);
}

TEST(DataMatrixTables, SizeRecordsAreConsistent) {
  for (int i = 0; i < kSizeCount; ++i) {
    const DataMatrixSize& s = kSizes[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(s.rectangular, i >= kFirstRectangular ? 1 : 0);
    EXPECT_EQ(s.mappingRows % s.regionRows, 0);
    EXPECT_EQ(s.mappingColumns % s.regionColumns, 0);
    const int down = s.mappingRows / s.regionRows, across = s.mappingColumns / s.regionColumns;
    EXPECT_EQ(down * across, s.regions);
    // Each region adds a border one module wide on both sides: 32x32 has two regions of 14 each
    // way, and 28 + 2 x 2 = 32.
    EXPECT_EQ(s.symbolRows, s.mappingRows + 2 * down);
    EXPECT_EQ(s.symbolColumns, s.mappingColumns + 2 * across);
    if (s.rectangular) {
      EXPECT_EQ(down, 1);
      EXPECT_TRUE(s.regions == 1 || s.regions == 2);
    } else {
      EXPECT_EQ(down, across);
      EXPECT_TRUE(s.regions == 1 || s.regions == 4 || s.regions == 16 || s.regions == 36);
    }
    EXPECT_EQ(s.eccCodewords, s.blocks * s.eccPerBlock);
    // dataPerBlock is the length of the longest block, and the total may fall short of full blocks
    // by less than one codeword per block. The largest square has 10 blocks of up to 156, so 1560,
    // and holds 1558.
    EXPECT_LE(s.dataCodewords, s.blocks * s.dataPerBlock);
    EXPECT_GT(s.dataCodewords, s.blocks * (s.dataPerBlock - 1));
    const int area = s.mappingRows * s.mappingColumns;
    EXPECT_EQ((s.dataCodewords + s.eccCodewords) * 8, LeavesFixedCorner(s) ? area - 4 : area);
    // Capacity climbs strictly within a shape and starts again at the first rectangular size,
    // where 5 follows 1558.
    if (i > 0 && i != kFirstRectangular) {
      EXPECT_GT(s.dataCodewords, kSizes[i - 1].dataCodewords);
    }
  }
}

TEST(DataMatrixTables, CapacitiesAndBlocks) {
  const int square[] = {3,   5,   8,   12,  18,  22,  30,  36,  44,  62,  86,   114,
                        144, 174, 204, 280, 368, 456, 576, 696, 816, 1050, 1304, 1558};
  const int rectangular[] = {5, 10, 16, 22, 32, 49};
  for (int i = 0; i < kFirstRectangular; ++i) EXPECT_EQ(kSizes[i].dataCodewords, square[i]);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(kSizes[kFirstRectangular + i].dataCodewords, rectangular[i]);
  EXPECT_EQ(kSizes[14].blocks, 2);
  EXPECT_EQ(kSizes[15].blocks, 2);
  EXPECT_EQ(kSizes[kLargestSquare].blocks, 10);
  EXPECT_EQ(kSizes[kLargestSquare].dataPerBlock, 156);
  EXPECT_EQ(kSizes[0].eccCodewords, 5);
  EXPECT_EQ(kSizes[kLargestRectangular].symbolRows, 16);
  EXPECT_EQ(kSizes[kLargestRectangular].symbolColumns, 48);
}

TEST(DataMatrixTables, GaloisFieldTables) {
  std::set<int> seen;
  for (int i = 0; i < 255; ++i) {
    int next = kAntilog[i] << 1;
    // Doubling past eight bits is brought back by the field polynomial 301: 128 doubles to 256,
    // and 256 ^ 301 = 45.
    if (next & 0x100) next ^= 301;
    EXPECT_EQ(kAntilog[i + 1], i + 1 == 255 ? 1 : next);
    EXPECT_EQ(kLog[kAntilog[i]], i);
    seen.insert(kAntilog[i]);
  }
  // 255 distinct values without 0 mean that the powers of 2 reach each non-zero byte once, so the
  // logarithm is defined for all of them.
  EXPECT_EQ(seen.size(), 255u);
  EXPECT_EQ(seen.count(0), 0u);
}

TEST(DataMatrixTables, GeneratorPolynomialsHaveTheirRoots) {
  std::set<int> used;
  for (const auto& s : kSizes) used.insert(s.eccPerBlock);
  std::set<int> lengths;
  for (const auto& g : kGenerators) {
    lengths.insert(g.length);
    // g(x) = x^n + c[0] x^(n-1) + ... + c[n-1] vanishes at 2^1 ... 2^n.
    for (int j = 1; j <= g.length; ++j) {
      const int root = kAntilog[j];
      int value = 1;
      // Horner's rule; value starts at 1 for the leading coefficient that the table leaves out.
      for (int k = 0; k < g.length; ++k) value = GfMultiply(value, root) ^ g.coefficients[k];
      EXPECT_EQ(value, 0) << "length " << g.length << " root 2^" << j;
    }
  }
  // Comparing sets catches a generator that no size uses as well as a size without a generator.
  EXPECT_EQ(lengths, used);
}

TEST(DataMatrixTables, ShapesHaveEightDistinctModules) {
  for (int shape = 0; shape < kShapeCount; ++shape) {
    std::set<std::pair<int, int>> positions;
    for (const auto& m : kShapes[shape].bits) {
      // Sweep position 50, 100 rows and 200 columns keep the bases far apart, so modules with
      // small offsets from different bases cannot fall together by chance.
      auto resolve = [](const ShapeCoordinate& c, int rel) {
        return (c.base == kRel ? rel : c.base == kRows ? 100 : c.base == kCols ? 200 : 0) + c.offset;
      };
      positions.insert({resolve(m.row, 50), resolve(m.column, 50)});
    }
    EXPECT_EQ(positions.size(), 8u) << shape;
  }
}

// Every codeword of a size owns exactly eight modules and together they cover the mapping matrix,
// all but the fixed corner of the sizes that leave it.
TEST(DataMatrixTables, PlacementCoversEveryMappingMatrixOnce) {
  for (int i = 0; i < kSizeCount; ++i) {
    const DataMatrixSize& s = kSizes[i];
    const int total = s.dataCodewords + s.eccCodewords;
    const size_t area = static_cast<size_t>(s.mappingRows) * static_cast<size_t>(s.mappingColumns);
    std::vector<int> owner(area, -1);
    bool eachEight = true;
    for (int k = 0; k < total; ++k) {
      // With one codeword all ones and the rest zero, the dark modules are the ones that codeword
      // owns. Repeating this for each codeword fills owner, and a module claimed twice or a count
      // other than eight clears eachEight.
      std::string cw(static_cast<size_t>(total), '\0');
      cw[static_cast<size_t>(k)] = static_cast<char>(0xFF);
      const auto m = PlaceCodewords(cw, s.mappingRows, s.mappingColumns);
      int dark = 0;
      for (size_t p = 0; p < area; ++p)
        if (m[p] == kModuleDark) {
          ++dark;
          if (owner[p] != -1) eachEight = false;
          owner[p] = k;
        }
      if (dark != 8) eachEight = false;
    }
    EXPECT_TRUE(eachEight) << i;
    // The fixed corner is never claimed, as its cells do not hold kModuleDark, so it shows up as
    // four unowned modules.
    const size_t unowned = static_cast<size_t>(std::count(owner.begin(), owner.end(), -1));
    EXPECT_EQ(unowned, LeavesFixedCorner(s) ? 4u : 0u) << i;
  }
}

}  // namespace
}  // namespace zt::datamatrix
