// A drawing that lands on no page and says where its ink fell: how far a drawing reaches, with the fonts and
// rules of a real one, before there is a page to draw it on.
#pragma once

#include <memory>
#include <optional>

#include "platform/graphics/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace zt {

class Graphics;

class InkBounds {
 public:
  // The graphics' world is twips, y up, as a label places its objects.
  InkBounds();
  ~InkBounds();
  InkBounds(const InkBounds&) = delete;
  InkBounds& operator=(const InkBounds&) = delete;

  // Until Finish.
  Graphics& graphics() { return *m_graphics; }
  // The box of all ink drawn (twips, y up: Y is the lowest edge, Height runs upwards); nothing when nothing was
  // drawn. The graphics ends here.
  std::optional<RectF> Finish();

 private:
  cairo_surface_t* m_surface;
  std::unique_ptr<Graphics> m_graphics;
};

}  // namespace zt
