// Properties on an ellipse, a line and a facing identification mark in a design view under a display: the
// widgets are worked with simulated keys and clicks, OK stores the choices, and the exported label shows the
// hatched star. Leaves ellipse_sheet_shape.png, ellipse_sheet_fill.png, line_sheet.png and fim_dialog.png in
// the working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/label_doc.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/win_app.h"
#include "platform/graphics/bitmap.h"
#include "print/resolution_dialog.h"
#include "resources/command_ids.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/view/design_canvas_testing.h"
#include "ui/view/label_canvas.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// A 4 x 6 in label in a design view on its canvas.
struct ShapesCanvas : testing::DesignCanvas {
  // The left and top margins are set to zero, so the export test can turn object positions into
  // pixels without an offset.
  ShapesCanvas()
      : DesignCanvas({.title = "shapes",
                      .paperWidth = 4.0f,
                      .paperHeight = 6.0f,
                      .routeCommands = true,
                      .setUp = [](LabelState& s) { s.stock.LeftMarginSpacing = s.stock.TopMarginSpacing = 0.0f; }}) {}
  // Measures are 1440 to the inch and y grows upwards, so objects on the label get a negative top
  // and height. The view's state owns the object; the list holds pointers, so the returned
  // reference stays good when more objects are added.
  CLabelObject& Add(int32_t kind, int32_t left, int32_t top, int32_t width, int32_t height) {
    auto o = std::make_unique<CLabelObject>();
    o->kind = kind;
    o->left = left, o->top = top, o->width = width, o->height = height;
    LabelState& s = view.State();
    s.objects.push_back(std::move(o));
    return *s.objects.back();
  }
  // Opens Properties on the object at that index.
  void Properties(int index) {
    // The command works on the object named here, both as current and as selected. OnCmdMsg comes
    // back when the modal dialog has closed, so the script that works the dialog must be set up
    // before this call.
    view.State().currentObject = index;
    view.State().selection = {index};
    EXPECT_TRUE(app->OnCmdMsg(ID_EDIT_PROPERTIES, nullptr));
  }
};

template <class T>
T* Named(wxWindow* parent, const char* name) {
  // Searches the parent and its children at every depth; a window that is absent or of another
  // type gives null, which the tests check before use.
  return dynamic_cast<T*>(wxWindow::FindWindowByName(name, parent));
}

std::vector<std::string> Tabs(wxBookCtrlBase* book) {
  std::vector<std::string> tabs;
  for (size_t i = 0; i < book->GetPageCount(); ++i) tabs.push_back(book->GetPageText(i).utf8_string());
  return tabs;
}

// Dark and Light leave a gap from 90 to 200, so the grey pixels of smoothed edges count as
// neither.
bool Dark(const Color& c) { return c.GetR() < 90 && c.GetG() < 90 && c.GetB() < 90; }
bool Light(const Color& c) { return c.GetR() > 200 && c.GetG() > 200 && c.GetB() > 200; }

// Members are destroyed in reverse order: the watchdog and the runtime go before the environment
// settings, and the temporary folder after them. The environment is set while the fixture is
// constructed, so it is in place before SetUp opens the runtime.
class ShapePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    InstallObjectSheets();
    // SetActiveTarget hands back the old log target, which the caller must delete. Logging to
    // stderr keeps wx from raising a message box that no script answers.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    watchdog = std::make_unique<testing::ModalWatchdog>();
    recording = std::make_unique<ScopedUserMessages>(messages);
  }
  void TearDown() override {
    // Recording ends first, then any message caught during the test makes it fail, so a passing
    // test has recorded none.
    recording.reset();
    for (const auto& shown : messages.shown) ADD_FAILURE() << shown.title << ": " << shown.text;
  }
  CRecordingMessages messages;
  std::unique_ptr<ScopedUserMessages> recording;
  testing::TempFolder temp;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  testing::ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  std::unique_ptr<CWxRuntime> runtime;
  std::unique_ptr<testing::ModalWatchdog> watchdog;
};

