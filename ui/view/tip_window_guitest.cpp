// The tip of the day as the program shows it at start-up, with the tips the program is installed with; and the
// tagged-text control's links. Leaves "tip_of_the_day.png" in the working folder.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>

#include "platform/core/settings.h"
#include "platform/framework/shell_launcher_testing.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/controls/html_static.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/view/tip_window.h"
#include "view/tip_dialog.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

using testing::Settle;
using testing::WaitFor;

// Points the settings and home folders into a temporary folder, so a test neither reads nor
// changes the user's own. The order of the members matters: temp comes first because both paths
// are built from it, and members are destroyed in reverse, so the folder outlives the variables
// that name it.
class TipWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // runtime without checking it.
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  }
  // Closes the runtime while the environment variables and the folder are still in place.
  void TearDown() override { runtime.reset(); }
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  std::unique_ptr<CWxRuntime> runtime;
};

wxDialog* FindTipWindow() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->GetTitle() == "Tip of the Day") return dialog;
  return nullptr;
}

// The tips up on the screen; null when they do not come.
wxDialog* ShownTipWindow() {
  wxDialog* dialog = nullptr;
  // The condition looks the window up again on each poll, because the dialog may not exist yet
  // when the wait begins.
  EXPECT_TRUE(WaitFor("the tips on the screen", [&] { return (dialog = FindTipWindow()) && dialog->IsShownOnScreen(); }));
  return dialog && dialog->IsShownOnScreen() ? dialog : nullptr;
}

// Counts the releases of the left button over a window: a click there has been handled.
struct LeftUps {
  explicit LeftUps(wxWindow* window) : window(window) { window->Bind(wxEVT_LEFT_UP, &LeftUps::OnUp, this); }
  // Unbind must name the same event, method and object as Bind. The window must still exist here,
  // so a LeftUps has to end before its window does.
  ~LeftUps() { window->Unbind(wxEVT_LEFT_UP, &LeftUps::OnUp, this); }
  void OnUp(wxMouseEvent& e) {
    ++count;
    // Skip passes the event on; without it the window's own handling of the release, such as
    // following a link, would not run.
    e.Skip();
  }
  wxWindow* window;
  int count = 0;
};

TEST_F(TipWindowTest, StartUpShowsTheWelcomeAndNextGoesToTheTips) {
  std::string headerBefore, headerAfter, tipBefore, tipAfter;
  bool found = false;
  size_t ruleCount = 0;
  int ruleTop = -1, headerHeight = 0;
  // Queued before RunTipDialog because that call blocks in ShowModal; the modal loop then runs
  // this function. Capturing locals by reference works since the test body is still waiting inside
  // RunTipDialog.
  wxTheApp->CallAfter([&] {
    wxDialog* dialog = ShownTipWindow();
    found = dialog != nullptr;
    if (!dialog) return;
    auto* header = dynamic_cast<CHtmlStatic*>(dialog->FindWindow(1010));
    auto* tip = dynamic_cast<CHtmlStatic*>(dialog->FindWindow(1008));
    // Each way out that has a dialog must end it, or ShowModal would not return and the test would
    // hang.
    if (!header || !tip) return dialog->EndModal(wxID_CANCEL);
    EXPECT_TRUE(WaitFor("the header laid out", [&] { return !header->Layout().rules.empty(); }));
    headerBefore = header->GetText();
    ruleCount = header->Layout().rules.size();
    if (ruleCount) ruleTop = header->Layout().rules[0].top;
    headerHeight = header->GetClientSize().y;
    tipBefore = tip->GetText();
    wxImage screen = testing::ScreenImage();
    // Cut to the screen, since GetSubImage needs a rectangle that lies wholly inside the image.
    wxRect area = dialog->GetScreenRect().Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    wxInitAllImageHandlers();
    if (!area.IsEmpty()) screen.GetSubImage(area).SaveFile("tip_of_the_day.png", wxBITMAP_TYPE_PNG);
    wxWindow* next = dialog->FindWindow(1006);
    wxUIActionSimulator sim;
    // Aims at the middle of the button: its top-left corner on the screen plus half its size.
    sim.MouseMove(next->GetScreenRect().GetPosition() + next->GetSize() / 2);
    sim.MouseClick();
    // The header is the sign to wait for: it changes from the welcome to the tips' heading.
    // ShowTexts sets the tip right after the header in the same handler, so both can be read next.
    EXPECT_TRUE(WaitFor("Next to show the tips", [&] { return header->GetText() != headerBefore; }));
    headerAfter = header->GetText();
    tipAfter = tip->GetText();
    dialog->EndModal(wxID_CANCEL);
  });
  CTipDlg tips("Zentar.tip");
  EXPECT_TRUE(RunTipDialog(tips));
  ASSERT_TRUE(found);
  EXPECT_NE(headerBefore.find(">Welcome<"), std::string::npos);
  // The header's rule lies inside the header.
  EXPECT_EQ(ruleCount, 1u);
  EXPECT_GE(ruleTop, 0);
  EXPECT_LT(ruleTop, headerHeight);
  EXPECT_NE(tipBefore.find("Welcome to Zentagra"), std::string::npos);
  EXPECT_NE(headerAfter.find(">Did you know...<"), std::string::npos);
  EXPECT_NE(tipAfter, tipBefore);
  // The default of -1 makes a missing entry fail instead of passing for a stored number.
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "TipNo", -1), 1);
}

