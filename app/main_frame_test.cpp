/*
 * Checks the main frame's decisions without opening a window. A fake shell stands in for the
 * window's half: the frame asks it to show bars, add tray icons, write panes or post commands, and
 * the tests read back what it recorded. Each test builds its own frame, then calls it directly or
 * sends it commands through OnCmdMsg. The application object and the CAppGlobals singleton are
 * shared state that the frame consults, so tests set them before a call and put back or destroy
 * what would reach later tests. Tests that add a child window or attach a view detach it before
 * the locals it points to go out of scope.
 */
#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/colour_bar.h"
#include "app/label_app.h"
#include "app/toolbox_view.h"
#include "model/label_doc.h"
#include "model/label_object.h"
#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "testsupport/temp_folder.h"
#include "view/design_colours.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// The window's half as a record of what the frame asked.
class FakeShell : public IMainFrameShell {
 public:
  // The bars are recorded even when barsMade is false, so a test of failure must look at the
  // frame's return value and not at the map.
  bool CreateBars() override {
    // The colour bar is made hidden.
    shown = {{MainBar::mainToolbar, true}, {MainBar::arrangementBar, true}, {MainBar::fontBar, true},
             {MainBar::applyBar, true},    {MainBar::toolBox, true},        {MainBar::colourBar, false}};
    return barsMade;
  }
  // The count comes first because at() throws for a bar that is not in the map; until CreateBars
  // has run, a bar reads as hidden unless ShowBar has set it.
  bool IsBarShown(MainBar bar) const override { return shown.count(bar) && shown.at(bar); }
  void ShowBar(MainBar bar, bool show) override { shown[bar] = show; }
  void SetPaneText(int pane, const std::string& text) override { panes[pane] = text; }
  void InvalidateSwatches() override { ++swatchRepaints; }
  // The record is kept before the answer is given, so a refused icon also counts as one attempt in
  // added.
  bool AddTrayIcon(const TrayIconRecord& record) override {
    added.push_back(record);
    return trayExists;
  }
  // Counts requests, not successes: a refused removal raises the counter too. The outside counter
  // lets a test see a removal made while the frame is being destroyed, when the shell's own fields
  // can no longer be read.
  bool RemoveTrayIcon() override {
    ++removals;
    if (removalsOutside) ++*removalsOutside;
    return removeAccepted;
  }
  void RestoreToForeground() override { ++restores; }
  void TrackTrayMenu(const FrameResource& menu) override { menus.push_back(menu.id); }
  void PostCommand(uint32_t command) override { posted.push_back(command); }
  void SetRulerUnit(int32_t unit) override { rulerUnits.push_back(unit); }

  bool barsMade = true;
  bool trayExists = true;
  bool removeAccepted = true;
  std::map<MainBar, bool> shown;
  std::map<int, std::string> panes;
  int swatchRepaints = 0;
  std::vector<TrayIconRecord> added;
  int removals = 0;
  int* removalsOutside = nullptr;  // counted beyond the shell's life
  int restores = 0;
  std::vector<uint32_t> menus;
  std::vector<uint32_t> posted;
  std::vector<int32_t> rulerUnits;
};

// The program around the frame: settings in a temporary folder, an application object that knows its modes.
class MainFrameTest : public ::testing::Test {
 protected:
  // The frame with a fake shell; the shell stays the frame's, reached through the pointer.
  FakeShell* Attach(CMainFrame& frame) {
    // The raw pointer has to be taken before the move empties the unique_ptr. It is valid only as
    // long as the frame keeps this shell, so nothing may be read through it after the frame is
    // gone.
    auto shell = std::make_unique<FakeShell>();
    FakeShell* raw = shell.get();
    frame.AttachShell(std::move(shell));
    return raw;
  }

  // Members are constructed in this order and destroyed in reverse. The folder must exist before
  // the two variables are pointed into it, and the application comes last so that both are already
  // set when it is constructed.
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  CLabelApp app;
};

