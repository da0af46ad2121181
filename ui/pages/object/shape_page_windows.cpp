/*
 * Pairs seven logic page classes with the window classes that show them, by one RegisterPageWindow
 * call for each pair. The template arguments are the logic class first, then its window; a new
 * shape page needs its own line here.
 */
#include "ui/pages/object/shape_page_windows.h"

#include "ui/pages/object/dimension_page.h"
#include "ui/pages/object/ellipse_shape_page.h"
#include "ui/pages/object/fill_page.h"
#include "ui/pages/object/line_pages.h"
#include "ui/pages/object/rect_roundness_page.h"
#include "ui/pages/object/rotation_page.h"

namespace zt {

void RegisterShapePageWindows() {
  RegisterPageWindow<CEllipseShapePS, CEllipseShapePageWindow>();
  RegisterPageWindow<CFillPS, CFillPageWindow>();
  RegisterPageWindow<CRectRoundnessPS, CRectRoundnessPageWindow>();
  RegisterPageWindow<CRotationPS, CRotationPageWindow>();
  RegisterPageWindow<CDimensionPS, CDimensionPageWindow>();
  RegisterPageWindow<CLineBorderPS, CLineBorderPageWindow>();
  RegisterPageWindow<CLineDimensionPS, CLineDimensionPageWindow>();
}

}  // namespace zt