// With StartUp at 0 the window is built but not shown. The stored tip number must still move on to
// 1, and StartUp must stay 0 because nobody touched the checkbox.
TEST_F(TipWindowTest, StartupOffShowsNothingButMovesOn) {
  WriteProfileInt("TipOfTheDay", "StartUp", 0);
  WriteProfileString("TipOfTheDay", "TimeStamp", "long ago");
  CTipDlg tips("Zentar.tip");
  EXPECT_TRUE(RunTipDialog(tips));
  EXPECT_EQ(FindTipWindow(), nullptr);
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "TipNo", -1), 1);
  EXPECT_EQ(GetProfileInt("TipOfTheDay", "StartUp", -1), 0);
}

TEST_F(TipWindowTest, ALinkClickReachesTheOpener) {
  testing::RecordingLauncher launcher;
  // The earlier launcher is kept and put back at the end, because the recording one is a local
  // object and must not stay installed after the test.
  IShellLauncher* previous = SetShellLauncher(&launcher);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Links", wxPoint(40, 40), wxSize(360, 120));
  auto* text = new CHtmlStatic(frame, wxID_ANY, wxDefaultPosition, wxSize(340, 80));
  text->SetText("Visit <a href=\"https://example.org/zentagra\">our page</a> or <a href=\"APP:Run\">this</a>.");
  frame->Show();
  EXPECT_TRUE(WaitFor("the links shown", [&] { return text->IsShownOnScreen() && text->Layout().links.size() == 2; }));
  ASSERT_EQ(text->Layout().links.size(), 2u);
  {
    wxUIActionSimulator sim;
    LeftUps clicks(text);
    for (const TaggedLinkArea& link : text->Layout().links) {
      // Each click is awaited before the next, so the second cannot overtake the first. The
      // pointer goes to the middle of the link: one from x 40 to 100 is clicked at x 70.
      const int before = clicks.count;
      sim.MouseMove(text->ClientToScreen(wxPoint((link.left + link.right) / 2, (link.top + link.bottom) / 2)));
      sim.MouseClick();
      EXPECT_TRUE(WaitFor("the click on a link handled", [&] { return clicks.count > before; }));
    }
  }
  // Both links are clicked but only the web address may arrive, so this also proves that the
  // "APP:" link is not handed to the launcher.
  EXPECT_EQ(launcher.uris, (std::vector<std::string>{"https://example.org/zentagra"}));
  SetShellLauncher(previous);
  // Destroy on a frame only schedules its deletion; Settle gives the event loop time to carry it
  // out before the runtime closes.
  frame->Destroy();
  Settle(100);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Under a window manager, with the main window maximised and raised again after the tips opened: the tips, made
// without a parent, still belong to the main window, stay above it and show their own painting.
TEST_F(TipWindowTest, TheTipsStayAboveTheMainWindowAndPaintUnderAWindowManager) {
  auto* main = new wxFrame(nullptr, wxID_ANY, "Main");
  // Plain red makes the main window easy to recognise: red pixels inside the tips' area mean that
  // it shows through.
  main->SetBackgroundColour(wxColour(255, 0, 0));
  // The tips are made without a parent, so this is what lets wxWidgets choose the main window as
  // their owner.
  wxTheApp->SetTopWindow(main);
  main->Show();
  main->Maximize();
  EXPECT_TRUE(WaitFor("the main window up and maximised", [&] { return main->IsShownOnScreen() && main->IsMaximized(); }));
  bool found = false, transient = false;
  int red = 0, black = 0, pixels = 0;
  wxTheApp->CallAfter([&] {
    wxDialog* dialog = ShownTipWindow();
    found = dialog != nullptr;
    if (!dialog) return;
    transient = gtk_window_get_transient_for(GTK_WINDOW(dialog->GetHandle())) == GTK_WINDOW(main->GetHandle());
    main->Raise();
    // The screen read again until it shows the tips painted above the main window, or the limit passes.
    WaitFor([&] {
      const wxImage screen = testing::ScreenImage("tip_above_main.png");
      const wxRect area = dialog->GetScreenRect().Intersect(wxRect(screen.GetSize()));
      // Counted afresh for each screen, so the checks after the dialog closes judge the last
      // screen read and not a sum of several.
      red = black = pixels = 0;
      for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x) {
          const int r = screen.GetRed(x, y), g = screen.GetGreen(x, y), b = screen.GetBlue(x, y);
          ++pixels;
          if (r > 200 && g < 60 && b < 60) ++red;
          if (r < 30 && g < 30 && b < 30) ++black;
        }
      // For an area of 200000 pixels this wants fewer than 10000 red and fewer than 66666 black
      // ones. The black limit is looser because text and outlines are dark as well.
      return pixels > 10000 && red < pixels / 20 && black < pixels / 3;
    });
    dialog->EndModal(wxID_CANCEL);
  });
  CTipDlg tips("Zentar.tip");
  RunTipDialog(tips);
  main->Destroy();
  Settle(200);
  ASSERT_TRUE(found);
  EXPECT_TRUE(transient) << "the tips do not belong to the main window";
  // Stops here when too little of the dialog was on the screen, since the shares below would then
  // say nothing.
  ASSERT_GT(pixels, 10000);
  EXPECT_LT(red, pixels / 20) << "the main window covers the tips";
  EXPECT_LT(black, pixels / 3) << "the tips are not painted";
}

}  // namespace
}  // namespace zt
