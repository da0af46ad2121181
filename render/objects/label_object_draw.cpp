// CLabelObject::Draw: shapes, images, facing identification marks and groups on any Graphics in twips, y up.
//
// Fields read here: borderOn is the outline flag, transparent clear means an opaque background, fillPattern the
// hatch style, gradientDirection the gradient kind (gradientStart and gradientEnd its colours, gradientRatio the
// midpoint), convertEllipse the polygon flag and convertedShape the star flag, imageFilter (the image page's filter
// operation) the selector of the filtered second image, rotationLayoutValue the reference width, evalText the
// current value.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "model/label_object.h"
#include "platform/core/mul_div.h"
#include "platform/graphics/gradient_brush.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/line_anchors.h"
#include "platform/graphics/placed_drawing.h"
#include "platform/graphics/rounded_rect.h"
#include "render/objects/barcode_object_draw.h"
#include "render/objects/draw_geometry.h"
#include "render/objects/drawing_builds.h"
#include "render/objects/image_file.h"
#include "render/objects/shape_paths.h"
#include "render/objects/text_object_draw.h"

namespace zt {

namespace {

constexpr double kPi = 3.141592654;
// A reference extent this small is taken as unknown.
constexpr int32_t kMinReferenceExtent = 10;

double Radians(double degrees) { return degrees * kPi / 180.0; }

DashStyle DashFromLineStyle(int32_t style) {
  switch (style) {
    case 2:
      return DashStyle::Dash;
    case 3:
      return DashStyle::Dot;
    case 4:
      return DashStyle::DashDot;
    case 5:
      return DashStyle::DashDotDot;
    default:
      return DashStyle::Solid;
  }
}

int LineEnd(int32_t cap) { return cap <= 3 ? cap : cap + 12; }

// The gradient brushes of a frame by gradient kind.
std::unique_ptr<GradientBrush> MakeGradient(const CLabelObject& o, int32_t x, int32_t y, int32_t w, int32_t h) {
  const Color c1 = o.gradientStart, c2 = o.gradientEnd;
  const RectF rect{float(x), float(y), float(w), float(h)};
  if (o.gradientDirection == 10) {
    const PointF corners[4] = {{float(x), float(y)},
                               {float(x + w - 1), float(y)},
                               {float(x + w - 1), float(y + h - 1)},
                               {float(x), float(y + h - 1)}};
    return std::make_unique<PathGradientBrush>(corners, c2, c1);
  }
  enum class Blend { Positions, Mirrored, Bell };
  LinearGradientMode mode = LinearGradientMode::Horizontal;
  Blend blend = Blend::Positions;
  bool swapped = false;
  switch (o.gradientDirection) {
    case 1:
      mode = LinearGradientMode::Vertical;
      break;
    case 2:
      blend = Blend::Bell;
      break;
    case 3:
      mode = LinearGradientMode::Vertical, blend = Blend::Bell;
      break;
    case 4:
      mode = LinearGradientMode::ForwardDiagonal, blend = Blend::Bell;
      break;
    case 5:
      mode = LinearGradientMode::BackwardDiagonal, blend = Blend::Bell;
      break;
    case 6:
      mode = LinearGradientMode::BackwardDiagonal;
      break;
    case 7:
      mode = LinearGradientMode::ForwardDiagonal;
      break;
    case 8:
      mode = LinearGradientMode::ForwardDiagonal, blend = Blend::Mirrored, swapped = true;
      break;
    case 9:
      mode = LinearGradientMode::BackwardDiagonal, blend = Blend::Mirrored, swapped = true;
      break;
    default:
      break;
  }
  auto brush = std::make_unique<LinearGradientBrush>(rect, swapped ? c2 : c1, swapped ? c1 : c2, mode);
  if (blend == Blend::Bell) {
    brush->SetBlendBellShape(0.5f, 1.0f);
  } else {
    const double m = blend == Blend::Mirrored ? 1.0 - o.gradientRatio : o.gradientRatio;
    // A midpoint past the end gives the plain gradient: the blend position is taken as 1.
    const float middle = std::isfinite(m) ? float(std::clamp(2.0 * m, 0.0, 1.0)) : 1.0f;
    brush->SetBlend({0.0f, 1.0f, 1.0f}, {0.0f, middle, 1.0f});
  }
  return brush;
}

}  // namespace

double CLabelObject::LineWidthFromIndex(int32_t index) {
  static constexpr double kFirst[] = {5, 10, 15, 20, 40, 80, 100, 120};
  if (index >= 0 && index <= 7) return kFirst[index];
  if (index >= 8 && index <= 30) return 120.0 + 40.0 * (index - 7);
  return 5.0;
}

std::string CLabelObject::GetEvaluatedText() const { return evalText; }

std::u16string CLabelObject::GetEvaluatedTextW() const { return evalWideText; }

int32_t CLabelObject::DrawFimBars(Graphics& graphics, int32_t x, int32_t y, int32_t /*w*/, int32_t h,
                                  const std::string& pattern) {
  const SolidBrush black(Color(0, 0, 0));
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] == '1') graphics.FillRectangle(black, float(x + 675 + 90 * int32_t(i)), float(y), 45.0f, float(h));
  return 0;
}

