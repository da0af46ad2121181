// The styled button under a display: a transparent button shows the patterned parent under it (an opaque one
// its face), its own tooltip pops up under the resting pointer (as a box, or as a balloon with a shaped
// outline), its own cursor is the one the X server shows over it, it fits itself to its image, and new system
// colours keep its image and check state; the menu notification arrives before the drop-down menu opens. Leaves "styled_button_transparent.png" and "styled_button_tip.png".
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "resources/command_ids.h"
#include "resources/cursor_images.h"
#include "resources/frame_resources.h"
#include "ui/controls/styled_button.h"
#include "ui/controls/tip_popup.h"
#include "ui/framework/frame.h"
#include "ui/framework/pointer_cursor_testing.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/popup_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "view/mouse_tools.h"

namespace zt {
namespace {

using testing::Settle;
using testing::WaitFor;

// The painter steps by this and PatternAt divides by it, so the painted panel and the colour a
// check expects cannot drift apart.
constexpr int kSquare = 8;

// Red and blue squares, counted from the panel's own origin.
wxColour PatternAt(int x, int y) { return (x / kSquare + y / kSquare) % 2 ? wxColour(0, 0, 255) : wxColour(255, 0, 0); }

// Compares channel by channel, the tolerance included: with the default 24, the green (0, 160, 0)
// accepts a green value from 136 to 184 and red or blue up to 24. The point must lie inside the
// image.
bool Near(const wxImage& image, int x, int y, const wxColour& c, int tolerance = 24) {
  return std::abs(image.GetRed(x, y) - c.Red()) <= tolerance && std::abs(image.GetGreen(x, y) - c.Green()) <= tolerance &&
         std::abs(image.GetBlue(x, y) - c.Blue()) <= tolerance;
}

class PatternPanel : public wxPanel {
 public:
  explicit PatternPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(360, 200)) {
    // The handler below covers the whole client area itself, so the toolkit need not erase it
    // first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      // An outline in the pen's colour would put pixels between the squares that PatternAt does
      // not predict.
      dc.SetPen(*wxTRANSPARENT_PEN);
      const wxSize size = GetClientSize();
      for (int y = 0; y < size.y; y += kSquare)
        for (int x = 0; x < size.x; x += kSquare) {
          // x and y are multiples of kSquare here, so the colour at the corner holds for the whole
          // square: (8, 0) gives 1 + 0, odd, so blue.
          dc.SetBrush(wxBrush(PatternAt(x, y)));
          dc.DrawRectangle(x, y, kSquare, kSquare);
        }
    });
  }
};

// A 16 x 16 green square on white, which the button takes as transparent.
wxBitmap GreenSquare(int side = 16) {
  // The green square keeps a white margin of 4 pixels on each side, so side 16 makes a 24 x 24
  // image and side 20 a 28 x 28 one.
  wxImage image(side + 8, side + 8);
  image.SetRGB(wxRect(0, 0, side + 8, side + 8), 255, 255, 255);
  image.SetRGB(wxRect(4, 4, side, side), 0, 160, 0);
  return wxBitmap(image);
}

// Keeps the toolkit running for one test. Open must succeed before the frame or panel is used; a
// test then adds its buttons to the panel and calls Show once they are set up. Members go in
// reverse order, so the log chain is dropped while the runtime still exists.
struct Fixture {
  std::unique_ptr<CWxRuntime> runtime;
  std::unique_ptr<wxLogChain> log;
  wxFrame* frame = nullptr;
  PatternPanel* panel = nullptr;

