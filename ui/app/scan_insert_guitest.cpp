// Insert > Image > From Scanner in the designer, through the real Acquire Image window and SANE's test backend:
// Select Source picks the second device, Acquire Image scans the colour pattern, the crop rectangle's left and
// bottom handles are dragged with the real pointer, Crop, Update Image, then the image sheet's page shows the
// picture and its OK puts the object on the label. Leaves "acquire_scanned.png", "acquire_crop_tool.png",
// "acquire_cropped.png" and "image_page.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "app/main_frame.h"
#include "model/label_image.h"
#include "model/label_object.h"
#include "pages/object/image_page.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/document.h"
#include "resources/command_ids.h"
#include "testsupport/private_sane.h"
#include "ui/app/designer_session_testing.h"
#include "ui/app/pointer_drag_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/view/acquire_image_window.h"
#include "view/acquire_image_dialog.h"
#include "view/label_view.h"

namespace zt {
namespace {

// A click on the dialog's button of that name (image buttons) or label (push buttons), queued.
bool ClickButton(wxDialog& dialog, const char* text) {
  wxWindow* button = wxWindow::FindWindowByName(text, &dialog);
  if (!button) button = wxWindow::FindWindowByLabel(text, &dialog);
  if (!button || !button->IsEnabled()) return false;
  auto* click = new wxCommandEvent(wxEVT_BUTTON, button->GetId());
  click->SetEventObject(button);
  button->GetEventHandler()->QueueEvent(click);
  return true;
}

// The test backend's options come from its configuration: the colour pattern, in colour.
void ChooseColourPattern(const std::string& saneFolder) {
  const std::string conf = saneFolder + "/sane/test.conf";
  std::ifstream in(conf);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text = std::regex_replace(text, std::regex("\nmode [A-Za-z]+"), "\nmode Color");
  text = std::regex_replace(text, std::regex("\ntest-picture \"[^\"]*\""), "\ntest-picture \"Color pattern\"");
  std::ofstream(conf) << text;
}

TEST(ScanInsertGuiTest, FromScannerCropsTheScanAndTheObjectHoldsTheCroppedPixels) {
  if (!testing::PrivateSane::Installed()) GTEST_SKIP() << "SANE test backend or scanimage missing";
  testing::PrivateSane sane;
  ChooseColourPattern(sane.Folder());
  const testing::PnmImage reference = sane.Scan("test:1", "");
  ASSERT_EQ(reference.channels, 3);
  ASSERT_GT(reference.width, 100);

  testing::DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  wxLog::SetActiveTarget(new wxLogStderr);
  const std::filesystem::path here = std::filesystem::current_path();

  // The real window runs; the test also keeps hold of its logic to read the crop geometry.
  CAcquireImageDlg* acquire = nullptr;
  CScopedDialogRunner<CAcquireImageDlg> spy([&](CAcquireImageDlg& logic) {
    acquire = &logic;
    const bool ok = RunAcquireImageDialog(logic);
    acquire = nullptr;
    return ok;
  });

  std::unique_ptr<Bitmap> scanned;
  RectL crop, display;
  int pictureSeen = 0;
  std::unique_ptr<testing::PointerDrag> drag;
  int dragsDone = 0;
  wxWindow* picture = nullptr;
  bool previewShown = false;
  int sheetTicks = 0;
  int croppedWidth = 0, croppedHeight = 0;

  CLabelApp app;
  session.Run(app, [&](CMDIFrameWnd& frame) {
    auto* main = dynamic_cast<CMainFrame*>(&frame);
    ASSERT_NE(main, nullptr);
    CMDIChildWnd* child = main->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* view = dynamic_cast<CLabelView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    struct Unmodified {
      CLabelView* view;
      ~Unmodified() { view->GetDocument()->SetModifiedFlag(false); }
    } unmodified{view};
    const size_t before = view->State().objects.size();

    // Each handle is dragged from its middle; the rectangle starts on the displayed picture.
    wxPoint placedAt(-1, -1);
    int placedTicks = 0;
    auto dragHandle = [&](wxDialog& d, wxPoint from, wxPoint by) {
      if (!drag) {
        if (acquire->CropBounds().Width() == 0) return false;  // the first paint with the tool sets it
        // A window manager may still move the dialog where it places it: the drag starts once it stays put.
        const wxPoint at = picture->GetScreenPosition();
        if (at != placedAt || ++placedTicks < 5) {
          if (at != placedAt) placedTicks = 0;
          placedAt = at;
          return false;
        }
        drag = std::make_unique<testing::PointerDrag>(picture->ClientToScreen(from), picture->ClientToScreen(from + by),
                                                      12, 30);
        return false;
      }
      if (!drag->Done() || acquire->DragMode() != CAcquireImageDlg::dragNone) return false;
      EXPECT_TRUE(drag->Driven()) << "the X server has no test extension";
      drag.reset();
      ++dragsDone;
      (void)d;
      return true;
    };

    testing::ModalWatchdog watchdog;
    testing::ModalScript script({
        [&](wxDialog& d) {
          if (d.GetTitle() != "Acquire Image" || !acquire) return false;
          picture = wxWindow::FindWindowByName(kAcquirePictureName, &d);
          EXPECT_NE(picture, nullptr);
          // The default source is the first device.
          EXPECT_EQ(acquire->SourceDeviceName(), "test:0");
          auto* name = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName(kAcquireSourceName, &d));
          EXPECT_TRUE(name && name->GetLabel() == "Noname frontend-tester");
          return ClickButton(d, "Select Source");
        },
        [&](wxDialog& d) {
          if (d.GetTitle() != "Select Source") return false;
          wxListBox* list = nullptr;
          for (wxWindow* w : d.GetChildren())
            if (auto* box = dynamic_cast<wxListBox*>(w)) list = box;
          EXPECT_NE(list, nullptr);
          if (!list) return false;
          EXPECT_EQ(list->GetCount(), 2u);
          list->SetSelection(1);
          testing::Press(d, wxID_OK);
          return true;
        },
        [&](wxDialog& d) {
          if (d.GetTitle() != "Acquire Image" || acquire->SourceDeviceName() != "test:1") return false;
          return ClickButton(d, "Acquire Image");
        },
        [&](wxDialog& d) {
          // The blank 20 by 20 starting picture is replaced by the scan, and the source closes.
          if (!acquire->GetImage() || acquire->GetImage()->GetWidth() == 20 || acquire->IsSourceOpen()) return false;
          if (++pictureSeen < 10) return false;  // a few ticks for the paint
          scanned = std::make_unique<Bitmap>(*acquire->GetImage());
          testing::WindowImage(d, (here / "acquire_scanned.png").string());
          return ClickButton(d, "Display Crop Tool");
        },
        [&](wxDialog& d) {
          if (!acquire->CropToolOn()) return false;
          const RectL c = acquire->CropRect();
          return dragHandle(d, wxPoint(c.left, (c.top + c.bottom) / 2), wxPoint(50, 0));
        },
        [&](wxDialog& d) {
          const RectL c = acquire->CropRect();
          return dragHandle(d, wxPoint((c.left + c.right) / 2, c.bottom), wxPoint(0, -40));
        },
        [&](wxDialog& d) {
          crop = acquire->CropRect();
          display = acquire->DisplayRect();
          testing::WindowImage(d, (here / "acquire_crop_tool.png").string());
          return ClickButton(d, "Crop");
        },
        [&](wxDialog& d) {
          if (!acquire->CanRestore()) return false;
          if (++pictureSeen < 20) return false;
          croppedWidth = acquire->GetImage()->GetWidth();
          croppedHeight = acquire->GetImage()->GetHeight();
          testing::WindowImage(d, (here / "acquire_cropped.png").string());
          testing::Press(d, wxID_OK);
          return true;
        },
        [&](wxDialog& d) {
          if (d.GetTitle() != "Image Properties") return false;
          // The Acquire Image window has gone from the screen.
          for (wxWindow* window : wxTopLevelWindows)
            if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && top->GetTitle() == "Acquire Image")
              return false;
          wxWindow* preview = wxWindow::FindWindowByName("Preview", &d);
          if (!preview || !preview->IsShownOnScreen()) return false;
          if (++sheetTicks < 15) return false;
          const wxImage shot = testing::WindowImage(*preview);
          if (!shot.IsOk()) return false;
          // The preview shows the pattern's pure red, green and blue bars from its top-left corner; the page
          // around it has none.
          auto pure = [&shot](int x, int y) {
            const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
            return (r > 200 && g < 60 && b < 60) || (g > 200 && r < 60 && b < 60) || (b > 200 && r < 60 && g < 60);
          };
          int bars = 0;
          for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x) bars += pure(x, y);
          EXPECT_GT(bars, shot.GetWidth() * 10);
          // Nothing is drawn right of the picture, which keeps its aspect at the full preview height.
          const PreviewSize fitted = FitPreview(croppedWidth, croppedHeight, shot.GetWidth(), shot.GetHeight());
          EXPECT_LT(fitted.width, shot.GetWidth() - 4);
          int outside = 0;
          for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = fitted.width + 2; x < shot.GetWidth(); ++x) outside += pure(x, y);
          EXPECT_EQ(outside, 0);
          previewShown = true;
          testing::WindowImage(d, (here / "image_page.png").string());
          testing::Press(d, wxID_OK);
          return true;
        },
    });
    EXPECT_TRUE(app.RouteCommand(ID_INSERT_IMAGE_FROM_SCANNER));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dragsDone, 2);
    EXPECT_TRUE(previewShown);
    ASSERT_TRUE(scanned);

    // The scan is the backend's picture, pixel for pixel.
    ASSERT_EQ(scanned->GetWidth(), reference.width);
    ASSERT_EQ(scanned->GetHeight(), reference.height);
    int differ = 0;
    for (int y = 0; y < reference.height; ++y)
      for (int x = 0; x < reference.width; ++x) {
        const Color c = scanned->GetPixel(x, y);
        const uint8_t* s = &reference.data[3 * (static_cast<size_t>(y) * reference.width + x)];
        if (c.GetR() != s[0] || c.GetG() != s[1] || c.GetB() != s[2]) ++differ;
      }
    EXPECT_EQ(differ, 0);

    // The rectangle lost 50 pixels at the left and 40 at the bottom of the displayed picture.
    EXPECT_EQ(crop.left, display.left + 50);
    EXPECT_EQ(crop.top, display.top);
    EXPECT_EQ(crop.right, display.right);
    EXPECT_EQ(crop.bottom, display.bottom - 40);

    ASSERT_EQ(view->State().objects.size(), before + 1);
    const CLabelObject& o = *view->State().objects.back();
    EXPECT_EQ(o.kind, kindImage);
    ASSERT_TRUE(o.image);
    const Bitmap& kept = o.image->GetBitmap();
    // The part of the scan under the rectangle, mapped from display pixels to picture pixels.
    const int64_t iW = scanned->GetWidth(), iH = scanned->GetHeight();
    const int64_t dW = display.Width(), dH = display.Height();
    const int w = static_cast<int>(crop.Width() * iW / dW), h = static_cast<int>(crop.Height() * iH / dH);
    const int sx = static_cast<int>((crop.left - display.left) * iW / dW);
    const int sy = static_cast<int>((crop.top - display.top) * iH / dH);
    ASSERT_EQ(kept.GetWidth(), w);
    ASSERT_EQ(kept.GetHeight(), h);
    EXPECT_LT(w, scanned->GetWidth());
    EXPECT_LT(h, scanned->GetHeight());
    differ = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (kept.GetPixel(x, y).GetValue() != scanned->GetPixel(sx + x, sy + y).GetValue()) ++differ;
    EXPECT_EQ(differ, 0);
    EXPECT_NEAR(o.width, 1440, 1);
  });
  for (const char* name : {"acquire_scanned.png", "acquire_crop_tool.png", "acquire_cropped.png", "image_page.png"})
    EXPECT_TRUE(std::filesystem::exists(here / name)) << name;
}

}  // namespace
}  // namespace zt