ObjectDrawGeometry DrawGeometryOf(const CLabelObject& o) {
  ObjectDrawGeometry g;
  const bool slanted = o.kind == kindRectangle && o.slant != 0;
  if (!slanted && o.rotation > 0) {
    // A turned object is drawn upright in its unrotated frame and turned about its box's lower left corner, the
    // box taken with positive sides whichever corner it is stored from: a box another program stored downwards
    // turns in place, not a box's height lower.
    const double W = std::abs(double(o.width)), H = std::abs(double(o.height));
    double uw = W, uh = H;
    if (o.referenceHeight > kMinReferenceExtent) {
      uh = std::abs(o.unrotatedHeight) * (H / o.referenceHeight);
      if (o.rotationLayoutValue > kMinReferenceExtent) uw = std::abs(o.unrotatedWidth) * (W / o.rotationLayoutValue);
    } else if (std::abs(o.unrotatedWidth) > kMinReferenceExtent && std::abs(o.unrotatedHeight) > kMinReferenceExtent) {
      // Without a last layout, the upright size as stored.
      uw = std::abs(o.unrotatedWidth), uh = std::abs(o.unrotatedHeight);
    } else if (o.rotation % 180 == 90) {
      // Nor that (another program's quarter turn): the box's sides, swapped where it stands across.
      uw = H, uh = W;
    }
    const double r = o.rotation, U = uh;
    if (r <= 90) {
      g.dx = std::cos(Radians(90 - r)) * U;
    } else if (r <= 180) {
      g.dx = W, g.dy = std::sin(Radians(r - 90)) * U;
    } else if (r <= 270) {
      g.dx = W - std::sin(Radians(r - 180)) * U, g.dy = H;
    } else if (r <= 360) {
      g.dy = H - std::sin(Radians(r - 270)) * U;
    }
    g.x = std::min(o.left, o.left + o.width);
    g.y = std::min(o.top, o.top + o.height);
    g.w = TruncateToInt32(uw);
    g.h = TruncateToInt32(uh);
    return g;
  }
  g.h = o.height;
  g.y = o.top;
  if (g.h < 0) g.y = o.top + g.h - 1, g.h = -g.h;
  g.w = o.width;
  g.x = o.left;
  if (g.w < 0) g.x = o.left + g.w - 1, g.w = -g.w;
  if (slanted) g.w = TruncateToInt32(g.w - std::abs(double(o.height)) * o.slant / 100.0);
  return g;
}

