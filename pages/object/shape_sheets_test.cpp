// Properties on shapes through the common sheet: the design view describes the sheet, the registry makes the
// shape pages, and a script plays the user on the sheet's pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "pages/object/dimension_page.h"
#include "pages/object/ellipse_shape_page.h"
#include "pages/object/fill_page.h"
#include "pages/object/line_pages.h"
#include "pages/object/rect_roundness_page.h"
#include "pages/object/rotation_page.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_sheet.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

// The constructor fills the process-wide page registry before a test opens a sheet; without it
// ShowObjectProperties would find no page kinds to build from.
struct SheetFixture {
  SheetFixture() { InstallObjectSheets(); }
  // The view's state owns the object. The reference stays good when later objects are added,
  // because the list holds pointers and growing it moves only those.
  CLabelObject& Add(int32_t kind) {
    auto o = std::make_unique<CLabelObject>();
    o->kind = kind;
    // Top and height are negative because y grows upward: the box runs from -360 down to -360 -
    // 1440 = -1800.
    o->left = 720, o->top = -360, o->width = 2160, o->height = -1440;
    f.view.State().objects.push_back(std::move(o));
    return *f.view.State().objects.back();
  }
  // Runs Properties on the object with play acting on the open sheet.
  void Properties(CLabelObject& o, const std::function<void(CPropertySheet&)>& play) {
    // Takes the place of the modal loop while it is in scope. The captions are read before Open,
    // so they show the sheet as it was built, and the result is true only when play ended the
    // sheet with OK.
    CScopedDialogRunner<CPropertySheet> window([&](CPropertySheet& sheet) {
      caption = sheet.Caption();
      captions = sheet.Pages().Captions();
      sheet.Open();
      play(sheet);
      return sheet.IsEnded() && sheet.ModalResult() == kSheetOk;
    });
    f.view.ShowObjectProperties(&o);
  }
  // Finds the page by its type, so a script does not depend on tab positions, and activates it as
  // a click on its tab would. A page that is never shown does not write back at OK.
  template <class Page>
  static Page& Show(CPropertySheet& sheet) {
    for (int i = 0; i < sheet.Pages().Count(); ++i)
      if (auto* page = dynamic_cast<Page*>(&sheet.Pages().Page(i))) {
        EXPECT_TRUE(sheet.Pages().Activate(i));
        return *page;
      }
    // The result is a reference and cannot be null, so a missing page leaves the script by
    // exception.
    throw std::runtime_error("no such page");
  }
  testing::DesignViewFixture f;
  // Both are overwritten each time a sheet is run, so a test that calls Properties twice must
  // check them in between.
  std::string caption;
  std::vector<std::string> captions;
};

