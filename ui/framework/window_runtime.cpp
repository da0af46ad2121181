#include "ui/framework/window_runtime.h"

#include <gtk/gtk.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/c_callback.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/main_loop.h"
#include "ui/controls/dialog_edit_keys.h"
#include "platform/framework/win_app.h"
#include "ui/app/splash_window.h"
#include "ui/app/main_frame_window.h"
#include "ui/framework/about_dialog.h"
#include "ui/framework/dialog_runner.h"
#include "ui/framework/frame.h"
#include "ui/framework/modal_focus_return.h"
#include "ui/framework/usage_box.h"
#include "ui/core/user_messages.h"
#include "ui/core/file_dialog_wildcard.h"
#include "ui/core/text.h"

namespace zt {
namespace {

// GTK underlines the letters of buttons, labels and the menu bar while Alt is held, but the window never learns
// of the key here (the toolkit's own key handling takes it first): the window is told as GTK would tell it.
void ShowMnemonicsWhileAltIsHeld(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP) return;
  const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
  if (key != WXK_ALT) return;
  auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  GtkWidget* widget = top ? top->GetHandle() : nullptr;
  if (widget && GTK_IS_WINDOW(widget)) gtk_window_set_mnemonics_visible(GTK_WINDOW(widget), type == wxEVT_KEY_DOWN);
}

// The toolkit's application: it only passes key-down messages to the program's message filter and wakes
// the idle processing after input.
class CWxApp : public wxApp {
 public:
  bool OnInit() override { return true; }

  // Every handler of the toolkit's events runs here, most of them called from GTK's C frames, which cannot carry
  // an exception: what one throws is told through the main loop's keeper (a fault that repeats, once), and the
  // loop goes on.
  void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override {
    RunCallback(MainLoopFaults(), 0, [&] {
      wxApp::CallEventHandler(handler, functor, event);
      return 0;
    });
  }

  // What the toolkit catches itself (around a handler it calls otherwise) ends here, and is told the same way.
  bool OnExceptionInMainLoop() override {
    try {
      throw;
    } catch (...) {
      MainLoopFaults().KeepCurrent();
    }
    return true;
  }

  int FilterEvent(wxEvent& event) override {
    ShowMnemonicsWhileAltIsHeld(event);
    CWinApp* app = GetCurrentApp();
    if (!app) return Event_Skip;
    wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN) {
      auto& key = static_cast<wxKeyEvent&>(event);
      FrameworkMessage message{WM_KEYDOWN, VirtualKeyFromWx(key.GetKeyCode()), 0};
      app->MainLoop().Wake();
      if (app->ProcessMessageFilter(0, message)) return Event_Processed;
    } else if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MENU) {
      app->MainLoop().Wake();
    }
    return Event_Skip;
  }
};

// GTK keeps widgets of the toolkit's renderer in statics that a second start after a cleanup would use freed,
// so the toolkit starts once per process and is cleaned up when the process exits.
bool g_toolkitStarted = false;

void CleanUpToolkit() { wxEntryCleanup(); }

#ifdef NDEBUG
// A release build does not put the toolkit's assertions before the user, who can do nothing about them and could
// end the program from their dialog: they are logged, and the program goes on.
void LogToolkitAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                         const wxString& message) {
  std::fprintf(stderr, "Zentagra: toolkit assertion \"%s\" failed in %s (%s:%d)%s%s\n",
               condition.utf8_string().c_str(), function.utf8_string().c_str(), file.utf8_string().c_str(), line,
               message.empty() ? "" : ": ", message.utf8_string().c_str());
}
#endif

// The toolkit's messages as the program's own lines on standard error.
class CStandardErrorLog : public wxLog {
 protected:
  void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override {
    std::fprintf(stderr, "Zentagra: %s\n", message.utf8_string().c_str());
  }
};

}  // namespace

CWxRuntime::CWxRuntime() : m_messages(std::make_unique<CWxMessages>()), m_previousDialogs(DialogRegistry()) {
  m_previousMessages = SetUserMessages(m_messages.get());
  RegisterWxDialogs(DialogRegistry());
  InstallDesignerWindows();
  InstallModalFocusReturn();
}

