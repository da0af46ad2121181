// Shapes edited through the pages and exported by the design view: the pixels of the exported image show what
// the pages stored.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <tuple>

#include "model/label_object.h"
#include "pages/object/ellipse_shape_page.h"
#include "pages/object/fill_page.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_page_set.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "print/print_label_testing.h"
#include "print/resolution_dialog.h"
#include "resources/command_ids.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// Has to agree with the resolution typed into the export dialog below, or each sampled pixel would
// miss its shape.
constexpr double kDpi = 300.0;

// Image pixel of a label point in twips (y up from the label's top edge).
int Px(double twipsX) { return static_cast<int>(std::lround(twipsX / 1440.0 * kDpi)); }
// The sign flips because label y runs upwards and image rows run down: a top of -288 twips is row
// 60, as 288 / 1440 * 300 = 60.
int Py(double twipsY) { return static_cast<int>(std::lround(-twipsY / 1440.0 * kDpi)); }

// The gap between the Dark and Light limits leaves blended edge pixels in neither class.
bool Dark(Color c) { return c.GetR() < 80 && c.GetG() < 80 && c.GetB() < 80; }
bool Light(Color c) { return c.GetR() > 200 && c.GetG() > 200 && c.GetB() > 200; }

// The height is negative because the shape extends down from its top. The returned reference stays
// valid when later shapes are added, since the vector moves only the owning pointers and not the
// objects. The border is off, so that the sampled pixels come from the fill.
CLabelObject& AddShape(LabelState& label, int32_t kind, int32_t left, int32_t top, int32_t size) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->left = left, o->top = top, o->width = size, o->height = -size;
  o->borderOn = 0;
  label.objects.push_back(std::move(o));
  return *label.objects.back();
}

// Opens the pages as the sheet does, lets edit change their controls, then applies.
template <class... Pages, class Edit>
void EditThroughPages(CLabelObject& object, Edit edit) {
  // The set owns the pages; the raw pointers in the tuple only keep their concrete types for the
  // edit and are valid while the set lives. A failed ASSERT leaves this helper but not the calling
  // test, which therefore checks the object's fields itself after most edits.
  CPropertyPageSet set;
  const std::tuple<Pages*...> pages{new Pages...};
  // The comma fold runs from left to right, so the pages join the set in the order of the template
  // arguments, each with its object already given.
  std::apply([&](auto*... page) { ((page->SetObject(&object), set.Add(std::unique_ptr<CPropertyPage>(page))), ...); },
             pages);
  // Each page is activated before the edit, so that activation cannot overwrite what the edit puts
  // into the controls.
  for (int i = 0; i < set.Count(); ++i) ASSERT_TRUE(set.Activate(i));
  std::apply([&](auto*... page) { edit(*page...); }, pages);
  ASSERT_TRUE(set.Apply());
}

