// A GDI+-style drawing layer over Cairo, with Pango for text. One code path for every target: ARGB images,
// PDF and PostScript documents, and a caller's cairo context (the screen).
//
// Coordinates: world space -> (world transform) -> page space -> (page unit and scale) -> device space.
// A caller that wants twips with y pointing up sets the page unit and scale for twips and prepends a scale of
// (1, -1) with a translation; the layer itself knows no other convention. Text is always laid out in the
// space that the current transform gives, as GDI+ does, so y-up callers flip the axis around text calls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/logfont.h"

typedef struct _cairo cairo_t;
typedef struct cairo_path cairo_path_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoGlyphString PangoGlyphString;
typedef struct _PangoFont PangoFont;

namespace zt {

class Bitmap;
class EscapeSink;
class PlacedDrawing;

// Values as GDI+ numbers them (stored and passed around as integers elsewhere).
enum class Unit { World = 0, Display = 1, Pixel = 2, Point = 3, Inch = 4, Document = 5, Millimeter = 6 };
enum class SmoothingMode { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4 };
enum class InterpolationMode { Default = 0, NearestNeighbor = 5, Bilinear = 3, HighQuality = 2 };
enum class DashStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };
enum class LineCap { Flat = 0, Square = 1, Round = 2, Triangle = 3 };
enum class LineJoin { Miter = 0, Bevel = 1, Round = 2, MiterClipped = 3 };
enum class FillMode { Alternate = 0, Winding = 1 };
enum class CombineMode { Replace = 0, Intersect = 1 };
enum class StringAlignment { Near = 0, Center = 1, Far = 2 };

// The 53 hatch styles in the order of the GDI+ enumeration.
enum class HatchStyle {
  Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross,
  Percent05, Percent10, Percent20, Percent25, Percent30, Percent40, Percent50, Percent60, Percent70, Percent75,
  Percent80, Percent90,
  LightDownwardDiagonal, LightUpwardDiagonal, DarkDownwardDiagonal, DarkUpwardDiagonal, WideDownwardDiagonal,
  WideUpwardDiagonal, LightVertical, LightHorizontal, NarrowVertical, NarrowHorizontal, DarkVertical, DarkHorizontal,
  DashedDownwardDiagonal, DashedUpwardDiagonal, DashedHorizontal, DashedVertical,
  SmallConfetti, LargeConfetti, ZigZag, Wave, DiagonalBrick, HorizontalBrick, Weave, Plaid, Divot, DottedGrid,
  DottedDiamond, Shingle, Trellis, Sphere, SmallGrid, SmallCheckerBoard, LargeCheckerBoard, OutlinedDiamond,
  SolidDiamond
};
constexpr int kHatchStyleCount = 53;

// Font style bits.
enum FontStyle : int { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4,
                       FontStyleStrikeout = 8 };

// String format flags that the layer honours. Right to left sets the paragraph's base direction, and near
// alignment then means the right edge.
enum StringFormatFlags : int {
  StringFormatFlagsDirectionRightToLeft = 0x0001,
  StringFormatFlagsNoWrap = 0x1000,
  StringFormatFlagsNoClip = 0x4000
};

class Brush {
 public:
  enum class Type { Solid, Hatch };
  virtual ~Brush() = default;
  virtual Type GetType() const = 0;
  virtual std::unique_ptr<Brush> Clone() const = 0;
};

class SolidBrush final : public Brush {
 public:
  explicit SolidBrush(Color color) : m_color(color) {}
  Type GetType() const override { return Type::Solid; }
  std::unique_ptr<Brush> Clone() const override { return std::make_unique<SolidBrush>(*this); }
  Color GetColor() const { return m_color; }
  void SetColor(Color color) { m_color = color; }

 private:
  Color m_color;
};

// An 8 x 8 device-space pattern of fore colour on back colour, repeated from the device origin.
class HatchBrush final : public Brush {
 public:
  HatchBrush(HatchStyle style, Color fore, Color back = Color::Black()) : m_style(style), m_fore(fore), m_back(back) {}
  Type GetType() const override { return Type::Hatch; }
  std::unique_ptr<Brush> Clone() const override { return std::make_unique<HatchBrush>(*this); }
  HatchStyle GetHatchStyle() const { return m_style; }
  Color GetForegroundColor() const { return m_fore; }
  Color GetBackgroundColor() const { return m_back; }
  // Row r (0 top) of the pattern, bit 7 the leftmost pixel; a set bit takes the fore colour.
  static uint8_t PatternRow(HatchStyle style, int row);

