// The integration menu's dialogs in the running program under a display, driven through their controls: what is
// typed and browsed reaches the scan configuration that the program saves, the Process Queue window lives
// hidden from start-up and lists the queue newest first. Leaves "integration_menu.png",
// "directory_scan_options.png", "email_scan_options.png", "schedule_restart.png" and "process_queue.png" in the
// working folder (the build folder).
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/label_app.h"
#include "automation/scan_configuration.h"
#include "platform/controls/folder_dialog.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"
#include "testsupport/temp_folder.h"
#include "ui/automation/scan_option_dialogs.h"
#include "ui/framework/frame.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/framework/screenshot_testing.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::ModalScript;
using testing::ModalStep;
using testing::Press;
using testing::ScopedEnv;
using testing::TempFolder;

std::string Artifact(const std::string& name) { return (fs::current_path() / name).string(); }

// Runs the loop until the condition holds; a give-up names what it waited for.
template <class Condition>
::testing::AssertionResult WaitFor(const std::string& what, Condition condition) {
  const auto start = std::chrono::steady_clock::now();
  const auto limit = std::chrono::milliseconds(testing::kWaitLimitMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() - start > limit)
      return ::testing::AssertionFailure() << "gave up waiting for: " << what;
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  return ::testing::AssertionSuccess();
}

// Whether a window's picture shows it drew its controls, whatever the fonts: every control that shows words (a
// label, a value, a menu bar, a filled list) and is enabled has ink of its own where it lies.
bool DrewItsControls(wxWindow& window, const wxImage& image) {
  if (!image.IsOk()) return false;
  const wxPoint origin = window.GetScreenPosition();
  auto inked = [&](const wxRect& rect) {
    const wxRect inside = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    int dark = 0;
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
      for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
        if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 450) ++dark;
    return dark >= 2;  // the three dots of a "..." button are little ink
  };
  int worded = 0;
  std::function<bool(wxWindow&)> all = [&](wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
      if (!child->IsShown() || child->IsTopLevel()) continue;
      auto* edit = dynamic_cast<wxTextCtrl*>(child);
      auto* list = dynamic_cast<wxListCtrl*>(child);
      const bool words = dynamic_cast<wxMenuBar*>(child) || (list && list->GetItemCount() > 0) ||
                         (edit ? !edit->GetValue().empty() : !child->GetLabel().empty());
      if (words && child->IsEnabled()) {  // a disabled control's words are grey
        ++worded;
        if (!inked(wxRect(child->GetScreenPosition() - origin, child->GetSize()))) return false;
      }
      if (!list && !all(*child)) return false;
    }
    return true;
  };
  return all(window) && (worded > 0 || inked(wxRect(0, 0, image.GetWidth(), image.GetHeight())));
}

// Waits for the innermost modal dialog of a class, shown and painted, then runs the step on it.
template <class Window>
ModalStep On(std::function<bool(Window&)> step, int settle = 15) {
  auto ticks = std::make_shared<int>(0);
  return [step, settle, ticks](wxDialog& shown) {
    auto* window = dynamic_cast<Window*>(&shown);
    if (!window || !window->IsShownOnScreen() || (*ticks)++ < settle) return false;
    return step(*window);
  };
}

wxTextCtrl* Edit(wxWindow& dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); }

// Types a text as a program would set it; the change event follows as it does for typing.
void Type(wxWindow& dialog, int id, const std::string& text) {
  wxTextCtrl* edit = Edit(dialog, id);
  ASSERT_NE(edit, nullptr) << id;
  edit->SetValue(wxString::FromUTF8(text));
}

std::string Shown(wxWindow& dialog, int id) {
  wxTextCtrl* edit = Edit(dialog, id);
  return edit ? edit->GetValue().utf8_string() : "<none>";
}

void Click(wxDialog& dialog, int id) {
  auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
  ASSERT_NE(box, nullptr);
  box->SetValue(!box->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, id);
  event.SetEventObject(box);
  event.SetInt(box->GetValue());
  box->GetEventHandler()->ProcessEvent(event);
}

