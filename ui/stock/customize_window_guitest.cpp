// The Customize Template and Copy Data From windows under a display on a stock with a region and a cut-out:
// the preview shows the region's fill where its geometry puts it, Copy Data From brings a user stock in. Leaves
// "customize_regions.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/wx.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "stock/customize_dlg.h"
#include "stock/data_from_dlg.h"
#include "stock/stock_conversion.h"
#include "stock/stock_test_files.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/stock/customize_window.h"
#include "ui/stock/data_from_window.h"
#include "ui/framework/screenshot_testing.h"

namespace zt {
namespace {

using testing::ModalScript;
using testing::ModalStep;
using testing::Press;

// A one-label stock, 4 x 2 inches: a region half an inch in (2 x 1 inch) with a cut-out inside it.
CLabelStockTemplate Fixture() {
  CLabelStockTemplate s;
  s.PaperOrientation = 'P';
  s.PaperWidth = 4.0f, s.PaperHeight = 2.0f;
  s.NumberOfColumns = s.NumberOfRows = 1;
  s.LeftMarginSpacing = s.TopMarginSpacing = s.ColumnSpacing = s.RowSpacing = 0.0f;
  s.ShapeType = 'R';
  s.ShapeWidth = 4.0f, s.ShapeHeight = 2.0f;
  s.CornerWidth = s.CornerHeight = 0.0f;
  s.regionCount = 2;
  const float shape[2][4] = {{0.5f, 0.5f, 2.0f, 1.0f}, {1.0f, 0.75f, 0.5f, 0.25f}};
  for (int i = 0; i < 2; ++i) {
    s.RegionShapeType[i] = 'R';
    s.RegionShiftX[i] = shape[i][0], s.RegionShiftY[i] = shape[i][1];
    s.RegionShapeWidth[i] = shape[i][2], s.RegionShapeHeight[i] = shape[i][3];
    s.RegionCornerWidth[i] = s.RegionCornerHeight[i] = 0.0f;
    s.RegionOperation[i] = i ? 'D' : 'O';
  }
  return s;
}

CLabelStockTemplate UserStock() {
  CLabelStockTemplate s = Fixture();
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = 2, s.NumberOfRows = 5;
  s.LeftMarginSpacing = 0.1f, s.TopMarginSpacing = 0.5f, s.ColumnSpacing = 0.1f;
  s.ShapeWidth = 3.5f;
  return s;
}


// The colour of a pixel of a window's client area, in the screenshot of the dialog.
wxColour Pixel(const wxImage& shot, wxWindow& dialog, wxWindow& area, int x, int y) {
  const wxPoint at = area.ClientToScreen(wxPoint(x, y)) - dialog.GetScreenPosition();
  return wxColour(shot.GetRed(at.x, at.y), shot.GetGreen(at.x, at.y), shot.GetBlue(at.x, at.y));
}

template <class Window>
ModalStep On(std::function<bool(Window&)> step, int settle = 15) {
  auto ticks = std::make_shared<int>(0);
  return [step, settle, ticks](wxDialog& shown) {
    auto* window = dynamic_cast<Window*>(&shown);
    if (!window || !window->IsShownOnScreen() || (*ticks)++ < settle) return false;
    return step(*window);
  };
}

TEST(CustomizeWindowTest, RegionsPreviewAndCopyDataFrom) {
  testing::StockFiles files;
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  ASSERT_EQ(StoreTemplateAsStock("Sheet with regions", UserStock()), StoreStockResult::stored);

  CCustomizeDlg dlg;
  dlg.m_ManagerMode = 1;
  dlg.m_ShowImagePathNote = 1;
  dlg.SetTemplate(Fixture(), "Fixture", 0, "fixture comments");

  wxColour regionFill, cutOut, outside;
  std::string regionItems, description, widthAfterCopy;
  int activeDuringCopy = -1;
  ModalScript script({
      On<CCustomizeWindow>([](CCustomizeWindow& w) {
        dynamic_cast<wxNotebook*>(w.Control(CCustomizeDlg::kTabs))->SetSelection(2);
        return true;
      }),
      On<CCustomizeWindow>([&](CCustomizeWindow& w) {
        auto* list = dynamic_cast<wxListCtrl*>(w.Control(CCustomizeDlg::kRegionList));
        for (long i = 0; i < list->GetItemCount(); ++i) regionItems += list->GetItemText(i).utf8_string() + ";";
        wxWindow& preview = *w.Control(CCustomizeDlg::kPreview);
        const wxImage shot = testing::WindowImage(w, "customize_regions.png");
        // Frame from (5, 5) at 16 pixels an inch: the region covers 13 to 45 across, 13 to 29 down; the cut-out
        // 21 to 29 across, 17 to 21 down; the label ends at 69 across.
        regionFill = Pixel(shot, w, preview, 40, 25);
        cutOut = Pixel(shot, w, preview, 25, 19);
        outside = Pixel(shot, w, preview, 60, 30);
        Press(w, CCustomizeDlg::kCopyDataFrom);
        return true;
      }),
      On<CDataFromWindow>([&](CDataFromWindow& w) {
        activeDuringCopy = files.holder.GetActiveDatabase();
        description = w.GetText(CDataFromDlg::kLabelSize);
        Press(w, wxID_OK);
        return true;
      }),
      On<CCustomizeWindow>([&](CCustomizeWindow& w) {
        widthAfterCopy = w.GetText(CCustomizeDlg::kLabelWidth);
        Press(w, wxID_OK);
        return true;
      }),
  });
  // Never leave a modal loop running when a step does not match.
  wxTimer watchdog;
  watchdog.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  });
  watchdog.StartOnce(45000);

  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(regionItems, "Region 1;Cutout Shape 2;");
  EXPECT_EQ(regionFill, wxColour(255, 255, 128)) << regionFill.GetAsString().utf8_string();
  EXPECT_EQ(cutOut, wxColour(255, 255, 255)) << cutOut.GetAsString().utf8_string();
  EXPECT_EQ(outside, wxColour(255, 255, 255)) << outside.GetAsString().utf8_string();
  EXPECT_EQ(activeDuringCopy, CStockDatabase::kUser);
  EXPECT_EQ(description, "Label Size : 3.50 x 2.00  Inches");
  EXPECT_EQ(widthAfterCopy, "3.500");
  EXPECT_EQ(files.holder.GetActiveDatabase(), CStockDatabase::kCatalogue);
  EXPECT_EQ(dlg.m_ResultTemplate.regionCount, 2);
  EXPECT_EQ(dlg.m_ProductName, "Fixture");
  EXPECT_NEAR(dlg.m_ResultTemplate.ShapeWidth, 3.5, 1e-5);
}

}  // namespace
}  // namespace zt
