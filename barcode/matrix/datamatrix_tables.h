// Constant tables of Data Matrix ECC 200: symbol sizes, GF(256) arithmetic, Reed-Solomon generator
// polynomials and the module placement shapes.
#pragma once

#include <cstdint>

namespace zt::datamatrix {

// One symbol size, in the order of the size records the encoder keeps.
struct DataMatrixSize {
  int symbolRows;
  int symbolColumns;
  int regionRows;
  int regionColumns;
  int mappingRows;
  int mappingColumns;
  int regions;
  int dataCodewords;
  int eccCodewords;
  int dataPerBlock;
  int eccPerBlock;
  int blocks;
  int rectangular;
};

constexpr int kSizeCount = 30;
constexpr int kFirstRectangular = 24;  // indices 0-23 are square, 24-29 rectangular
constexpr int kLargestSquare = 23;
constexpr int kLargestRectangular = 29;
extern const DataMatrixSize kSizes[kSizeCount];

// GF(256): kAntilog[i] = 2^i, kLog[kAntilog[i]] = i (kLog[0] unused).
extern const uint16_t kAntilog[256];
extern const uint16_t kLog[256];
constexpr int kFieldSize = 255;

struct GeneratorPolynomial {
  int length;                   // number of error-correction codewords
  const uint8_t* coefficients;  // x^(length-1) down to x^0, leading 1 left out
};
constexpr int kGeneratorCount = 16;
extern const GeneratorPolynomial kGenerators[kGeneratorCount];

// A module position of a placement shape: each coordinate is a base plus an offset.
enum ShapeBase { kZero, kRel, kRows, kCols };  // kRel: the sweep position's row or column
struct ShapeCoordinate {
  ShapeBase base;
  int offset;
};
struct ShapeModule {
  ShapeCoordinate row;
  ShapeCoordinate column;
};
struct PlacementShape {
  ShapeModule bits[8];  // bit 1 (most significant) first
};
enum ShapeIndex { kUtah, kCorner1, kCorner2, kCorner3, kCorner4, kShapeCount };
extern const PlacementShape kShapes[kShapeCount];

}  // namespace zt::datamatrix