// The program in integration mode as a user starts it; the steps run once its main window is up.
class IntegrationRun {
 public:
  IntegrationRun() {
    WriteProfileInt("TipOfTheDay", "StartUp", 0);
    fs::create_directories(temp / "home/temp");
  }
  bool Run(std::function<void(CLabelApp&, wxFrame&)> steps) {
    const char* argv[] = {"zentagra", "-integration"};
    std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(2, argv);
    if (!runtime) return false;
    ScopedUserMessages scoped(messages);
    CLabelApp app;
    unsigned step = 0, watchdog = 0;
    step = app.MainLoop().SetTimer(800, [&] {
      // Showing the main window runs the loop until the window manager has it: the steps wait for the start.
      if (!CAppGlobals::GetInstance()->IsStarted()) return;
      app.MainLoop().KillTimer(step);
      auto* window = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
      if (window && app.GetMainFrame())
        steps(app, *window);
      else
        ADD_FAILURE() << "no main window";
      app.RouteCommand(ID_APP_EXIT);
    });
    watchdog = app.MainLoop().SetTimer(60000, [&] {
      app.MainLoop().KillTimer(watchdog);
      ADD_FAILURE() << "the program did not end";
      wxTheApp->ExitMainLoop();
    });
    app.Run(*runtime, 2, argv);
    app.MainLoop().KillTimer(watchdog);
    return true;
  }

  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  ScopedEnv home{"ZENTAGRA_HOME", (temp / "home").c_str()};
  CRecordingMessages messages;
};