TEST_F(MainFrameTest, IntegrationModeKeepsOnlyMenuAndStatusBar) {
  struct Case {
    bool integration;
    bool toolbar, arrangement;
  };
  // The first row is the normal program with both bars shown, the second is integration mode with
  // both hidden. The toolbar column also stands for the font bar, the apply bar and the Tool Box,
  // which follow the same rule.
  for (const Case& c : {Case{false, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(c.integration);
    CMainFrame frame;
    FakeShell* shell = Attach(frame);
    EXPECT_EQ(frame.OnCreate(c.integration), 0);
    EXPECT_EQ(shell->IsBarShown(MainBar::mainToolbar), c.toolbar);
    EXPECT_EQ(shell->IsBarShown(MainBar::arrangementBar), c.arrangement);
    for (MainBar bar : {MainBar::fontBar, MainBar::applyBar, MainBar::toolBox})
      EXPECT_EQ(shell->IsBarShown(bar), c.toolbar);
    EXPECT_FALSE(shell->IsBarShown(MainBar::colourBar));
    // The Tool Box's tree is built either way; integration mode never fills its database group.
    EXPECT_EQ(CAppGlobals::GetInstance()->GetToolboxView(), &frame.GetToolbox());
    // OnCreate is told the mode by its argument, but UpdateToolboxDatabase reads it from the
    // application, so the flag has to be set here as well. It goes back to 0 at the end of the
    // pass because the application outlives the loop.
    app.m_bIntegrationMode = c.integration;
    CLabelView view;
    frame.UpdateToolboxDatabase(&view, 1);
    EXPECT_EQ(frame.GetToolbox().Database() != nullptr, !c.integration);
    app.m_bIntegrationMode = 0;
  }
  // Bars that cannot be made fail the creation; without windows there is nothing to make.
  CMainFrame failing;
  // The refusal must be set before OnCreate, which is where the frame asks for the bars.
  Attach(failing)->barsMade = false;
  EXPECT_EQ(failing.OnCreate(false), -1);
  CMainFrame headless;
  // No shell is attached to this frame, and creation still reports success with 0.
  EXPECT_EQ(headless.OnCreate(true), 0);
}

TEST_F(MainFrameTest, MinimisingHidesToTheTrayOnlyWhileScanningInIntegrationMode) {
  struct Case {
    int integration, directory, email;
    bool hides;
  };
  const Case cases[] = {
      {1, 1, 0, true},  {1, 0, 1, true},  {1, 1, 1, true},  {1, 0, 0, false},
      {0, 1, 0, false}, {0, 0, 1, false}, {0, 0, 0, false},
  };
  // One frame without a shell serves all rows: the answer depends on the application's state at
  // the moment of the call, not on anything kept from an earlier row.
  CMainFrame frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.integration << c.directory << c.email);
    app.m_bIntegrationMode = c.integration;
    // Directory scanning is switched through the application's own start and stop calls. The stop
    // is needed because the application is shared by the rows: {1, 0, 1} follows a row that
    // started the watchers, and would otherwise still count as scanning directories.
    if (c.directory)
      app.StartAllDirectoryWatchers();
    else
      app.OnStopDirectoryScanning();
    app.m_bEmailScanning = c.email;
    EXPECT_EQ(frame.MinimizeHidesToTray(), c.hides);
  }
}

TEST_F(MainFrameTest, TrayCallbackActsOnItsOwnIconsDoubleClickAndRightButtonOnly) {
  struct Case {
    uint32_t id, mouse;
    int restores, menus;
  };
  // Icon id 1 is the frame's own. A right press and the context menu message both open the menu, a
  // left double click restores, and the same messages with id 2 or 0 do nothing.
  const Case cases[] = {
      {1, kTrayLeftDoubleClick, 1, 0}, {1, kTrayRightDown, 0, 1}, {1, kTrayContextMenu, 0, 1},
      {1, kTrayMouseMove, 0, 0},       {1, kTrayLeftDown, 0, 0},  {1, kTrayRightDoubleClick, 0, 0},
      {2, kTrayLeftDoubleClick, 0, 0}, {0, kTrayRightDown, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << c.mouse);
    // A fresh frame and shell for each row keep the counters at zero, so the expected numbers are
    // absolute.
    CMainFrame frame;
    FakeShell* shell = Attach(frame);
    // The return value is 0 whether the message was acted on or ignored, so only the shell's
    // records tell the two apart.
    EXPECT_EQ(frame.OnTrayNotification(c.id, c.mouse), 0);
    EXPECT_EQ(shell->restores, c.restores);
    // This is an ASSERT because the next check indexes menus[0], which must not be reached when
    // the menu was never opened.
    ASSERT_EQ(shell->menus.size(), static_cast<size_t>(c.menus));
    if (c.menus) {
      EXPECT_EQ(shell->menus[0], IDR_TRAY_MENU);
    }
  }
}

