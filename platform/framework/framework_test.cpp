#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/core/archive.h"
#include "platform/core/durable_file.h"
#include "platform/core/recent_file_list.h"
#include "platform/core/settings.h"
#include "platform/core/stop_signals.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/main_loop.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "testsupport/scripted_runtime.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::ScriptedRuntime;
using testing::TempFolder;

constexpr uint32_t ID_TEST_COMMAND = 40000;
constexpr uint32_t ID_VIEW_ONLY = 40001;

// A document with one number and one text, written through the archive.
class NumberDoc : public CDocument {
 public:
  NumberDoc() {
    OnCommand(ID_TEST_COMMAND, [this] { handledBy = "document"; });
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << number << text;
    } else {
      ar >> number >> text;
    }
  }
  void DeleteContents() override {
    number = 0;
    text.clear();
  }
  int32_t number = 0;
  std::string text;
  std::string handledBy;
};

class CountingView : public CView {
 public:
  CountingView() {
    OnCommand(ID_VIEW_ONLY, [this] { ++viewCommands; });
    OnUpdateCommand(ID_VIEW_ONLY, [](CCmdUI& ui) {
      ui.SetCheck(1);
      ui.SetText("Checked");
    });
  }
  void OnInitialUpdate() override { ++initialUpdates; }
  int initialUpdates = 0;
  int viewCommands = 0;
};

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("Zentagra") {
    OnCommand(ID_TEST_COMMAND, [this] { ++appCommands; });
  }
  bool InitInstance() override {
    LoadStdProfileSettings();
    docTemplate = AddDocTemplate(std::make_unique<CDocTemplate>(
        129, "\nZentagra\nZentagra\nZentagra Document(*.lbx)\n.lbx", [] { return std::make_unique<NumberDoc>(); },
        [] { return std::make_unique<CountingView>(); }));
    auto frame = std::make_unique<CMDIFrameWnd>();
    if (!frame->LoadFrame(128)) return false;
    SetMainFrame(std::move(frame));
    OnFileNew();
    return true;
  }
  int ExitInstance() override {
    ++exits;
    return CWinApp::ExitInstance();
  }
  CDocTemplate* docTemplate = nullptr;
  int appCommands = 0;
  int exits = 0;
};

class FrameworkTest : public ::testing::Test {
 protected:
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", temp.path().c_str()};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  ScriptedRuntime runtime;
  TestApp app;

  // Runs the program with the script as its main loop.
  int Run(std::function<void()> script) {
    runtime.script = std::move(script);
    const char* argv[] = {"zentagra"};
    return app.Run(runtime, 1, argv);
  }

  NumberDoc* ActiveDoc() { return static_cast<NumberDoc*>(app.GetMainFrame()->GetActiveDocument()); }