bool Has(const std::vector<std::string>& captions, const std::string& caption) {
  return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

TEST(ShapeSheets, TheEllipseSheetMakesAHatchedStarOnOk) {
  SheetFixture x;
  CLabelObject& o = x.Add(kindEllipse);
  x.Properties(o, [](CPropertySheet& sheet) {
    auto& shape = SheetFixture::Show<CEllipseShapePS>(sheet);
    shape.shape.Select(CEllipseShapePS::kStar);
    // The script calls the page's handlers itself after it changes a selection.
    shape.ShowShapeControls();
    // List position 2 is stored as 5 sides, which makes the five-pointed star checked below.
    shape.vertex.Select(2);
    shape.OnVertexChanged();
    auto& fill = SheetFixture::Show<CFillPS>(sheet);
    fill.OnStyleClicked(CFillPS::kPattern);
    fill.pattern.Select(4);
    // These two pages are shown and left alone, so OK also runs with untouched pages, which must
    // keep the rotation and the box.
    SheetFixture::Show<CRotationPS>(sheet);
    SheetFixture::Show<CDimensionPS>(sheet);
    sheet.PressButton(kSheetOk);
  });
  EXPECT_EQ(x.caption, "Ellipse Properties");
  // Stops the test here if too few pages came, since front and back on an empty list are
  // undefined.
  ASSERT_GE(x.captions.size(), 4u);
  EXPECT_EQ(x.captions.front(), "Shape");
  EXPECT_TRUE(Has(x.captions, "&Fill"));
  EXPECT_TRUE(Has(x.captions, "Rotation"));
  EXPECT_EQ(x.captions.back(), "&Dimension");
  EXPECT_EQ(o.convertEllipse, 1);
  EXPECT_EQ(o.convertedShape, 1);
  EXPECT_EQ(o.polygonSides, 5);
  EXPECT_EQ(o.fillStyle, 2);
  EXPECT_EQ(o.fillPattern, 4);
  EXPECT_EQ(o.rotation, 0);
  EXPECT_EQ(o.width, 2160);
  EXPECT_EQ(o.height, -1440) << "the dimension page, only shown, stores nothing";
}

TEST(ShapeSheets, ApplyThenCancelRestoresTheEllipse) {
  SheetFixture x;
  CLabelObject& o = x.Add(kindEllipse);
  // The object is captured so that it can be read while the sheet is still open, between Apply and
  // Cancel.
  x.Properties(o, [&o](CPropertySheet& sheet) {
    auto& shape = SheetFixture::Show<CEllipseShapePS>(sheet);
    shape.shape.Select(CEllipseShapePS::kPie);
    shape.startAngle.SetText("30");
    shape.endAngle.SetText("300");
    sheet.PressButton(kSheetApplyNow);
    // Apply has already written to the object itself: the pie is stored as 2.
    EXPECT_EQ(o.ellipsePart, 2);
    EXPECT_EQ(o.endAngle, 300);
    sheet.PressButton(kSheetCancel);
  });
  // Cancel has to take back values that Apply stored: the part goes from 2 to 0 and the end angle
  // from 300 to 360.
  EXPECT_EQ(o.ellipsePart, 0);
  EXPECT_EQ(o.endAngle, 360);
}

TEST(ShapeSheets, ASlantOnTheRectangleTurnsRotationOffAndArrowsShowTheirControls) {
  for (int32_t arrow : {0, 1}) {
    SheetFixture x;
    CLabelObject& o = x.Add(kindRectangle);
    o.arrow = arrow;
    o.rotation = 90;
    // Both start at the value that fails the checks below (the corners for the plain rectangle),
    // so a script that never ran is noticed.
    bool rotationEnabled = true, cornersShown = false;
    x.Properties(o, [&](CPropertySheet& sheet) {
      auto& roundness = SheetFixture::Show<CRectRoundnessPS>(sheet);
      cornersShown = roundness.cornerWidth.visible;
      // The slant is set before the Rotation page is shown, because the test reads the state that
      // page takes on when it appears.
      roundness.slant.SetPos(10);
      auto& rotation = SheetFixture::Show<CRotationPS>(sheet);
      rotationEnabled = rotation.angle.enabled;
      sheet.PressButton(kSheetOk);
    });
    EXPECT_EQ(x.caption, arrow ? "Arrow Properties" : "Rectangle Properties");
    EXPECT_EQ(x.captions.front(), "&Roundness and Slant");
    EXPECT_EQ(cornersShown, arrow == 0);
    EXPECT_FALSE(rotationEnabled);
    EXPECT_EQ(o.slant, 10);
    EXPECT_EQ(o.rotation, 0) << "the rotation page reset the angle";
  }
}

TEST(ShapeSheets, TheLineSheetStraightensAndPlacesTheLine) {
  SheetFixture x;
  CLabelObject& o = x.Add(kindLine);
  // A slanting line to begin with, so that straightening it shows in both width and height.
  o.width = 100, o.height = 500;
  x.Properties(o, [](CPropertySheet& sheet) {
    auto& general = SheetFixture::Show<CLineBorderPS>(sheet);
    // Direction 1 lays the line flat: the height of 500 becomes 0 and the width of 100 becomes
    // 288.
    general.direction.Select(1);
    general.lineStyle.Select(2);
    sheet.PressButton(kSheetOk);
  });
  EXPECT_EQ(x.caption, "Line Properties");
  EXPECT_EQ(x.captions, (std::vector<std::string>{"&General", "&Dimensions"}));
  EXPECT_EQ(o.width, 288);
  EXPECT_EQ(o.height, 0);
  EXPECT_EQ(o.borderOn, 1);

  // The second run starts from the flat line that the first one stored.
  x.Properties(o, [](CPropertySheet& sheet) {
    auto& points = SheetFixture::Show<CLineDimensionPS>(sheet);
    // Typed values are inches of 1440 twips, with y counted downward: 0.5 gives left 720 and top
    // -720. From 0.5 to 2.5 is 2880 twips, and the stored width is one more, 2881.
    points.x1.SetText("0.5"), points.y1.SetText("0.5"), points.x2.SetText("2.5"), points.y2.SetText("0.5");
    sheet.PressButton(kSheetOk);
  });
  EXPECT_EQ(o.left, 720);
  EXPECT_EQ(o.top, -720);
  EXPECT_EQ(o.width, 2881);
  EXPECT_EQ(o.height, 0) << "1 twip from the opening 0 keeps the opening";
}

}  // namespace
}  // namespace zt
