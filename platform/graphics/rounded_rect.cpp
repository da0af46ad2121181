/*
 * Works out the outline of a rounded rectangle as four lines and four corner boxes, then either
 * appends it to a path or strokes it piece by piece. Both functions take line i and then arc i,
 * clockwise from the top edge, so that arc i leads from line i to the next line.
 */
#include "platform/graphics/rounded_rect.h"

#include <cstdlib>

namespace zt {

namespace {

struct RoundedRectSides {
  PointF lines[4][2];
  RectF arcs[4];
};

RoundedRectSides Sides(int l, int t, int r, int b, int cw, int ch) {
  // Corner sizes are whole ellipse extents, so a line stops half of one short of each corner: left
  // 10, right 110 and width 20 give a top line from 20 to 100.
  const int hw = cw / 2, hh = ch / 2;
  RoundedRectSides s{};
  s.lines[0][0] = {float(l + hw), float(t)};
  s.lines[0][1] = {float(r - hw), float(t)};
  s.arcs[0] = {float(r - cw), float(t), float(cw), float(ch)};
  s.lines[1][0] = {float(r), float(t + hh)};
  s.lines[1][1] = {float(r), float(b - hh)};
  s.arcs[1] = {float(r - cw), float(b - ch), float(cw), float(ch)};
  s.lines[2][0] = {float(r - hw), float(b)};
  s.lines[2][1] = {float(l + hw), float(b)};
  s.arcs[2] = {float(l), float(b - ch), float(cw), float(ch)};
  s.lines[3][0] = {float(l), float(b - hh)};
  s.lines[3][1] = {float(l), float(t + hh)};
  s.arcs[3] = {float(l), float(t), float(cw), float(ch)};
  return s;
}

// Degrees, clockwise from the right: 270 is the top of the top right ellipse.
constexpr float kArcStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};

}  // namespace

void AddRoundedRectToPath(GraphicsPath& path, int left, int top, int right, int bottom, int cornerWidth,
                          int cornerHeight) {
  const RoundedRectSides s = Sides(left, top, right, bottom, cornerWidth, std::abs(cornerHeight));
  for (int i = 0; i < 4; ++i) {
    path.AddLine(s.lines[i][0], s.lines[i][1]);
    path.AddArc(s.arcs[i], kArcStart[i], 90.0f);
  }
}

void DrawRoundedRect(Graphics& graphics, const Pen& pen, int left, int top, int right, int bottom, int cornerWidth,
                     int cornerHeight) {
  const RoundedRectSides s = Sides(left, top, right, bottom, cornerWidth, cornerHeight);
  for (int i = 0; i < 4; ++i) {
    graphics.DrawLine(pen, s.lines[i][0], s.lines[i][1]);
    graphics.DrawArc(pen, s.arcs[i], kArcStart[i], 90.0f);
  }
}

}  // namespace zt
