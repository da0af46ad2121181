// A drawing kept as cairo recorded it, to be shown again without being made again: the design view keeps one for
// each object until the object or the view changes. It paints what the drawing painted, laid over the target as
// one picture, on a graphics that stands as the one it was recorded against did, shifted by whole device pixels
// at most (a scroll, a smaller part of the window repainted).
#pragma once

#include <functional>
#include <string>

#include "platform/graphics/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace zt {

class Graphics;

class RecordedDrawing {
 public:
  RecordedDrawing() = default;
  RecordedDrawing(RecordedDrawing&& other) noexcept;
  RecordedDrawing& operator=(RecordedDrawing&& other) noexcept;
  RecordedDrawing(const RecordedDrawing&) = delete;
  RecordedDrawing& operator=(const RecordedDrawing&) = delete;
  ~RecordedDrawing();

  // Records what draw draws on a graphics that stands as like stands now (resolution, page unit and scale,
  // transforms, modes, the font options of its surface), without its clip; nothing is painted on like.
  static RecordedDrawing Record(const Graphics& like, const std::function<void(Graphics&)>& draw);

  // Paints the drawing on target, under its clip. False, with nothing painted, when target does not stand as the
  // graphics it was recorded against did, but for a shift of whole device pixels.
  bool PaintOn(Graphics& target) const;

  // How a graphics stands, but for whole device pixels of shift: drawings recorded against graphics of the same
  // form paint on each other's. Part of the design view's key of a kept drawing.
  static std::string FormOf(const Graphics& graphics);

  bool Empty() const { return m_surface == nullptr; }

 private:
  cairo_surface_t* m_surface = nullptr;
  std::string m_form;
  Matrix m_full, m_world;  // of the graphics it was recorded against
};

}  // namespace zt