TEST_F(ShapePagesTest, AnEllipseBecomesAHatchedStarThroughItsSheet) {
  ShapesCanvas f;
  CLabelObject& ellipse = f.Add(kindEllipse, 1440, -1440, 2880, -2880);
  ellipse.borderOn = 0;
  std::vector<std::string> tabs;
  // An ASSERT in the script leaves only the lambda, and the test goes on. These start values fail
  // the checks below if the script never got that far.
  int shownShape = -1, shownPattern = -1;
  bool vertexShown = false, patternChecked = false;
  {
    testing::ModalScript script({testing::OnDialog("Ellipse Properties", 10, [&](wxDialog& d) {
      ASSERT_TRUE(testing::ShownAndActive(&d));
      wxBookCtrlBase* book = static_cast<wxPropertySheetDialog&>(d).GetBookCtrl();
      tabs = Tabs(book);
      auto* shape = Named<wxChoice>(book->GetPage(0), "Shape");
      ASSERT_NE(shape, nullptr);
      EXPECT_TRUE(testing::PressDownIn(shape, 4));
      shownShape = shape->GetSelection();
      auto* vertex = Named<wxChoice>(book->GetPage(0), "Vertex");
      vertexShown = vertex && vertex->IsShown();
      testing::ScreenImage("ellipse_sheet_shape.png");
      ASSERT_TRUE(testing::ShowsPage(book, 2));
      auto* pattern = Named<wxRadioButton>(book->GetPage(2), "Pattern");
      ASSERT_NE(pattern, nullptr);
      EXPECT_TRUE(testing::ClickSelects(pattern));
      patternChecked = pattern->GetValue();
      auto* patterns = Named<wxChoice>(book->GetPage(2), "Fill Pattern");
      ASSERT_NE(patterns, nullptr);
      EXPECT_TRUE(testing::PressDownIn(patterns, 4));
      shownPattern = patterns->GetSelection();
      testing::ScreenImage("ellipse_sheet_fill.png");
      testing::Press(d, wxID_OK);
    })});
    f.Properties(0);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(tabs, (std::vector<std::string>{"Shape", "Border", "Fill", "Rotation", "Dimension"}));
  EXPECT_EQ(shownShape, 4);
  EXPECT_TRUE(vertexShown);
  EXPECT_TRUE(patternChecked);
  EXPECT_EQ(shownPattern, 4);
  // Entry 4 of the shape list is not stored as its index: it becomes convertEllipse 1 with
  // convertedShape 1. The pattern's index 4 is stored as it stands.
  EXPECT_EQ(ellipse.convertEllipse, 1);
  EXPECT_EQ(ellipse.convertedShape, 1);
  EXPECT_EQ(ellipse.fillStyle, 2);
  EXPECT_EQ(ellipse.fillPattern, 4);

  // The label as a 300 dpi PNG: the star's points and middle are hatched, its notches are not painted.
  fs::create_directories(temp / "home/export");
  f.doc.SetTitle("Star");
  // Runs in place of the resolution dialog. The handlers are called by hand in the order a user
  // would cause them: open, type 300, choose PNG, OK.
  CScopedDialogRunner<CResolutionDlg> resolution([](CResolutionDlg& dlg) {
    dlg.OnInitDialog();
    dlg.Ctl(kIdcResolution).text = "300";
    dlg.OnChangeResolution();
    dlg.ImageTypeCombo().selection = exportPng;
    dlg.OnSelChangeImageType();
    return dlg.OnOK();
  });
  f.view.OnCmdMsg(ID_FILE_EXPORT_AS, nullptr);
  // The export goes on as the canvas paints.
  EXPECT_TRUE(testing::WaitFor("the label exported", [&] {
    if (!f.view.m_export.inProgress) return true;
    // Refresh marks the canvas for painting and Update paints it at once, so each poll moves the
    // export on; the flag is read again as that paint may have finished it.
    f.canvas->Refresh();
    f.canvas->Update();
    return !f.view.m_export.inProgress;
  }));
  auto image = Bitmap::FromFile(temp / "home/export/Star_1.png");
  ASSERT_TRUE(image);
  // Hatched: both dark and light pixels in the middle of the star.
  int dark = 0, light = 0;
  // 1440 units are an inch and the image has 300 pixels to the inch: (1440 + 1440) / 1440 * 300
  // gives column 600. The row is negated as y grows upwards in the label but downwards in the
  // image, and is 600 too.
  const int mx = int(std::lround((ellipse.left + ellipse.width / 2.0) / 1440.0 * 300));
  const int my = int(std::lround(-(ellipse.top + ellipse.height / 2.0) / 1440.0 * 300));
  for (int y = my - 12; y < my + 12; ++y)
    for (int x = mx - 12; x < mx + 12; ++x) {
      dark += Dark(image->GetPixel(x, y));
      light += Light(image->GetPixel(x, y));
    }
  // The sample is 24 by 24, or 576 pixels. A solid or empty fill would leave one of the two counts
  // near zero.
  EXPECT_GT(dark, 40);
  EXPECT_GT(light, 40);
}

TEST_F(ShapePagesTest, TheLineSheetStraightensALine) {
  ShapesCanvas f;
  CLabelObject& line = f.Add(kindLine, 1440, -1440, 100, -500);
  std::vector<std::string> tabs;
  {
    testing::ModalScript script({testing::OnDialog("Line Properties", 10, [&](wxDialog& d) {
      ASSERT_TRUE(testing::ShownAndActive(&d));
      wxBookCtrlBase* book = static_cast<wxPropertySheetDialog&>(d).GetBookCtrl();
      tabs = Tabs(book);
      auto* direction = Named<wxChoice>(book->GetPage(0), "Line Direction");
      ASSERT_NE(direction, nullptr);
      EXPECT_TRUE(testing::PressDownIn(direction, 1));
      testing::ScreenImage("line_sheet.png");
      testing::Press(d, wxID_OK);
    })});
    f.Properties(0);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(tabs, (std::vector<std::string>{"General", "Dimensions"}));
  EXPECT_EQ(line.lineDirection, 1);
  // The slanted line of 100 by -500 comes out level and 288 units long, a fifth of an inch.
  EXPECT_EQ(line.width, 288);
  EXPECT_EQ(line.height, 0);
}

TEST_F(ShapePagesTest, TheFimDialogPicksALetter) {
  ShapesCanvas f;
  CLabelObject& mark = f.Add(kindFim, 1440, -1440, 1440, -720);
  // A mark holding X is expected to open on the entry FIM A, and two presses down from there store
  // C.
  mark.fimType = 'X';
  std::string first;
  {
    testing::ModalScript script({testing::OnDialog("Facing Identification Mark (FIM) ", 10, [&](wxDialog& d) {
      ASSERT_TRUE(testing::ShownAndActive(&d));
      auto* list = Named<wxChoice>(&d, "FIM");
      ASSERT_NE(list, nullptr);
      first = list->GetStringSelection().utf8_string();
      EXPECT_TRUE(testing::PressDownIn(list, 2));
      testing::ScreenImage("fim_dialog.png");
      testing::Press(d, wxID_OK);
    })});
    f.Properties(0);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(first, "FIM A ");
  EXPECT_EQ(mark.fimType, 'C');
}

// The Rotation page shows one choice checked for a preset angle and none for another angle, and a click on a
// choice leaves only that one checked.
TEST_F(ShapePagesTest, TheRotationPageShowsOneChoiceAtATime) {
  struct Case {
    int rotation;
    std::vector<std::string> checked;
  };
  // 30 is not a multiple of 45, so no preset may show checked. The window then checks a hidden
  // button, which is not among the names and so does not turn up in the lists.
  const Case cases[] = {{0, {"0"}}, {90, {"90"}}, {30, {}}};
  const char* names[] = {"0", "45", "90", "135", "180", "225", "270", "315"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    ShapesCanvas f;
    CLabelObject& rectangle = f.Add(kindRectangle, 1440, -1440, 2880, -1440);
    rectangle.rotation = c.rotation;
    std::vector<std::string> shown, afterClick;
    testing::ModalScript script({testing::OnDialog("Rectangle Properties", 10, [&](wxDialog& d) {
      ASSERT_TRUE(testing::ShownAndActive(&d));
      wxWindow* rotation = nullptr;
      ASSERT_TRUE(
          testing::ShowsPageNamed(static_cast<wxPropertySheetDialog&>(d).GetBookCtrl(), "Rotation", &rotation));
      auto checked = [&] {
        std::vector<std::string> on;
        for (const char* name : names)
          if (auto* button = Named<wxRadioButton>(rotation, name); button && button->GetValue())
            on.push_back(name);
        return on;
      };
      shown = checked();
      testing::ScreenImage("rotation_page_" + std::to_string(c.rotation) + ".png");
      auto* turned = Named<wxRadioButton>(rotation, "270");
      ASSERT_NE(turned, nullptr);
      EXPECT_TRUE(testing::ClickSelects(turned));
      afterClick = checked();
      // Cancel is enough, as the test looks at the buttons and not at what is stored.
      testing::Press(d, wxID_CANCEL);
    })});
    f.Properties(0);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shown, c.checked);
    EXPECT_EQ(afterClick, std::vector<std::string>{"270"});
  }
}

}  // namespace
}  // namespace zt