int32_t CLabelObject::Draw(const LabelViewServices* view, int32_t pageOffsetX, int32_t pageOffsetY, int32_t pass,
                           Graphics& graphics, int32_t reserved1, int32_t reserved2, const Pen* highlightPen,
                           int32_t labelIndex, int32_t printing, int32_t simulatedDpi) {
  if (kind != kindRectangle && kind != kindEllipse && kind != kindLine && kind != kindBarcode && kind != kindImage &&
      kind != kindText && kind != kindRfid && kind != kindFim && kind != kindGroup)
    return 0;
  // A phantom is shown on the screen and absent from every print, of every kind: the print's check judges
  // nothing of it either.
  if (printing && phantom && kind != kindGroup) return 0;
  const SolidBrush highlightBrush(Color(10, 0, 0, 255));
  // Symbols and texts count their own builds: a print paints them from the placing its check made.
  if (!highlightPen && kind != kindGroup && kind != kindBarcode && kind != kindText) CountDrawingBuilt();

  // The caller's transform stands for the identity of a y-down device: objects compose onto it and put it back.
  const Matrix base = graphics.GetTransform();
  bool transformed = false;
  const ObjectDrawGeometry geometry = DrawGeometryOf(*this);
  const double dx = geometry.dx, dy = geometry.dy;  // the rotation's offset, which barcodes also place their symbol by
  const bool slanted = kind == kindRectangle && slant != 0;
  if (slanted) {
    const double k = slant / 100.0;
    graphics.SetTransform(Matrix(1, 0, k, 1, -k * top, 0) * base);
    transformed = true;
  } else if (rotation > 0) {
    const double r = rotation;
    Matrix m;
    m.Translate(dx, dy, MatrixOrder::Prepend);
    m.RotateAt(r, PointF{float(geometry.x), float(geometry.y)}, MatrixOrder::Prepend);
    graphics.SetTransform(m * base);
    transformed = true;
  }

  lineWidth = LineWidthFromIndex(lineThicknessIndex);
  Pen pen(lineColor, float(lineWidth));
  pen.SetDashStyle(DashFromLineStyle(lineStyle));

  const int32_t x = geometry.x, y = geometry.y, w = geometry.w, h = geometry.h;
  const RectF frame{float(x), float(y), float(w), float(h)};

  std::unique_ptr<Brush> plainFill;
  std::unique_ptr<GradientBrush> gradientFill;
  ShapeFill fill;
  if ((kind == kindRectangle || kind == kindEllipse) && fillStyle != 0 && !highlightPen) {
    if (fillStyle == 2) {
      // A pattern past the hatch styles (the fill list's last entry, which labels may store) fills nothing.
      if (fillPattern >= 0 && fillPattern < kHatchStyleCount)
        plainFill = std::make_unique<HatchBrush>(static_cast<HatchStyle>(fillPattern), fillColor,
                                                 transparent ? Color(0, 0, 255, 255) : backColor);
    } else if (fillStyle == 3) {
      gradientFill = MakeGradient(*this, x, y, w, h);
    } else {
      plainFill = std::make_unique<SolidBrush>(fillColor);
    }
    fill.brush = plainFill.get();
    fill.gradient = gradientFill.get();
  }
  auto fillAndStroke = [&](const GraphicsPath& path) {
    if (fillStyle != 0) FillShapePath(graphics, fill, path);
    if (borderOn) graphics.DrawPath(pen, path);
  };
  auto highlightPath = [&](const GraphicsPath& path) {
    graphics.FillPath(highlightBrush, path);
    graphics.DrawPath(*highlightPen, path);
  };
  auto highlightFrame = [&] {
    GraphicsPath path;
    path.AddRectangle(frame);
    highlightPath(path);
  };
  const bool rounded = cornerWidth >= 0.001 || cornerHeight >= 0.001;
  auto roundedPath = [&] {
    const int32_t L = x, T = y, R = x + w - 1, B = y + h - 1;
    const int32_t rx = std::min(TruncateToInt32(cornerWidth * 1440), R - L);
    const int32_t ry = std::min(TruncateToInt32(cornerHeight * 1440), B - T);
    GraphicsPath path;
    AddRoundedRectToPath(path, L, T, R, B, rx, ry);
    return path;
  };
  const PointF lineStart{float(left), float(top)};
  const PointF lineEnd{float(left + width - 1), float(top + height - 1)};

  switch (kind) {
    case kindRectangle:
      if (highlightPen) {
        if (rounded && arrow <= 0)
          highlightPath(roundedPath());
        else
          highlightFrame();
      } else if (arrow == 1) {
        GraphicsPath path;
        AddArrowToPath(path, std::min(x, x + w - 1), std::min(y, y + h - 1), std::max(x, x + w - 1),
                       std::max(y, y + h - 1), arrowHead, arrowStem, arrowType);
        fillAndStroke(path);
      } else if (arrow > 1) {
        // An arrow flag above 1 is no shape this program knows.
      } else if (rounded) {
        fillAndStroke(roundedPath());
      } else if (pass == 1) {
        SendShapeBlock(pageOffsetX, pageOffsetY, pass, graphics, nativeValue, jobValue1, jobValue2, jobValue3, left,
                       top, width, height);
      } else if (pass != 3 && pass != 4) {
        GraphicsPath path;
        path.AddRectangle(frame);
        fillAndStroke(path);
      }
      break;

    case kindEllipse: {
      if (highlightPen) {
        GraphicsPath path;
        path.AddEllipse(frame);
        highlightPath(path);
        break;
      }
      int32_t sweep = endAngle - startAngle;
      if (sweep < 0) sweep += 360;
      const bool polygon = convertEllipse != 0;
      if (fillStyle != 0) {
        if (ellipsePart == 0 && polygon) {
          DrawPolygonShape(graphics, nullptr, &fill, polygonSides, x, y, w, h, angularShift, lineJoin, convertedShape,
                           innerRadius);
        } else if (ellipsePart == 0 || ellipsePart == 2) {
          GraphicsPath path;
          if (ellipsePart == 0)
            path.AddEllipse(frame);
          else
            path.AddPie(frame, float(startAngle), float(sweep));
          FillShapePath(graphics, fill, path);
        }
      }
      if (borderOn || ellipsePart == 1) {
        if (ellipsePart == 0 && polygon)
          DrawPolygonShape(graphics, &pen, nullptr, polygonSides, x, y, w, h, angularShift, lineJoin, convertedShape,
                           innerRadius);
        else if (ellipsePart == 0)
          graphics.DrawEllipse(pen, frame);
        else if (ellipsePart == 1)
          graphics.DrawArc(pen, frame, float(startAngle), float(sweep));
        else if (ellipsePart == 2)
          graphics.DrawPie(pen, frame, float(startAngle), float(sweep));
      }
      break;
    }

    case kindLine:
      if (highlightPen) {
        graphics.DrawLine(*highlightPen, lineStart, lineEnd);
      } else if (pass == 1) {
        SendShapeBlock(pageOffsetX, pageOffsetY, pass, graphics, nativeValue, jobValue1, jobValue2, jobValue3, left,
                       top, width, height);
      } else if (pass != 3 && pass != 4) {
        DrawLineWithEnds(graphics, pen, lineStart, lineEnd, LineEnd(lineCapStart), LineEnd(lineCapEnd));
      }
      break;

    case kindImage: {
      if (highlightPen) {
        highlightFrame();
        break;
      }
      const RectF upright{float(x), float(y + h), float(w), float(-h)};
      if (dataSource == sourceUserInput) {
        const CLabelImage* picture = imageFilter > 0 && secondImage ? secondImage.get() : image.get();
        if (picture) graphics.DrawImage(picture->GetBitmap(), upright);
      } else if (dataSource == sourceDatabase || dataSource == sourcePrompt) {
        if (!printing) {
          const std::string caption =
              dataSource == sourceDatabase ? std::string("Image (Database)") : "Image (" + promptName + ")";
          const Font font("Arial", 144.0f, FontStyleRegular, Unit::World);
          const RectF box = graphics.MeasureString(caption, font, RectF{-500000, -500000, 500000, 500000});
          // Mirrored about the frame's middle line, so the caption reads upright at the frame's top-left.
          graphics.SetTransform(Matrix(1, 0, 0, -1, 0, 2.0 * y + h) * base);
          graphics.FillRectangle(SolidBrush(Color(255, 255, 255)), float(x), float(y),
                                 float(TruncateToInt32(box.Width)), float(TruncateToInt32(box.Height)));
          graphics.DrawString(caption, font, SolidBrush(Color(128, 128, 128)), PointF{float(x), float(y)});
          graphics.DrawRectangle(Pen(Color(200, 200, 200), 1.0f), frame);
          graphics.SetTransform(base);
        } else if (auto loaded = [this] {
                     // The label's check has decoded the picture already when it ran for this path.
                     std::shared_ptr<const Bitmap> checked;
                     if (checkedPicturePath == GetEvaluatedText()) checked = std::move(checkedPicture);
                     checkedPicture.reset();
                     checkedPicturePath.clear();
                     return checked ? checked : std::shared_ptr<const Bitmap>(LoadDataImageFile(GetEvaluatedText()));
                   }()) {
          const int64_t iw = loaded->GetWidth(), ih = loaded->GetHeight();
          if (keepAspect && iw > 0 && ih > 0) {
            const int64_t W = std::abs(int64_t(w)), H = std::abs(int64_t(h));
            const int64_t fw = H * iw / ih, fh = W * ih / iw;
            if (fw < W)
              graphics.DrawImage(*loaded, RectF{float(x), float(y + h), float(fw), float(-H)});
            else
              graphics.DrawImage(*loaded, RectF{float(x), float(y + h), float(W), float(-fh)});
          } else {
            graphics.DrawImage(*loaded, upright);
          }
        }
      }
      break;
    }

    case kindFim: {
      if (highlightPen) {
        highlightFrame();
        break;
      }
      const char* pattern = fimType == 'B'   ? "101101101"
                            : fimType == 'C' ? "110101011"
                            : fimType == 'D' ? "111010111"
                                             : "110010011";
      DrawFimBars(graphics, x, y, w, h, pattern);
      break;
    }

    case kindGroup:
      for (auto& child : children)
        if (child)
          child->Draw(view, pageOffsetX, pageOffsetY, pass, graphics, reserved1, reserved2, highlightPen, labelIndex,
                      printing, printing ? simulatedDpi : 0);
      break;

    case kindText:
      if (highlightPen && textFitMode == 2) {
        GraphicsPath path;
        path.AddEllipse(frame);
        highlightPath(path);
      } else if (highlightPen) {
        highlightFrame();
      } else if (pass == 0 && placedDrawing && placedDrawing->PlacedOn(graphics) && !graphics.IsPlacing() &&
                 (printing || printRefusal.empty())) {
        // The check laid the text out on this page or screen: it is painted as it was judged, not laid out again.
        const std::shared_ptr<const PlacedDrawing> placed = std::move(placedDrawing);
        graphics.Paint(*placed);
      } else {
        // Laid out while placing, the check's own drawing is the one build.
        if (printing && pass == 0 && !graphics.IsPlacing() && PrintCheckPlacesText(*this)) UnplacedPrintDrawing(*this);
        CountDrawingBuilt();
        DrawTextObject(*this, view, pageOffsetX, pageOffsetY, pass, graphics, printing, x, y, w, h,
                       graphics.GetTransform(), base);
      }
      break;

    case kindBarcode:
      if (highlightPen) {
        highlightFrame();
        break;
      }
      // The encoder turns the symbol about its own frame, already moved by (dx, dy); under the object's
      // rotation as well it would turn twice.
      graphics.SetTransform(base);
      DrawBarcodeObject(*this, graphics,
                        {pageOffsetX, pageOffsetY, pass, x, y, w, h, dx, dy, labelIndex, printing, simulatedDpi});
      break;

    case kindRfid:
      if (highlightPen)
        highlightFrame();
      else
        DrawRfidObject(*this, pageOffsetX, pageOffsetY, pass, graphics, printing, x, y, w, h, base);
      break;

    default:
      break;
  }

  if (transformed) graphics.SetTransform(base);
  return 0;
}

}  // namespace zt
