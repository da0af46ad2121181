// The Data page of a barcode's Properties sheet in the design view, for every symbology: no two shown widgets of
// the User Input panel meet (a group frame around its members aside) and all lie inside the page; a real click
// on a "View Supported Characters" link asks the desktop for the help topic of the symbology. Leaves
// "barcode_data_layout_<id>.png" of a few symbologies in the working folder.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/framework/html_help.h"
#include "platform/framework/shell_launcher_testing.h"
#include "ui/core/text.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/pages/data/barcode_data_page_window.h"
#include "ui/view/design_canvas_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::WaitFor;

CBarcodeDataWindow* FindDataPage(wxWindow* root) {
  if (auto* page = dynamic_cast<CBarcodeDataWindow*>(root)) return page;
  for (wxWindow* child : root->GetChildren())
    if (CBarcodeDataWindow* page = FindDataPage(child)) return page;
  return nullptr;
}

std::string Describe(wxWindow* w) {
  const wxRect r = w->GetRect();
  return FromWx(w->GetClassInfo()->GetClassName()) + " \"" + FromWx(w->GetName()) + "\" \"" +
         FromWx(w->GetLabel()).substr(0, 40) + "\" at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
         std::to_string(r.width) + "x" + std::to_string(r.height);
}

// The faults of the shown widgets' placing, one line each.
std::vector<std::string> PlacingFaults(wxWindow* page) {
  std::vector<wxWindow*> shown;
  for (wxWindow* child : page->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) shown.push_back(child);
  std::vector<std::string> faults;
  const wxRect inside = page->GetClientRect();
  for (size_t i = 0; i < shown.size(); ++i) {
    const wxRect a = shown[i]->GetRect();
    if (!inside.Contains(a))
      faults.push_back("outside the page " + FromWx(wxString::Format("%dx%d", inside.width, inside.height)) + ": " +
                       Describe(shown[i]));
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const wxRect b = shown[j]->GetRect();
      if (!a.Intersects(b)) continue;
      const bool framed = (dynamic_cast<wxStaticBox*>(shown[i]) && a.Contains(b)) ||
                          (dynamic_cast<wxStaticBox*>(shown[j]) && b.Contains(a));
      if (!framed) faults.push_back(Describe(shown[i]) + " meets " + Describe(shown[j]));
    }
  }
  return faults;
}

// The window manager moves the sheet after it asks for its place: shots and clicks wait until it is active and has
// stayed where it is for a few turns of the loop.
::testing::AssertionResult ActiveInPlace(wxDialog& d, wxWindow& page) {
  wxRect last;
  int still = 0;
  return WaitFor("the sheet active and in its place", [&] {
    const wxRect now = page.GetScreenRect();
    still = now == last ? still + 1 : 0;
    last = now;
    return d.IsActive() && page.IsShownOnScreen() && still >= 10;
  });
}

testing::ModalStep OnSheet(std::function<void(wxDialog&, CBarcodeDataWindow&)> act) {
  return testing::OnDialog("Barcode Properties", 5, [act](wxDialog& d) {
    d.Move(0, 0);
    CBarcodeDataWindow* page = FindDataPage(&d);
    EXPECT_NE(page, nullptr);
    if (page) {
      EXPECT_TRUE(ActiveInPlace(d, *page));
      act(d, *page);
    }
    testing::Press(d, wxID_CANCEL);
  });
}

class BarcodeDataLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillSymbologyTable(ProgramSymbologyTable());
    InstallObjectSheets();
  }
  CLabelObject& AddBarcode(testing::DesignCanvas& f) {
    auto made = std::make_unique<CLabelObject>();
    made->kind = kindBarcode;
    made->symbology = kSymCode128;
    made->data = "123";
    made->left = 300, made->top = -300, made->width = 2000, made->height = -1000;
    return f.Add(std::move(made));
  }
  testing::WindowTestToolkit toolkit;
};