// Gives four shapes different fills and outlines through their pages, exports the label once as
// PNG, and then samples each shape's area of that one image. The ASSERTs after the edits separate
// a page that stored the wrong value from a drawing that went wrong.
TEST(ShapePagesExport, HatchGradientStarAndPieShowInTheExportedImage) {
  testing::TempFolder home;
  testing::ScopedEnv env{"ZENTAGRA_HOME", home.path().c_str()};
  fs::create_directories(home / "export");
  testing::DesignViewFixture f;
  LabelState& label = f.view.State();
  testing::SetGridSheet(label.stock, {4.0f, 6.0f, 1, 1, 0.0f, 0.0f, 0.0f, 4.0f, 6.0f});

  CLabelObject& hatched = AddShape(label, kindRectangle, 288, -288, 1728);
  EditThroughPages<CFillPS>(hatched, [](CFillPS& fill) {
    fill.OnStyleClicked(CFillPS::kPattern);
    fill.pattern.Select(4);  // "Cross"
    fill.fillColour.colorRef = 0x000000;
    fill.backgroundColour.colorRef = 0xFFFFFF;
  });
  ASSERT_EQ(hatched.fillStyle, 2);
  ASSERT_EQ(hatched.fillPattern, 4);

  CLabelObject& shaded = AddShape(label, kindRectangle, 2880, -288, 2304);
  EditThroughPages<CFillPS>(shaded, [](CFillPS& fill) {
    fill.OnStyleClicked(CFillPS::kGradient);
    fill.direction.Select(0);
    // Select changes only the control's own state, so the handler that a real choice would trigger
    // is called by hand, here and for the ellipse page below.
    fill.UpdateRatioControls();
    // Colour references keep red in the lowest byte, so 0x0000FF is red and not blue.
    fill.startColour.colorRef = 0x0000FF;  // red
    fill.endColour.colorRef = 0x00FF00;    // green
  });

  CLabelObject& star = AddShape(label, kindEllipse, 288, -2880, 2880);
  EditThroughPages<CEllipseShapePS, CFillPS>(star, [](CEllipseShapePS& shape, CFillPS& fill) {
    shape.shape.Select(CEllipseShapePS::kStar);
    shape.ShowShapeControls();
    shape.vertex.Select(2);  // "5 Point Star"
    shape.OnVertexChanged();
    fill.OnStyleClicked(CFillPS::kSolid);
    fill.fillColour.colorRef = 0x000000;
  });
  ASSERT_EQ(star.convertedShape, 1);
  ASSERT_EQ(star.polygonSides, 5);

  CLabelObject& pie = AddShape(label, kindEllipse, 288, -6480, 2880);
  EditThroughPages<CEllipseShapePS, CFillPS>(pie, [](CEllipseShapePS& shape, CFillPS& fill) {
    shape.shape.Select(CEllipseShapePS::kPie);
    shape.ShowShapeControls();
    shape.startAngle.SetText("30");
    shape.endAngle.SetText("300");
    fill.OnStyleClicked(CFillPS::kSolid);
    fill.fillColour.colorRef = 0x000000;
  });
  ASSERT_EQ(pie.ellipsePart, 2);
  ASSERT_EQ(pie.startAngle, 30);
  ASSERT_EQ(pie.endAngle, 300);

  f.doc.SetTitle("Shapes");
  f.view.ApplyLabelStock();
  // The runner must be in place before the export command opens the dialog. Its function plays the
  // user, and calls the change handlers itself because assigning to a control's fields notifies
  // nothing.
  CScopedDialogRunner<CResolutionDlg> runner([](CResolutionDlg& dlg) {
    dlg.OnInitDialog();
    dlg.Ctl(kIdcResolution).text = "300";
    dlg.OnChangeResolution();
    dlg.ImageTypeCombo().selection = exportPng;
    dlg.OnSelChangeImageType();
    return dlg.OnOK();
  });
  f.view.OnCmdMsg(ID_FILE_EXPORT_AS, nullptr);
  // The export advances as the view is painted, so the loop keeps drawing onto a scratch bitmap
  // until the export reports its end. The limit of 100 paints keeps a stalled export from hanging
  // the test.
  for (int paints = 0; f.view.m_export.inProgress && paints < 100; ++paints) {
    Bitmap screen(200, 200);
    Graphics g(screen);
    f.view.OnDraw(g);
  }
  auto image = Bitmap::FromFile(home / "export/Shapes_1.png");
  ASSERT_TRUE(image);
  // 1200 pixels are 4 inches at 300 dots per inch, which confirms the scale that Px and Py assume.
  ASSERT_EQ(image->GetWidth(), 1200);
  const Bitmap& px = *image;

  // The hatch: inside the square, whole dark rows and columns cross light cells; outside it stays light.
  const int hx = Px(288), hy = Py(-288), side = Px(1728);
  // The square is 360 pixels wide, and a margin of 20 on each side leaves 320 by 320 samples,
  // clear of the edges.
  int darkRows = 0, darkColumns = 0, lightPixels = 0;
  for (int i = 20; i < side - 20; ++i) {
    bool row = true, column = true;
    for (int j = 20; j < side - 20; ++j) {
      // One pixel that is not dark rules out the whole row or column, so only unbroken hatch lines
      // are counted.
      row = row && Dark(px.GetPixel(hx + j, hy + i));
      column = column && Dark(px.GetPixel(hx + i, hy + j));
      if (Light(px.GetPixel(hx + j, hy + i))) ++lightPixels;
    }
    darkRows += row, darkColumns += column;
  }
  EXPECT_GT(darkRows, 10);
  EXPECT_GT(darkColumns, 10);
  // More than half of the 102400 samples must be light, so a solid dark fill fails although all
  // its rows and columns count as dark.
  EXPECT_GT(lightPixels, (side - 40) * (side - 40) / 2);
  EXPECT_TRUE(Light(px.GetPixel(hx - 20, hy + side / 2)));

  // The gradient: the button colours at its two ends, a blend between.
  const int gx = Px(2880), gy = Py(-288) + Px(2304) / 2, gw = Px(2304);
  // The samples lie on the middle row of the square, at columns 602, 1077 and 840; the small
  // insets keep the outer two off the edge pixels.
  const Color left = px.GetPixel(gx + 2, gy), right = px.GetPixel(gx + gw - 3, gy),
              middle = px.GetPixel(gx + gw / 2, gy);
  // For direction 0 the end colour, green, is expected on the left and the start colour, red, on
  // the right.
  EXPECT_GT(left.GetG(), 230);
  EXPECT_LT(left.GetR(), 25);
  EXPECT_GT(right.GetR(), 230);
  EXPECT_LT(right.GetG(), 25);
  EXPECT_GT(middle.GetR(), 60);
  EXPECT_GT(middle.GetG(), 60);

  // The star: five points at 72 degrees from the top, notches between them down to 40 % of the radius.
  const double cx = 288 + 1440, cy = -2880 - 1440, r = 1440;
  for (int k = 0; k < 5; ++k) {
    // With sine for x and cosine for y the angle runs clockwise from the top. For k = 0 the point
    // sample lies straight above the centre, at column 360 and row 645.
    const double point = k * 72.0 * M_PI / 180.0, notch = point + 36.0 * M_PI / 180.0;
    EXPECT_TRUE(Dark(px.GetPixel(Px(cx + 0.85 * r * std::sin(point)), Py(cy + 0.85 * r * std::cos(point))))) << k;
    // At 0.7 of the radius a notch direction is outside the star, and at 0.25 it is inside. The
    // pair thus brackets the notch depth and tells a star from a plain pentagon.
    EXPECT_TRUE(Light(px.GetPixel(Px(cx + 0.7 * r * std::sin(notch)), Py(cy + 0.7 * r * std::cos(notch))))) << k;
    EXPECT_TRUE(Dark(px.GetPixel(Px(cx + 0.25 * r * std::sin(notch)), Py(cy + 0.25 * r * std::cos(notch))))) << k;
  }

  // The pie: 270 degrees filled, the quarter from 300 to 30 degrees left open.
  const double pcx = 288 + 1440, pcy = -6480 - 1440;
  int filled = 0;
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const double a = degrees * M_PI / 180.0;
    // Here cosine gives x and sine gives y, so angles run counterclockwise from the right, as the
    // pie's own angles do.
    filled += Dark(px.GetPixel(Px(pcx + 0.7 * r * std::cos(a)), Py(pcy + 0.7 * r * std::sin(a))));
  }
  // 270 degrees in steps of 5 make 54 samples, or 55 when both edges at 30 and 300 count as dark;
  // the tolerance absorbs such edge pixels.
  EXPECT_NEAR(filled, 54, 3);
}

}  // namespace
}  // namespace zt