 private:
  HatchStyle m_style;
  Color m_fore;
  Color m_back;
};

class Pen {
 public:
  // Width in world units; a width of 0 draws the thinnest line the device shows.
  explicit Pen(Color color, float width = 1.0f) : m_color(color), m_width(width) {}
  Pen(const Brush& brush, float width);
  Pen(const Pen& other);
  Pen& operator=(const Pen& other);
  ~Pen();

  Color GetColor() const { return m_color; }
  void SetColor(Color color);
  float GetWidth() const { return m_width; }
  void SetWidth(float width) { m_width = width; }
  DashStyle GetDashStyle() const { return m_dash; }
  void SetDashStyle(DashStyle dash) { m_dash = dash; }
  void SetStartCap(LineCap cap) { m_startCap = cap; }
  void SetEndCap(LineCap cap) { m_endCap = cap; }
  void SetLineCap(LineCap start, LineCap end) { m_startCap = start; m_endCap = end; }
  LineCap GetStartCap() const { return m_startCap; }
  LineCap GetEndCap() const { return m_endCap; }
  void SetLineJoin(LineJoin join) { m_join = join; }
  LineJoin GetLineJoin() const { return m_join; }
  void SetMiterLimit(float limit) { m_miterLimit = limit; }
  float GetMiterLimit() const { return m_miterLimit; }
  // The brush the line is filled with, or null for the plain colour.
  const Brush* GetBrush() const { return m_brush.get(); }

 private:
  Color m_color;
  float m_width;
  DashStyle m_dash = DashStyle::Solid;
  LineCap m_startCap = LineCap::Flat;
  LineCap m_endCap = LineCap::Flat;
  LineJoin m_join = LineJoin::Miter;
  float m_miterLimit = 10.0f;
  std::unique_ptr<Brush> m_brush;
};

// A font by face name (Windows-1252), em size in the given unit and style bits. Faces resolve through
// fontconfig ("Arial" to a metric-compatible face). The Pango description is built once per font.
// A line of text as the shaper left it, cut into clusters (a letter with its marks, a ligature, a joined form
// that stands for its letter), in visual order from the left.
class ShapedLine {
 public:
  struct Cluster {
    std::string text;  // the letters the cluster stands for
    double width = 0;  // its advance in world units
    int run = 0;       // where its glyphs are in the line
    int firstGlyph = 0;
    int glyphs = 0;
  };
  ShapedLine(PangoLayout* layout, std::vector<Cluster> clusters);
  ~ShapedLine();
  ShapedLine(const ShapedLine&) = delete;
  ShapedLine& operator=(const ShapedLine&) = delete;
  const std::vector<Cluster>& Clusters() const { return m_clusters; }

 private:
  friend class Graphics;
  PangoLayout* m_layout;
  std::vector<Cluster> m_clusters;
};

class Font {
 public:
  Font(const std::string& family, float emSize, int style = FontStyleRegular, Unit unit = Unit::Point);
  // Face, |height| as the em size in the given unit, bold above weight 600, italic, underline, strike-out.
  static std::unique_ptr<Font> FromLogFont(const LogFont& lf, Unit unit = Unit::World);
  Font(const Font& other);
  Font& operator=(const Font& other);
  ~Font();

  const std::string& GetFamily() const { return m_family; }
  float GetSize() const { return m_size; }
  int GetStyle() const { return m_style; }
  Unit GetUnit() const { return m_unit; }
  std::unique_ptr<Font> Clone() const { return std::make_unique<Font>(*this); }

  struct Impl;
  const Impl& GetImpl() const { return *m_impl; }

 private:
  std::string m_family;
  float m_size;
  int m_style;
  Unit m_unit;
  std::unique_ptr<Impl> m_impl;
};