TEST_F(MainFrameTest, TheTrayIconIsAddedWhenATrayTakesItAndGoesWithTheFrame) {
  struct Case {
    bool shell, trayExists;
    bool added;
  };
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.shell << c.trayExists);
    // The counter lives outside the inner block because the fake shell dies with the frame; it
    // still holds the count when the block has ended.
    int removals = 0;
    {
      CMainFrame frame;
      FakeShell* shell = c.shell ? Attach(frame) : nullptr;
      if (shell) {
        shell->trayExists = c.trayExists;
        shell->removalsOutside = &removals;
      }
      frame.AddTrayIcon();
      EXPECT_EQ(frame.IsTrayIconAdded(), c.added);
      // The record is filled in even when no icon was added, so the same values are expected in
      // all three rows.
      const TrayIconRecord& record = frame.GetTrayIconRecord();
      EXPECT_EQ(record.size, 488u);
      EXPECT_EQ(record.id, 1u);
      EXPECT_EQ(record.callbackMessage, 0x432u);
      EXPECT_EQ(record.owner, &frame);
      EXPECT_EQ(record.tip, "Tallowrun");
      // The flags depend on having a shell, not on the icon being accepted: a tray that refuses
      // still gets 0x7, while a frame without a shell lacks bit 0x2 and has 0x5.
      EXPECT_EQ(record.flags, c.shell ? 0x7u : 0x5u);
      if (shell) {
        ASSERT_EQ(shell->added.size(), 1u);
        EXPECT_EQ(shell->added[0].tip, "Tallowrun");
      }
      // Showing the window again and a close that was cancelled keep the icon.
      frame.OnCmdMsg(ID_TRAY_RESTORE, nullptr);
      EXPECT_EQ(removals, 0);
    }
    // The frame's end takes an added icon away, and nothing else.
    EXPECT_EQ(removals, c.added ? 1 : 0);
  }
}

TEST_F(MainFrameTest, ARefusedRemovalKeepsTheFlagAndTheFramesEndTriesAgain) {
  CMainFrame frame;
  FakeShell* shell = Attach(frame);
  frame.AddTrayIcon();
  ASSERT_TRUE(frame.IsTrayIconAdded());
  // A refusal leaves the flag set, which is what lets a later call ask the shell again.
  shell->removeAccepted = false;
  frame.RemoveTrayIcon();
  EXPECT_TRUE(frame.IsTrayIconAdded());
  shell->removeAccepted = true;
  frame.RemoveTrayIcon();
  EXPECT_FALSE(frame.IsTrayIconAdded());
  // Both requests are counted, the refused one and the accepted one. The third call below finds
  // the flag cleared and does not reach the shell, so the count stays at 2.
  EXPECT_EQ(shell->removals, 2);
  frame.RemoveTrayIcon();
  EXPECT_EQ(shell->removals, 2) << "nothing left to remove";
}

TEST_F(MainFrameTest, TrayRestoreShowsAndTrayExitPostsExit) {
  CMainFrame frame;
  FakeShell* shell = Attach(frame);
  EXPECT_TRUE(frame.OnCmdMsg(ID_TRAY_EXIT, nullptr));
  // Exit is not carried out inside the tray command: the frame posts ID_APP_EXIT through the
  // shell, and the fake only records it.
  EXPECT_EQ(shell->posted, std::vector<uint32_t>{ID_APP_EXIT});
  EXPECT_TRUE(frame.OnCmdMsg(ID_TRAY_RESTORE, nullptr));
}

// Replaces the two calls under test by counters, so a case can tell whether the frame asked for
// the database fields and how often it asked for a repaint.
class FakeToolbox : public CToolboxView {
 public:
  void Repaint() override { ++repaints; }
  void ShowDatabaseFields(CLabelView* view, int) override { shownFor.push_back(view); }
  int repaints = 0;
  std::vector<CLabelView*> shownFor;
};