  bool Open() {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    if (!runtime) return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    // A toolkit complaint must not wait in a message box.
    log = std::make_unique<wxLogChain>(new wxLogStderr);
    // Without this the chain would still hand each message on to the previous log target, which
    // may show a box.
    log->PassMessages(false);
    frame = new wxFrame(nullptr, wxID_ANY, "Styled buttons", wxPoint(30, 30), wxDefaultSize);
    panel = new PatternPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizerAndFit(sizer);
    return true;
  }
  void Show() {
    frame->Show();
    frame->Raise();
    EXPECT_TRUE(WaitFor("the buttons' panel shown", [&] { return panel->IsShownOnScreen(); }));
    // The window manager places and activates the frame after it shows: pointer input goes out once the frame
    // is active and has stayed where it is for a few turns of the loop.
    wxRect last;
    // Counts the turns in a row with an unchanged rectangle. Any move puts it back to 0, so ten
    // equal readings must follow one another before input is sent.
    int still = 0;
    EXPECT_TRUE(WaitFor("the frame active and in its place", [&] {
      const wxRect now = panel->GetScreenRect();
      still = now == last ? still + 1 : 0;
      last = now;
      return frame->IsActive() && still >= 10;
    }));
  }
  ~Fixture() {
    // Destroy only queues a top-level window for deletion; the loop has to turn once more for it
    // to go, and that must happen before the runtime is closed. The frame is null when Open
    // failed.
    if (frame) frame->Destroy();
    Settle(100);
  }
};

TEST(StyledButtonWindowTest, ATransparentButtonShowsTheParentsPatternAroundItsImage) {
  Fixture f;
  ASSERT_TRUE(f.Open()) << "no display: run under xvfb-run";
  // At (36, 44) the button starts half a square into the pattern both ways (36 = 4 * 8 + 4, 44 = 5
  // * 8 + 4), so a background drawn from the button's own origin instead of the panel's would not
  // match.
  auto* clear = new CStyledButtonWindow(f.panel, wxID_ANY, wxString(), wxPoint(36, 44), wxSize(72, 48), false);
  clear->SetImage(GreenSquare());
  clear->SetTransparent();
  auto* opaque = new CStyledButtonWindow(f.panel, wxID_ANY, wxString(), wxPoint(180, 44), wxSize(72, 48), false);
  opaque->SetImage(GreenSquare());
  f.Show();

  wxImage shot;
  // Counts the pixels of the latest screenshot that match the pattern and the green. The
  // screenshot is read in screen coordinates while the pattern is asked in panel coordinates. The
  // outermost pixel on each side is left out, so a 72 x 48 button gives 70 * 46 = 3220 pixels.
  auto tally = [&](CStyledButtonWindow* button, int& pattern, int& green, int& total) {
    const wxRect onScreen = button->GetScreenRect();
    const wxPoint inPanel = button->GetPosition();
    pattern = green = total = 0;
    for (int y = 1; y < onScreen.height - 1; ++y)
      for (int x = 1; x < onScreen.width - 1; ++x) {
        ++total;
        pattern += Near(shot, onScreen.x + x, onScreen.y + y, PatternAt(inPanel.x + x, inPanel.y + y));
        green += Near(shot, onScreen.x + x, onScreen.y + y, wxColour(0, 160, 0));
      }
  };
  int pattern = 0, green = 0, total = 0;
  // The screen read again until both buttons show their images, or the limit passes.
  WaitFor([&] {
    shot = testing::ScreenImage("styled_button_transparent.png");
    if (!shot.IsOk()) return false;
    int p = 0, g = 0, t = 0, p2 = 0, g2 = 0, t2 = 0;
    tally(clear, p, g, t);
    tally(opaque, p2, g2, t2);
    // For the transparent button, 3220 - 256 - 8 = 2956 pixels must show the pattern. The 320
    // white pixels of the image's margin are among them, so white has to be let through; 8 pixels
    // are slack.
    return g == 16 * 16 && g2 == 16 * 16 && p >= t - 16 * 16 - 8;
  });
  // The wait may also end at its limit, so the result is counted and checked again from the last
  // screenshot.
  ASSERT_TRUE(shot.IsOk());
  tally(clear, pattern, green, total);
  EXPECT_EQ(green, 16 * 16) << "the image";
  EXPECT_GE(pattern, total - 16 * 16 - 8) << "the parent's squares, in place, everywhere else";
  ASSERT_NE(clear->Core().Background(), nullptr);

  tally(opaque, pattern, green, total);
  EXPECT_EQ(green, 16 * 16);
  // A tenth is 322 of the 3220 pixels, which leaves room for chance matches with the face colour.
  EXPECT_LT(pattern, total / 10) << "an opaque button shows its face";

  // A picture handed over from a memory DC replaces the captured one: here a plain yellow parent.
  wxBitmap yellow(f.panel->GetClientSize());
  {
    // The block ends the DC before the button is painted again, so the yellow that shows later
    // cannot be read from a DC still in use.
    wxMemoryDC dc(yellow);
    dc.SetBackground(wxBrush(wxColour(255, 255, 0)));
    dc.Clear();
    EXPECT_EQ(opaque->CaptureBackground(&dc), buttonBadParam) << "not transparent";
    EXPECT_EQ(clear->CaptureBackground(nullptr), buttonBadParam);
    EXPECT_EQ(clear->CaptureBackground(&dc), buttonOk);
  }
  clear->Refresh();
  const wxRect r = clear->GetScreenRect();
  wxImage handed;
  WaitFor([&] {
    handed = testing::ScreenImage();
    // A point 3 pixels in from the corner lies clear of the 24 x 24 image, so it shows the
    // background; the centre checked afterwards lies in the green square.
    return Near(handed, r.x + 3, r.y + 3, wxColour(255, 255, 0));
  });
  EXPECT_TRUE(Near(handed, r.x + 3, r.y + 3, wxColour(255, 255, 0))) << "the handed picture shows";
  EXPECT_TRUE(Near(handed, r.x + r.width / 2, r.y + r.height / 2, wxColour(0, 160, 0)));
}