  std::string WriteNumberFile(const std::string& name, int32_t number, const std::string& text) {
    std::vector<uint8_t> bytes;
    CArchive ar(CArchive::store, bytes);
    ar << number << text;
    std::string path = temp / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(FrameworkTest, StartsWithOneNewDocumentAndFileNewAddsAnother) {
  Run([&] {
    ASSERT_EQ(app.GetMainFrame()->GetChildren().size(), 1u);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Zentagra1");
    EXPECT_TRUE(app.RouteCommand(ID_FILE_NEW));
    ASSERT_EQ(app.GetMainFrame()->GetChildren().size(), 2u);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Zentagra2");
    auto* view = static_cast<CountingView*>(app.GetMainFrame()->GetActiveView());
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(view->GetDocument(), ActiveDoc());
    EXPECT_TRUE(app.GetMainFrame()->MDIGetActive()->IsWindowVisible());
  });
  EXPECT_EQ(runtime.loopRuns, 1);
  EXPECT_EQ(app.exits, 1);
}

TEST_F(FrameworkTest, CommandsGoToTheActiveViewThenDocumentThenFrameThenApplication) {
  Run([&] {
    // The document handles the test command before the application does.
    EXPECT_TRUE(app.RouteCommand(ID_TEST_COMMAND));
    EXPECT_EQ(ActiveDoc()->handledBy, "document");
    EXPECT_EQ(app.appCommands, 0);

    auto* view = static_cast<CountingView*>(app.GetMainFrame()->GetActiveView());
    EXPECT_TRUE(app.RouteCommand(ID_VIEW_ONLY));
    EXPECT_EQ(view->viewCommands, 1);

    CCmdUI viewUi(ID_VIEW_ONLY);
    EXPECT_TRUE(app.UpdateCommandUI(viewUi));
    EXPECT_TRUE(viewUi.m_bEnabled);
    EXPECT_EQ(viewUi.m_nCheck, 1);
    EXPECT_EQ(viewUi.m_strText.value_or(""), "Checked");

    // Nobody handles Paste yet: its menu item is disabled and the command does nothing.
    CCmdUI pasteUi(ID_EDIT_PASTE);
    EXPECT_FALSE(app.UpdateCommandUI(pasteUi));
    EXPECT_FALSE(pasteUi.m_bEnabled);
    EXPECT_FALSE(app.RouteCommand(ID_EDIT_PASTE));

    // Without any view the command reaches the application.
    app.CloseAllDocuments();
    EXPECT_EQ(app.GetMainFrame()->GetChildren().size(), 0u);
    EXPECT_TRUE(app.RouteCommand(ID_TEST_COMMAND));
    EXPECT_EQ(app.appCommands, 1);
    CCmdUI viewUiWithoutView(ID_VIEW_ONLY);
    app.UpdateCommandUI(viewUiWithoutView);
    EXPECT_FALSE(viewUiWithoutView.m_bEnabled);
  });
}

TEST_F(FrameworkTest, SavedDocumentOpensAgainThroughSerializeAndJoinsRecentFiles) {
  std::string path = temp / "saved.lbx";
  Run([&] {
    NumberDoc* doc = ActiveDoc();
    doc->number = 42;
    doc->text = "Caf\u00E9 \u0141\u00F3d\u017A";
    doc->SetModifiedFlag();
    ASSERT_EQ(app.GetMainFrame()->MDIGetActive()->GetWindowText(), "Zentagra1");
    ASSERT_TRUE(doc->DoSave(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), "saved.lbx");
    // Its window and the Window menu take the new name at once.
    EXPECT_EQ(app.GetMainFrame()->MDIGetActive()->GetWindowText(), "saved.lbx");
    CCmdUI listed(ID_FIRST_MDICHILD);
    app.UpdateCommandUI(listed);
    EXPECT_EQ(listed.m_strText.value_or(""), "saved.lbx");
    app.CloseAllDocuments();

    CDocument* opened = app.OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(static_cast<NumberDoc*>(opened)->number, 42);
    EXPECT_EQ(static_cast<NumberDoc*>(opened)->text, "Caf\u00E9 \u0141\u00F3d\u017A");
    EXPECT_FALSE(opened->IsModified());
    // The same file again is the same document.
    EXPECT_EQ(app.OpenDocumentFile(path), opened);
    EXPECT_EQ(app.docTemplate->GetDocuments().size(), 1u);
    EXPECT_EQ((*app.GetRecentFileList())[0], path);
  });
  // Written to the profile at exit.
  EXPECT_EQ(GetProfileString("Recent File List", "File1"), path);
}

// The list is written as it changes, so a program killed before its exit keeps what it saved in it.
TEST_F(FrameworkTest, RecentFilesAreInTheProfileAsSoonAsALabelIsSaved) {
  const std::string first = temp / "first.lbx", second = temp / "second.lbx";
  Run([&] {
    ASSERT_TRUE(ActiveDoc()->DoSave(first));
    EXPECT_EQ(GetProfileString("Recent File List", "File1"), first);
    ASSERT_TRUE(ActiveDoc()->DoSave(second));
    // What a start after a kill reads.
    CRecentFileList read;
    read.ReadList();
    EXPECT_EQ(read[0], second);
    EXPECT_EQ(read[1], first);
  });
}

// A save cut short (the program killed while it wrote) leaves its side file beside the label. The next start
// removes those of the labels it saved unless a save is writing one now, and the next save of a label takes
// its own; the labels themselves stay as they were.
TEST_F(FrameworkTest, SideFilesOfSavesCutShortGoAtTheNextStartOrSave) {
  const std::string stale = temp / "stale.lbx", busy = temp / "busy.lbx", later = temp / "later.lbx";
  const std::string staleLabel = WriteNumberFile("stale.lbx", 1, "one");
  WriteNumberFile("busy.lbx", 2, "two");
  WriteNumberFile("later.lbx", 3, "three");
  {
    CRecentFileList recent;
    recent.Add(stale);
    recent.Add(busy);
    ASSERT_TRUE(recent.WriteList());
  }
  auto leave = [](const std::string& path) { std::ofstream(SaveFileOf(path), std::ios::binary) << "half a label"; };
  leave(stale);
  leave(later);
  // Another instance's save of busy.lbx is under way.
  const int writing = OpenLockedSaveFile(SaveFileOf(busy));
  ASSERT_GE(writing, 0);
  Run([&] {
    EXPECT_FALSE(std::filesystem::exists(SaveFileOf(stale))) << "a side file of a saved label stayed";
    EXPECT_TRUE(std::filesystem::exists(SaveFileOf(busy))) << "a save under way lost its file";
    EXPECT_TRUE(std::filesystem::exists(SaveFileOf(later))) << "a file this program never saved was touched";
    NumberDoc* doc = ActiveDoc();
    doc->number = 42;
    doc->SetModifiedFlag();
    ASSERT_TRUE(doc->DoSave(later));
    EXPECT_FALSE(std::filesystem::exists(SaveFileOf(later)));
  });
  close(writing);
  EXPECT_TRUE(std::filesystem::exists(staleLabel));
  std::ifstream in(later, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CArchive ar(CArchive::load, std::span<const uint8_t>(bytes));
  int32_t number = 0;
  ar >> number;
  EXPECT_EQ(number, 42);
}

// Printing from the command line is the application's; the framework alone prints nothing, so its print shell
// commands fail and leave no document open behind them.
TEST_F(FrameworkTest, ThePrintShellCommandsFailWithoutOpeningTheFile) {
  const std::string path = WriteNumberFile("print.lbx", 7, "x");
  Run([&] {
    for (auto command : {CCommandLineInfo::FilePrint, CCommandLineInfo::FilePrintTo}) {
      CCommandLineInfo info;
      info.m_nShellCommand = command;
      info.m_strFileName = path;
      EXPECT_FALSE(app.ProcessShellCommand(info)) << command;
      EXPECT_EQ(app.docTemplate->GetDocuments().size(), 1u) << command;
      EXPECT_EQ(app.GetMainFrame()->GetChildren().size(), 1u) << command;
    }
  });
}

TEST_F(FrameworkTest, RecentFilesOutsideWindows1252OpenAgainAndKeepTheirBytesInTheProfile) {
  // Katakana has no Windows-1252 form: only the menu shows it as "?".
  std::string path = temp / "\xE3\x83\xA9\xE3\x83\x99\xE3\x83\xAB.lbx";
  std::string cafe = temp / "caf\xC3\xA9.lbx";
  Run([&] {
    NumberDoc* doc = ActiveDoc();
    doc->number = 5;
    ASSERT_TRUE(doc->DoSave(path));
    ASSERT_TRUE(doc->DoSave(cafe));
    app.CloseAllDocuments();
    EXPECT_EQ((*app.GetRecentFileList())[0], cafe);
    EXPECT_EQ((*app.GetRecentFileList())[1], path);
    CCmdUI second(ID_FILE_MRU_FILE1 + 1);
    app.UpdateCommandUI(second);
    EXPECT_EQ(second.m_strText.value_or(""), "&2 " + path);
    EXPECT_TRUE(app.RouteCommand(ID_FILE_MRU_FILE1 + 1));
    ASSERT_NE(ActiveDoc(), nullptr);
    EXPECT_EQ(ActiveDoc()->GetPathName(), path);
    EXPECT_EQ(ActiveDoc()->number, 5);
  });
  // The profile holds the paths as UTF-8 text, so the next start reads the same bytes.
  EXPECT_EQ(GetProfilePath("Recent File List", "File1"), path);
  CRecentFileList again;
  again.ReadList();
  EXPECT_EQ(again[0], path);
  EXPECT_EQ(again[1], cafe);
}

TEST_F(FrameworkTest, DamagedOrMissingFileGivesTheLoadErrorAndLeavesNothingBehind) {
  std::string good = WriteNumberFile("good.lbx", 7, "seven");
  // Cut inside the number, and inside the text whose length says more than is left.
  std::string damaged = temp / "damaged.lbx";
  std::string cutText = temp / "cut_text.lbx";
  {
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, 2);
    std::ofstream(cutText, std::ios::binary) << bytes.substr(0, 6);
  }
  Run([&] {
    size_t children = app.GetMainFrame()->GetChildren().size();
    EXPECT_EQ(app.OpenDocumentFile(damaged), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Attempted to access " + damaged + " past its end.");
    EXPECT_EQ(messages.shown[0].title, "Zentagra");

    EXPECT_EQ(app.OpenDocumentFile(cutText), nullptr);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Unexpected file format.");

    EXPECT_EQ(app.OpenDocumentFile(temp / "missing.lbx"), nullptr);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, temp / "missing.lbx" + " was not found.");

    EXPECT_EQ(app.GetMainFrame()->GetChildren().size(), children);
    EXPECT_EQ(app.docTemplate->GetDocuments().size(), children);
    EXPECT_EQ((*app.GetRecentFileList())[0], "");

    runtime.fileToChoose = good;
    app.RouteCommand(ID_FILE_OPEN);
    EXPECT_EQ(ActiveDoc()->number, 7);
  });
}

TEST_F(FrameworkTest, ClosingAModifiedDocumentAsksAndCancelKeepsIt) {
  Run([&] {
    ActiveDoc()->SetModifiedFlag();
    messages.answers = {IDCANCEL};
    app.RouteCommand(ID_FILE_CLOSE);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Save changes to Zentagra1?");
    EXPECT_EQ(app.GetMainFrame()->GetChildren().size(), 1u);

    messages.answers = {IDNO};
    app.RouteCommand(ID_FILE_CLOSE);
    EXPECT_EQ(app.GetMainFrame()->GetChildren().size(), 0u);
    EXPECT_TRUE(app.docTemplate->GetDocuments().empty());
  });
}

TEST_F(FrameworkTest, ExitClosesTheMainFrameEndsTheLoopAndRunsExitInstance) {
  Run([&] {
    ActiveDoc()->SetModifiedFlag();
    messages.answers = {IDCANCEL};
    app.RouteCommand(ID_APP_EXIT);
    EXPECT_NE(app.GetMainFrame(), nullptr);  // cancelled
    EXPECT_EQ(runtime.quits, 0);
    messages.answers = {IDNO};
    app.RouteCommand(ID_APP_EXIT);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_EQ(runtime.quits, 1);
    EXPECT_EQ(app.exits, 0);
  });
  EXPECT_EQ(app.exits, 1);
}

// Records what the view asked of its window.
class RecordingHost : public IViewHost {
 public:
  void Invalidate() override { ++invalidations; }
  void SetCursor(int) override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void SetStatusText(std::string_view text) override { status = std::string(text); }
  void GetClientSize(int& width, int& height) const override { width = height = 0; }
  void SetFocus() override { ++focused; }
  int invalidations = 0;
  int focused = 0;
  std::string status;
};

// As a user expects of a label window brought to the front: the keys go to its view.
TEST_F(FrameworkTest, TheViewOfTheChildBroughtToTheFrontTakesTheKeys) {
  Run([&] {
    app.RouteCommand(ID_FILE_NEW);
    CMDIFrameWnd* main = app.GetMainFrame();
    ASSERT_EQ(main->GetChildren().size(), 2u);
    RecordingHost first, second;
    main->GetChildren()[0]->GetActiveView()->SetHost(&first);
    main->GetChildren()[1]->GetActiveView()->SetHost(&second);
    EXPECT_TRUE(app.RouteCommand(ID_FIRST_MDICHILD));
    EXPECT_EQ(first.focused, 1);
    EXPECT_EQ(second.focused, 0);
    // The child in front already: nothing changes hands.
    EXPECT_TRUE(app.RouteCommand(ID_FIRST_MDICHILD));
    EXPECT_EQ(first.focused, 1);
    EXPECT_TRUE(app.RouteCommand(ID_FIRST_MDICHILD + 1));
    EXPECT_EQ(second.focused, 1);
    for (const auto& child : main->GetChildren()) child->GetActiveView()->SetHost(nullptr);
  });
}

TEST_F(FrameworkTest, WindowListActivatesChildrenAndViewsReachTheirHost) {
  Run([&] {
    app.RouteCommand(ID_FILE_NEW);
    CMDIFrameWnd* main = app.GetMainFrame();
    ASSERT_EQ(main->GetChildren().size(), 2u);
    CCmdUI first(ID_FIRST_MDICHILD);
    EXPECT_TRUE(app.UpdateCommandUI(first));
    EXPECT_EQ(first.m_strText.value_or(""), "Zentagra1");
    EXPECT_EQ(first.m_nCheck, 0);
    CCmdUI second(ID_FIRST_MDICHILD + 1);
    app.UpdateCommandUI(second);
    EXPECT_EQ(second.m_nCheck, 1);
    CCmdUI third(ID_FIRST_MDICHILD + 2);
    EXPECT_FALSE(app.UpdateCommandUI(third));

    EXPECT_TRUE(app.RouteCommand(ID_FIRST_MDICHILD));
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Zentagra1");

    RecordingHost host;
    CView* view = main->GetActiveView();
    view->SetHost(&host);
    ActiveDoc()->UpdateAllViews(nullptr);
    EXPECT_EQ(host.invalidations, 1);
    view->SetHost(nullptr);
    view->Invalidate();  // no window: nothing to do
    EXPECT_EQ(host.invalidations, 1);

    // Closing the active child activates the one left.
    app.RouteCommand(ID_FILE_CLOSE);
    ASSERT_EQ(main->GetChildren().size(), 1u);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Zentagra2");
  });
}

// Records what the main frame asked of its window's bars and child windows.
class RecordingFrameWindow : public IFrameWindow {
 public:
  void Show(int) override {}
  bool IsVisible() const override { return true; }
  void SetTitle(std::string_view) override {}
  void Activate() override {}
  bool IsBarShown(uint32_t barId) const override { return barId == ID_VIEW_STATUS_BAR && statusBar; }
  void ShowBar(uint32_t barId, bool show) override {
    if (barId == ID_VIEW_STATUS_BAR) statusBar = show;
  }
  void ArrangeChildren(uint32_t command) override { arranged.push_back(command); }
  bool statusBar = true;
  std::vector<uint32_t> arranged;
};

TEST_F(FrameworkTest, TheStatusBarItemIsCheckedWhileShownAndArrangingNeedsChildWindows) {
  Run([&] {
    CMDIFrameWnd* main = app.GetMainFrame();
    auto owned = std::make_unique<RecordingFrameWindow>();
    RecordingFrameWindow* window = owned.get();
    main->SetWindow(std::move(owned));

    CCmdUI bar(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(app.UpdateCommandUI(bar));
    EXPECT_TRUE(bar.m_bEnabled);
    EXPECT_EQ(bar.m_nCheck, 1);
    EXPECT_TRUE(app.RouteCommand(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(window->statusBar);
    CCmdUI hidden(ID_VIEW_STATUS_BAR);
    app.UpdateCommandUI(hidden);
    EXPECT_EQ(hidden.m_nCheck, 0);
    app.RouteCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(window->statusBar);

    const uint32_t arrangements[] = {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE};
    for (uint32_t id : arrangements) {
      CCmdUI ui(id);
      EXPECT_TRUE(app.UpdateCommandUI(ui));
      EXPECT_TRUE(ui.m_bEnabled) << id;
      EXPECT_TRUE(app.RouteCommand(id));
    }
    EXPECT_EQ(window->arranged, std::vector<uint32_t>(std::begin(arrangements), std::end(arrangements)));

    app.CloseAllDocuments();
    ASSERT_TRUE(main->GetChildren().empty());
    for (uint32_t id : arrangements) {
      CCmdUI ui(id);
      app.UpdateCommandUI(ui);
      EXPECT_FALSE(ui.m_bEnabled) << id;
      app.RouteCommand(id);
    }
    EXPECT_EQ(window->arranged.size(), 3u);
  });
}

TEST(MainLoopTest, IdleRunsWithRisingCountUntilItHasNoMoreWorkAndWakesAgain) {
  CMainLoop loop;
  std::vector<long> counts;
  loop.SetIdleHandler([&](long count) {
    counts.push_back(count);
    return count < 2;
  });
  CMainLoop::Pump();
  EXPECT_EQ(counts, (std::vector<long>{0, 1, 2}));
  loop.Wake();
  CMainLoop::Pump();
  EXPECT_EQ(counts, (std::vector<long>{0, 1, 2, 0, 1, 2}));
}

TEST(MainLoopTest, TimersRepeatUntilKilled) {
  CMainLoop loop;
  int ticks = 0, ticksAfterKill = 0;
  unsigned id = 0;
  unsigned after = 0;
  id = loop.SetTimer(1, [&] {
    if (++ticks != 3) return;
    loop.KillTimer(id);
    // The loop ends once the timer is killed, a few later ticks of another timer after: a tick of the killed one
    // would show among them, whatever the machine's load.
    after = loop.SetTimer(1, [&] {
      if (++ticksAfterKill == 3) loop.Quit();
    });
  });
  EXPECT_NE(id, 0u);
  loop.Run();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(loop.HasTimer(id));
  loop.KillTimer(after);
  loop.KillTimer(12345);  // unknown: nothing happens
}

[[noreturn]] void HearAStopOnTheLoop(bool cameBefore) {
  CatchStopSignals();
  CMainLoop loop;
  if (cameBefore) std::raise(SIGTERM);
  loop.SetTimer(1, [] { std::raise(SIGTERM); });
  loop.OnStopSignals([](int signal) { std::_Exit(signal == SIGTERM ? 0 : 3); });
  loop.Run();
  std::_Exit(4);
}

// A stop signal reaches the loop's handler on the loop, with its number, whether it comes while the loop runs or
// came before the loop listened. In a process of its own: a process told to stop stays so.
TEST(MainLoopDeathTest, StopSignalsArriveOnTheLoop) {
  EXPECT_EXIT(HearAStopOnTheLoop(false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(HearAStopOnTheLoop(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zt
