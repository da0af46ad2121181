// A drawing laid out on a graphics but not yet painted (Graphics::BeginPlacing): every fill and text where the
// drawing puts it, with the box its ink covers as that graphics measures it. What a check reads of it is what
// Graphics::Paint later paints, so the two cannot disagree.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/graphics.h"

namespace zt {

class PlacedDrawing {
 public:
  // What ink is: the fills (bars, modules, dots) and the texts.
  enum class Ink { Fills, Texts };
  // Device space of the graphics that placed it (Graphics::WorldToDevice): x1, y1, x2, y2.
  using Box = std::array<double, 4>;

  PlacedDrawing() = default;
  PlacedDrawing(PlacedDrawing&&) noexcept = default;
  PlacedDrawing& operator=(PlacedDrawing&&) noexcept = default;
  PlacedDrawing(const PlacedDrawing&) = delete;
  PlacedDrawing& operator=(const PlacedDrawing&) = delete;

  // The box all ink of that kind covers; nothing when none was placed.
  const std::optional<Box>& InkOf(Ink kind) const { return kind == Ink::Fills ? m_fills : m_texts; }
  bool Empty() const { return m_ops.empty(); }
  // Whether it was placed on that graphics, the only one it can be painted on.
  bool PlacedOn(const Graphics& graphics) const { return m_on != 0 && m_on == graphics.Identity(); }

 private:
  friend class Graphics;
  // Call: a drawing kept whole (a laid-out text, a stroke) that paints itself again with what it holds.
  // Bars: the solid rectangles of one colour filled in a row between BeginBars and EndBars, one fill.
  enum class Kind { Rectangle, Path, Cells, Call, Bars, BeginBars, EndBars, BarInset };
  struct Op {
    Op(Kind k, const Matrix& w, SmoothingMode s = SmoothingMode::Default) : kind(k), world(w), smoothing(s) {}
    Kind kind;
    Matrix world;
    SmoothingMode smoothing = SmoothingMode::Default;
    std::unique_ptr<Brush> brush;
    RectF rect{};  // a rectangle, a cell
    float inset = 0.0f;
    std::unique_ptr<GraphicsPath> path;
    int columns = 0, rows = 0;
    std::vector<uint32_t> words;
    Color color;               // of bars
    std::vector<RectF> rects;  // bars, as they were filled
    std::function<void(Graphics&)> paint;
  };
  void Add(Op op, Ink ink, const std::optional<Box>& box);
  void AddMark(Kind kind, const Matrix& world, float inset = 0.0f);

  uint64_t m_on = 0;  // Graphics::Identity
  std::vector<Op> m_ops;
  std::optional<Box> m_fills, m_texts;
};

// A graphics in twips, y up from the world's zero, at 1440 device units an inch, for drawings that are placed and
// never painted: what the design screen and the Data page judge before there is a page.
std::unique_ptr<Graphics> TwipsPlacingGraphics();

}  // namespace zt
