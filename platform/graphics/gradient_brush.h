// Gradient fills: a linear gradient over a rectangle (horizontal, vertical or along either diagonal) with a
// blend, and a path gradient from a centre colour out to four corners. They fill paths through the
// Graphics' own cairo context, so every target (image, PDF, screen) gets vectors.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/graphics.h"

typedef struct _cairo_pattern cairo_pattern_t;

namespace zt {

class GradientBrush {
 public:
  virtual ~GradientBrush() = default;
  // A new cairo pattern in world coordinates; null when the brush covers nothing.
  virtual cairo_pattern_t* CreatePattern() const = 0;
};

enum class LinearGradientMode { Horizontal = 0, Vertical = 1, ForwardDiagonal = 2, BackwardDiagonal = 3 };

class LinearGradientBrush final : public GradientBrush {
 public:
  // Horizontal runs from the rectangle's left edge to its right, vertical from its top (smallest y) to its
  // bottom, the forward diagonal from (x, y) to the opposite corner, the backward one from (x + w, y) to (x, y + h).
  LinearGradientBrush(const RectF& rect, Color first, Color second, LinearGradientMode mode);

  // Blend factors (0 the first colour, 1 the second) at ascending positions from 0 to 1. Positions outside
  // 0 to 1 are taken as the nearest end.
  void SetBlend(const std::vector<float>& factors, const std::vector<float>& positions);
  // The first colour at both ends rising to `scale` of the way to the second at `focus`, along the bell of a
  // normal distribution.
  void SetBlendBellShape(float focus, float scale = 1.0f);
  // The colour at a position from 0 to 1 along the gradient.
  Color ColorAt(float position) const;

  cairo_pattern_t* CreatePattern() const override;

 private:
  RectF m_rect;
  Color m_first;
  Color m_second;
  LinearGradientMode m_mode;
  std::vector<float> m_factors{0.0f, 1.0f};
  std::vector<float> m_positions{0.0f, 1.0f};
};

// Colours run linearly from the centre (the mean of the corners) to the boundary of the four-cornered figure;
// nothing is painted outside it.
class PathGradientBrush final : public GradientBrush {
 public:
  PathGradientBrush(const PointF (&corners)[4], Color centre, Color surround);
  PointF GetCentre() const;
  cairo_pattern_t* CreatePattern() const override;

 private:
  PointF m_corners[4];
  Color m_centre;
  Color m_surround;
};

// Fills the path (with its fill mode) with the gradient.
void FillPathWithGradient(Graphics& graphics, const GradientBrush& brush, const GraphicsPath& path);

}  // namespace zt
