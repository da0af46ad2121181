// File > Print Preview under a display: the first sheet of the job takes the design's place with the rulers
// hidden, its barcodes read back from the screen, and Close brings the design and the rulers back; the label
// outlines show on the sheet and Escape leaves the preview. Leaves the screenshots "print_preview.png" and
// "print_preview_outline.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "app/main_frame.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/document.h"
#include "print/print_label_testing.h"
#include "print/print_preview.h"
#include "resources/command_ids.h"
#include "testsupport/decode.h"
#include "testsupport/private_cups.h"
#include "ui/app/child_frame.h"
#include "ui/app/designer_session_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/view/print_preview_window.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignerSession;

CPrintPreviewWindow* FindPreview(wxWindow* window) {
  if (auto* preview = dynamic_cast<CPrintPreviewWindow*>(window)) return preview;
  for (wxWindow* child : window->GetChildren())
    if (CPrintPreviewWindow* found = FindPreview(child)) return found;
  return nullptr;
}

void Click(wxWindow* bar, uint32_t id) {
  wxWindow* button = bar ? bar->FindWindow(PreviewBarId(id)) : nullptr;
  ASSERT_NE(button, nullptr) << id;
  ASSERT_TRUE(button->IsEnabled()) << id;
  wxCommandEvent event(wxEVT_BUTTON, PreviewBarId(id));
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

testing::GreyImage GreyOf(const wxImage& image, const wxRect& rect) {
  testing::GreyImage grey;
  const wxRect r = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  grey.width = r.width, grey.height = r.height;
  grey.pixels.resize(size_t(r.width) * r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      grey.at(x, y) = uint8_t((image.GetRed(r.x + x, r.y + y) * 3 + image.GetGreen(r.x + x, r.y + y) * 6 +
                               image.GetBlue(r.x + x, r.y + y)) /
                              10);
  return grey;
}

TEST(PrintPreviewWindowTest, ShowsTheFirstSheetInPlaceOfTheDesignUntilClose) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "cupsd is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelApp app;
  CLabelView* view = nullptr;
  wxWindow* canvas = nullptr;
  std::vector<wxWindow*> rulers;
  bool rulersHiddenInPreview = false, canvasHiddenInPreview = false, boldDisabled = false;
  std::string caption, decoded;
  int32_t pages = 0;
  bool backAfterClose = false, previewGone = false;
  session.RunSteps(
      app,
      {[&](CMDIFrameWnd& main) {
         view = dynamic_cast<CLabelView*>(main.GetActiveView());
         if (!view) return;
         canvas = dynamic_cast<wxWindow*>(view->GetHost());
         wxWindow* frame = canvas ? canvas->GetParent() : nullptr;
         for (int id : {kHorizontalRulerId, kVerticalRulerId})
           if (wxWindow* ruler = frame ? frame->FindWindow(id) : nullptr) rulers.push_back(ruler);
         LabelState& label = view->State();
         label.objects.clear();
         testing::SetGridSheet(label.stock, {8.5f, 11.0f, 3, 10, 0.1875f, 0.5f, 0.125f, 2.625f, 1.0f});
         // Modules wide enough to read from the screen at the size of the paper.
         label.objects.push_back(testing::Code128Object(200, -100, 3400, -800, 40));
         label.printOptions.numberOfLabels = 45;
         // Plain white cells: the decoder reads the symbols without the cells' outlines around them.
         label.printOptions.advanced2 = 0;
         view->ApplyLabelStock();
         EXPECT_TRUE(app.RouteCommand(ID_FILE_PRINT_PREVIEW));
       },
       [&](CMDIFrameWnd& main) {
         CPrintPreviewWindow* preview = FindPreview(wxTheApp->GetTopWindow());
         ASSERT_NE(preview, nullptr) << ::testing::PrintToString(session.messages.shown.size());
         ASSERT_NE(view->Preview(), nullptr);
         pages = view->Preview()->PageCount();
         rulersHiddenInPreview = rulers.size() == 2 && !rulers[0]->IsShown() && !rulers[1]->IsShown();
         canvasHiddenInPreview = canvas && !canvas->IsShown();
         if (auto* frame = dynamic_cast<CMainFrame*>(&main)) boldDisabled = !frame->GetFontBar().IsButtonEnabled(6);
         if (wxWindow* text = preview->FindWindow(1300)) caption = text->GetLabel().utf8_string();
         EXPECT_FALSE(preview->FindWindow(PreviewBarId(AFX_ID_PREVIEW_PREV))->IsEnabled());
         EXPECT_TRUE(preview->FindWindow(PreviewBarId(AFX_ID_PREVIEW_NEXT))->IsEnabled());
         EXPECT_TRUE(preview->FindWindow(PreviewBarId(AFX_ID_PREVIEW_NUMPAGE))->IsEnabled());
         EXPECT_FALSE(preview->FindWindow(PreviewBarId(AFX_ID_PREVIEW_ZOOMOUT))->IsEnabled());
         // Paper at the size of the screen: a module of 40 twips is then about 2.7 pixels.
         Click(preview, AFX_ID_PREVIEW_ZOOMIN);
         Click(preview, AFX_ID_PREVIEW_ZOOMIN);
         EXPECT_FALSE(preview->FindWindow(PreviewBarId(AFX_ID_PREVIEW_ZOOMIN))->IsEnabled());
         preview->Update();
       },
       [&](CMDIFrameWnd&) {
         CPrintPreviewWindow* preview = FindPreview(wxTheApp->GetTopWindow());
         if (!preview) return;
         const wxImage shot = testing::ScreenImage("print_preview.png");
         const testing::Decoded d = testing::Decode(GreyOf(shot, preview->Pages()->GetScreenRect()), "Code128");
         decoded = d.ok ? d.text : d.error;
         Click(preview, AFX_ID_PREVIEW_CLOSE);
       },
       [&](CMDIFrameWnd&) {
         // The preview goes at idle time, which a busy machine reaches later.
         previewGone = testing::WaitFor(
             [&] { return FindPreview(wxTheApp->GetTopWindow()) == nullptr && view && view->Preview() == nullptr; },
             5000);
         backAfterClose =
             canvas && canvas->IsShown() && rulers.size() == 2 && rulers[0]->IsShown() && rulers[1]->IsShown();
         // Looking at a preview changes nothing the file keeps: the designer ends without asking to save.
         EXPECT_FALSE(view && view->GetDocument()->IsModified());
       }},
      700);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(rulers.size(), 2u);
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(rulersHiddenInPreview);
  EXPECT_TRUE(canvasHiddenInPreview);
  EXPECT_TRUE(boldDisabled);
  EXPECT_EQ(caption, "Printer : pdffile");
  EXPECT_EQ(decoded.substr(0, 4), "0000") << decoded;
  EXPECT_TRUE(previewGone);
  EXPECT_TRUE(backAfterClose);
}

// "Show Label Shape In Print Preview" (on in a new label) shades every cell and draws its outline; Escape ends the
// preview as Close does.
TEST(PrintPreviewWindowTest, ShowsTheLabelShapesAndEscapeCloses) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "cupsd is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelApp app;
  CLabelView* view = nullptr;
  int shaded = -1, outlined = -1;
  bool previewGone = false, canvasBack = false;
  session.RunSteps(
      app,
      {[&](CMDIFrameWnd& main) {
         view = dynamic_cast<CLabelView*>(main.GetActiveView());
         if (!view) return;
         LabelState& label = view->State();
         label.objects.clear();
         testing::SetGridSheet(label.stock, {8.5f, 11.0f, 3, 10, 0.1875f, 0.5f, 0.125f, 2.625f, 1.0f});
         label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
         label.printOptions.numberOfLabels = 30;
         ASSERT_EQ(label.printOptions.cropMarks, 0);
         ASSERT_NE(label.printOptions.advanced2, 0) << "a new label shows its shape in the preview";
         view->ApplyLabelStock();
         EXPECT_TRUE(app.RouteCommand(ID_FILE_PRINT_PREVIEW));
       },
       [&](CMDIFrameWnd&) {
         CPrintPreviewWindow* preview = FindPreview(wxTheApp->GetTopWindow());
         ASSERT_NE(preview, nullptr);
         preview->Update();
         const wxImage shot = testing::ScreenImage("print_preview_outline.png");
         const wxRect r = preview->Pages()->GetScreenRect().Intersect(wxRect(0, 0, shot.GetWidth(), shot.GetHeight()));
         // The paper is white; the cells are RGB 250 with grey outlines between them.
         shaded = outlined = 0;
         for (int y = r.y; y < r.GetBottom(); ++y)
           for (int x = r.x; x < r.GetRight(); ++x) {
             const int red = shot.GetRed(x, y), green = shot.GetGreen(x, y), blue = shot.GetBlue(x, y);
             if (red == green && green == blue && red >= 244 && red <= 252) ++shaded;
             if (red == green && green == blue && red < 200 && red > 64) ++outlined;
           }
         // The keyboard goes to the preview, as after the user's click on it.
         preview->Pages()->SetFocus();
         wxUIActionSimulator().Char(WXK_ESCAPE);
       },
       [&](CMDIFrameWnd&) {
         previewGone = testing::WaitFor(
             [&] { return FindPreview(wxTheApp->GetTopWindow()) == nullptr && view && view->Preview() == nullptr; },
             5000);
         auto* canvas = view ? dynamic_cast<wxWindow*>(view->GetHost()) : nullptr;
         canvasBack = canvas && canvas->IsShown();
       }},
      700);
  ASSERT_NE(view, nullptr);
  EXPECT_GT(shaded, 2000) << "the cells are not shaded";
  EXPECT_GT(outlined, 200) << "the cells have no outline";
  EXPECT_TRUE(previewGone) << "Escape left the preview open";
  EXPECT_TRUE(canvasBack);
}

