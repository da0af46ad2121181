/*
 * Records drawing calls instead of painting them, and paints the record later. Between
 * BeginPlacing and EndPlacing the Place methods turn a fill, a text or a stroke into an op that
 * keeps the world matrix and smoothing in force, and they widen one of two device boxes, fills or
 * texts, by its ink. EndPlacing hands the record to the caller, and Paint plays the ops back in
 * order on the graphics that placed them, then restores that graphics' transform, smoothing and
 * bar inset.
 */
#include "platform/graphics/placed_drawing.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/graphics/colour_glyphs.h"
#include "platform/graphics/graphics_internal.h"

namespace zt {

namespace {

// Compared exactly, with no tolerance: a near match counts as a change, which costs no more than
// another SetTransform, another Bars op or another box.
bool SameMatrix(const Matrix& a, const Matrix& b) {
  return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx && a.dy == b.dy;
}

void Widen(std::optional<PlacedDrawing::Box>& all, const PlacedDrawing::Box& box) {
  // The first box is taken as it is; starting from a box of zeros would pull the device origin
  // into the result.
  if (!all) {
    all = box;
    return;
  }
  (*all)[0] = std::min((*all)[0], box[0]);
  (*all)[1] = std::min((*all)[1], box[1]);
  (*all)[2] = std::max((*all)[2], box[2]);
  (*all)[3] = std::max((*all)[3], box[3]);
}

}  // namespace

void PlacedDrawing::Add(Op op, Ink ink, const std::optional<Box>& box) {
  // An op without a box is still kept for painting, it only leaves the ink boxes as they were.
  if (box) Widen(ink == Ink::Fills ? m_fills : m_texts, *box);
  m_ops.push_back(std::move(op));
}

void PlacedDrawing::AddMark(Kind kind, const Matrix& world, float inset) {
  Op op(kind, world);
  op.inset = inset;
  // A mark has no ink, but its position among the fills counts when Paint replays the list.
  m_ops.push_back(std::move(op));
}

namespace {

// The device box of the corners (x1, y1) to (x2, y2) under m.
std::array<double, 4> CornersBox(const Matrix& m, float x1, float y1, float x2, float y2) {
  double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  bool first = true;
  // Under a turn any of the four corners can be the outermost: a square of side 10 turned by 45
  // degrees has a box about 14.1 wide.
  for (const PointF corner : {PointF{x1, y1}, PointF{x2, y1}, PointF{x1, y2}, PointF{x2, y2}}) {
    const PointF p = m.Transform(corner);
    bx1 = first ? p.X : std::min(bx1, double(p.X));
    by1 = first ? p.Y : std::min(by1, double(p.Y));
    bx2 = first ? p.X : std::max(bx2, double(p.X));
    by2 = first ? p.Y : std::max(by2, double(p.Y));
    first = false;
  }
  return {bx1, by1, bx2, by2};
}

// Each device coordinate follows one world coordinate alone (no turn, or a quarter turn): the device box of
// boxes is the box of their world box's corners, to the last bit.
bool KeepsBoxesUpright(const Matrix& m) { return (m.m12 == 0 && m.m21 == 0) || (m.m11 == 0 && m.m22 == 0); }

}  // namespace

std::array<double, 4> Graphics::DeviceBoxOf(const RectF& rect) const {
  return CornersBox(ToDevice(), rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height);
}

void Graphics::BeginPlacing() {
  // Comes before m_placing is set, since bars batched so far belong to what is being painted, not
  // to the new record.
  FlushBars();
  m_placing = std::make_unique<PlacedDrawing>();
  // Ties the record to this graphics; PlacedOn compares it before Paint draws.
  m_placing->m_on = m_identity;
  m_placedBarsDepth = 0;
  m_pendingBars.reset();
}

PlacedDrawing Graphics::EndPlacing() {
  PlacedDrawing placed;
  // Without a BeginPlacing the result is an empty drawing whose m_on is 0, and Paint refuses it.
  if (m_placing) {
    // The last run of bars is still waiting for its box here, and would be missing from the fills
    // if the record were moved out first.
    WidenByPendingBars();
    placed = std::move(*m_placing);
  }
  m_placing.reset();
  return placed;
}

// Maps the world box gathered from a run of bars to the device once, instead of transforming the
// corners of each bar.
void Graphics::WidenByPendingBars() {
  if (!m_pendingBars) return;
  const PendingBars& p = *m_pendingBars;
  Widen(m_placing->m_fills, CornersBox(p.toDevice, p.x1, p.y1, p.x2, p.y2));
  m_pendingBars.reset();
}

void Graphics::PlaceRectangle(const Brush& brush, const RectF& rect) {
  RectF r = rect;
  // A negative size runs the other way: X 50 with Width -10 becomes X 40 with Width 10. The turned
  // copy serves to measure; the op keeps the rectangle as given.
  if (r.Width < 0) r.X += r.Width, r.Width = -r.Width;
  if (r.Height < 0) r.Y += r.Height, r.Height = -r.Height;
  // Written as a negation so that a NaN size is dropped along with a zero one.
  if (!(r.Width > 0) || !(r.Height > 0)) return;
  if (m_placedBarsDepth > 0 && brush.GetType() == Brush::Type::Solid) {
    // A symbol's bars: one fill of their colour, painted through the bar batch as a drawing fills them.
    const Color color = static_cast<const SolidBrush&>(brush).GetColor();
    std::vector<PlacedDrawing::Op>& ops = m_placing->m_ops;
    // A bar joins the last op only if colour, matrix and smoothing agree; anything recorded in
    // between starts a new op, which keeps the painting order. Twenty black bars followed by ten
    // blue ones make two ops.
    if (ops.empty() || ops.back().kind != PlacedDrawing::Kind::Bars || !(ops.back().color == color) ||
        !SameMatrix(ops.back().world, m_world) || ops.back().smoothing != m_smoothing) {
      PlacedDrawing::Op bars(PlacedDrawing::Kind::Bars, m_world, m_smoothing);
      bars.color = color;
      // Added without a box, since the ink of the bars is counted below.
      m_placing->Add(std::move(bars), PlacedDrawing::Ink::Fills, std::nullopt);
    }
    m_placing->m_ops.back().rects.push_back(rect);
    const Matrix& toDevice = ToDevice();
    const float x2 = r.X + r.Width, y2 = r.Y + r.Height;
    // The box of several turned bars taken together can be larger than their own boxes joined, and
    // an edge that is not finite would spoil the running minimum and maximum, so such a bar is
    // measured by itself.
    if (!KeepsBoxesUpright(toDevice) || !std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(x2) ||
        !std::isfinite(y2)) {
      Widen(m_placing->m_fills, DeviceBoxOf(r));
      return;
    }
    // The pending box is in world units of one matrix, so it is settled before bars under another
    // matrix are gathered.
    if (m_pendingBars && !SameMatrix(m_pendingBars->toDevice, toDevice)) WidenByPendingBars();
    if (!m_pendingBars) {
      m_pendingBars = PendingBars{r.X, r.Y, x2, y2, toDevice};
    } else {
      PendingBars& p = *m_pendingBars;
      // A bar from 80 to 83 followed by one from 89 to 93 leaves a pending box from 80 to 93.
      p.x1 = std::min(p.x1, r.X), p.y1 = std::min(p.y1, r.Y), p.x2 = std::max(p.x2, x2), p.y2 = std::max(p.y2, y2);
    }
    return;
  }
  PlacedDrawing::Op op(PlacedDrawing::Kind::Rectangle, m_world, m_smoothing);
  // The record outlives this call and the caller's brush may not, so the op owns a clone.
  op.brush = brush.Clone();
  op.rect = rect;
  m_placing->Add(std::move(op), PlacedDrawing::Ink::Fills, DeviceBoxOf(r));
}

void Graphics::PlacePath(const Brush& brush, const GraphicsPath& path) {
  cairo_new_path(m_cr);
  AppendPath(path);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The extents ignore the clip and the surface's size, so a path that runs off the page is
  // measured whole.
  cairo_fill_extents(m_cr, &x1, &y1, &x2, &y2);
  // The path is dropped again, or the next drawing on this context would start with it.
  cairo_new_path(m_cr);
  std::optional<PlacedDrawing::Box> box;
  if (x2 > x1 && y2 > y1) box = DeviceBoxOf(RectF{float(x1), float(y1), float(x2 - x1), float(y2 - y1)});
  PlacedDrawing::Op op(PlacedDrawing::Kind::Path, m_world, m_smoothing);
  op.brush = brush.Clone();
  op.path = std::make_unique<GraphicsPath>(path);
  m_placing->Add(std::move(op), PlacedDrawing::Ink::Fills, box);
}

// Each row starts on a new 32-bit word, with column 0 in the lowest bit: 40 columns take 71 / 32 =
// 2 words a row, and column 35 is bit 3 of the second.
void Graphics::PlaceCells(const Brush& brush, const RectF& cell, int columns, int rows,
                          std::span<const uint32_t> words) {
  // The box of the set cells only: a symbol's quiet rows and columns carry no ink.
  const size_t wordsPerRow = size_t(columns + 31) / 32;
  // The bounds start inside out, so the first set cell fixes all four, and right stays -1 when no
  // cell is set.
  int left = columns, right = -1, top = rows, bottom = -1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if ((words[size_t(r) * wordsPerRow + size_t(c) / 32] >> (c % 32)) & 1u) {
        left = std::min(left, c), right = std::max(right, c);
        top = std::min(top, r), bottom = std::max(bottom, r);
      }
  std::optional<PlacedDrawing::Box> box;
  // Both end cells count: set columns 4 to 24 are 21 cells wide. A negative cell size is fine, as
  // the device box sorts its corners.
  if (right >= 0 && cell.Width != 0 && cell.Height != 0)
    box = DeviceBoxOf(RectF{cell.X + float(left) * cell.Width, cell.Y + float(top) * cell.Height,
                            float(right - left + 1) * cell.Width, float(bottom - top + 1) * cell.Height});
  PlacedDrawing::Op op(PlacedDrawing::Kind::Cells, m_world, m_smoothing);
  op.brush = brush.Clone();
  op.rect = cell;
  op.columns = columns;
  op.rows = rows;
  // The span has to hold at least wordsPerRow times rows words; what lies beyond is not copied.
  op.words.assign(words.begin(), words.begin() + ptrdiff_t(wordsPerRow * size_t(rows)));
  m_placing->Add(std::move(op), PlacedDrawing::Ink::Fills, box);
}

void Graphics::PlaceText(const std::string& utf8, const Font& font, const RectF& layout, bool hasBox,
                         const StringFormat* format, const Brush& brush) {
  // Laid out in a layout of its own, which the painting shows as it is: the text is not laid out again.
  const bool rightToLeft = format && (format->GetFormatFlags() & StringFormatFlagsDirectionRightToLeft) != 0;
  const TextContext& shared = rightToLeft ? SharedRtlTextContext() : SharedTextContext();
  // Shared ownership lets the paint function be copied, as std::function demands, and keeps the
  // layout alive as long as the record.
  const std::shared_ptr<PangoLayout> kept(shared.NewLayout(rightToLeft), [](PangoLayout* l) { g_object_unref(l); });
  RectF ink{};
  TextSpot spot;
  // This call measures: it lays the text out in kept, gives its ink, and notes in spot where
  // ShowLaidOutText has to put it.
  LayoutText(utf8, font, layout, hasBox, format, false, nullptr, &ink, kept.get(), &spot);
  if (!spot.laidOut) return;
  std::optional<PlacedDrawing::Box> box;
  // A text without ink, such as spaces, is still recorded but leaves the box alone.
  if (ink.Width > 0 && ink.Height > 0) box = DeviceBoxOf(ink);
  PlacedDrawing::Op op(PlacedDrawing::Kind::Call, m_world, m_smoothing);
  op.paint = [kept, spot, fill = std::shared_ptr<const Brush>(brush.Clone())](Graphics& g) {
    g.ShowLaidOutText(kept.get(), spot, *fill);
  };
  m_placing->Add(std::move(op), PlacedDrawing::Ink::Texts, box);
}

void Graphics::PlaceStroke(const Pen& pen, const std::function<void()>& outline,
                           std::function<void(Graphics&)> paint) {
  // The save and restore keep the pen's settings from reaching later drawings. cairo does not save
  // the path with them, so it is cleared by hand.
  cairo_save(m_cr);
  cairo_new_path(m_cr);
  outline();
  SetPen(pen);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_stroke_extents(m_cr, &x1, &y1, &x2, &y2);
  cairo_new_path(m_cr);
  cairo_restore(m_cr);
  std::optional<PlacedDrawing::Box> box;
  if (x2 > x1 && y2 > y1) box = DeviceBoxOf(RectF{float(x1), float(y1), float(x2 - x1), float(y2 - y1)});
  PlacedDrawing::Op op(PlacedDrawing::Kind::Call, m_world, m_smoothing);
  op.paint = std::move(paint);
  m_placing->Add(std::move(op), PlacedDrawing::Ink::Fills, box);
}

namespace {

std::shared_ptr<PangoLayout> KeptLayout(PangoLayout* layout) {
  // Takes a reference of its own, so the caller may release the layout before the drawing is
  // painted.
  g_object_ref(layout);
  return std::shared_ptr<PangoLayout>(layout, [](PangoLayout* l) { g_object_unref(l); });
}

}  // namespace

// Reads cairo's current matrix, so a translate or scale just applied counts too. Quarter turns
// pass, since they map upright boxes to upright boxes.
bool Graphics::Upright() const {
  cairo_matrix_t m;
  cairo_get_matrix(m_cr, &m);
  return (m.xy == 0 && m.yx == 0) || (m.xx == 0 && m.yy == 0);
}

std::optional<PlacedDrawing::Box> Graphics::OutlineInk(const std::function<void(cairo_t*)>& outline) const {
  // On a surface without bounds: a word past the page's edge is a word the edge cuts.
  cairo_t* cr = UnboundedScratch();
  cairo_matrix_t m;
  cairo_get_matrix(m_cr, &m);
  // cairo transforms points as they are added, so the path has to be built under this graphics'
  // matrix to land where the drawing would put it.
  cairo_set_matrix(cr, &m);
  cairo_new_path(cr);
  outline(cr);
  // The path is kept in device space: under the identity its extents are the outline's own device box, where
  // the box of a turned world box would reach past a turned letter's corners.
  cairo_identity_matrix(cr);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  if (!(x2 > x1 && y2 > y1)) return std::nullopt;
  return PlacedDrawing::Box{x1, y1, x2, y2};
}

namespace {

std::optional<PlacedDrawing::Box> Within(const std::optional<PlacedDrawing::Box>& ink, const PlacedDrawing::Box& clip) {
  if (!ink) return std::nullopt;
  // Ink from 10 to 50 under a clip from 20 to 40 leaves 20 to 40. Ink wholly outside gives a left
  // edge beyond the right one, and so no box.
  const PlacedDrawing::Box box{std::max((*ink)[0], clip[0]), std::max((*ink)[1], clip[1]),
                               std::min((*ink)[2], clip[2]), std::min((*ink)[3], clip[3])};
  if (!(box[2] > box[0] && box[3] > box[1])) return std::nullopt;
  return box;
}

}  // namespace

void Graphics::PlaceLayout(PangoLayout* layout, PointF origin, bool yUp, const RectF& clip, Color color) {
  // The ink as DrawLayout puts it: from the origin, mirrored with yUp, inside the clip.
  std::optional<PlacedDrawing::Box> box;
  LayoutInk measured;
  cairo_save(m_cr);
  // Set up before Upright and OutlineInk are called, because both read the matrix the text will
  // stand under.
  cairo_translate(m_cr, origin.X, origin.Y);
  if (yUp) cairo_scale(m_cr, 1, -1);
  if (Upright()) {
    const PangoRectangle ink = LayoutInkExtents(layout);
    measured = {ink.x, ink.y, ink.width, ink.height, true};
    if (ink.width > 0 && ink.height > 0) {
      // Pango measures downwards from the origin, so yUp swaps the edges: with the origin at Y 100
      // and ink from 5 to 25, top is 95 and bottom 75, and the box starts at 75 with height 20.
      const double flip = yUp ? -1.0 : 1.0;
      const double top = origin.Y + flip * double(ink.y) / PANGO_SCALE;
      const double bottom = origin.Y + flip * double(ink.y + ink.height) / PANGO_SCALE;
      const double x = origin.X + double(ink.x) / PANGO_SCALE;
      box = DeviceBoxOf(RectF{float(x), float(std::min(top, bottom)), float(double(ink.width) / PANGO_SCALE),
                              float(std::abs(bottom - top))});
    }
  } else {
    box = OutlineInk([layout](cairo_t* cr) {
      cairo_move_to(cr, 0, 0);
      AppendLayoutInk(cr, layout);
    });
  }
  cairo_restore(m_cr);
  box = Within(box, DeviceBoxOf(clip));
  PlacedDrawing::Op op(PlacedDrawing::Kind::Call, m_world, m_smoothing);
  // The layout is kept as it was laid out: painting shows it, it is not laid out again.
  op.paint = [kept = KeptLayout(layout), origin, yUp, clip, color, measured](Graphics& g) {
    g.ShowLayoutAt(kept.get(), origin, yUp, clip, color, measured);
  };
  m_placing->Add(std::move(op), PlacedDrawing::Ink::Texts, box);
}

void Graphics::PlaceCluster(const ShapedLine& line, size_t index, const Brush& brush) {
  std::optional<PlacedDrawing::Box> box;
  const ClusterGlyphs cluster = GlyphsOf(line, index);
  // A cluster without glyphs gets no box, though it is recorded all the same.
  if (cluster.glyphs && Upright()) {
    if (cluster.ink.Width > 0 && cluster.ink.Height > 0) box = DeviceBoxOf(cluster.ink);
  } else if (cluster.glyphs) {
    box = OutlineInk([&cluster](cairo_t* cr) {
      cairo_move_to(cr, 0, cluster.baseline);
      AppendGlyphsInk(cr, cluster.font, cluster.glyphs);
    });
  }
  // The cluster alone, on the line's own layout: its glyphs stay where the shaper put them.
  g_object_ref(line.m_layout);
  auto one = std::make_shared<const ShapedLine>(line.m_layout, std::vector<ShapedLine::Cluster>{line.m_clusters[index]});
  PlacedDrawing::Op op(PlacedDrawing::Kind::Call, m_world, m_smoothing);
  // The copied line holds just this one cluster, hence index 0 and not the caller's index.
  op.paint = [one, fill = std::shared_ptr<const Brush>(brush.Clone())](Graphics& g) { g.DrawCluster(*one, 0, *fill); };
  m_placing->Add(std::move(op), PlacedDrawing::Ink::Texts, box);
}

void Graphics::PlaceMark(int mark) {
  using Kind = PlacedDrawing::Kind;
  // 0 opens a run of bars, 1 closes it, and another value records the bar inset in force now.
  m_placing->AddMark(mark == 0 ? Kind::BeginBars : mark == 1 ? Kind::EndBars : Kind::BarInset, m_world, m_barInset);
}

void Graphics::Paint(const PlacedDrawing& drawing) {
  // Returns without a word while this graphics is itself placing, or when the drawing was placed
  // on another one.
  if (m_placing || !drawing.PlacedOn(*this)) return;
  const Matrix world = m_world;
  const SmoothingMode smoothing = m_smoothing;
  const float inset = m_barInset;
  using Kind = PlacedDrawing::Kind;
  for (const PlacedDrawing::Op& op : drawing.m_ops) {
    // The marks are handled before the matrix and smoothing are compared, so they change neither.
    if (op.kind == Kind::BeginBars) {
      BeginBars();
      continue;
    }
    if (op.kind == Kind::EndBars) {
      EndBars();
      continue;
    }
    if (op.kind == Kind::BarInset) {
      SetBarInset(op.inset);
      continue;
    }
    if (!SameMatrix(op.world, m_world)) SetTransform(op.world);
    if (op.smoothing != m_smoothing) SetSmoothingMode(op.smoothing);
    switch (op.kind) {
      case Kind::Rectangle:
        FillRectangle(*op.brush, op.rect);
        break;
      case Kind::Path:
        FillPath(*op.brush, *op.path);
        break;
      case Kind::Cells:
        FillCells(*op.brush, op.rect, op.columns, op.rows, op.words);
        break;
      case Kind::Bars: {
        const SolidBrush fill(op.color);
        // Filled one by one from the rectangles as given, the same calls a direct drawing makes
        // between BeginBars and EndBars.
        for (const RectF& rect : op.rects) FillRectangle(fill, rect);
        break;
      }
      case Kind::Call:
        op.paint(*this);
        break;
      default:
        break;
    }
  }
  // The ops may have left other settings behind, and the caller goes on with those it had.
  if (!SameMatrix(world, m_world)) SetTransform(world);
  if (smoothing != m_smoothing) SetSmoothingMode(smoothing);
  if (inset != m_barInset) SetBarInset(inset);
}

std::unique_ptr<Graphics> TwipsPlacingGraphics() {
  // Nothing is painted on it: one pixel is surface enough.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A1, 1, 1);
  cairo_t* cr = cairo_create(surface);
  // The context holds its own reference to the surface, so this one can go.
  cairo_surface_destroy(surface);
  // At 1440 units an inch a device unit is one twip, so the ink boxes come out in twips.
  auto graphics = std::make_unique<Graphics>(cr, 1440.0, 1440.0);
  cairo_destroy(cr);
  graphics->SetTwipsWorld(0.0, true);
  return graphics;
}

}  // namespace zt