class StringFormat {
 public:
  StringFormat() = default;
  explicit StringFormat(int flags) : m_flags(flags) {}
  void SetAlignment(StringAlignment a) { m_alignment = a; }
  StringAlignment GetAlignment() const { return m_alignment; }
  void SetLineAlignment(StringAlignment a) { m_lineAlignment = a; }
  StringAlignment GetLineAlignment() const { return m_lineAlignment; }
  void SetFormatFlags(int flags) { m_flags = flags; }
  int GetFormatFlags() const { return m_flags; }

 private:
  StringAlignment m_alignment = StringAlignment::Near;
  StringAlignment m_lineAlignment = StringAlignment::Near;
  int m_flags = 0;
};

// Figures of lines, Béziers, arcs and closed shapes in world coordinates.
class GraphicsPath {
 public:
  explicit GraphicsPath(FillMode mode = FillMode::Alternate) : m_fillMode(mode) {}
  void SetFillMode(FillMode mode) { m_fillMode = mode; }
  FillMode GetFillMode() const { return m_fillMode; }

  void StartFigure();
  void CloseFigure();
  void AddLine(PointF a, PointF b);
  void AddLines(const std::vector<PointF>& points);
  void AddBezier(PointF p1, PointF p2, PointF p3, PointF p4);
  void AddArc(const RectF& rect, float startAngle, float sweepAngle);
  // Closed figures: each starts and closes its own figure.
  void AddRectangle(const RectF& rect);
  void AddRoundedRectangle(const RectF& rect, float radiusX, float radiusY);
  void AddEllipse(const RectF& rect);
  void AddPie(const RectF& rect, float startAngle, float sweepAngle);
  void AddPolygon(const std::vector<PointF>& points);
  void Reset();
  bool IsEmpty() const { return m_ops.empty(); }

  enum class OpKind { Move, Line, Curve, Close };
  struct Op {
    OpKind kind;
    PointF p[3];
  };
  const std::vector<Op>& GetOps() const { return m_ops; }

 private:
  void LineOrMoveTo(PointF p);
  std::vector<Op> m_ops;
  FillMode m_fillMode;
  bool m_figureOpen = false;
};

// Token of Graphics::Save.
using GraphicsState = uint32_t;

class Graphics {
 public:
  // Draws into the bitmap's pixels at the bitmap's resolution. The bitmap must outlive the graphics.
  explicit Graphics(Bitmap& target);
  // Draws on a caller's context (the screen); its current matrix is the device space. dpi: device pixels per inch.
  Graphics(cairo_t* cr, double dpiX, double dpiY);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  ~Graphics();

  double GetDpiX() const { return m_dpiX; }
  double GetDpiY() const { return m_dpiY; }
  // True on PDF and PostScript pages (and where Display means 1/100 inch).
  bool IsVectorTarget() const { return m_vector; }

  // Page unit and scale map page space to device space.
  void SetPageUnit(Unit unit);
  Unit GetPageUnit() const { return m_pageUnit; }
  void SetPageScale(float scale);
  float GetPageScale() const { return m_pageScale; }

  // Page unit inch, page scale 1/1440: world units are twips. With yUp the world transform also turns the y
  // axis upward from the bottom edge of a surface heightTwips tall; otherwise it becomes the identity.
  void SetTwipsWorld(double heightTwips, bool yUp);

