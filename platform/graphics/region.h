// Regions of the drawing layer: a first shape combined with later shapes by intersection, union and
// exclusion, in world coordinates, filled or used as a clip on any Graphics.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/graphics.h"

namespace zt {

class Region {
 public:
  // The empty region.
  Region() = default;
  explicit Region(const GraphicsPath& path);

  void Intersect(const GraphicsPath& path);
  void Union(const GraphicsPath& path);
  void Exclude(const GraphicsPath& path);
  void Translate(float dx, float dy);

  bool IsEmpty() const { return m_steps.empty(); }

  enum class Op { Replace, Intersect, Union, Exclude };
  struct Step {
    Op op;
    GraphicsPath path;
  };
  const std::vector<Step>& GetSteps() const { return m_steps; }
  PointF GetOffset() const { return {m_dx, m_dy}; }

 private:
  std::vector<Step> m_steps;
  float m_dx = 0, m_dy = 0;
};

// Narrows the graphics' clip to the region (a clip Restore or ResetClip undoes). A region of one shape clips
// along its outline; a combined region clips to the device pixels it covers, finer on PDF and PostScript pages.
void IntersectClipRegion(Graphics& graphics, const Region& region);
// The same clip, applied only to the drawings that could reach past the rectangles given (in the current world
// space, known to lie inside the region): a PDF writes a curved clip again before every drawing it cuts.
// Rectangles that the current transform turns, or a region of more than one shape, clip as above.
void IntersectClipRegionWhereNeeded(Graphics& graphics, const Region& region, std::span<const RectF> inside);
// What IntersectClipRegionWhereNeeded made of a region in device space, kept for the graphics' transform of the
// time: the labels of a sheet at one cell set their shape's clip as the first of them made it.
struct DeviceClip {
  std::array<double, 6> ctm{};
  std::shared_ptr<const cairo_path_t> path;  // null: the region clips as IntersectClipRegion clips
  bool winding = true;
  std::vector<Graphics::DeviceBox> inside;
};
// As IntersectClipRegionWhereNeeded, with the device clip kept: made when kept holds none for the current
// transform, else set as kept holds it. The region and inside rectangles must be those kept was made of.
void IntersectClipRegionWhereNeeded(Graphics& graphics, const Region& region, std::span<const RectF> inside,
                                    std::vector<DeviceClip>& kept);
void FillRegion(Graphics& graphics, const Brush& brush, const Region& region);
// The bounding box of the graphics' clip in device units, relative to the context the graphics was made on.
RectF DeviceClipBox(Graphics& graphics);

}  // namespace zt