TEST_F(MainFrameTest, ToolboxDatabaseOnlyForForceFlagsZeroAndOneOutsideIntegrationMode) {
  struct Case {
    int integration, force;
    bool shown;
  };
  // Outside integration mode only 0 and 1 pass; 2, 3 and -1 are refused. In integration mode even
  // those two values are refused.
  const Case cases[] = {{0, 0, true},   {0, 1, true},  {0, 2, false}, {0, 3, false},
                        {0, -1, false}, {1, 0, false}, {1, 1, false}};
  CLabelView view;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.integration << " " << c.force);
    FakeToolbox toolbox;
    // The frame finds its toolbox through the program's globals. OnCreate is left out on purpose
    // in this loop, since it would register the frame's own toolbox in place of the fake.
    CAppGlobals::GetInstance()->SetToolboxView(&toolbox);
    app.m_bIntegrationMode = c.integration;
    CMainFrame frame;
    EXPECT_EQ(frame.UpdateToolboxDatabase(&view, c.force), 0);
    EXPECT_EQ(toolbox.shownFor.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(toolbox.shownFor[0], &view);
    }
    EXPECT_EQ(toolbox.repaints, c.shown ? 1 : 0);
    EXPECT_EQ(frame.RefreshToolbox(5), 0);
    // RefreshToolbox repaints whatever the mode or the force flag was. An accepted row goes from 1
    // to 2 repaints, a refused one from 0 to 1.
    EXPECT_EQ(toolbox.repaints, c.shown ? 2 : 1);
    // The fake is local to this pass, so the global pointer must be cleared before it is destroyed
    // or it would dangle.
    CAppGlobals::GetInstance()->SetToolboxView(nullptr);
  }
  // Without a toolbox neither does anything.
  CMainFrame frame;
  EXPECT_EQ(frame.UpdateToolboxDatabase(&view, 0), 0);
  EXPECT_EQ(frame.RefreshToolbox(0), 0);
}

TEST_F(MainFrameTest, TheColourMessageGoesToTheActiveViewAndRepaintsTheSwatches) {
  // The current design colours are shared by the whole program. They are set to their defaults
  // here and again at the end, so that neither an earlier test nor this one influences another.
  CurrentDesignColours() = DesignColours{};
  CMainFrame frame;
  FakeShell* shell = Attach(frame);
  // No view: dropped.
  EXPECT_EQ(frame.OnColorMessage(0x0000FF, 0), 0);
  EXPECT_EQ(shell->swatchRepaints, 0);
  EXPECT_EQ(CurrentDesignColours().foreground.argb, Color(0, 0, 0).argb);

  CLabelDoc doc;
  auto owned = std::make_unique<CLabelView>();
  // The view is handed over to the child window, so its address is taken first; it stays usable
  // until DestroyChild.
  CLabelView* view = owned.get();
  CMDIChildWnd* child = frame.AddChild(std::make_unique<CMDIChildWnd>(std::move(owned), &doc));
  view->OnCreate();
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindRectangle;
  view->State().objects.push_back(std::move(object));
  // The selection holds indices into objects, so 0 means the rectangle that was just added.
  view->State().selection = {0};
  frame.MDIActivate(child);

  struct Case {
    uint32_t rgb;
    intptr_t which;
    Color current;
  };
  // The colour value carries red in its lowest byte: 0x0000FF becomes Color(255, 0, 0) and
  // 0x00FF00 becomes Color(0, 255, 0). The second argument picks the target, 0 for the foreground
  // and 1 for the background.
  for (const Case& c : {Case{0x0000FF, 0, Color(255, 0, 0)}, Case{0x00FF00, 1, Color(0, 255, 0)}}) {
    SCOPED_TRACE(c.which);
    const int before = shell->swatchRepaints;
    EXPECT_EQ(frame.OnColorMessage(c.rgb, c.which), 0);
    EXPECT_EQ(shell->swatchRepaints, before + 1);
    const Color& current = c.which == 1 ? CurrentDesignColours().background : CurrentDesignColours().foreground;
    EXPECT_EQ(current.argb, c.current.argb);
  }
  // A left click fills the rectangle, a right click paints its background opaque.
  // The view applied each to the selected rectangle, as one undo step each.
  const CLabelObject& o = *view->State().objects[0];
  EXPECT_EQ(o.fillColor.argb, Color(255, 0, 0).argb);
  EXPECT_EQ(o.backColor.argb, Color(0, 255, 0).argb);
  // One undo takes back only the last message: the background returns to white while the red fill
  // stays. The object is looked up again afterwards, so the checks do not rely on undo keeping the
  // same object that o refers to.
  view->Undo();
  EXPECT_EQ(view->State().objects[0]->backColor.argb, Color(255, 255, 255).argb);
  EXPECT_EQ(view->State().objects[0]->fillColor.argb, Color(255, 0, 0).argb);
  // The child points to doc, which is declared after the frame and therefore destroyed before it.
  // Removing the child here keeps the frame from holding a window with a dead document.
  frame.DestroyChild(child);
  CurrentDesignColours() = DesignColours{};
}