  // World transform.
  void SetTransform(const Matrix& m);
  Matrix GetTransform() const { return m_world; }
  void ResetTransform();
  void MultiplyTransform(const Matrix& m, MatrixOrder order = MatrixOrder::Prepend);
  void TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrder::Prepend);
  void ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrder::Prepend);
  void RotateTransform(float degrees, MatrixOrder order = MatrixOrder::Prepend);
  // Rotation about a point of world space.
  void RotateTransformAt(float degrees, PointF center, MatrixOrder order = MatrixOrder::Prepend);
  // World to device and back, with the page transform.
  PointF WorldToDevice(PointF p) const;
  PointF DeviceToWorld(PointF p) const;

  void SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return m_smoothing; }
  void SetInterpolationMode(InterpolationMode mode) { m_interpolation = mode; }
  // On PDF and PostScript pages: a picture with far more pixels than its drawn size shows at this many dots per
  // inch (the printer's) is drawn from a copy of that resolution, so the page holds no more of it than the
  // device prints; 0, as made, draws every picture whole.
  void SetPictureResolution(double dotsPerInch) { m_pictureDpi = dotsPerInch; }
  InterpolationMode GetInterpolationMode() const { return m_interpolation; }

  // Saves the whole state (transforms, page unit and scale, modes, clip); Restore returns to it and drops
  // every state saved after it.
  GraphicsState Save();
  void Restore(GraphicsState state);
  // The most recent state saved and not yet restored; 0 when there is none.
  GraphicsState GetLastSavedState() const;

  void SetClip(const RectF& rect, CombineMode mode = CombineMode::Replace);
  void SetClip(const GraphicsPath& path, CombineMode mode = CombineMode::Replace);
  void IntersectClip(const RectF& rect) { SetClip(rect, CombineMode::Intersect); }
  void ResetClip();

  void Clear(Color color);

  void FillRectangle(const Brush& brush, const RectF& rect);
  void FillRectangle(const Brush& brush, float x, float y, float width, float height) {
    FillRectangle(brush, RectF{x, y, width, height});
  }
  void DrawRectangle(const Pen& pen, const RectF& rect);
  void FillRoundedRectangle(const Brush& brush, const RectF& rect, float radiusX, float radiusY);
  void DrawRoundedRectangle(const Pen& pen, const RectF& rect, float radiusX, float radiusY);
  void FillEllipse(const Brush& brush, const RectF& rect);
  void DrawEllipse(const Pen& pen, const RectF& rect);
  void FillPolygon(const Brush& brush, const std::vector<PointF>& points, FillMode mode = FillMode::Alternate);
  void DrawPolygon(const Pen& pen, const std::vector<PointF>& points);
  void DrawLine(const Pen& pen, PointF a, PointF b);
  void DrawLines(const Pen& pen, const std::vector<PointF>& points);
  void DrawBezier(const Pen& pen, PointF p1, PointF p2, PointF p3, PointF p4);
  // Angles in degrees, clockwise in a y-down space, measured as the angle of the ray from the centre.
  void DrawArc(const Pen& pen, const RectF& rect, float startAngle, float sweepAngle);
  void DrawPie(const Pen& pen, const RectF& rect, float startAngle, float sweepAngle);
  void FillPie(const Brush& brush, const RectF& rect, float startAngle, float sweepAngle);
  void FillPath(const Brush& brush, const GraphicsPath& path);
  void DrawPath(const Pen& pen, const GraphicsPath& path);

  // Text is Windows-1252. At a point the origin is the upper-left corner of the text's logical box (moved by
  // the format's alignments); in a rectangle the text wraps at its width unless the format says NoWrap.
  void DrawString(const std::string& text, const Font& font, const Brush& brush, PointF origin,
                  const StringFormat* format = nullptr);
  void DrawString(const std::string& text, const Font& font, const Brush& brush, const RectF& layout,
                  const StringFormat* format = nullptr);
  // The logical box of the laid-out text in world units, positioned as DrawString would place it.
  RectF MeasureString(const std::string& text, const Font& font, PointF origin,
                      const StringFormat* format = nullptr) const;
  RectF MeasureString(const std::string& text, const Font& font, const RectF& layout,
                      const StringFormat* format = nullptr) const;
  // The same for UTF-16 text.
  void DrawString(const std::u16string& text, const Font& font, const Brush& brush, PointF origin,
                  const StringFormat* format = nullptr);
  void DrawString(const std::u16string& text, const Font& font, const Brush& brush, const RectF& layout,
                  const StringFormat* format = nullptr);
  RectF MeasureString(const std::u16string& text, const Font& font, PointF origin,
                      const StringFormat* format = nullptr) const;
  RectF MeasureString(const std::u16string& text, const Font& font, const RectF& layout,
                      const StringFormat* format = nullptr) const;

  // One line of text shaped whole (letters joined and ordered as their script writes them), to be drawn cluster
  // by cluster where the caller puts each one (circular text). Empty when the font has no size.
  std::unique_ptr<ShapedLine> ShapeLine(const std::string& utf8, const Font& font) const;
  // Cluster `index` of the line with the upper-left corner of the line's logical box at the origin, as DrawString
  // at a point draws.
  void DrawCluster(const ShapedLine& line, size_t index, const Brush& brush);

  // A Pango layout whose units are world units, its top-left corner at origin and clipped to clip. With yUp
  // (world y growing upward) it is mirrored so that it reads upright below origin. Text without a colour of
  // its own takes color.
  void DrawLayout(PangoLayout* layout, PointF origin, bool yUp, const RectF& clip, Color color);

  // The bitmap stretched over the rectangle; src in the bitmap's pixels (whole bitmap when omitted).
  void DrawImage(const Bitmap& bitmap, const RectF& dest);
  void DrawImage(const Bitmap& bitmap, const RectF& dest, const RectF& src);

  // Bars and modules of a symbol. Between BeginBars and EndBars the rectangles filled with a solid brush are
  // gathered and filled together when the pair ends (earlier when the colour changes or anything else is drawn
  // or changed): those that abut in a row become one rectangle, and all of one colour are one fill, so no seam
  // can open between neighbours. On PDF and PostScript a grid of equal modules in two or more rows becomes one
  // 1-bit image, scaled without smoothing. Pairs nest.
  void BeginBars();
  void EndBars();
  // Bars and modules drawn on a printer's dots (edges on its dot grid) are filled that much (world units) inside
  // each edge: a rasteriser that blackens every dot an edge touches would otherwise widen each element by a dot.
  // 0 fills them as they are.
  void SetBarInset(float inset);
  // The set cells of a grid filled with a solid brush, such as the dark modules of a two-dimensional symbol:
  // cell (c, r) lies at cell.X + c * cell.Width, cell.Y + r * cell.Height and is set where bit c % 32 of
  // words[r * ((columns + 31) / 32) + c / 32] is. On PDF and PostScript one 1-bit image scaled without
  // smoothing; elsewhere, and for other brushes, false and nothing drawn: the caller fills rectangles instead.
  bool FillCells(const Brush& brush, const RectF& cell, int columns, int rows, std::span<const uint32_t> words);

  // Placing: between BeginPlacing and EndPlacing, rectangles, paths and cells filled, lines stroked and texts
  // drawn (strings, laid-out text, clusters) are laid out as drawing lays them out, each with the box of its ink
  // on this graphics, and nothing is painted; transforms, saved states, bar batches and measures work as they do
  // in a drawing. Paint paints what was placed, on this graphics, in the state it is in when placing ended (the
  // same clip and page). Pictures are not placed: they are painted at once.
  void BeginPlacing();
  PlacedDrawing EndPlacing();
  void Paint(const PlacedDrawing& drawing);
  bool IsPlacing() const { return m_placing != nullptr; }
  // Which graphics this is, never given to another in the process: a drawing placed on one that has ended is
  // painted on no graphics that takes its place at the same address.
  uint64_t Identity() const { return m_identity; }
  // Strings laid out on this thread (drawn, measured or placed): painting a placed one lays out none.
  static uint64_t& TextLayouts();

  // A clip that is applied only to the drawings that could reach past the inside boxes: a clip that cuts
  // nothing changes no mark, and under a curved clip a PDF writes the whole clip again before every drawing.
  // path is in device space (this takes it over), the boxes are device-space {x1, y1, x2, y2} inside it.
  // Ends as a clip does: with a Restore to a state saved before it, ResetClip or a replacing SetClip.
  using DeviceBox = std::array<double, 4>;
  void IntersectClipWhereNeeded(cairo_path_t* devicePath, bool winding, std::vector<DeviceBox> inside);
  // The same with a path that others may hold too (the clip of every label of a sheet at one cell).
  void IntersectClipWhereNeeded(std::shared_ptr<const cairo_path_t> devicePath, bool winding,
                                std::vector<DeviceBox> inside);
  // Around a drawing of the cairo context underneath that marks at most the user-space box x1, y1, x2, y2 (or,
  // without one, anything): the clips above that it needs.
  class ClipScope {
   public:
    ClipScope(const Graphics& graphics, double x1, double y1, double x2, double y2);
    explicit ClipScope(const Graphics& graphics);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

   private:
    const Graphics& m_graphics;
    bool m_saved = false;
  };

  // The cairo context underneath (for the page document and the screen glue only); what is gathered of bars
  // is filled first. What is drawn on it directly goes through a ClipScope.
  cairo_t* GetCairo() const;

  // The escape channel of the printer whose page this graphics draws; null on every other surface.
  void SetEscapeSink(EscapeSink* sink) { m_escapeSink = sink; }
  EscapeSink* GetEscapeSink() const { return m_escapeSink; }

  struct State;
  struct TextContext;
  struct BarBatch;

 private:
  friend class PageDocument;
  friend class RecordedDrawing;
  Graphics(cairo_t* cr, double dpiX, double dpiY, bool vector, bool adopt);
  void Init();
  void ApplyMatrix() const;
  Matrix FullMatrix() const;
  double PageUnitsPerInch() const;
  void SetSource(const Brush& brush) const;
  void SetPen(const Pen& pen) const;
  void FillCurrentPath(const Brush& brush, FillMode mode) const;
  void StrokeCurrentPath(const Pen& pen) const;
  void AppendPath(const GraphicsPath& path) const;
  // The font's em size in world units: world fonts as given, the others through the page unit.
  double WorldFontSize(const Font& font) const;
  // The ink of a laid-out layout in its own units (Pango units from its origin), once measured: painting what
  // was placed measures nothing again.
  struct LayoutInk {
    int x = 0, y = 0, width = 0, height = 0;
    bool known = false;
  };
  // ink: where the laid-out text's ink falls (world units), clipped to its box where drawing clips it.
  // Where LayoutText put a text's layout (world units): its origin and, when it clips, the box it clips to.
  struct TextSpot {
    double x = 0, y = 0;
    bool clip = false;
    RectF box{};
    bool laidOut = false;  // false: nothing to show (no letters, a font of no size)
    LayoutInk ink{};
  };
  // own: a layout of its own to lay the text out in (one the placing keeps), else the thread's shared one;
  // spot: where it was put.
  RectF LayoutText(const std::string& utf8, const Font& font, const RectF& layout, bool hasBox,
                   const StringFormat* format, bool draw, const Brush* brush, RectF* ink = nullptr,
                   PangoLayout* own = nullptr, TextSpot* spot = nullptr) const;
  // The device box of a world-space rectangle under the current transform.
  std::array<double, 4> DeviceBoxOf(const RectF& rect) const;
  // World to device (WorldToDevice's), worked out when a transform changed.
  const Matrix& ToDevice() const;
  // Placing (placed_drawing.cpp). Marks: 0 begins bars, 1 ends them, 2 sets the bar inset.
  void PlaceRectangle(const Brush& brush, const RectF& rect);
  void PlacePath(const Brush& brush, const GraphicsPath& path);
  void PlaceCells(const Brush& brush, const RectF& cell, int columns, int rows, std::span<const uint32_t> words);
  void PlaceText(const std::string& utf8, const Font& font, const RectF& layout, bool hasBox,
                 const StringFormat* format, const Brush& brush);
  // Shows a layout LayoutText laid out at spot.
  void ShowLaidOutText(PangoLayout* layout, const TextSpot& spot, const Brush& brush) const;
  // A cluster's glyphs cut out of its line's run, the line's baseline and where the glyphs' ink falls (world
  // units, as DrawCluster draws them); no glyphs when the cluster is not in the line.
  struct ClusterGlyphs {
    PangoGlyphString* glyphs = nullptr;
    PangoFont* font = nullptr;
    double baseline = 0;
    RectF ink{};
    ClusterGlyphs() = default;
    ClusterGlyphs(ClusterGlyphs&& other) noexcept
        : glyphs(std::exchange(other.glyphs, nullptr)), font(other.font), baseline(other.baseline), ink(other.ink) {}
    ClusterGlyphs& operator=(ClusterGlyphs&&) = delete;
    ~ClusterGlyphs();
  };
  static ClusterGlyphs GlyphsOf(const ShapedLine& line, size_t index);
  // Whether the current transform keeps boxes upright (a turn of a quarter or none), where a world box's
  // device box is exact.
  bool Upright() const;
  // The device box of the outline that outline appends to a path under the current transform; nothing when it
  // covers nothing.
  std::optional<std::array<double, 4>> OutlineInk(const std::function<void(cairo_t*)>& outline) const;
  // A line stroked with pen along the outline that outline() appends to the current path; paint draws it.
  void PlaceStroke(const Pen& pen, const std::function<void()>& outline, std::function<void(Graphics&)> paint);
  void PlaceLayout(PangoLayout* layout, PointF origin, bool yUp, const RectF& clip, Color color);
  // DrawLayout with the layout's ink when it is known.
  void ShowLayoutAt(PangoLayout* layout, PointF origin, bool yUp, const RectF& clip, Color color,
                    const LayoutInk& ink);
  void PlaceCluster(const ShapedLine& line, size_t index, const Brush& brush);
  void PlaceMark(int mark);
  void FlushBars() const;
  bool FillModuleGrid(const BarBatch& bars) const;
  bool FillBarBand(const BarBatch& bars) const;
  bool MaskCells(Color color, float x, float y, float cellWidth, float cellHeight, int columns, int rows,
                 const uint32_t* words) const;

  cairo_t* m_cr = nullptr;
  double m_dpiX;
  double m_dpiY;
  bool m_vector;
  Matrix m_base;  // device space of the target (a caller's context may have its own)
  Matrix m_world;
  mutable Matrix m_toDevice;  // world to device (WorldToDevice), while not stale
  mutable bool m_toDeviceStale = true;
  Unit m_pageUnit = Unit::Display;
  float m_pageScale = 1.0f;
  SmoothingMode m_smoothing = SmoothingMode::Default;
  InterpolationMode m_interpolation = InterpolationMode::Default;
  double m_pictureDpi = 0;
  std::vector<std::unique_ptr<State>> m_saved;
  struct DeferredClip {
    std::shared_ptr<const cairo_path_t> path;  // device space
    bool winding;
    std::vector<DeviceBox> inside;
    size_t depth;  // m_saved.size() when it was set: a Restore below that ends it
  };
  std::vector<DeferredClip> m_deferred;
  void DropDeferredClips(size_t depth);
  bool ApplyDeferredClips(const DeviceBox* box) const;
  GraphicsState m_nextState = 1;
  int m_barsDepth = 0;
  float m_barInset = 0.0f;
  std::unique_ptr<BarBatch> m_bars;
  EscapeSink* m_escapeSink = nullptr;
  std::unique_ptr<PlacedDrawing> m_placing;
  int m_placedBarsDepth = 0;
  // The world box of bars placed under a transform that keeps boxes upright, whose device box joins the placed
  // fills' when the transform changes or placing ends: the same box as each bar's own, worked out once.
  struct PendingBars {
    float x1, y1, x2, y2;
    Matrix toDevice;
  };
  std::optional<PendingBars> m_pendingBars;
  void WidenByPendingBars();
  uint64_t m_identity = 0;
};