TEST(ScanOptionWindowsTest, DialogsWriteWhatIsTypedAndBrowsedIntoTheSavedConfiguration) {
  IntegrationRun run;
  const std::string watched = run.temp / "watched", mail = run.temp / "mail";
  fs::create_directories(watched);
  fs::create_directories(mail);
  // The folder browser answers as a user choosing a folder would.
  std::vector<std::pair<std::string, std::string>> browsed;  // title, folder it opened at
  std::string choose;
  ScanConfiguration saved;
  std::string savedBytes;
  bool ran = run.Run([&](CLabelApp& app, wxFrame& frame) {
    // After the program's own windows are registered.
    CScopedDialogRunner<CFolderDialog> browser([&](CFolderDialog& dlg) {
      browsed.emplace_back(dlg.Title(), dlg.InitialFolder());
      dlg.Finish(choose);
      return true;
    });
    // The menu of the print server.
    wxMenuBar* menus = frame.GetMenuBar();
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->GetMenuLabel(0), "&Enterprise");
    for (int id : {ID_DIRECTORY_SCAN_OPTIONS, ID_EMAIL_SCAN_OPTIONS, ID_VIEW_PROCESS_QUEUE, ID_SCHEDULE_RESTART_TIME,
                   ID_ENABLE_AUTO_RESTART, ID_START_EMAIL_SCAN, ID_STOP_EMAIL_SCAN})
      EXPECT_NE(menus->FindItem(WxIdFromCommand(id)), nullptr) << id;
    frame.Show();
    frame.Raise();
    EXPECT_TRUE(WaitFor("the main window painted",
                        [&] { return DrewItsControls(frame, testing::WindowImage(frame, "integration_menu.png")); }));

    // The Process Queue window was made hidden at start-up.
    auto* queue = dynamic_cast<CProcessQueueWindow*>(app.ProcessQueueWindow());
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(queue->Window(), nullptr);
    EXPECT_FALSE(queue->Window()->IsShown());

    app.m_scanEntries[0]->m_strFolder = run.temp / "old";
    // Notes from start-up (the missing default label) are not the dialogs'.
    const size_t before = run.messages.shown.size();
    {
      choose = watched;
      ModalScript script({On<CDirectoryScanWindow>([&](CDirectoryScanWindow& w) {
                            EXPECT_EQ(Shown(w, CDirectoryScanDlg::kFolder), run.temp / "old");
                            EXPECT_EQ(Shown(w, CDirectoryScanDlg::kLockout), "10");
                            Press(w, CDirectoryScanDlg::kBrowse);
                            return true;
                          }),
                          On<CDirectoryScanWindow>([&](CDirectoryScanWindow& w) {
                            if (Shown(w, CDirectoryScanDlg::kFolder) != watched) return false;
                            // Rename off disables the new extension; on again enables it.
                            Click(w, CDirectoryScanDlg::kRename);
                            EXPECT_FALSE(w.FindWindow(CDirectoryScanDlg::kExtension)->IsEnabled());
                            Click(w, CDirectoryScanDlg::kRename);
                            EXPECT_TRUE(w.FindWindow(CDirectoryScanDlg::kExtension)->IsEnabled());
                            Type(w, CDirectoryScanDlg::kMask, "*.job");
                            Type(w, CDirectoryScanDlg::kLockout, "0");
                            Type(w, CDirectoryScanDlg::kExtension, ".bak");
                            // The code page of ANSI drop files, as settings.ini holds it since the start.
                            auto* pages = dynamic_cast<wxChoice*>(w.FindWindow(CDirectoryScanDlg::kAnsiCodePage));
                            EXPECT_NE(pages, nullptr);
                            if (pages) {
                              EXPECT_EQ(pages->GetStringSelection().utf8_string(), "1252 Western European");
                              EXPECT_TRUE(pages->SetStringSelection("874 Thai"));
                            }
                            EXPECT_TRUE(WaitFor("the options painted", [&] {
                              return DrewItsControls(w, testing::WindowImage(w, "directory_scan_options.png"));
                            }));
                            Press(w, wxID_OK);
                            return true;
                          })});
      app.RouteCommand(ID_DIRECTORY_SCAN_OPTIONS);
      EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(browsed.size(), 1u);
    EXPECT_EQ(browsed[0], std::make_pair(std::string("Select the Directory you wish to monitor..."), run.temp / "old"));
    ASSERT_EQ(run.messages.shown.size(), before + 1);
    EXPECT_EQ(run.messages.shown.back().text, "File lockout time must be at least 1 second");

    {
      choose = mail;
      ModalScript script({On<CEmailScanWindow>([&](CEmailScanWindow& w) {
                            EXPECT_TRUE(Edit(w, CEmailScanDialog::kPassword)->HasFlag(wxTE_PASSWORD));
                            Type(w, CEmailScanDialog::kServer, "pop3s://mail.example.org");
                            Type(w, CEmailScanDialog::kUser, "bob");
                            Type(w, CEmailScanDialog::kPassword, "pw-9");
                            Type(w, CEmailScanDialog::kSubject, "Label*");
                            Type(w, CEmailScanDialog::kExtension, "");
                            Type(w, CEmailScanDialog::kInterval, "45");
                            Press(w, CEmailScanDialog::kBrowse);
                            return true;
                          }),
                          On<CEmailScanWindow>([&](CEmailScanWindow& w) {
                            if (Shown(w, CEmailScanDialog::kSaveFolder) != mail) return false;
                            EXPECT_TRUE(WaitFor("the options painted", [&] {
                              return DrewItsControls(w, testing::WindowImage(w, "email_scan_options.png"));
                            }));
                            Press(w, wxID_OK);
                            return true;
                          })});
      app.RouteCommand(ID_EMAIL_SCAN_OPTIONS);
      EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(browsed.size(), 2u);
    EXPECT_EQ(browsed[1].first, "Select the directory to save email...");

    {
      ModalScript script({On<CScheduleWindow>([&](CScheduleWindow& w) {
                            EXPECT_EQ(Shown(w, CScheduleDialog::kHour), "5");
                            EXPECT_EQ(Shown(w, CScheduleDialog::kMinute), "0");
                            Type(w, CScheduleDialog::kHour, "24");
                            Press(w, wxID_OK);
                            return true;
                          }),
                          // Refused: the dialog stays open after the note.
                          On<CScheduleWindow>([&](CScheduleWindow& w) {
                            if (run.messages.shown.size() < before + 2) return false;
                            EXPECT_EQ(run.messages.shown.back().text, "Please enter hour in the range 00 to 23");
                            Type(w, CScheduleDialog::kHour, "6");
                            Type(w, CScheduleDialog::kMinute, "30");
                            EXPECT_TRUE(WaitFor("the dialog painted", [&] {
                              return DrewItsControls(w, testing::WindowImage(w, "schedule_restart.png"));
                            }));
                            Press(w, wxID_OK);
                            return true;
                          })});
      app.RouteCommand(ID_SCHEDULE_RESTART_TIME);
      EXPECT_TRUE(script.Finished());
    }

    // Three files waiting: the last queued is at the top.
    for (const char* name : {"/a.job", "/b.job", "/c.job"}) app.QueueDropFile(watched + name, true);
    app.RouteCommand(ID_VIEW_PROCESS_QUEUE);
    EXPECT_TRUE(WaitFor("the Process Queue window shown",
                        [&] { return queue->Window() && queue->Window()->IsShownOnScreen(); }));
    CProcessViewWindow* window = queue->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    wxListCtrl* list = window->List();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0).utf8_string(), watched + "/c.job");
    EXPECT_EQ(list->GetItemText(2).utf8_string(), watched + "/a.job");
    EXPECT_EQ(list->GetColumnCount(), 1);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Drop Files");
    EXPECT_EQ(list->GetColumnWidth(0), 320);
    window->Raise();
    EXPECT_TRUE(WaitFor("the Process Queue window painted",
                        [&] { return DrewItsControls(*window, testing::WindowImage(*window, "process_queue.png")); }));
    wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
    close.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(WaitFor("the Process Queue window hidden", [&] { return !window->IsShown(); }));
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(queue->Window(), window);  // hidden, not destroyed

    ASSERT_TRUE(app.WriteScanConfigurationFile(run.temp / "saved.lbi"));
    std::ifstream in(run.temp / "saved.lbi", std::ios::binary);
    savedBytes.assign(std::istreambuf_iterator<char>(in), {});
    std::string why;
    EXPECT_TRUE(
        ReadScanConfiguration({reinterpret_cast<const uint8_t*>(savedBytes.data()), savedBytes.size()}, &saved, &why))
        << why;
  });
  ASSERT_TRUE(ran) << "no display: run under xvfb-run";
  ASSERT_GE(saved.entries.size(), 2u);
  EXPECT_EQ(saved.entries[0]->m_strFolder, watched);
  EXPECT_EQ(saved.entries[0]->m_strFileMask, "*.job");
  EXPECT_EQ(saved.lockoutSeconds, 1);
  EXPECT_EQ(saved.newExtension, ".bak");
  EXPECT_EQ(saved.renameFiles, 1);
  EXPECT_EQ(saved.entries[1]->m_strMailServer, "pop3s://mail.example.org");
  EXPECT_EQ(saved.entries[1]->m_strUser, "bob");
  EXPECT_EQ(saved.entries[1]->m_strSubjectFilter, "Label*");
  EXPECT_EQ(saved.entries[1]->m_strSaveFolder, mail);
  EXPECT_EQ(saved.entries[1]->m_strSaveExtension, ".txt");
  EXPECT_EQ(saved.emailCheckSeconds, 45);
  EXPECT_EQ(saved.restartHour, 6);
  EXPECT_EQ(saved.restartMinute, 30);
  // The password went to the settings, never into the file.
  EXPECT_EQ(savedBytes.find("pw-9"), std::string::npos);
  EXPECT_EQ(GetProfileString(CLabelApp::kScanSection, "MailPassword.bob@pop3s://mail.example.org"), "pw-9");
  std::ifstream settings(run.temp / "config/KLD-Zentagra/settings.ini");
  const std::string settingsText((std::istreambuf_iterator<char>(settings)), {});
  EXPECT_NE(settingsText.find("[Text]"), std::string::npos) << settingsText;
  EXPECT_NE(settingsText.find("AnsiCodePage=874"), std::string::npos) << settingsText;
  for (const char* shot : {"integration_menu.png", "directory_scan_options.png", "email_scan_options.png",
                           "schedule_restart.png", "process_queue.png"})
    EXPECT_TRUE(fs::exists(Artifact(shot))) << shot;
}

}  // namespace
}  // namespace zt