TEST(StyledButtonWindowTest, ItsOwnTooltipPopsUpUnderTheRestingPointerAsABoxOrABalloon) {
  Fixture f;
  ASSERT_TRUE(f.Open()) << "no display: run under xvfb-run";
  auto* box = new CStyledButtonWindow(f.panel, wxID_ANY, "Print", wxPoint(20, 20), wxSize(80, 30), false);
  const wxString longTip =
      "Prints the label on the current printer, as many labels as the print options ask for, one record of the "
      "data source after the other";
  box->SetTooltipText(longTip);
  auto* balloon = new CStyledButtonWindow(f.panel, wxID_ANY, "Bold", wxPoint(20, 120), wxSize(80, 30), true);
  balloon->UseBalloonTooltip();
  balloon->SetTooltipText("Bold");
  auto* quiet = new CStyledButtonWindow(f.panel, wxID_ANY, "Quiet", wxPoint(200, 20), wxSize(80, 30), false);
  // The false leaves the text set but the tip switched off until EnableTooltip is called further
  // down.
  quiet->SetTooltipText("Never shown", false);
  f.Show();

  wxUIActionSimulator sim;
  const wxColour tipBack = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
  const wxColour tipText = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
  // Moves the pointer to the button's centre and reports whether its tip appeared within the wait.
  // A false result can be the wanted one, as for the quiet button.
  auto restOn = [&](CStyledButtonWindow* button, long wait = testing::kWaitLimitMs) {
    const wxRect r = button->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    return WaitFor([&] { return button->ShownTooltip() != nullptr; }, wait);
  };

  // Asserted rather than expected, since the lines after it use the tip's pointer.
  ASSERT_TRUE(restOn(box));
  CTipPopup* tip = box->ShownTooltip();
  EXPECT_TRUE(WaitFor("the tip on the screen", [&] { return tip->IsShownOnScreen(); }));
  EXPECT_FALSE(tip->IsBalloon());
  // Taken once the tip is on the screen; the pixel counts below rely on it staying there.
  const wxRect tipRect = tip->GetScreenRect();
  EXPECT_LE(tipRect.width, 400) << "long tips wrap";
  EXPECT_GT(tipRect.height, 2 * tip->GetCharHeight()) << "over several lines";
  EXPECT_GT(tipRect.y, box->GetScreenRect().y) << "below the pointer";
  int back = 0, ink = 0;
  // The screen read again until it shows the tip painted, or the limit passes.
  WaitFor([&] {
    const wxImage shot = testing::ScreenImage("styled_button_tip.png");
    // Each round starts from zero, as it reads a new screenshot.
    back = ink = 0;
    // Keeps clear of the tip's border, which is drawn in the text colour and would otherwise count
    // as ink.
    for (int y = tipRect.y + 2; y < tipRect.GetBottom() - 1; ++y)
      for (int x = tipRect.x + 2; x < tipRect.GetRight() - 1; ++x) {
        back += Near(shot, x, y, tipBack, 8);
        // The wide tolerance also takes in the smoothed edges of the letters, which are blends of
        // text and background.
        ink += Near(shot, x, y, tipText, 60);
      }
    return back > tipRect.width * tipRect.height / 2 && ink > 100;
  });
  EXPECT_GT(back, tipRect.width * tipRect.height / 2) << "the tip's colour";
  EXPECT_GT(ink, 100) << "its text";

  // The point (300, 180) of the panel lies outside all three buttons, so no other tip starts.
  sim.MouseMove(f.panel->GetScreenRect().x + 300, f.panel->GetScreenRect().y + 180);
  EXPECT_TRUE(WaitFor("leaving to hide the tip", [&] { return box->ShownTooltip() == nullptr; }));

  ASSERT_TRUE(restOn(balloon));
  CTipPopup* bubble = balloon->ShownTooltip();
  EXPECT_TRUE(WaitFor("the balloon on the screen", [&] { return bubble->IsShownOnScreen(); }));
  EXPECT_TRUE(bubble->IsBalloon());
  const wxRect b = bubble->GetScreenRect();
  wxImage balloonShot;
  WaitFor([&] {
    balloonShot = testing::ScreenImage();
    // Either of two points in the body will do, because a letter may cover one of them: the first
    // is near the middle of the body, the second near its lower right, just above the rounded
    // corner rows.
    return Near(balloonShot, b.x + b.width / 2, b.y + CTipPopup::kTail + b.height / 2 - 4, tipBack, 8) ||
           Near(balloonShot, b.x + b.width - 6, b.y + b.height - 8, tipBack, 8);
  });
  EXPECT_TRUE(Near(balloonShot, b.x + b.width / 2, b.y + CTipPopup::kTail + b.height / 2 - 4, tipBack, 8) ||
              Near(balloonShot, b.x + b.width - 6, b.y + b.height - 8, tipBack, 8))
      << "the body";
  // The top row of the outline holds only the tail's tip at x = 12, and the bottom row stops 5
  // pixels short of each side, so both corner points lie outside the balloon's shape.
  EXPECT_FALSE(Near(balloonShot, b.x, b.y, tipBack, 8)) << "the corner above the body is not the balloon's";
  EXPECT_FALSE(Near(balloonShot, b.GetRight(), b.GetBottom(), tipBack, 8)) << "the rounded corner";

  // Pressing the button hides the tip; a deactivated tooltip never shows.
  sim.MouseClick();
  EXPECT_TRUE(WaitFor("the press to hide the balloon", [&] { return balloon->ShownTooltip() == nullptr; }));
  // Waiting 1200 ms gives the half-second delay more than twice its time, so a tip that was going
  // to show would have done so.
  EXPECT_FALSE(restOn(quiet, 1200)) << "the tip's delay is half a second";
  quiet->EnableTooltip(true);
  // The pointer already rests at the centre, so it goes to another point of the same button to
  // give it fresh motion.
  sim.MouseMove(quiet->GetScreenRect().x + 10, quiet->GetScreenRect().y + 8);
  EXPECT_TRUE(WaitFor("the enabled tip to show", [&] { return quiet->ShownTooltip() != nullptr; }))
      << "once enabled it shows";
}