CWxRuntime::~CWxRuntime() {
  RemoveModalFocusReturn();
  SetFrameWindowHooks({});
  DialogRegistry() = std::move(m_previousDialogs);
  SetUserMessages(m_previousMessages);
  // What this runtime's user left open goes with it; the toolkit itself stays for the next one.
  const std::vector<wxWindow*> open(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  for (wxWindow* window : open) window->Destroy();
  if (wxTheApp) wxTheApp->ProcessIdle();
}

std::unique_ptr<CWxRuntime> CWxRuntime::Open(int argc, const char* const* argv) {
  if (!DisplayNamed()) return nullptr;
  if (!g_toolkitStarted) {
    // The toolkit may take its own options out of the arguments; give it a copy, kept while it runs.
    static std::vector<std::string> storage;
    static std::vector<char*> args;
    storage.assign(argv, argv + argc);
    for (std::string& s : storage) args.push_back(s.data());
    args.push_back(nullptr);
    int count = argc;
#ifdef NDEBUG
    wxSetAssertHandler(LogToolkitAssertion);
#endif
    wxApp::SetInstance(new CWxApp);
    // Why a named display cannot be opened goes to standard error: the toolkit's own log would say it in a
    // message box, which needs that display, and the process would die of it in place of running headless.
    wxLog::SetActiveTarget(new CStandardErrorLog);
    if (!wxEntryStart(count, args.data())) {
      wxEntryCleanup();  // deletes the log target
      return nullptr;
    }
    // Started: the toolkit's own log again, made when first used.
    delete wxLog::SetActiveTarget(nullptr);
    g_toolkitStarted = true;
    std::atexit(CleanUpToolkit);
    ReturnOnListsPressesDefaultButton();
  }
  wxTheApp->SetExitOnFrameDelete(false);
  return std::unique_ptr<CWxRuntime>(new CWxRuntime);
}

std::unique_ptr<IFrameWindow> CWxRuntime::CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId) {
  return CreateWxMainFrameWindow(frame, resourceId);
}

std::unique_ptr<IFrameWindow> CWxRuntime::CreateChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child,
                                                                 CView& view) {
  return CreateWxChildFrameWindow(main, child, view);
}

void CWxRuntime::RunMessageLoop(CMainLoop&) {
  m_running = true;
  wxTheApp->OnRun();
  m_running = false;
}

void CWxRuntime::QuitMessageLoop(CMainLoop&) {
  if (m_running) wxTheApp->ExitMainLoop();
}

int CWxRuntime::EndModalLoops() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  // Message boxes are the toolkit's own dialogs, each running a loop of its own.
  int running = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next)
    if (GTK_IS_DIALOG(w->data) && gtk_window_get_modal(GTK_WINDOW(w->data)) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
      gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_DELETE_EVENT);
      ++running;
    }
  g_list_free(windows);
  // An ended dialog's loop returns once the event being handled is done; until then it still runs.
  wxEventLoopBase* active = wxEventLoopBase::GetActive();
  if (active && active != wxTheApp->GetMainLoop()) ++running;
  return running;
}

void CWxRuntime::ShowUsage(std::string_view text, std::string_view title) {
  // A program that stops shows nothing more.
  if (DialogRegistry().IsStopping()) return;
  RunUsageBox(wxTheApp->GetTopWindow(), text, title);
}

bool CWxRuntime::PromptFileName(bool open, const std::string& filter, const std::string& defaultName,
                                std::string& path) {
  long style = open ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  wxFileDialog dialog(wxTheApp->GetTopWindow(), open ? "Open" : "Save As", wxEmptyString, ToWx(defaultName),
                      FileDialogWildcard(filter), style);
  if (dialog.ShowModal() != wxID_OK) return false;
  path = FromWx(dialog.GetPath());
  return true;
}

void CWxRuntime::ShowAboutDialog(std::string_view title, std::string_view text) {
  RunAboutDialog(wxTheApp->GetTopWindow(), title, text);
}

std::unique_ptr<ISplashWindow> CWxRuntime::CreateSplashWindow(const std::string& bitmapFile) {
  return CreateWxSplashWindow(bitmapFile);
}

void CWxRuntime::BeginWaitCursor() { wxBeginBusyCursor(); }

void CWxRuntime::EndWaitCursor() {
  if (wxIsBusy()) wxEndBusyCursor();
}

}  // namespace zt
