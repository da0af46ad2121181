// The bars of a one-row symbol on a bitmap, filled on one row and copied down. Rows that are alike before the
// bars (a plain background under them) are alike after: every whole row of the band gets the same coverage from
// bars of one top and height. A label's Code 128 filled some thirty boxes of over a hundred rows each, each row
// of each box one call into pixman; now the rows are copied.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/graphics_internal.h"

namespace zt {

namespace {

// Whether every rectangle of the clip (user space, through the matrix) either spans the rows first .. end - 1
// or misses them: then the clip cuts each of those rows alike.
bool ClipCutsRowsAlike(cairo_t* cr, int first, int end) {
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  bool alike = list->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; alike && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    if (y0 > y1) std::swap(y0, y1);
    alike = (y0 <= first && y1 >= end) || y1 <= first || y0 >= end;
  }
  cairo_rectangle_list_destroy(list);
  return alike;
}

}  // namespace

bool Graphics::FillBarBand(const BarBatch& bars) const {
  const std::vector<RectF>& rects = bars.rects;
  const float top = rects.front().Y, height = rects.front().Height;
  float left = rects.front().X, right = left + rects.front().Width;
  for (const RectF& r : rects) {
    if (r.Y != top || r.Height != height) return false;
    left = std::min(left, r.X), right = std::max(right, r.X + r.Width);
  }
  cairo_surface_t* target = cairo_get_group_target(m_cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  cairo_matrix_t matrix;
  cairo_get_matrix(m_cr, &matrix);
  // Operators other than "over" may mark pixels outside the bars, which a band of rows cannot hold.
  if (offsetX != 0 || offsetY != 0 || matrix.xy != 0 || matrix.yx != 0 ||
      cairo_get_operator(m_cr) != CAIRO_OPERATOR_OVER)
    return false;

  double x0 = left, y0 = top, x1 = right, y1 = top + height;
  cairo_user_to_device(m_cr, &x0, &y0);
  cairo_user_to_device(m_cr, &x1, &y1);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const int surfaceWidth = cairo_image_surface_get_width(target);
  const int surfaceHeight = cairo_image_surface_get_height(target);
  // The whole rows of the band, and the columns anti-aliasing may touch.
  const double firstRow = std::ceil(y0), endRow = std::floor(y1);
  if (!(endRow - firstRow >= 3) || firstRow < 0 || endRow > surfaceHeight) return false;
  const double firstColumn = std::max(0.0, std::floor(x0) - 1);
  const double endColumn = std::min(double(surfaceWidth), std::ceil(x1) + 1);
  if (!(firstColumn < endColumn)) return false;
  const int first = int(firstRow), end = int(endRow), column = int(firstColumn);
  const size_t bytes = size_t(int(endColumn) - column) * 4;

  const ClipScope clip(*this, left, top, right, top + height);
  if (!ClipCutsRowsAlike(m_cr, first, end)) return false;
  cairo_surface_flush(target);
  uint8_t* data = cairo_image_surface_get_data(target);
  const size_t stride = size_t(cairo_image_surface_get_stride(target));
  uint8_t* firstLine = data + size_t(first) * stride + size_t(column) * 4;
  for (int y = first + 1; y < end; ++y)
    if (std::memcmp(firstLine, firstLine + size_t(y - first) * stride, bytes) != 0) return false;

  // Drawn: the rows the top and bottom edges cut, and the first whole row.
  cairo_save(m_cr);
  cairo_identity_matrix(m_cr);
  const double bandTop = std::floor(y0), bandBottom = std::ceil(y1);
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, firstColumn, bandTop, endColumn - firstColumn, firstRow + 1 - bandTop);
  if (bandBottom > endRow) cairo_rectangle(m_cr, firstColumn, endRow, endColumn - firstColumn, bandBottom - endRow);
  cairo_clip(m_cr);
  // In device space (the matrix only scales and moves): cairo then has no point to transform.
  for (const RectF& r : rects)
    cairo_rectangle(m_cr, matrix.xx * r.X + matrix.x0, y0, matrix.xx * r.Width, y1 - y0);
  SetSource(SolidBrush(bars.color));
  cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(m_cr);
  cairo_restore(m_cr);

  cairo_surface_flush(target);
  for (int y = first + 1; y < end; ++y) std::memcpy(firstLine + size_t(y - first) * stride, firstLine, bytes);
  cairo_surface_mark_dirty_rectangle(target, column, first + 1, int(bytes / 4), end - first - 1);
  return true;
}

}  // namespace zt
