// Points, sizes, rectangles and the affine matrix of the drawing layer.
#pragma once

#include <cstdint>

namespace zt {

struct PointF {
  float X = 0;
  float Y = 0;
};

struct SizeF {
  float Width = 0;
  float Height = 0;
};

// Origin and size, as the drawing calls take them.
struct RectF {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  float GetLeft() const { return X; }
  float GetTop() const { return Y; }
  float GetRight() const { return X + Width; }
  float GetBottom() const { return Y + Height; }
};

// Edges, as the window system's rectangle keeps them (label objects and barcode bounds).
struct RectL {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const RectL&) const = default;
};

enum class MatrixOrder { Prepend = 0, Append = 1 };

// Affine transform with the row-vector convention of the GDI+ matrix:
// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
// "Prepend" applies the new operation before the existing transform (in the local space).
class Matrix {
 public:
  Matrix() = default;
  Matrix(double m11, double m12, double m21, double m22, double dx, double dy)
      : m11(m11), m12(m12), m21(m21), m22(m22), dx(dx), dy(dy) {}

  void Reset() { *this = Matrix(); }
  void Multiply(const Matrix& other, MatrixOrder order = MatrixOrder::Prepend);
  void Translate(double x, double y, MatrixOrder order = MatrixOrder::Prepend);
  void Scale(double sx, double sy, MatrixOrder order = MatrixOrder::Prepend);
  // Degrees; positive turns the x axis toward the y axis.
  void Rotate(double degrees, MatrixOrder order = MatrixOrder::Prepend);
  void RotateAt(double degrees, PointF center, MatrixOrder order = MatrixOrder::Prepend);
  // False (and unchanged) when the matrix is singular.
  bool Invert();
  bool IsIdentity() const;
  PointF Transform(PointF p) const;
  // The vector part only (no translation).
  PointF TransformVector(PointF v) const;

  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// Product a then b: a point is transformed by a first.
Matrix operator*(const Matrix& a, const Matrix& b);

}  // namespace zt