TEST_F(MainFrameTest, AColourBarPressColoursTheSelectionThenRepaintsTheSwatches) {
  CurrentDesignColours() = DesignColours{};
  CMainFrame frame;
  FakeShell* shell = Attach(frame);
  CLabelDoc doc;
  auto owned = std::make_unique<CLabelView>();
  CLabelView* view = owned.get();
  CMDIChildWnd* child = frame.AddChild(std::make_unique<CMDIChildWnd>(std::move(owned), &doc));
  view->OnCreate();
  auto object = std::make_unique<CLabelObject>();
  object->kind = kindEllipse;
  view->State().objects.push_back(std::move(object));
  view->State().selection = {0};
  frame.MDIActivate(child);
  // Between swatches and beside the strip nothing is posted.
  EXPECT_FALSE(CColorBar::OnPress(&frame, 10, 10, false, 18));
  EXPECT_FALSE(CColorBar::OnPress(&frame, 30, 1, true, 18));
  EXPECT_EQ(shell->swatchRepaints, 0);
  // Swatch 26 (blue) with the left button, swatch 12 (lime green) with the right.
  EXPECT_TRUE(CColorBar::OnPress(&frame, 20 + 26 * 18 + 4, 10, false, 18));
  EXPECT_EQ(shell->swatchRepaints, 1);
  EXPECT_EQ(CurrentDesignColours().foreground, Color(0, 0, 255));
  EXPECT_EQ(view->State().objects[0]->fillColor, Color(0, 0, 255));
  // Here x = 20 + 216 = 236 is the very first column of swatch 12, which shows that the left edge
  // belongs to the swatch. The right button sets the background and leaves the foreground alone.
  EXPECT_TRUE(CColorBar::OnPress(&frame, 20 + 12 * 18, 3, true, 18));
  EXPECT_EQ(shell->swatchRepaints, 2);
  EXPECT_EQ(CurrentDesignColours().background, Color(50, 205, 50));
  EXPECT_EQ(view->State().objects[0]->backColor, Color(50, 205, 50));
  frame.DestroyChild(child);
  CurrentDesignColours() = DesignColours{};
}

TEST_F(MainFrameTest, TheFontApplyAndToolBoxCommandsToggleTheirOwnBars) {
  CMainFrame frame;
  FakeShell* shell = Attach(frame);
  // Creation must come first: the fake reports its bars as shown only after CreateBars, and the
  // toggles below expect to start from a shown bar.
  ASSERT_EQ(frame.OnCreate(false), 0);
  const std::pair<uint32_t, MainBar> bars[] = {{ID_VIEW_FONT_BAR, MainBar::fontBar},
                                               {ID_VIEW_APPLY_BAR, MainBar::applyBar},
                                               {ID_VIEW_TOOLBOX, MainBar::toolBox}};
  for (auto [command, bar] : bars) {
    SCOPED_TRACE(command);
    // Two presses for each bar: the first hides it, the second brings it back, so the next command
    // starts from the same state.
    for (bool shown : {false, true}) {
      EXPECT_TRUE(frame.OnCmdMsg(command, nullptr));
      EXPECT_EQ(shell->IsBarShown(bar), shown);
      EXPECT_TRUE(shell->IsBarShown(MainBar::mainToolbar));
      // With a CCmdUI the same call only asks for the command's state. The check mark must match
      // the bar and the query must not toggle it, or the second press would end in the wrong
      // state.
      CCmdUI ui(command);
      EXPECT_TRUE(frame.OnCmdMsg(command, &ui));
      EXPECT_EQ(ui.m_nCheck, shown ? 1 : 0);
    }
  }
  // The bars the design view reaches are the frame's, filled at creation.
  EXPECT_EQ(frame.FontBar(), &frame.GetFontBar());
  EXPECT_EQ(frame.PropertyBar(), &frame.GetPropBar());
  EXPECT_EQ(frame.GetFontBar().SizeList().items.size(), 93u);
  EXPECT_EQ(frame.GetPropBar().List(4)->items.size(), 56u);
  // The names are given out of order on purpose: the font bar's list comes back sorted, as A, B.
  const std::vector<std::string> printerFonts{"B", "A"};
  EXPECT_EQ(frame.SetFontBarFonts(&printerFonts), 0);
  EXPECT_EQ(frame.GetFontBar().PrinterFaceList().items, (std::vector<std::string>{"A", "B"}));
}

