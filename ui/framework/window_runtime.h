// The window runtime on wxWidgets (GTK 3): frames with menus, a canvas per view, message boxes and the
// framework's dialogs; while it is open the dialog registry holds the shell's dialogs. Open fails when no
// display can be opened; the program then runs headless.
#pragma once

#include <memory>

#include "platform/framework/dialog_runner.h"
#include "platform/framework/window_runtime.h"

namespace zt {

class IUserMessages;

class CWxRuntime : public IWindowRuntime {
 public:
  // Starts the toolkit on the display; null when there is none (the toolkit is then left unstarted).
  static std::unique_ptr<CWxRuntime> Open(int argc, const char* const* argv);
  ~CWxRuntime() override;

  bool HasWindows() const override { return true; }
  std::unique_ptr<IFrameWindow> CreateMainFrameWindow(CMDIFrameWnd& frame, uint32_t resourceId) override;
  std::unique_ptr<IFrameWindow> CreateChildFrameWindow(CMDIFrameWnd& main, CMDIChildWnd& child, CView& view) override;
  void RunMessageLoop(CMainLoop& loop) override;
  void QuitMessageLoop(CMainLoop& loop) override;
  void ShowUsage(std::string_view text, std::string_view title) override;
  bool PromptFileName(bool open, const std::string& filter, const std::string& defaultName,
                      std::string& path) override;
  void ShowAboutDialog(std::string_view title, std::string_view text) override;
  std::unique_ptr<ISplashWindow> CreateSplashWindow(const std::string& bitmapFile) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  int EndModalLoops() override;

 private:
  CWxRuntime();
  std::unique_ptr<IUserMessages> m_messages;
  IUserMessages* m_previousMessages = nullptr;
  // The registry as it was before the shell's entries went in.
  CDialogRegistry m_previousDialogs;
  bool m_running = false;
};

}  // namespace zt
