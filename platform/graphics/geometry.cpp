/*
 * Composes and applies 2D affine transforms for row vectors. Translate, Scale and Rotate build an
 * elementary matrix and pass it to Multiply, which alone decides on which side of the current one
 * it goes. Invert writes its result back only after the determinant has passed its test.
 */
#include "platform/graphics/geometry.h"

#include <cmath>
#include <numbers>

namespace zt {

Matrix operator*(const Matrix& a, const Matrix& b) {
  return Matrix(a.m11 * b.m11 + a.m12 * b.m21, a.m11 * b.m12 + a.m12 * b.m22,
                a.m21 * b.m11 + a.m22 * b.m21, a.m21 * b.m12 + a.m22 * b.m22,
                a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy);
}

// On top of a scale by 2, a translation of 10 takes x = 1 to (1 + 10) * 2 = 22 when prepended and
// to 1 * 2 + 10 = 12 when appended.
void Matrix::Multiply(const Matrix& other, MatrixOrder order) {
  *this = order == MatrixOrder::Prepend ? other * *this : *this * other;
}

void Matrix::Translate(double x, double y, MatrixOrder order) { Multiply(Matrix(1, 0, 0, 1, x, y), order); }

void Matrix::Scale(double sx, double sy, MatrixOrder order) { Multiply(Matrix(sx, 0, 0, sy, 0, 0), order); }

void Matrix::Rotate(double degrees, MatrixOrder order) {
  double r = degrees * std::numbers::pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  // Exact quarter turns keep bars on whole device pixels.
  if (std::fmod(degrees, 90.0) == 0.0) {
    // In doubles the cosine of 90 degrees comes out near 6e-17, not 0, which would leave a slight
    // skew.
    c = std::round(c);
    s = std::round(s);
  }
  Multiply(Matrix(c, s, -s, c, 0, 0), order);
}

// The three steps are gathered in a matrix of their own, so they stay together whichever side
// order puts them on.
void Matrix::RotateAt(double degrees, PointF center, MatrixOrder order) {
  Matrix m;
  m.Translate(-center.X, -center.Y, MatrixOrder::Append);
  m.Rotate(degrees, MatrixOrder::Append);
  m.Translate(center.X, center.Y, MatrixOrder::Append);
  Multiply(m, order);
}

bool Matrix::Invert() {
  double det = m11 * m22 - m12 * m21;
  if (det == 0.0 || !std::isfinite(det)) return false;
  Matrix inv(m22 / det, -m12 / det, -m21 / det, m11 / det, (m21 * dy - m22 * dx) / det, (m12 * dx - m11 * dy) / det);
  *this = inv;
  return true;
}

bool Matrix::IsIdentity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }

PointF Matrix::Transform(PointF p) const {
  return PointF{static_cast<float>(m11 * p.X + m21 * p.Y + dx), static_cast<float>(m12 * p.X + m22 * p.Y + dy)};
}

PointF Matrix::TransformVector(PointF v) const {
  return PointF{static_cast<float>(m11 * v.X + m21 * v.Y), static_cast<float>(m12 * v.X + m22 * v.Y)};
}

}  // namespace zt