TEST_F(BarcodeDataLayoutTest, NoShownWidgetsMeetAndAllLieInsideThePageForEverySymbology) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.frameSize = {400, 300}});
  CLabelObject& object = AddBarcode(f);
  const std::set<int32_t> kept = {kSymCode128, kSymCodabar, kSymCode39ASCII, kSymGS1_128,
                                  kSymUPCExt5, kSymISBN,    kSymDataBar14};
  const SymbologyTable& table = ProgramSymbologyTable();
  ASSERT_EQ(table.count, 36);
  for (int32_t s = 0; s < table.count; ++s) {
    SCOPED_TRACE(table.records[s].keyName);
    object.symbology = s;
    object.data = table.records[s].sampleData;
    std::vector<std::string> faults;
    testing::ModalScript script({OnSheet([&](wxDialog& d, CBarcodeDataWindow& page) {
      faults = PlacingFaults(&page);
      if (kept.count(s)) testing::WindowImage(d, "barcode_data_layout_" + std::to_string(s) + ".png");
    })});
    f.view.ShowObjectProperties(&object);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(faults.empty()) << [&] {
      std::string all;
      for (const std::string& fault : faults) all += fault + "\n";
      return all;
    }();
  }
  f.doc.SetModifiedFlag(false);
}

// The page uses its width: the edit that takes the data spans a fair share of it, where it once stood in a
// narrow box with the page empty beside it.
TEST_F(BarcodeDataLayoutTest, TheDataEditSpansAFairShareOfThePageForEverySymbology) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.frameSize = {400, 300}});
  CLabelObject& object = AddBarcode(f);
  const SymbologyTable& table = ProgramSymbologyTable();
  int withEdit = 0;
  for (int32_t s = 0; s < table.count; ++s) {
    SCOPED_TRACE(table.records[s].keyName);
    object.symbology = s;
    object.data = table.records[s].sampleData;
    int editWidth = 0, pageWidth = 0;
    testing::ModalScript script({OnSheet([&](wxDialog&, CBarcodeDataWindow& page) {
      pageWidth = page.GetClientSize().x;
      for (const char* name : {"Data", "Multi-line Data", "Rich Data"})
        if (wxWindow* edit = page.FindWindow(name); edit && edit->IsShown()) editWidth = edit->GetSize().x;
    })});
    f.view.ShowObjectProperties(&object);
    EXPECT_TRUE(script.Finished());
    if (editWidth == 0) continue;  // the rows grid or the entry of one AI take the data
    ++withEdit;
    EXPECT_GE(editWidth * 5, pageWidth * 2) << "edit " << editWidth << " of " << pageWidth;
  }
  EXPECT_GT(withEdit, 25);
  f.doc.SetModifiedFlag(false);
}

TEST_F(BarcodeDataLayoutTest, ClickOnTheSupportedCharactersLinkOpensTheSymbologysHelpTopic) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.frameSize = {400, 300}});
  CLabelObject& object = AddBarcode(f);
  struct Case {
    int32_t symbology;
    const char* link;
    int32_t context;  // 0: nothing opens
  };
  const Case cases[] = {
      {kSymCode128, "Supported Link", 0x20106},        {kSymCode128B, "Supported Link", 0x20091},
      {kSymDataBarLimited, "Supported Link", 0x20100}, {kSymRoyalMail, "Supported Link", 0x20098},
      {kSymCode39ASCII, "Supported Link 2", 0x20107},  {kSymCode39, "Supported Link", 0},
  };
  testing::RecordingLauncher launcher;
  IShellLauncher* previous = SetShellLauncher(&launcher);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbology);
    object.symbology = c.symbology;
    object.data = ProgramSymbologyTable().records[c.symbology].sampleData;
    launcher.uris.clear();
    bool shown = false;
    testing::ModalScript script({OnSheet([&](wxDialog&, CBarcodeDataWindow& page) {
      wxWindow* link = page.FindWindow(c.link);
      shown = link && link->IsShownOnScreen();
      if (!shown) return;
      // Handled once it returns: the link opens its topic, if any, as the button comes up.
      EXPECT_TRUE(testing::ClickAtPoint(link->GetScreenRect().GetPosition() + wxPoint(10, link->GetSize().y / 2)));
      if (c.context != 0) {
        EXPECT_TRUE(WaitFor("the help topic opened", [&] { return !launcher.uris.empty(); }));
      }
    })});
    f.view.ShowObjectProperties(&object);
    EXPECT_TRUE(script.Finished());
    ASSERT_TRUE(shown) << c.link;
    if (c.context == 0) {
      EXPECT_TRUE(launcher.uris.empty());
    } else {
      EXPECT_EQ(launcher.uris, std::vector<std::string>{HelpAddress() + "#" + std::to_string(c.context)});
    }
  }
  SetShellLauncher(previous);
  f.doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace zt