// Three sheets of labels paged by keys alone: the preview takes the keys when it opens and shows it (a frame round
// the pages), and Page Down, End, Page Up and Home move through the sheets.
TEST(PrintPreviewWindowTest, PagedByKeysWithTheFocusShown) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "cupsd is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelApp app;
  CLabelView* view = nullptr;
  std::vector<int32_t> pages;
  bool focused = false;
  int framed = -1;
  auto whiteDashes = [](const wxImage& shot, const wxRect& r) {
    // The frame's white dashes lie on the grey ground beside the paper.
    int count = 0;
    for (int x = r.x + 3; x < r.GetRight() - 3; ++x) {
      const int y = r.GetBottom() - 2;
      if (x < shot.GetWidth() && y < shot.GetHeight() && shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 255)
        ++count;
    }
    return count;
  };
  session.RunSteps(
      app,
      {[&](CMDIFrameWnd& main) {
         view = dynamic_cast<CLabelView*>(main.GetActiveView());
         if (!view) return;
         LabelState& label = view->State();
         label.objects.clear();
         testing::SetGridSheet(label.stock, {8.5f, 11.0f, 3, 10, 0.1875f, 0.5f, 0.125f, 2.625f, 1.0f});
         label.printOptions.numberOfLabels = 90;
         view->ApplyLabelStock();
         EXPECT_TRUE(app.RouteCommand(ID_FILE_PRINT_PREVIEW));
       },
       [&](CMDIFrameWnd&) {
         CPrintPreviewWindow* preview = FindPreview(wxTheApp->GetTopWindow());
         ASSERT_NE(preview, nullptr);
         ASSERT_NE(view->Preview(), nullptr);
         focused = wxWindow::FindFocus() == preview->Pages();
         preview->Update();
         framed = whiteDashes(testing::ScreenImage("print_preview_focus.png"), preview->Pages()->GetScreenRect());
         pages.push_back(view->Preview()->CurrentPage());
         wxUIActionSimulator sim;
         const struct {
           int key;
           int32_t page;
         } steps[] = {{WXK_PAGEDOWN, 2}, {WXK_END, 3}, {WXK_PAGEUP, 2}, {WXK_HOME, 1}, {WXK_PAGEUP, 1}};
         for (const auto& step : steps) {
           sim.Char(step.key);
           testing::WaitFor([&] { return view->Preview()->CurrentPage() == step.page; }, 5000);
           pages.push_back(view->Preview()->CurrentPage());
         }
         wxUIActionSimulator().Char(WXK_ESCAPE);
       }},
      700);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(focused) << "the pages do not have the keys when the preview opens";
  EXPECT_GT(framed, 20) << "no focus frame round the pages";
  EXPECT_EQ(pages, (std::vector<int32_t>{1, 2, 3, 2, 1, 1}));
}

}  // namespace
}  // namespace zt