TEST_F(MainFrameTest, ViewToolbarTogglesOnlyTheMainToolbarAndTicksWhileShown) {
  CMainFrame frame;
  FakeShell* shell = Attach(frame);
  ASSERT_EQ(frame.OnCreate(false), 0);
  struct Step {
    uint32_t command;
    bool toolbar, arrangement;
  };
  // The state carries over from step to step: toolbar off, arrangement off, toolbar on,
  // arrangement on. Each step changes one column only, so a command that touched the other bar
  // would fail at once.
  const Step steps[] = {{ID_VIEW_TOOLBAR, false, true},
                        {ID_VIEW_ARRANGEMENT_BAR, false, false},
                        {ID_VIEW_TOOLBAR, true, false},
                        {ID_VIEW_ARRANGEMENT_BAR, true, true}};
  for (const Step& step : steps) {
    EXPECT_TRUE(frame.OnCmdMsg(step.command, nullptr));
    EXPECT_EQ(shell->IsBarShown(MainBar::mainToolbar), step.toolbar);
    EXPECT_EQ(shell->IsBarShown(MainBar::arrangementBar), step.arrangement);
    // Both commands are queried after every step, not only the one just sent, so a stale check
    // mark on the other bar is noticed too.
    CCmdUI toolbar(ID_VIEW_TOOLBAR), arrangement(ID_VIEW_ARRANGEMENT_BAR);
    EXPECT_TRUE(frame.OnCmdMsg(ID_VIEW_TOOLBAR, &toolbar));
    EXPECT_TRUE(frame.OnCmdMsg(ID_VIEW_ARRANGEMENT_BAR, &arrangement));
    EXPECT_EQ(toolbar.m_nCheck, step.toolbar ? 1 : 0);
    EXPECT_EQ(arrangement.m_nCheck, step.arrangement ? 1 : 0);
  }
}

TEST_F(MainFrameTest, StatusTextGoesToItsPaneOfTheSeven) {
  CMainFrame frame;
  FakeShell* shell = Attach(frame);
  frame.SetStatusText("X:1.00    Y:2.00", kPanePointer);
  frame.SetStatusText("Printer", kPanePrinter);
  // The count itself is one past the last valid pane and -1 lies before the first; both texts are
  // dropped. Comparing the whole map proves that they did not land in some other pane.
  frame.SetStatusText("none", kStatusPaneCount);
  frame.SetStatusText("none", -1);
  EXPECT_EQ(shell->panes, (std::map<int, std::string>{{3, "X:1.00    Y:2.00"}, {2, "Printer"}}));
}

TEST_F(MainFrameTest, TheEnvironmentAnswersFromTheApplication) {
  CMainFrame frame;
  // The flags are set after the frame was constructed, so the answers must be read from the
  // application at the time of the call, not copied at construction.
  app.m_bIntegrationMode = 1;
  app.m_bPrintMode = 1;
  EXPECT_TRUE(frame.IntegrationMode());
  EXPECT_TRUE(frame.PrintingFromCommandLine());
  EXPECT_EQ(frame.ThermalTables(), &app.m_thermalTables);
  EXPECT_EQ(frame.OpenDocumentCount(), 0);
  // The unit is written through to the program's globals, and this works without a shell.
  frame.SetProgramUnit(2);
  EXPECT_EQ(CAppGlobals::GetInstance()->GetUnits(), 2);
  EXPECT_FALSE(frame.HasClipboardObjects());
  auto objects = std::make_unique<LabelObjectArray>();
  objects->push_back(std::make_unique<CLabelObject>());
  CAppGlobals::GetInstance()->SetClipboard(std::move(objects));
  EXPECT_TRUE(frame.HasClipboardObjects());
  // The clipboard belongs to the globals and would outlive this test; destroying the instance
  // keeps its object from enabling paste in another one.
  CAppGlobals::DestroyInstance();
}