// A PDF or PostScript document of one or more pages, each drawn through its own Graphics in points
// (Display unit = 1/100 inch, as on a printer).
class PageDocument {
 public:
  enum class Kind { Pdf, PostScript };
  // Page sizes in inches. Null and a message in error when the file cannot be created.
  static std::unique_ptr<PageDocument> CreateFile(Kind kind, const std::string& utf8Path, double widthInches,
                                                  double heightInches, std::string* error = nullptr);
  // A document kept in memory; TakeBytes returns what has gathered (after Finish, the rest). With drain, every
  // kDrainBytes that gather go to it at once, so that not even the closing tables of a long document are held
  // whole; a drain that fails fails the document.
  static constexpr size_t kDrainBytes = 64 * 1024;
  static std::unique_ptr<PageDocument> CreateInMemory(
      Kind kind, double widthInches, double heightInches,
      std::function<bool(const uint8_t* data, size_t size)> drain = nullptr);
  ~PageDocument();

  // Starts a page of the given size; the graphics lives until EndPage.
  Graphics& BeginPage(double widthInches, double heightInches);
  void EndPage();
  // Emits the open page and goes on on a new page of the same size with the same graphics, whose state
  // (transforms, clip) carries over.
  void NextPage();
  // Ends an open page and closes the document; false when cairo reported an error (a message in error).
  bool Finish(std::string* error = nullptr);
  std::vector<uint8_t> TakeBytes();
  int GetPageCount() const { return m_pages; }

 private:
  PageDocument() = default;
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::unique_ptr<Graphics> m_graphics;
  int m_pages = 0;
};

}  // namespace zt