TEST(StyledButtonWindowTest, TheServerShowsTheButtonsOwnCursorOverItOnly) {
  Fixture f;
  ASSERT_TRUE(f.Open()) << "no display: run under xvfb-run";
  auto* picker = new CStyledButtonWindow(f.panel, wxID_ANY, "Pick", wxPoint(20, 20), wxSize(80, 40), false);
  EXPECT_EQ(picker->SetButtonCursor(cursorColourPick), buttonOk);
  auto* plain = new CStyledButtonWindow(f.panel, wxID_ANY, "Plain", wxPoint(200, 20), wxSize(80, 40), false);
  // No cursor has this id; the call must report that, and the button then serves as the sample of
  // the standard cursor.
  EXPECT_EQ(plain->SetButtonCursor(9999), buttonInvalidResource);
  f.Show();

  // The expected size, hot spot and pixel count come from the same resource the button loads, so
  // the test needs no numbers of its own when the drawing changes.
  const CursorImage icon = CursorImagePng(cursorColourPick);
  wxMemoryInputStream stream(icon.png.data(), icon.png.size());
  const wxImage expected(stream, wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(expected.IsOk());
  int expectedOpaque = 0;
  for (int y = 0; y < expected.GetHeight(); ++y)
    for (int x = 0; x < expected.GetWidth(); ++x) expectedOpaque += expected.GetAlpha(x, y) >= 128;

  wxUIActionSimulator sim;
  // The pointer rested on the window; the cursor the server shows once `wanted` takes it, or when the limit passes.
  auto cursorOver = [&](wxWindow* window, const std::function<bool(const testing::PointerCursor&)>& wanted) {
    const wxRect r = window->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    testing::PointerCursor shown;
    WaitFor([&] { return wanted(shown = testing::CurrentPointerCursor()); });
    return shown;
  };
  const testing::PointerCursor over = cursorOver(picker, [&](const testing::PointerCursor& c) {
    return c.Ok() && c.width == expected.GetWidth() && c.height == expected.GetHeight() && c.hotX == icon.hotX &&
           c.hotY == icon.hotY;
  });
  ASSERT_TRUE(over.Ok()) << "the X server offers no XFixes";
  EXPECT_EQ(over.width, expected.GetWidth());
  EXPECT_EQ(over.height, expected.GetHeight());
  EXPECT_EQ(over.hotX, icon.hotX);
  EXPECT_EQ(over.hotY, icon.hotY);
  // Allows a twentieth plus 2 pixels of difference: 100 expected pixels accept 93 to 107.
  EXPECT_NEAR(over.OpaquePixels(), expectedOpaque, expectedOpaque / 20 + 2) << "the eyedropper";

  const testing::PointerCursor beside = cursorOver(plain, [&](const testing::PointerCursor& c) {
    // One difference in hot spot or opaque pixel count is enough to tell the standard cursor from
    // the button's own.
    return c.hotX != over.hotX || c.hotY != over.hotY || c.OpaquePixels() != over.OpaquePixels();
  });
  EXPECT_TRUE(beside.hotX != over.hotX || beside.hotY != over.hotY || beside.OpaquePixels() != over.OpaquePixels())
      << "a cursor that could not be loaded leaves the standard one";
  // Id 0 takes the button's cursor away; the whole picture must then equal the one seen over the
  // plain button.
  picker->SetButtonCursor(0);
  const testing::PointerCursor dropped =
      cursorOver(picker, [&](const testing::PointerCursor& c) { return c.argb == beside.argb; });
  EXPECT_EQ(dropped.argb, beside.argb) << "no cursor of its own any more";
}

TEST(StyledButtonWindowTest, FitsToItsImageAndKeepsItsStateWhenTheSystemColoursChange) {
  Fixture f;
  ASSERT_TRUE(f.Open()) << "no display: run under xvfb-run";
  auto* button = new CStyledButtonWindow(f.panel, wxID_ANY, wxString(), wxPoint(40, 30), wxSize(90, 60), true);
  EXPECT_FALSE(button->FitToImage()) << "no image yet";
  // The image is 20 + 8 = 28 pixels each way, smaller than the 90 x 60 button, so fitting has to
  // shrink it.
  button->SetImage(GreenSquare(20));
  f.Show();
  ASSERT_TRUE(button->FitToImage());
  EXPECT_EQ(button->GetSize(), wxSize(28, 28));
  EXPECT_EQ(button->GetPosition(), wxPoint(40, 30)) << "it does not move";

  // A tooltip from the string table; a missing string changes nothing.
  button->SetTooltipText(643, true);
  EXPECT_EQ(button->Core().TooltipText(), "Tool Box");
  // The text set just before must survive the failed lookup.
  button->SetTooltipText(65000, true);
  EXPECT_EQ(button->Core().TooltipText(), "Tool Box");

  // Check state and flatness are set away from their earlier values first, so a reset during the
  // colour change would be noticed.
  button->SetCheck(true);
  button->Core().SetFlat(false);
  wxSysColourChangedEvent changed;
  // Handled directly rather than queued, so the checks can follow without waiting.
  button->GetEventHandler()->ProcessEvent(changed);
  EXPECT_TRUE(button->GetCheck());
  EXPECT_NE(button->Core().Image(0), nullptr);
  EXPECT_TRUE(button->Core().IsCheckButton());
  // Drawing is started without a screen so that the border can be read: the pressed frame stands
  // for both states at once.
  button->Core().BeginDraw(false, false, false);
  EXPECT_EQ(button->Core().Border(), ButtonBorder::pressedFrame) << "still not flat, still checked";
}

// The notification window hears of the drop-down menu before it opens, with the menu itself (which it may still
// change) and the notification's message and lParam.
TEST(StyledButtonWindowTest, TheMenuNotificationArrivesBeforeTheDropDownMenuOpens) {
  Fixture f;
  ASSERT_TRUE(f.Open()) << "no display: run under xvfb-run";
  auto* button = new CStyledButtonWindow(f.panel, wxID_ANY, "Fields", wxPoint(20, 20), wxSize(90, 30), false);
  button->Core().SetDropDownMenu(IDR_POPUP_TOOLBOX_DATABASE);
  wxEvtHandler listener;
  button->SetMenuNotify(&listener, 0x8123, 4711);
  int notified = 0, message = 0, items = 0;
  long lParam = 0;
  // Starts true, so the final check cannot pass unless the handler ran and cleared it.
  bool shownYet = true;
  wxUIActionSimulator sim;
  // Only records what it receives; the checks come after the menu has closed. A missing menu gives
  // -1 items, which no real count equals.
  listener.Bind(EVT_STYLED_BUTTON_MENU, [&](wxCommandEvent& e) {
    ++notified;
    message = e.GetId();
    lParam = e.GetExtraLong();
    auto* menu = static_cast<wxMenu*>(e.GetClientData());
    items = menu ? static_cast<int>(menu->GetMenuItemCount()) : -1;
    // A menu has a window only while it is popped up, so a null one here means it has not opened
    // yet.
    shownYet = menu && menu->GetWindow() != nullptr;
  });
  f.Show();
  const wxRect r = button->GetScreenRect();
  // It has to be at work before the click: popping up a menu returns only when the menu closes, so
  // the test could not send the key itself.
  testing::PopupMenuCloser closer;  // the menu, once up, is closed with Escape
  // The press goes out once the button has seen the pointer over it.
  ASSERT_TRUE(testing::MovePointerOnto(button, wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
  sim.MouseClick();
  EXPECT_TRUE(WaitFor("the notification", [&] { return notified > 0; }));
  // Both parts are needed: no menu on the screen is also true before it opens.
  EXPECT_TRUE(WaitFor("the menu up and closed again", [&] { return closer.Seen() && !testing::PopupMenuShown(); }));
  EXPECT_FALSE(closer.GaveUp());
  closer.Stop();
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(message, 0x8123);
  EXPECT_EQ(lParam, 4711);
  // The expected count comes from a second menu built from the same resource, so editing the
  // resource does not break the test.
  EXPECT_EQ(items, static_cast<int>(CreatePopupMenu(*FindPopupMenu(IDR_POPUP_TOOLBOX_DATABASE))->GetMenuItemCount()));
  EXPECT_FALSE(shownYet) << "before the menu opens";
}

}  // namespace
}  // namespace zt