// Two labels in the frame's program: what one copies the other pastes, through the view's own commands.
TEST_F(MainFrameTest, CopyInOneLabelPastesInAnotherThroughTheProgramsClipboard) {
  // The frame is declared before the labels because their views use it as their environment, so it
  // has to be destroyed after them.
  CMainFrame frame;
  struct Label {
    CLabelDoc doc;
    CLabelView view;
  };
  Label first, second;
  for (Label* label : {&first, &second}) {
    label->doc.AddView(&label->view);
    label->view.SetEnvironment(&frame);
  }
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 100, text->top = -200, text->width = 900, text->height = 300;
  first.view.State().objects.push_back(std::move(text));
  first.view.State().selection = {0};
  first.view.State().currentObject = 0;
  // Asks a view for a command's state without running it; the view must recognise the command in
  // either case.
  auto enabled = [](CLabelView& view, uint32_t id) {
    CCmdUI ui(id);
    EXPECT_TRUE(view.OnCmdMsg(id, &ui));
    return ui.m_bEnabled;
  };
  // Nothing has been copied yet, so paste is disabled. The same query after the copy shows that
  // the second view sees what the first one put on the clipboard.
  EXPECT_FALSE(enabled(second.view, ID_EDIT_PASTE));
  ASSERT_TRUE(first.view.OnCmdMsg(ID_EDIT_COPY, nullptr));
  EXPECT_EQ(frame.Clipboard(), &CAppGlobals::GetInstance()->Clipboard());
  EXPECT_TRUE(frame.HasClipboardObjects());
  EXPECT_TRUE(enabled(second.view, ID_EDIT_PASTE));
  ASSERT_TRUE(second.view.OnCmdMsg(ID_EDIT_PASTE, nullptr));
  ASSERT_EQ(second.view.State().objects.size(), 1u);
  EXPECT_EQ(second.view.State().objects[0]->kind, kindText);
  EXPECT_EQ(second.view.State().objects[0]->width, 900);
  // Cut takes the object out of the first label; it is still there to paste.
  ASSERT_TRUE(first.view.OnCmdMsg(ID_EDIT_CUT, nullptr));
  EXPECT_TRUE(first.view.State().objects.empty());
  ASSERT_TRUE(second.view.OnCmdMsg(ID_EDIT_PASTE, nullptr));
  // The first paste left one object here and this one adds another, so pasting appends to the
  // label and does not replace what it holds.
  EXPECT_EQ(second.view.State().objects.size(), 2u);
  // The documents hold pointers to these views, so each view is detached before its label is
  // destroyed.
  for (Label* label : {&first, &second}) label->doc.RemoveView(&label->view);
  CAppGlobals::DestroyInstance();
}

TEST_F(MainFrameTest, TheRulersOfTheActiveLabelTakeAUnitThroughTheShell) {
  CMainFrame frame;
  FakeShell* shell = Attach(frame);
  CLabelDoc doc;
  CLabelView view;
  doc.AddView(&view);
  // The environment is the view's only link to the frame here: SetUnits goes through it to the
  // shell's rulers, exactly once, and to the program's stored unit.
  view.SetEnvironment(&frame);
  view.SetUnits(1);
  EXPECT_EQ(shell->rulerUnits, std::vector<int32_t>{1});
  EXPECT_EQ(CAppGlobals::GetInstance()->GetUnits(), 1);
  doc.RemoveView(&view);
  CAppGlobals::DestroyInstance();
}

TEST_F(MainFrameTest, MenusTakeTheMainToolbarsImagesOnlyWithAMenuStyle) {
  // The toolbar id and the style are kept apart. With style 0 the id reads as 0 although it was
  // set, and style 8 makes it visible again without setting it anew. Both are program-wide, so the
  // style is put back to 0 at the end.
  SetMenuImageToolbar(IDR_MAINFRAME);
  SetMenuDrawStyle(0);
  EXPECT_EQ(MenuImageToolbar(), 0u);
  SetMenuDrawStyle(8);
  EXPECT_EQ(MenuImageToolbar(), IDR_MAINFRAME);
  SetMenuDrawStyle(0);
}

TEST_F(MainFrameTest, FontNamesAreTheOneEnumeration) {
  CMainFrame frame;
  const std::vector<std::string>& names = frame.GetFontNames();
  EXPECT_FALSE(names.empty());
  // Comparing addresses, not contents, shows that a second call returns the same list and does not
  // build a new one.
  EXPECT_EQ(&frame.GetFontNames(), &names);
  std::vector<std::string> fonts = {"Printer A"};
  EXPECT_EQ(frame.SetFontBarFonts(&fonts), 0);
  // A null list of printer fonts is accepted as well and gives the same result of 0.
  EXPECT_EQ(frame.SetFontBarFonts(nullptr), 0);
}

}  // namespace
}  // namespace zt
